/*
 * Turns the build's path macros into constants; the header's extern declarations give them
 * external linkage.
 */
#include "support/TestPaths.h"

namespace homeward_test_paths {
const char* const kAssets = HOMEWARD_TEST_ASSETS_PATH;
const char* const kData = HOMEWARD_TEST_DATA_PATH;
const char* const kBinary = HOMEWARD_BINARY_PATH;
const char* const kHelpers = HOMEWARD_TEST_HELPERS_PATH;
}  // namespace homeward_test_paths
