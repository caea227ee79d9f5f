#pragma once
// Replaces a file's contents in one step: the text goes to a temporary file
// beside it (a name no other process or call uses), which is then renamed over
// the old one, so a crash leaves either the old or the new contents, never
// half of them.

#include <string>

namespace services {

class AtomicFile {
public:
    // Returns false when it cannot write. The first failure of a file logs a
    // warning naming it and the reason; repeats stay quiet until it works again.
    static bool Write(const std::string& path, const std::string& text);
    // The file's contents, or nothing when it cannot be read (also when it is
    // not a regular file or larger than kMaxReadBytes).
    static constexpr std::size_t kMaxReadBytes = 16 * 1024 * 1024;
    static bool Read(const std::string& path, std::string& text);
};

}  // namespace services
