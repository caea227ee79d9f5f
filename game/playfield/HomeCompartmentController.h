#pragma once
// A home compartment of the board: carries one ball kind, counts the balls of
// that kind inside its trigger volume, shows the count as a percentage above
// it and tells the play field when a new ball is counted.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/playfield/BallColor.h"
#include "game/playfield/BallColorList.h"
#include "game/foundation/SkinObject.h"

namespace engine {
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace engine

class GameManager;

class HomeCompartmentController : public engine::Behaviour {
public:
    // lifecycle hooks
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // operations
    void InitHomeCompartment(GameManager& gm, BallColor color);
    void InitHomeCompartment(GameManager& gm, ::SkinObject color);
    // "{n}%" of the progress, then the manager's UpdateProgress.
    void UpdateCountText();
    void DisableHomeCompartment();

    // Every ball of its kind in the level is inside (exact; 0 of 0 is complete).
    bool IsComplete() const;
    // Balls inside / max(target, 1), clamped to [0, 1].
    float Progress() const;

    // run-time state and authored configuration
    bool UseSkin = false;
    ::SkinObject SkinObject = ::SkinObject::NonSkinObject;
    std::vector<engine::Ref<engine::MeshRenderer>> colorMeshes;  // authored
    BallColor ballColor = BallColor::Blue;
    engine::Ref<engine::TextMesh> TextCount;                     // authored
    engine::Ref<GameManager> gameManager;
    BallColorList ballList;
    std::vector<engine::Ref<engine::Transform>> dropPoints;      // authored
    int ballsHomeCount = 0;
    int currentDropPointIndex = 0;
    int dropPointStackCount = 0;

private:
    void ShowText(bool shown);
    bool Contains(const BallController& ball) const;
};
