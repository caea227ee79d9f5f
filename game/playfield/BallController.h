#pragma once
// The component on every ball: its kind, its state on the board (held by the
// tube, inside a home compartment), the two gravity modes, the flash on
// arriving home, the delayed returns to the board, and the look-up from a
// touching collider to its ball.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "game/playfield/BallColor.h"
#include "game/playfield/BallShape.h"
#include "game/foundation/SkinObject.h"

namespace engine {
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

class GameManager;
class HomeCompartmentController;

class BallController : public engine::Behaviour {
public:
    using BallColor = ::BallColor;
    using SkinObject = ::SkinObject;

    // Tag of a ball's root and of its collider's object (the first child).
    static constexpr const char* kBallTag = "Ball";
    static constexpr const char* kReturnInvokeName = "ReturnBallToBoardCo";
    static constexpr const char* kSetKinematicInvokeName = "SetKinematic";

    // operations
    // Colour mode: takes the colour's scheme (material, flash colour).
    void InitBall(BallColor color, GameManager& manager);
    // Skin mode: keeps the template's own material; flashes to a brighter version of it.
    void InitBall(SkinObject color, GameManager& manager);
    // Flashes to BallHighlightColor and back (0.6 s); a running flash is completed first. Gems never flash.
    void HighlightBall();
    void OnHightLightEnd();
    // Schedules one ReturnBallToBoardCo after `delay` game seconds; calls are never merged.
    void ReturnBallToBoard(float delay);
    void ReturnBallToBoardCo();
    void PreventSurfaceCollisionForNSeconds(float seconds);
    void SetKinematic();
    // The ball's object and its direct children (not deeper) go to `layer`.
    void SetObjectLayer(int layer);
    // Custom gravity at the manager's defaultGravity; an already custom ball keeps its gravityScale.
    void SetDefaultGravity();
    // Engine gravity; gravityScale back to the manager's defaultGravity.
    void SetLightGravity();
    // Back to the fields a new ball has before InitBall (the authored ones
    // stay): a parked ball about to be used again (BallPool).
    void ResetRunState(bool templateCustomGravity, float templateGravityScale);

    // The ball a collider belongs to: the parent of an object tagged "Ball", or null.
    static BallController* FromCollider(const engine::Collider& collider);
    static BallController* FromCollider(const engine::Collider& collider, BallColor color);
    static BallController* FromCollider(const engine::Collider& collider, SkinObject skinObject);

    // run-time state and authored configuration, in declaration order
    bool UseSkin = false;
    SkinObject skinObject = SkinObject::NonSkinObject;
    BallShape ballShape = BallShape::Sphere;  // authored on the template
    BallColor ballColor = BallColor::Blue;
    engine::Ref<HomeCompartmentController> capturedByHome;
    bool captured = false;
    bool isHome = false;
    bool isInAHomeCompartment = false;
    glm::vec4 BallHighlightColor{1.0f};
    engine::Ref<engine::MeshRenderer> mesh;   // authored
    engine::Ref<engine::Collider> collider;   // authored, on the first child
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Rigidbody> body;      // authored
    glm::vec3 LastPos{0.0f};
    float Height = 0.2f;
    engine::Sequence seq;
    bool customGravity = false;
    float gravityScale = 1.0f;

    const engine::MaterialPtr& normalMaterial() const { return m_normalMat; }
    const engine::MaterialPtr& highlightMaterial() const { return m_hightlightMat; }

private:
    float ManagerDefaultGravity() const;

    engine::MaterialPtr m_normalMat;      // shared
    engine::MaterialPtr m_hightlightMat;  // the ball's own copy, used while flashing
};

// Value + 0.4 in HSV, clamped, alpha 1: the flash colour of a skin ball.
glm::vec4 BrightenedHighlightColor(const glm::vec4& color);
