#pragma once
// Parsing JSON text with errors that say where: "levels/3.json: JSON syntax
// error at line 4, column 12: <reason>". Used for content files, configuration
// and remote documents alike.
//
// Text nested deeper than kMaxJsonDepth arrays and objects is refused before
// it is parsed: no document the game reads comes near it, and values nested
// without bound would overflow the stack of every recursive walk over them
// (copies, comparisons, printing).

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

constexpr int kMaxJsonDepth = 100;

// Parses `text`; on failure fills `error` with the message above (`name` names
// the source) and returns nothing. Logs nothing.
std::optional<nlohmann::json> TryParseJson(std::string_view text, std::string_view name, std::string& error);
std::optional<nlohmann::ordered_json> TryParseOrderedJson(std::string_view text, std::string_view name,
                                                          std::string& error);

// As TryParseJson, and logs the message as an error.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view name);

// "<name>: JSON nested deeper than 100 levels at line 1, column 101" when the
// text's arrays and objects (outside strings) nest deeper than kMaxJsonDepth;
// nothing otherwise. A cheap scan, for readers that parse by themselves.
std::optional<std::string> JsonNestingError(std::string_view text, std::string_view name);

}  // namespace engine
