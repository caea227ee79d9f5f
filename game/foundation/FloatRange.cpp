#include "game/foundation/FloatRange.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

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
    // Plain decimal only: strtof would also read hexadecimal ("0x1p3").
    if (piece.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    // strtof rather than std::from_chars: the web build's C++ library has no
    // floating-point from_chars. The game never changes the C locale.
    const std::string text(piece);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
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
