#include "game/foundation/FloatRange.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<float> parse_number(std::string_view piece) {
    piece = trim(piece);
    if (piece.empty() || !(std::isdigit(static_cast<unsigned char>(piece.front())) || piece.front() == '.')) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc{} || end != piece.data() + piece.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<FloatRange> FloatRange::Parse(std::string_view s) {
    const std::size_t dash = s.find('-');
    if (dash == std::string_view::npos || s.find('-', dash + 1) != std::string_view::npos) return std::nullopt;
    const auto min = parse_number(s.substr(0, dash));
    const auto max = parse_number(s.substr(dash + 1));
    if (!min || !max) return std::nullopt;
    return FloatRange{*min, *max};
}
