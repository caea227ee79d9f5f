#pragma once
// The errors found while reading content, each naming the file, the field and
// the reason: "levels/3.json: field 'BallCount': expected integer, got string".
// A loader collects them, keeps what is valid, and logs them once.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentErrors {
public:
    // Records "<file>: field '<field>': <reason>" (or "<file>: <reason>" when field is empty).
    void Add(std::string_view file, std::string_view field, std::string_view reason);
    // Adds the messages of `other` after these.
    void Append(const ContentErrors& other);
    bool Empty() const { return m_messages.empty(); }
    std::size_t Count() const { return m_messages.size(); }
    const std::vector<std::string>& Messages() const { return m_messages; }
    // Logs the messages as errors: the first few of each file, then how many more.
    void LogAll() const;

private:
    std::vector<std::string> m_messages;
    std::vector<std::string> m_files;  // the file of each message
};

}  // namespace engine
