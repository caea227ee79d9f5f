#pragma once
// The root of a screen-space UI tree drawn over the 3D view. The canvas lays
// its tree out in canvas units (the reference resolution, 720 x 1280 by
// default) and scales it to the window: by width, by height, or in between
// (matchWidthOrHeight 0 = width, 1 = height, blended in log space), or so
// that the whole reference rectangle fits (Expand: the smaller of the two
// ratios, so the canvas is at least the reference size along both axes).
// With turnWithWindow the reference is taken turned in a window wider than
// tall (720 x 1280 becomes 1280 x 720): a landscape window then shows the
// UI at the pixel scale of the portrait window with the same short side.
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

    enum class ScaleMode { MatchWidthOrHeight, Expand };
    // Window pixels per canvas unit for a window of `screenSize` pixels.
    float ScaleFor(glm::vec2 screenSize) const;
    // The reference resolution as it applies to a window of `screenSize` pixels.
    glm::vec2 ReferenceFor(glm::vec2 screenSize) const;
    // The Expand scale: the largest that keeps `reference` inside `available`.
    static float ExpandScale(glm::vec2 available, glm::vec2 reference);

    int sortingOrder = 0;
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.5f;
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    bool turnWithWindow = false;

private:
    float m_scaleFactor = 1.0f;
};

}  // namespace engine
