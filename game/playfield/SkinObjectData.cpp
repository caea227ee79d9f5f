#include "game/playfield/SkinObjectData.h"

#include <fmt/format.h>

#include "game/playfield/ContentJson.h"

SkinObjectData SkinObjectData::FromJson(engine::JsonReader& reader) {
    SkinObjectData data;
    data.skinObject = ContentJson::Enum<::SkinObject>(reader, "skinObject", "SkinObject", kSkinObjectNames);
    if (data.skinObject == ::SkinObject::NonSkinObject && reader.Has("skinObject"))
        reader.Error("skinObject", "NonSkinObject has no look of its own");

    if (reader.Has("skinObjectTemplate")) {
        engine::JsonReader object = reader.Object("skinObjectTemplate");
        auto definition = BallTemplateDefinition::FromJson(object);
        if (definition.name.empty()) definition.name = std::string(ToString(data.skinObject));
        // The ball's normal material is the main mesh's own.
        if (!definition.parts.empty() && definition.parts.front().tinted)
            object.Error("parts[0].tinted", "the main mesh of a skin object needs its own material");
        data.skinObjectTemplate = std::make_shared<const BallTemplateDefinition>(std::move(definition));
    } else {
        reader.Error("skinObjectTemplate", "missing");
    }

    data.UIColor = ContentJson::Color(reader, "UIColor", glm::vec4(1.0f), true);
    data.SpriteColor = ContentJson::Color(reader, "SpriteColor", glm::vec4(1.0f), true);
    data.BoardMat = ContentJson::Material(reader, "BoardMat", fmt::format("Board_{}", ToString(data.skinObject)));
    data.SkinObjectIcon = reader.String("SkinObjectIcon");
    return data;
}
