// Tuning: defaults for what is absent, layers by name, and faults in the
// layer table reported by field.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/playfield/Tuning.h"

namespace {

TEST(TuningTest, AbsentMembersKeepTheDefaults) {
    const auto doc = nlohmann::json::parse(R"({"magTube": {"magnetForce": 80}})");
    engine::ContentErrors errors;
    engine::JsonReader reader(doc, "tuning.json", errors);
    const Tuning tuning = Tuning::FromJson(reader);
    EXPECT_TRUE(errors.Empty());
    EXPECT_FLOAT_EQ(tuning.magnetForce, 80.0f);
    EXPECT_FLOAT_EQ(tuning.BallDropHeight, 10.0f);
    EXPECT_FLOAT_EQ(tuning.MagTubeDropHeight, 15.0f);
    EXPECT_EQ(tuning.Layer("Ball"), -1);
}

TEST(TuningTest, LayerFaultsAreReportedAndTheRestKept) {
    const auto doc = nlohmann::json::parse(R"({
        "magTube": {"LayerOnEnter": "Captured", "LayerOnExit": "Ball", "MoveSpeedX": 0},
        "layers": {"Ball": 8, "Tube": 8, "Far": 32, "Board": 11},
        "ignoreLayerCollisions": [["Ball", "Board"], ["Ball", "Nowhere"], ["Ball"]]})");
    engine::ContentErrors errors;
    engine::JsonReader reader(doc, "tuning.json", errors);
    const Tuning tuning = Tuning::FromJson(reader);
    EXPECT_EQ(tuning.Layer("Ball"), 8);
    EXPECT_EQ(tuning.Layer("Board"), 11);
    EXPECT_EQ(tuning.Layer("Tube"), -1);
    ASSERT_EQ(tuning.ignoreLayerCollisions.size(), 1u);
    EXPECT_EQ(errors.Messages(),
              (std::vector<std::string>{
                  "tuning.json: field 'magTube.MoveSpeedX': must be above 0",
                  "tuning.json: field 'layers.Far': expected a layer index from 0 to 31, got 32",
                  "tuning.json: field 'layers.Tube': index 8 is already layer 'Ball'",
                  "tuning.json: field 'ignoreLayerCollisions[1]': unknown layer 'Nowhere'",
                  "tuning.json: field 'ignoreLayerCollisions[2]': expected two layer names, got [\"Ball\"]",
                  "tuning.json: field 'magTube.LayerOnEnter': unknown layer 'Captured'",
              }));
}

TEST(TuningTest, ShippedLayersNameTheTubesLayers) {
    engine::Resources::SetAssetsRoot(HOMEWARD_TEST_ASSETS);
    const auto doc = engine::Resources::LoadJson("tuning.json");
    engine::Resources::ResetAssetsRoot();
    ASSERT_TRUE(doc.has_value());
    engine::ContentErrors errors;
    engine::JsonReader reader(*doc, "tuning.json", errors);
    const Tuning tuning = Tuning::FromJson(reader);
    EXPECT_TRUE(errors.Empty()) << errors.Messages().front();
    // The layers a ball takes on entering and leaving the tube exist, apart.
    const int onEnter = tuning.Layer(tuning.LayerOnEnter);
    const int onExit = tuning.Layer(tuning.LayerOnExit);
    EXPECT_GE(onEnter, 0) << tuning.LayerOnEnter;
    EXPECT_GE(onExit, 0) << tuning.LayerOnExit;
    EXPECT_NE(onEnter, onExit);
    // A ball held in the tube no longer collides with the balls left behind.
    const auto held = std::pair<std::string, std::string>{tuning.LayerOnEnter, tuning.LayerOnExit};
    EXPECT_NE(std::find(tuning.ignoreLayerCollisions.begin(), tuning.ignoreLayerCollisions.end(), held),
              tuning.ignoreLayerCollisions.end());
}

}  // namespace

namespace {

// Every tuning number far out of its range: each is named with its value,
// and the game goes on with the default in its place.
TEST(TuningTest, NumbersOutOfRangeAreNamedAndTheDefaultsKept) {
    const auto doc = nlohmann::json::parse(R"({
        "magTube": {"magnetForce": 1e308, "MoveSpeedX": 1e308, "MoveSpeedZ": 1e308, "triggerRadius": 1e308,
                    "triggerHeight": -1e308, "startPosition": [0, 1e308, 0], "magnetPoint": [1e6, 0, 0]},
        "dropVelocity": 1e308, "defaultGravity": -1e308,
        "heights": {"BallDropHeight": 1e308, "MagTubeDropHeight": -1},
        "camera": {"position": [0, 0, -1e308], "pitch": 1e308, "fieldOfView": 0}})");
    engine::ContentErrors errors;
    engine::JsonReader reader(doc, "tuning.json", errors);
    const Tuning tuning = Tuning::FromJson(reader);
    const Tuning defaults;
    EXPECT_FLOAT_EQ(tuning.magnetForce, defaults.magnetForce);
    EXPECT_FLOAT_EQ(tuning.MoveSpeedX, defaults.MoveSpeedX);
    EXPECT_FLOAT_EQ(tuning.magTubeTriggerHeight, defaults.magTubeTriggerHeight);
    EXPECT_EQ(tuning.magTubeStartPosition, defaults.magTubeStartPosition);
    EXPECT_FLOAT_EQ(tuning.defaultGravity, defaults.defaultGravity);
    EXPECT_FLOAT_EQ(tuning.MagTubeDropHeight, defaults.MagTubeDropHeight);
    EXPECT_FLOAT_EQ(tuning.cameraFieldOfView, defaults.cameraFieldOfView);
    const std::vector<std::string> expected{
        "tuning.json: field 'magTube.magnetForce': 1e+308 is above the largest allowed value 100000",
        "tuning.json: field 'magTube.MoveSpeedX': 1e+308 is above the largest allowed value 10000",
        "tuning.json: field 'magTube.MoveSpeedZ': 1e+308 is above the largest allowed value 10000",
        "tuning.json: field 'magTube.startPosition[1]': 1e+308 is out of range [-1000, 1000]",
        "tuning.json: field 'magTube.triggerRadius': 1e+308 is out of range [0, 100]",
        "tuning.json: field 'magTube.triggerHeight': -1e+308 is out of range [0, 100]",
        "tuning.json: field 'magTube.magnetPoint[0]': 1000000.0 is out of range [-1000, 1000]",
        "tuning.json: field 'dropVelocity': 1e+308 is out of range [0, 1000]",
        "tuning.json: field 'defaultGravity': -1e+308 is out of range [-1000, 1000]",
        "tuning.json: field 'heights.BallDropHeight': 1e+308 is out of range [0, 1000]",
        "tuning.json: field 'heights.MagTubeDropHeight': -1 is out of range [0, 1000]",
        "tuning.json: field 'camera.position[2]': -1e+308 is out of range [-1000, 1000]",
        "tuning.json: field 'camera.pitch': 1e+308 is out of range [-90, 90]",
        "tuning.json: field 'camera.fieldOfView': 0 is out of range [1, 179]",
    };
    EXPECT_EQ(errors.Messages(), expected);
}

}  // namespace
