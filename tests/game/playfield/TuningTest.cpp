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
