#include "engine/text/TextLayout.h"

namespace engine {

namespace {

char32_t decode(std::string_view s) {
    auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    int n = TextLayout::SequenceLength(static_cast<unsigned char>(s[0]));
    if (n > static_cast<int>(s.size())) return 0xFFFD;
    switch (n) {
        case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        default: return b(0);
    }
}

// Units a line may break before or after: a word with its trailing spaces, or one CJK character.
std::vector<std::string_view> split_units(std::string_view line) {
    std::vector<std::string_view> units;
    std::size_t start = 0, i = 0;
    bool inSpaces = false;
    while (i < line.size()) {
        int n = TextLayout::SequenceLength(static_cast<unsigned char>(line[i]));
        std::string_view ch = line.substr(i, n);
        bool cjk = TextLayout::IsCjk(ch);
        bool space = ch == " ";
        if ((cjk || (inSpaces && !space)) && i > start) {
            units.push_back(line.substr(start, i - start));
            start = i;
        }
        inSpaces = space;
        i += ch.size();
        if (cjk) {
            units.push_back(line.substr(start, i - start));
            start = i;
            inSpaces = false;
        }
    }
    if (i > start) units.push_back(line.substr(start, i - start));
    return units;
}

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void break_line(std::string_view line, float maxWidth, const TextLayout::Measure& measure, std::vector<TextLine>& out) {
    std::string current;
    auto flush = [&] {
        std::string_view trimmed = trim_right(current);
        out.push_back({std::string(trimmed), measure(trimmed)});
        current.clear();
    };
    for (std::string_view unit : split_units(line)) {
        std::string candidate = current + std::string(unit);
        if (current.empty() || measure(trim_right(candidate)) <= maxWidth) {
            current = std::move(candidate);
        } else {
            flush();
            current = std::string(unit);
        }
        // A unit wider than the line is cut between characters.
        while (measure(trim_right(current)) > maxWidth && current.size() > 1) {
            std::size_t cut = 0, i = 0;
            while (i < current.size()) {
                int n = TextLayout::SequenceLength(static_cast<unsigned char>(current[i]));
                if (i > 0 && measure(std::string_view(current).substr(0, i + n)) > maxWidth) break;
                i += n;
                cut = i;
            }
            if (cut == 0 || cut >= trim_right(current).size()) break;
            std::string rest = current.substr(cut);
            current.resize(cut);
            flush();
            current = std::move(rest);
        }
    }
    flush();
}

}  // namespace

int TextLayout::SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool TextLayout::IsCjk(std::string_view s) {
    if (s.empty()) return false;
    char32_t c = decode(s);
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

std::vector<TextLine> TextLayout::Wrap(std::string_view text, float maxWidth, const Measure& measure) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (maxWidth <= 0.0f || line.empty())
            lines.push_back({std::string(line), measure(line)});
        else
            break_line(line, maxWidth, measure, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
