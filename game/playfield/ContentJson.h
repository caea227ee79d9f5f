#pragma once
// Reading the play field's value types from content JSON, on top of
// engine::JsonReader: vectors, colours, enumerations, materials and boxes.
// Faults are recorded in the reader's ContentErrors with file, field and
// reason, and the fallback is returned, like the reader's own fields.
//
//   colours:       "#1e63e9", "#1e63e980" or [0.12, 0.39, 0.91(, 1)]
//   enumerations:  the member's name ("SwapFromList") or its value (3)
//   materials:     {"name": "...", "color": ..., "specular": 0.5, "shininess": 32,
//                   "rim": 0.35, "emission": [r, g, b], "transparent": false}

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "engine/resources/JsonReader.h"
#include "game/playfield/BoxDefinition.h"

struct ContentJson {
    static std::optional<glm::vec3> AsVec3(const nlohmann::json& value);
    static std::optional<glm::vec4> AsColor(const nlohmann::json& value);

    // Each component must lie in `range` (any float by default); otherwise the fallback.
    static glm::vec3 Vec3(engine::JsonReader& reader, std::string_view field, glm::vec3 fallback,
                          bool required = false, engine::NumberRange range = {});
    static glm::vec4 Color(engine::JsonReader& reader, std::string_view field, glm::vec4 fallback,
                           bool required = false);
    // An optional array of world positions; bad elements (or components
    // beyond 1000 units) are recorded and left out.
    static std::vector<glm::vec3> Vec3Array(engine::JsonReader& reader, std::string_view field);
    // {"center": [x, y, z], "size": [x, y, z]}; the size must be positive.
    static BoxDefinition Box(engine::JsonReader& reader, std::string_view field, bool required = true);
    // A new material; `fallbackName` names it when the object has no "name".
    static engine::MaterialPtr Material(engine::JsonReader& reader, std::string_view field,
                                        const std::string& fallbackName, bool required = true);
    // Reads a material object's members over `base`.
    static void MaterialMembers(engine::JsonReader& reader, engine::Material& base);

    template <class E, std::size_t N>
    static std::optional<E> AsEnum(const nlohmann::json& value, const std::array<std::string_view, N>& names) {
        if (value.is_string()) {
            const auto text = value.get<std::string>();
            for (std::size_t i = 0; i < N; ++i) {
                if (names[i] == text) return static_cast<E>(i);
            }
        } else if (value.is_number_integer()) {
            const auto number = value.get<long long>();
            if (number >= 0 && number < static_cast<long long>(N)) return static_cast<E>(number);
        }
        return std::nullopt;
    }

    // A required (or, with a fallback, optional) enumeration member.
    template <class E, std::size_t N>
    static E Enum(engine::JsonReader& reader, std::string_view field, std::string_view typeName,
                  const std::array<std::string_view, N>& names, std::optional<E> fallback = std::nullopt,
                  bool* ok = nullptr) {
        if (ok) *ok = false;
        const nlohmann::json* member = reader.Find(field);
        if (!member) {
            if (!fallback) reader.Error(field, "missing");
            if (ok) *ok = fallback.has_value();
            return fallback.value_or(static_cast<E>(0));
        }
        if (auto value = AsEnum<E>(*member, names)) {
            if (ok) *ok = true;
            return *value;
        }
        reader.Error(field, UnknownEnum(*member, typeName));
        return fallback.value_or(static_cast<E>(0));
    }

    // An optional array of enumeration members; bad elements are recorded and left out.
    template <class E, std::size_t N>
    static std::vector<E> EnumArray(engine::JsonReader& reader, std::string_view field, std::string_view typeName,
                                    const std::array<std::string_view, N>& names, bool* allOk = nullptr) {
        std::vector<E> result;
        if (allOk) *allOk = true;
        const nlohmann::json* member = reader.Find(field);
        if (!member) return result;
        if (!member->is_array()) {
            reader.Error(field, std::string("expected array, got ") + member->type_name());
            if (allOk) *allOk = false;
            return result;
        }
        for (std::size_t i = 0; i < member->size(); ++i) {
            if (auto value = AsEnum<E>((*member)[i], names)) {
                result.push_back(*value);
            } else {
                reader.Error(fmt::format("{}[{}]", field, i), UnknownEnum((*member)[i], typeName));
                if (allOk) *allOk = false;
            }
        }
        return result;
    }

    static std::string UnknownEnum(const nlohmann::json& value, std::string_view typeName);
};
