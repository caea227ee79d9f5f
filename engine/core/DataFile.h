#pragma once
// Safe handling of the files the program keeps and is given: the data
// folder's files (log, analytics, notifications, window place) and the
// command line's configuration and script files.
//
// Only regular files are read or appended to: a FIFO, a device or a socket
// at one of these paths is refused with its kind named, and opening never
// waits (a FIFO without a writer would block an ordinary open for good). A
// file read whole is read up to a bound, so an endless or huge file is
// refused instead of filling the memory.

#include <cstddef>
#include <cstdio>
#include <string>

namespace engine {

struct WholeFile {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string text;    // when Read
    std::string reason;  // when Missing or Refused: "not a regular file (a FIFO)", "larger than 4 MB", ...
    bool ok() const { return status == Status::Read; }
};

// The contents of the regular file at `path`, of at most `maxBytes` bytes.
WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Opens the regular file at `path` for appending, creating it when absent;
// null, with the reason, for anything else or on failure. Never blocks.
std::FILE* OpenForAppend(const std::string& path, std::string& reason);

// Writes `line` and a newline to `file` and flushes it; false, with the
// reason, when that fails (a full disk). The file's error state is cleared,
// so a later line is tried afresh.
bool AppendLine(std::FILE* file, const std::string& line, std::string& reason);

// A name beside `path` for writing a new version before it is renamed over
// the old one, unique to this process and call: two processes (or threads)
// saving the same file never write into each other's temporary file.
std::string TemporaryPathBeside(const std::string& path);

}  // namespace engine
