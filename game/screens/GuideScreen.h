#pragma once
// The tutorial overlay: shows the tutorial artwork (steps "Step1" and "Step2",
// each with a pointing "finger") over the game and forwards the touches on
// its surface to the game flow, hiding the current step's finger on a press.
// It is created only through UIManager::ShowGuideScreen.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/PointerHandlers.h"
#include "game/screens/UISingletonScreen.h"

namespace engine {
class GameObject;
}

class GuideScreen : public UISingletonScreen<GuideScreen>,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler {
public:
    // First frame: builds the artwork at the world origin, step 1 shown.
    void Start() override;
    // Unregisters, then removes the artwork.
    void OnDestroy() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Switches the overlay's own touch-catching image on or off.
    void SetInControl(bool b);
    // After 0.2 s: step 1 hidden, step 2 shown.
    engine::Routine FinishStep1();

    // When true the first step's finger starts hidden.
    static inline bool IsEnterGame = false;

    // authored configuration
    engine::ObjectTemplate GuideTemplate;

    // run-time state
    engine::Ref<engine::GameObject> Guide;
    bool IsDestroyed = false;

private:
    engine::GameObject* Step(const char* name) const;
    void SetFingerShown(const char* step, bool shown) const;

    int m_step = 0;
    float m_lastClickTime = 0.0f;  // game seconds
    [[maybe_unused]] bool m_isDoing = false;  // kept with the screen's other state; nothing reads it
};
