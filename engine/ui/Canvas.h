#pragma once
// The root of a screen-space UI tree drawn over the 3D view. The canvas lays
// its tree out in canvas units (the reference resolution, 720 x 1280 by
// default) and scales it to the window: by width, by height, or in between
// (matchWidthOrHeight 0 = width, 1 = height, blended in log space).
// Canvases are drawn in ascending sortingOrder (creation order among equals);
// the highest one receives pointer events first.

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Scale and place the canvas for a window of `screenSize` pixels.
    void FitToScreen(glm::vec2 screenSize);
    // Window pixels per canvas unit, as of the last FitToScreen.
    float scaleFactor() const { return m_scaleFactor; }
    RectTransform* rectTransform() const;

    int sortingOrder = 0;
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.5f;

private:
    float m_scaleFactor = 1.0f;
};

}  // namespace engine
