// Where the tests find the content, their own data files (tests/data), the game program and the child-process
// helper. The paths are compiled into one source file per test program, so
// the others do not carry the build folder in their text and a clone in
// another folder reuses their compiled objects.
#pragma once

namespace homeward_test_paths {
extern const char* const kAssets;
extern const char* const kData;
extern const char* const kBinary;
extern const char* const kHelpers;
}  // namespace homeward_test_paths

#define HOMEWARD_TEST_ASSETS (::homeward_test_paths::kAssets)
#define HOMEWARD_TEST_DATA (::homeward_test_paths::kData)
#define HOMEWARD_BINARY (::homeward_test_paths::kBinary)
#define HOMEWARD_TEST_HELPERS (::homeward_test_paths::kHelpers)
