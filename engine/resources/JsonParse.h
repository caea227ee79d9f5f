#pragma once
// Parsing JSON text with errors that say where: "levels/3.json: JSON syntax
// error at line 4, column 12: <reason>". Used for content files, configuration
// and remote documents alike.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses `text`; on failure fills `error` with the message above (`name` names
// the source) and returns nothing. Logs nothing.
std::optional<nlohmann::json> TryParseJson(std::string_view text, std::string_view name, std::string& error);

// As TryParseJson, and logs the message as an error.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view name);

}  // namespace engine
