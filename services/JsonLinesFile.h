#pragma once
// Appends one JSON object per line to a file in the data folder, flushed at
// every line so a crash loses no written event. A file that cannot be opened,
// and the first line that cannot be written (a full disk), is reported once
// as a warning; the in-memory record still works and later lines are still tried.

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace services {

class JsonLinesFile {
public:
    // Empty path: no file.
    explicit JsonLinesFile(std::string path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void Append(const nlohmann::ordered_json& line);
    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
    bool m_writeFailed = false;  // the failure has been reported
};

}  // namespace services
