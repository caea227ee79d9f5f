#include "game/playfield/LevelDefinition.h"

#include <fmt/format.h>

#include "game/playfield/ContentJson.h"

namespace {

// Colour mode creates BallCount balls in one frame.
constexpr int kMaxBallCount = 500;
// Ball scales: a ball ten times its template's size no longer fits a compartment.
constexpr engine::NumberRange kBallScale = engine::NumberRange::AtMost(10.0);

engine::MaterialPtr default_surface_material() {
    auto material = engine::Material::Create("Surface");
    material->specular = 0.1f;
    material->shininess = 8.0f;
    material->rim = 0.1f;
    return material;
}

}  // namespace

LevelDefinition LevelDefinition::FromJson(engine::JsonReader& reader) {
    LevelDefinition level;
    level.sourceFile = reader.File();
    level.ballDropMode = ContentJson::Enum<DropMode>(reader, "ballDropMode", "DropMode", kDropModeNames);
    level.multiScalleBallMode = ContentJson::Enum<MultiScaleBallMode>(
        reader, "multiScalleBallMode", "MultiScaleBallMode", kMultiScaleBallModeNames, MultiScaleBallMode::Random);
    level.ballShape = ContentJson::Enum<BallShape>(reader, "ballShape", "BallShape", kBallShapeNames);

    const std::size_t faultsBefore = reader.Errors().Count();
    level.BallCount = reader.Int("BallCount");
    const bool ballCountRead = reader.Errors().Count() == faultsBefore;  // absent or mistyped is reported once
    if (ballCountRead && (level.BallCount < 1 || level.BallCount > kMaxBallCount))
        reader.Error("BallCount", fmt::format("{} is outside 1 to {}", level.BallCount, kMaxBallCount));
    level.ReducedBeadCount = reader.Int("ReducedBeadCount", 0, engine::NumberRange{0.0, kMaxBallCount});

    level.BallScale = reader.Float("BallScale", 1.0f, kBallScale);
    if (!(level.BallScale > 0.0f)) reader.Error("BallScale", "must be above 0");
    level.BallScales = reader.FloatArray("BallScales", kBallScale);
    for (std::size_t i = 0; i < level.BallScales.size(); ++i) {
        if (!(level.BallScales[i] > 0.0f)) reader.Error(fmt::format("BallScales[{}]", i), "must be above 0");
    }

    if (!reader.Has("colorsInLevel")) reader.Error("colorsInLevel", "missing");
    level.colorsInLevel = ContentJson::EnumArray<BallColor>(reader, "colorsInLevel", "BallColor", kBallColorNames);
    level.randomDropPointIndexes = reader.IntArray("randomDropPointIndexes");
    level.swapDropPointIndexes = reader.IntArray("swapDropPointIndexes");
    level.colorIndexesToExclude = reader.IntArray("colorIndexesToExclude");

    level.boardIndex = reader.Int("boardIndex");
    level.magTubeIndex = reader.Int("magTubeIndex", 0);
    level.enableSurface = reader.Bool("enableSurface", true);
    level.surfaceMaterial = default_surface_material();
    if (const nlohmann::json* member = reader.Find("surfaceMaterial")) {
        if (member->is_object()) {
            engine::JsonReader object = reader.Object("surfaceMaterial");
            ContentJson::MaterialMembers(object, *level.surfaceMaterial);
        } else {
            reader.Error("surfaceMaterial", std::string("expected material object, got ") + member->type_name());
        }
    }
    level.surfaceColor = ContentJson::Color(reader, "surfaceColor", level.surfaceColor);
    level.backgroundColor = ContentJson::Color(reader, "backgroundColor", level.backgroundColor);
    level.boardColor = ContentJson::Color(reader, "boardColor", level.boardColor);
    level.boardRotationSpeed = reader.Float("boardRotationSpeed", 0.0f, engine::NumberRange{-3600.0, 3600.0});
    level.AlternateBoardABTestName = reader.String("AlternateBoardABTestName", "");
    level.AlternateBoardIndex = reader.Int("AlternateBoardIndex", 0);
    return level;
}
