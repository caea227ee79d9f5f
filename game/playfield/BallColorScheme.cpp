#include "game/playfield/BallColorScheme.h"

#include <fmt/format.h>

#include "game/playfield/ContentJson.h"

namespace {

// Metallic balls shine with a smaller, stronger highlight and a brighter rim.
void apply_family_defaults(engine::Material& material, bool metallic) {
    if (metallic) {
        material.specular = 0.9f;
        material.shininess = 96.0f;
        material.rim = 0.5f;
    } else {
        material.specular = 0.5f;
        material.shininess = 32.0f;
        material.rim = 0.35f;
    }
}

// Towards white by this much: the floor reads as the colour's place, not as a ball.
constexpr float kFloorTint = 0.55f;

engine::MaterialPtr floor_material(const engine::Material& ball) {
    engine::MaterialPtr floor = engine::Material::Create(ball.name + " Floor");
    floor->color = glm::vec4(glm::mix(glm::vec3(ball.color), glm::vec3(1.0f), kFloorTint), ball.color.a);
    floor->specular = 0.1f;
    floor->shininess = 8.0f;
    floor->rim = 0.0f;
    return floor;
}

}  // namespace

BallColorScheme BallColorScheme::FromJson(engine::JsonReader& reader) {
    BallColorScheme scheme;
    scheme.ballColor = ContentJson::Enum<BallColor>(reader, "ballColor", "BallColor", kBallColorNames);
    scheme.metallic = reader.Bool("metallic", false);

    auto material = engine::Material::Create(fmt::format("Ball_{}", ToString(scheme.ballColor)));
    apply_family_defaults(*material, scheme.metallic);
    if (const nlohmann::json* member = reader.Find("BallColorMaterial"); member && member->is_object()) {
        engine::JsonReader object = reader.Object("BallColorMaterial");
        ContentJson::MaterialMembers(object, *material);
        if (!object.Has("color")) object.Error("color", "missing");
    } else if (member) {
        reader.Error("BallColorMaterial", std::string("expected material object, got ") + member->type_name());
    } else {
        reader.Error("BallColorMaterial", "missing");
    }
    scheme.BallColorMaterial = material;
    scheme.FloorMaterial = floor_material(*material);

    scheme.BallHighlightColor = ContentJson::Color(reader, "BallHighlightColor", glm::vec4(1.0f), true);
    scheme.UIColor = ContentJson::Color(reader, "UIColor", glm::vec4(1.0f), true);
    scheme.SpriteColor = ContentJson::Color(reader, "SpriteColor", glm::vec4(1.0f), true);
    return scheme;
}
