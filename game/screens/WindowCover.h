#pragma once
// Stretches a popup's dim over the whole window. The popups live in an area
// kept above the banner (and scaled for landscape windows), so a dim
// stretched over its popup would stop short of the banner and leave a light
// strip between the two; the banner is drawn over the dim's lower edge.

#include "engine/scene/Behaviour.h"

class WindowCover : public engine::Behaviour {
public:
    void LateUpdate() override;

    // Sets the edges of this object's layout rectangle to the canvas's now.
    void Cover();

    // Adds a cover to the direct child named "Dim" of a popup, or to the popup itself when it has no
    // such child and is drawn as one image (all dim).
    static void AddToDimOf(engine::GameObject& popup);
};
