#pragma once
// The full-screen touch surface over the play field: forwards presses,
// releases and drags to the game-flow controller while one exists.

#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

class TouchPad : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
};
