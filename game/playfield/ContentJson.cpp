#include "game/playfield/ContentJson.h"

#include <cctype>

#include "engine/resources/JsonExcerpt.h"

namespace {

// Sane world positions (units), for boxes and vectors of the play field.
constexpr engine::NumberRange kWorldPosition{-1000.0, 1000.0};

std::string got(const nlohmann::json& value) { return std::string("got ") + value.type_name(); }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

std::optional<glm::vec4> parse_hex_color(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int hi = hex_digit(text[1 + c * 2]);
        const int lo = hex_digit(text[2 + c * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

bool all_numbers(const nlohmann::json& value) {
    for (const auto& element : value) {
        if (!element.is_number()) return false;
    }
    return true;
}

}  // namespace

std::optional<glm::vec3> ContentJson::AsVec3(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3 || !all_numbers(value)) return std::nullopt;
    return glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

std::optional<glm::vec4> ContentJson::AsColor(const nlohmann::json& value) {
    if (value.is_string()) return parse_hex_color(value.get<std::string>());
    if (!value.is_array() || value.size() < 3 || value.size() > 4 || !all_numbers(value)) return std::nullopt;
    glm::vec4 color(1.0f);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const float channel = value[i].get<float>();
        if (channel < 0.0f || channel > 1.0f) return std::nullopt;
        color[static_cast<glm::length_t>(i)] = channel;
    }
    return color;
}

glm::vec3 ContentJson::Vec3(engine::JsonReader& reader, std::string_view field, glm::vec3 fallback, bool required,
                            engine::NumberRange range) {
    const nlohmann::json* member = reader.Find(field);
    if (!member) {
        if (required) reader.Error(field, "missing");
        return fallback;
    }
    if (!member->is_array() || member->size() != 3 || !all_numbers(*member)) {
        reader.Error(field, "expected array of 3 numbers, " + got(*member));
        return fallback;
    }
    bool inRange = true;
    for (std::size_t i = 0; i < 3; ++i)
        inRange = reader.CheckRange(fmt::format("{}[{}]", field, i), (*member)[i], range) && inRange;
    return inRange ? *AsVec3(*member) : fallback;
}

glm::vec4 ContentJson::Color(engine::JsonReader& reader, std::string_view field, glm::vec4 fallback, bool required) {
    const nlohmann::json* member = reader.Find(field);
    if (!member) {
        if (required) reader.Error(field, "missing");
        return fallback;
    }
    if (auto value = AsColor(*member)) return *value;
    reader.Error(field, fmt::format("expected colour \"#rrggbb\", \"#rrggbbaa\" or 3 to 4 numbers from 0 to 1, got {}",
                                    engine::JsonExcerpt(*member)));
    return fallback;
}

std::vector<glm::vec3> ContentJson::Vec3Array(engine::JsonReader& reader, std::string_view field) {
    std::vector<glm::vec3> result;
    const nlohmann::json* member = reader.Find(field);
    if (!member) return result;
    if (!member->is_array()) {
        reader.Error(field, "expected array, " + got(*member));
        return result;
    }
    for (std::size_t i = 0; i < member->size(); ++i) {
        const nlohmann::json& element = (*member)[i];
        const std::string where = fmt::format("{}[{}]", field, i);
        if (!AsVec3(element)) {
            reader.Error(where, "expected array of 3 numbers, " + got(element));
            continue;
        }
        bool inRange = true;
        for (std::size_t c = 0; c < 3; ++c)
            inRange = reader.CheckRange(fmt::format("{}[{}]", where, c), element[c], kWorldPosition) && inRange;
        if (inRange) result.push_back(*AsVec3(element));
    }
    return result;
}

BoxDefinition ContentJson::Box(engine::JsonReader& reader, std::string_view field, bool required) {
    BoxDefinition box;
    if (!reader.Has(field)) {
        if (required) reader.Error(field, "missing");
        return box;
    }
    engine::JsonReader object = reader.Object(field);
    box.center = Vec3(object, "center", box.center, true, kWorldPosition);
    box.size = Vec3(object, "size", box.size, true, engine::NumberRange::AtMost(1000.0));
    if (box.size.x <= 0.0f || box.size.y <= 0.0f || box.size.z <= 0.0f) {
        object.Error("size", "every side must be above 0");
        box.size = glm::max(box.size, glm::vec3(0.01f));
    }
    return box;
}

void ContentJson::MaterialMembers(engine::JsonReader& reader, engine::Material& base) {
    base.name = reader.String("name", base.name);
    base.color = Color(reader, "color", base.color);
    base.specular = reader.Float("specular", base.specular, engine::NumberRange{0.0, 100.0});
    base.shininess = reader.Float("shininess", base.shininess, engine::NumberRange{0.0, 10000.0});
    base.rim = reader.Float("rim", base.rim, engine::NumberRange{0.0, 100.0});
    base.emission = Vec3(reader, "emission", base.emission, false, engine::NumberRange{0.0, 100.0});
    base.transparent = reader.Bool("transparent", base.transparent);
    base.doubleSided = reader.Bool("doubleSided", base.doubleSided);
    base.unlit = reader.Bool("unlit", base.unlit);
    if (base.specular < 0.0f || base.specular > 1.0f) reader.Error("specular", "must be from 0 to 1");
    if (base.shininess <= 0.0f) reader.Error("shininess", "must be above 0");
}

engine::MaterialPtr ContentJson::Material(engine::JsonReader& reader, std::string_view field,
                                          const std::string& fallbackName, bool required) {
    auto material = engine::Material::Create(fallbackName);
    const nlohmann::json* member = reader.Find(field);
    if (!member) {
        if (required) reader.Error(field, "missing");
        return material;
    }
    if (!member->is_object()) {
        reader.Error(field, "expected material object, " + got(*member));
        return material;
    }
    engine::JsonReader object = reader.Object(field);
    MaterialMembers(object, *material);
    return material;
}

std::string ContentJson::UnknownEnum(const nlohmann::json& value, std::string_view typeName) {
    if (value.is_string() || value.is_number_integer()) return fmt::format("unknown {} {}", typeName, engine::JsonExcerpt(value));
    return fmt::format("expected {} name or value, {}", typeName, got(value));
}
