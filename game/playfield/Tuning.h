#pragma once
// The play field's authored forces, speeds, heights and physics layers
// (assets/tuning.json), plus the magnet tube's proportions and the camera
// framing the boards are laid out for.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class JsonReader;
}  // namespace engine

struct Tuning {
    // Magnet tube.
    float magnetForce = 60.0f;  // newtons towards the magnet point (mass-dependent)
    // Screen pixels of tube movement per pixel of finger movement. The
    // vertical gain makes up for the camera's pitch, so the tube's projection
    // follows the finger one to one.
    float MoveSpeedX = 1.0f;
    float MoveSpeedZ = 1.5f;
    glm::vec3 magTubeStartPosition{0.0f, 0.9f, -5.6f};  // the tube's scene position before any level
    float magTubeTriggerRadius = 0.7f;
    float magTubeTriggerHeight = 1.2f;
    glm::vec3 magnetPoint{0.0f, 1.6f, 0.0f};  // local to the tube
    std::string LayerOnEnter = "BallInTube";
    std::string LayerOnExit = "Ball";

    // Balls and drop.
    float dropVelocity = 4.0f;      // downward speed of every new ball
    float defaultGravity = -15.0f;  // acceleration along world up in custom gravity
    float BallDropHeight = 10.0f;
    float MagTubeDropHeight = 15.0f;

    // Camera framing (position, pitch down in degrees, vertical field of view).
    glm::vec3 cameraPosition{0.0f, 20.0f, -13.6f};
    float cameraPitch = 55.0f;
    float cameraFieldOfView = 50.0f;

    // Physics layers by name, in file order, and the pairs that never collide.
    std::vector<std::pair<std::string, int>> layers;
    std::vector<std::pair<std::string, std::string>> ignoreLayerCollisions;

    // The index of a named layer, or -1.
    int Layer(std::string_view name) const;
    // Reads assets/tuning.json; absent members keep the defaults above.
    static Tuning FromJson(engine::JsonReader& reader);
};
