#pragma once
// Fades and switches a whole UI subtree: the alpha multiplies the colour of
// every graphic below, interactable = false turns off the buttons below, and
// blocksRaycasts = false lets pointer events pass through the subtree to
// whatever lies under it. Nested groups combine (alphas multiply, any false wins).

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the combination here: groups above this one are not consulted.
    bool ignoreParentGroups = false;

    // The combined values for an object, from its own group and those above.
    static float EffectiveAlpha(const GameObject& go);
    static bool EffectiveInteractable(const GameObject& go);
    static bool EffectiveBlocksRaycasts(const GameObject& go);
};

}  // namespace engine
