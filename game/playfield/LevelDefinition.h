#pragma once
// One level template: the values a level's LevelController carries, with the
// names they are authored under. Fields marked "carried" are kept for the
// content's sake; no operation reads them.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "game/playfield/BallColor.h"
#include "game/playfield/BallShape.h"
#include "game/playfield/DropMode.h"
#include "game/playfield/MultiScaleBallMode.h"

namespace engine {
class JsonReader;
}  // namespace engine

struct LevelDefinition {
    DropMode ballDropMode = DropMode::Random;
    MultiScaleBallMode multiScalleBallMode = MultiScaleBallMode::Random;  // carried
    BallShape ballShape = BallShape::Sphere;
    int BallCount = 0;
    int ReducedBeadCount = 0;  // carried
    float BallScale = 1.0f;
    // When not empty, each ball's scale is a random entry and the largest sets the stacking step.
    std::vector<float> BallScales;
    // Entry i: the colour of home compartment i and of colour button i.
    std::vector<BallColor> colorsInLevel;
    std::vector<int> randomDropPointIndexes;
    std::vector<int> swapDropPointIndexes;  // entry k: the compartment for kind index k
    std::vector<int> colorIndexesToExclude;  // carried
    int boardIndex = 0;
    int magTubeIndex = 0;       // carried
    bool enableSurface = true;  // carried
    engine::MaterialPtr surfaceMaterial;  // base material; the load colours a copy with surfaceColor
    glm::vec4 surfaceColor{1.0f};
    glm::vec4 backgroundColor{1.0f};  // carried
    glm::vec4 boardColor{1.0f};
    float boardRotationSpeed = 0.0f;       // carried
    std::string AlternateBoardABTestName;  // carried
    int AlternateBoardIndex = 0;           // carried

    // The file it was read from ("levels/3.json"), for messages.
    std::string sourceFile;
    // Reads one level file's fields and types; the rules that need the
    // boards, schemes and templates are checked by ContentLibrary.
    static LevelDefinition FromJson(engine::JsonReader& reader);
};
