#pragma once
// A short, bounded text of a JSON value for error messages: "[1,2,{\"a\":..."
// rather than the whole value. Writing stops once the budget is spent, so a
// huge or deeply nested value costs no more than a small one (the writer never
// descends further than the characters it may still write).

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

constexpr std::size_t kJsonExcerptChars = 60;

// The value's compact JSON text, cut to at most `maxChars` characters (the
// cut marked by "..."). Texts that are not valid UTF-8 show replacement marks.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars = kJsonExcerptChars);
std::string JsonExcerpt(const nlohmann::ordered_json& value, std::size_t maxChars = kJsonExcerptChars);

// A message of the JSON parser (which quotes the whole token it stopped at, a
// number of a million digits included), cut to `maxChars` characters.
std::string ParserMessageExcerpt(std::string_view message, std::size_t maxChars = 200);

}  // namespace engine
