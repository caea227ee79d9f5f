#include "game/foundation/IntListAttrValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/storage/PlayerPrefs.h"

namespace {

constexpr char kSeparator = '|';

std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A whole piece as a signed 32-bit number (a leading '+' is accepted), or 0.
int parse_piece(std::string_view piece) {
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        if (!piece.empty() && (piece.front() == '-' || piece.front() == '+')) return 0;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc{} || end != piece.data() + piece.size()) return 0;
    return value;
}

}  // namespace

IntListAttrValue::IntListAttrValue(std::string name, std::string defaultValue)
    : Name(std::move(name)), Default(std::move(defaultValue)) {}

void IntListAttrValue::SetValue(List value) {
    m_value = std::move(value);
    onChanged.Invoke(m_value);
}

void IntListAttrValue::Init() {
    m_value = Decode(engine::PlayerPrefs::GetString(Name, Default));
    Save();
}

void IntListAttrValue::Add(int v) {
    m_value.push_back(v);
    Save();
}

void IntListAttrValue::Remove(int v) {
    const auto it = std::find(m_value.begin(), m_value.end(), v);
    if (it != m_value.end()) m_value.erase(it);
    Save();
}

void IntListAttrValue::Clear() {
    m_value.clear();
    Save();
}

void IntListAttrValue::Save() {
    engine::PlayerPrefs::SetString(Name, Encode(m_value));
    onChanged.Invoke(m_value);
}

void IntListAttrValue::Refresh() const { onChanged.Invoke(m_value); }

bool IntListAttrValue::Contains(int v) const { return std::find(m_value.begin(), m_value.end(), v) != m_value.end(); }

std::string IntListAttrValue::Encode(const List& list) {
    std::string text;
    for (int v : list) {
        text += std::to_string(v);
        text += kSeparator;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

IntListAttrValue::List IntListAttrValue::Decode(std::string_view text) {
    List list;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(kSeparator, start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = trim(text.substr(start, end - start));
        if (!piece.empty()) list.push_back(parse_piece(piece));
        start = end + 1;
    }
    return list;
}
