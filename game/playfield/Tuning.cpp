#include "game/playfield/Tuning.h"

#include <fmt/format.h>

#include "engine/resources/JsonExcerpt.h"
#include "game/playfield/ContentJson.h"

namespace {

constexpr int kLayerCount = 32;

// Sane ranges of the tuning numbers; a value outside is reported and the default kept.
constexpr engine::NumberRange kForce = engine::NumberRange::AtMost(100000.0);
constexpr engine::NumberRange kGain = engine::NumberRange::AtMost(10000.0);
constexpr engine::NumberRange kLength{0.0, 100.0};
constexpr engine::NumberRange kPosition{-1000.0, 1000.0};
constexpr engine::NumberRange kSpeed{0.0, 1000.0};
constexpr engine::NumberRange kGravity{-1000.0, 1000.0};
constexpr engine::NumberRange kHeight{0.0, 1000.0};

void read_layers(engine::JsonReader& reader, Tuning& tuning) {
    const nlohmann::json* layers = reader.Find("layers");
    if (!layers) return;
    if (!layers->is_object()) {
        reader.Error("layers", std::string("expected object of layer name to index, got ") + layers->type_name());
        return;
    }
    for (const auto& [name, value] : layers->items()) {
        const std::string field = fmt::format("layers.{}", name);
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() >= kLayerCount) {
            reader.Error(field, fmt::format("expected a layer index from 0 to {}, got {}", kLayerCount - 1, engine::JsonExcerpt(value)));
            continue;
        }
        const int index = value.get<int>();
        bool taken = false;
        for (const auto& [otherName, otherIndex] : tuning.layers) {
            if (otherIndex == index) {
                reader.Error(field, fmt::format("index {} is already layer '{}'", index, otherName));
                taken = true;
            }
        }
        if (!taken) tuning.layers.emplace_back(name, index);
    }
}

void read_ignored_pairs(engine::JsonReader& reader, Tuning& tuning) {
    const nlohmann::json* pairs = reader.Find("ignoreLayerCollisions");
    if (!pairs) return;
    if (!pairs->is_array()) {
        reader.Error("ignoreLayerCollisions", std::string("expected array of name pairs, got ") + pairs->type_name());
        return;
    }
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const nlohmann::json& pair = (*pairs)[i];
        const std::string field = fmt::format("ignoreLayerCollisions[{}]", i);
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            reader.Error(field, fmt::format("expected two layer names, got {}", engine::JsonExcerpt(pair)));
            continue;
        }
        const auto a = pair[0].get<std::string>(), b = pair[1].get<std::string>();
        if (tuning.Layer(a) < 0 || tuning.Layer(b) < 0) {
            reader.Error(field, fmt::format("unknown layer '{}'", tuning.Layer(a) < 0 ? a : b));
            continue;
        }
        tuning.ignoreLayerCollisions.emplace_back(a, b);
    }
}

void check_layer_name(engine::JsonReader& reader, std::string_view field, const std::string& name,
                      const Tuning& tuning) {
    if (tuning.Layer(name) < 0) reader.Error(field, fmt::format("unknown layer '{}'", name));
}

}  // namespace

Tuning Tuning::FromJson(engine::JsonReader& reader) {
    Tuning tuning;
    engine::JsonReader tube = reader.Object("magTube");
    tuning.magnetForce = tube.Float("magnetForce", tuning.magnetForce, kForce);
    tuning.MoveSpeedX = tube.Float("MoveSpeedX", tuning.MoveSpeedX, kGain);
    tuning.MoveSpeedZ = tube.Float("MoveSpeedZ", tuning.MoveSpeedZ, kGain);
    tuning.magTubeStartPosition = ContentJson::Vec3(tube, "startPosition", tuning.magTubeStartPosition, false, kPosition);
    tuning.magTubeTriggerRadius = tube.Float("triggerRadius", tuning.magTubeTriggerRadius, kLength);
    tuning.magTubeTriggerHeight = tube.Float("triggerHeight", tuning.magTubeTriggerHeight, kLength);
    tuning.magnetPoint = ContentJson::Vec3(tube, "magnetPoint", tuning.magnetPoint, false, kPosition);
    tuning.LayerOnEnter = tube.String("LayerOnEnter", tuning.LayerOnEnter);
    tuning.LayerOnExit = tube.String("LayerOnExit", tuning.LayerOnExit);
    if (!(tuning.magnetForce > 0.0f)) tube.Error("magnetForce", "must be above 0");
    if (!(tuning.MoveSpeedX > 0.0f)) tube.Error("MoveSpeedX", "must be above 0");
    if (!(tuning.MoveSpeedZ > 0.0f)) tube.Error("MoveSpeedZ", "must be above 0");

    tuning.dropVelocity = reader.Float("dropVelocity", tuning.dropVelocity, kSpeed);
    tuning.defaultGravity = reader.Float("defaultGravity", tuning.defaultGravity, kGravity);
    engine::JsonReader heights = reader.Object("heights");
    tuning.BallDropHeight = heights.Float("BallDropHeight", tuning.BallDropHeight, kHeight);
    tuning.MagTubeDropHeight = heights.Float("MagTubeDropHeight", tuning.MagTubeDropHeight, kHeight);

    engine::JsonReader camera = reader.Object("camera");
    tuning.cameraPosition = ContentJson::Vec3(camera, "position", tuning.cameraPosition, false, kPosition);
    tuning.cameraPitch = camera.Float("pitch", tuning.cameraPitch, engine::NumberRange{-90.0, 90.0});
    tuning.cameraFieldOfView = camera.Float("fieldOfView", tuning.cameraFieldOfView, engine::NumberRange{1.0, 179.0});

    read_layers(reader, tuning);
    read_ignored_pairs(reader, tuning);
    if (!tuning.layers.empty()) {
        check_layer_name(tube, "LayerOnEnter", tuning.LayerOnEnter, tuning);
        check_layer_name(tube, "LayerOnExit", tuning.LayerOnExit, tuning);
    }
    return tuning;
}

int Tuning::Layer(std::string_view name) const {
    for (const auto& [layerName, index] : layers) {
        if (layerName == name) return index;
    }
    return -1;
}
