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

    scheme.BallHighlightColor = ContentJson::Color(reader, "BallHighlightColor", glm::vec4(1.0f), true);
    scheme.UIColor = ContentJson::Color(reader, "UIColor", glm::vec4(1.0f), true);
    scheme.SpriteColor = ContentJson::Color(reader, "SpriteColor", glm::vec4(1.0f), true);
    return scheme;
}
