#pragma once
// Teaches a first-time player the drag. While the profile still asks for the
// tutorial (`IsNeedTutorials`), the guide overlay opens after the level's
// first tap ("Drag to move the magnet"), turns to its second step once the
// tube holds a ball ("Lift your finger to drop") and closes for good when a
// carried ball has reached its home: the profile then stops asking. The
// overlay only shows; the touches keep going to the HUD and the touch
// surface under it. A reset or a new level (which closes the popups) opens it
// again after the next first tap, until the lesson is done. While it shows,
// its finger points at the tube and its caption keeps off the board
// (GuidePlacement).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/screens/GuidePlacement.h"

class BallController;
class GameManager;
class HudLayout;

class FirstLevelGuide : public engine::Behaviour {
public:
    void Update() override;

private:
    enum class Step { WaitingForTap, Drag, Drop };

    // Notes the balls the tube holds now; true when it holds one.
    bool NoteCarriedBalls(const GameManager& gm);
    bool ACarriedBallIsHome() const;
    void Finish();

    Step m_step = Step::WaitingForTap;
    std::vector<engine::Ref<BallController>> m_carried;
    engine::Ref<HudLayout> m_hud;
    GuidePlacement m_placement;
};
