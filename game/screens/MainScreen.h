#pragma once
// The hall screen: a press anywhere on it starts play.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class GameObject;
}

class MainScreen : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // Calls GamePlay.Play().
    void OnPointerDown(engine::PointerEventData& eventData) override;

    // authored configuration; no operation uses it
    engine::Ref<engine::GameObject> Guide;
    // Cleared by UIManager.ShowGameUI; read by nothing.
    bool NeedClickToStart = true;
};
