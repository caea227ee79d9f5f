#pragma once
// The magnet tube the player moves: follows the finger over the board, pulls
// balls of its kind that touch its trigger volume to the magnet point and
// carries them, and lets them all fall when the finger is lifted.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/playfield/BallColor.h"
#include "game/foundation/SkinObject.h"

namespace engine {
class GameObject;
class MeshRenderer;
class SpriteRenderer;
class Transform;
}  // namespace engine

class BallController;
class GameManager;

class MagTubeController : public engine::Behaviour {
public:
    // Release: a non-cube ball up to this local scale falls at kReleaseGravityScale...
    static constexpr float kReleaseMaxScale = 3.4f;
    static constexpr float kReleaseGravityScale = -70.0f;
    // ...others start at this speed straight down with the default gravity.
    static constexpr float kReleaseSpeed = 20.0f;
    // Pull: a ball this far above the tube that has stopped moving rides rigidly.
    static constexpr float kRideHeight = 1.3f;
    static constexpr float kRestDistance = 0.01f;

    // lifecycle hooks
    void Awake() override;
    void Update() override;  // the drag
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // operations the game flow calls
    void OnPointerDown();
    void OnPointerUp();
    // Forgets the captured balls (level load).
    void Reset();

    // operations of the play field
    void SetMagTubeColor(BallColor color);
    void SetMagTubeColor(::SkinObject color);
    void MagBall(BallController& ball);
    void SetMagTubeOff();

    // run-time state and authored configuration
    bool UseSkin = false;
    ::SkinObject SkinObject = ::SkinObject::NonSkinObject;
    BallColor ballColor = BallColor::Blue;
    std::vector<engine::Ref<engine::MeshRenderer>> colorMeshes;  // authored
    engine::Ref<engine::Transform> magnetPoint;                  // authored
    float magnetForce = 60.0f;                                   // authored
    float MoveSpeedX = 1000.0f;
    float MoveSpeedZ = 1500.0f;
    // Where the tube's foot may be dragged on screen, in viewport fractions (left, bottom, right, top);
    // the scene keeps it to the part of the board the HUD leaves in view.
    glm::vec4 dragArea{0.0f, 0.0f, 1.0f, 1.0f};
    bool MagTubeIsOff = true;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;    // authored
    glm::vec3 lastMousePosition{0.0f};
    // Balls captured since the finger went down, in capture order, each once.
    std::vector<engine::Ref<BallController>> capturedBalls;
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Transform> SkinObjectContainer;          // authored
    int LayerOnEnter = 0;                                        // authored
    int LayerOnExit = 0;                                         // authored
    // Shown while a finger holds the tube; may be null.
    engine::Ref<engine::GameObject> glowRing;

private:
    BallController* BallOfMyKind(const engine::Collider& other) const;
    bool IsCaptured(const BallController& ball) const;
    void CreateEmblem(::SkinObject color);
    void ShowGlow(bool on);
};
