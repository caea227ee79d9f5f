#pragma once
// The pause overlay: freezes game time while it lives; a tap anywhere on it
// closes it and restores normal time, as does its destruction in any other way.

#include "engine/ui/PointerHandlers.h"
#include "game/screens/UISingletonScreen.h"

class PausedScreen : public UISingletonScreen<PausedScreen>, public engine::IPointerClickHandler {
public:
    void Start() override;
    void OnDestroy() override;

    // A tap anywhere on the overlay destroys it.
    void OnPointerClick(engine::PointerEventData& eventData) override;
};
