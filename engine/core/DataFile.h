#pragma once
// Safe handling of the files the program keeps and is given: the data
// folder's files (log, analytics, notifications, window place) and the
// command line's configuration and script files.

#include <string>

namespace engine {

// A name beside `path` for writing a new version before it is renamed over
// the old one, unique to this process and call: two processes (or threads)
// saving the same file never write into each other's temporary file.
std::string TemporaryPathBeside(const std::string& path);

}  // namespace engine
