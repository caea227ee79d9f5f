#pragma once
// Replaces a file's contents in one step: the text goes to a temporary file
// beside it, which is then renamed over the old one, so a crash leaves either
// the old or the new contents, never half of them.

#include <string>

namespace services {

class AtomicFile {
public:
    // Returns false (and logs a warning naming the file) when it cannot write.
    static bool Write(const std::string& path, const std::string& text);
    // The file's contents, or nothing when it cannot be read.
    static bool Read(const std::string& path, std::string& text);
};

}  // namespace services
