// Tuning: defaults for what is absent, layers by name, and faults in the
// layer table reported by field.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/resources/JsonReader.h"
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
    // Guarded by the shipped-content load; here only the names the tube needs.
    Tuning tuning;
    tuning.layers = {{"Ball", 8}, {"BallInTube", 9}};
    EXPECT_EQ(tuning.Layer(tuning.LayerOnEnter), 9);
    EXPECT_EQ(tuning.Layer(tuning.LayerOnExit), 8);
}

}  // namespace
