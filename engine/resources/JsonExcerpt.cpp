/*
 * Writes a JSON value as compact text until a byte budget is reached, then shortens the result to
 * the size asked for. The recursive writer appends to one shared string and compares its length
 * with the limit, while the cut at the end trims the overshoot from closing brackets and escapes.
 * Parser messages take only that last step.
 */
#include "engine/resources/JsonExcerpt.h"

namespace engine {

namespace {

template <class Json>
void write_scalar(const Json& value, std::string& out, std::size_t budget) {
    // The substr below can split a UTF-8 character, and the default handler would throw on the
    // broken bytes.
    constexpr auto replace = Json::error_handler_t::replace;
    if (value.is_string()) {
        const auto& text = value.template get_ref<const typename Json::string_t&>();
        // Only the part that can be shown is escaped.
        out += Json(text.substr(0, budget)).dump(-1, ' ', false, replace);
        if (text.size() > budget) out.pop_back();  // an open quote says the text goes on
        return;
    }
    out += value.dump(-1, ' ', false, replace);
}

template <class Json>
void write(const Json& value, std::string& out, std::size_t limit) {
    // An object or array adds its bracket before descending, so this test also bounds the
    // recursion depth by the limit.
    if (out.size() >= limit) return;
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() < limit; ++it) {
            if (!first) out += ',';
            first = false;
            write_scalar(Json(it.key()), out, limit - out.size());
            out += ':';
            write(it.value(), out, limit);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() < limit; ++it) {
            if (!first) out += ',';
            first = false;
            write(*it, out, limit);
        }
        out += ']';
    } else {
        write_scalar(value, out, limit - out.size());
    }
}

// Removes a UTF-8 character that the cut left incomplete at the end.
void drop_split_character(std::string& text) {
    std::size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return;
    const auto first = static_cast<unsigned char>(text[lead - 1]);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    // lead - 1 is the index of the last character's first byte. A text ending in E2 82 has two
    // bytes there where E2 announces three, so both are dropped.
    if (text.size() - (lead - 1) < length) text.resize(lead - 1);
}

std::string cut(std::string text, std::size_t maxChars) {
    constexpr std::string_view kCut = "...";
    if (text.size() <= maxChars) return text;
    // With maxChars 60, 57 bytes stay and the dots fill the rest.
    text.resize(maxChars > kCut.size() ? maxChars - kCut.size() : 0);
    drop_split_character(text);
    text += kCut;
    return text;
}

template <class Json>
std::string excerpt(const Json& value, std::size_t maxChars) {
    std::string out;
    // One byte beyond what may be shown lets cut() tell a text that ends exactly at maxChars from
    // one that goes on.
    write(value, out, maxChars + 1);
    return cut(std::move(out), maxChars);
}

}  // namespace

std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars) { return excerpt(value, maxChars); }
std::string JsonExcerpt(const nlohmann::ordered_json& value, std::size_t maxChars) { return excerpt(value, maxChars); }

std::string ParserMessageExcerpt(std::string_view message, std::size_t maxChars) {
    return cut(std::string(message.substr(0, maxChars + 1)), maxChars);
}

}  // namespace engine
