#pragma once
// The placement of a UI object inside its parent's rectangle: anchors (a
// fraction of the parent rectangle, min and max), a pivot (a fraction of this
// rectangle), the pivot's offset from the anchors (anchoredPosition) and the
// size beyond the anchors' span (sizeDelta). Units are canvas units (the
// reference resolution); the root Canvas maps them to window pixels.
//
// The layout writes the Transform's localPosition (x, y) from these values, so
// world positions of UI objects are window pixels and the usual Transform
// operations (rotation, scale, tweens of the position) keep working. A change
// of localPosition made by someone else is folded back into anchoredPosition
// at the next layout.

#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Transform.h"

namespace engine {

// A rectangle in a transform's local space.
struct UIRect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // bottom edge
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin() const { return m_anchorMin; }
    glm::vec2 anchorMax() const { return m_anchorMax; }
    glm::vec2 pivot() const { return m_pivot; }
    glm::vec2 anchoredPosition() const;
    glm::vec2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    // Edges relative to the anchors: offsetMin = lower-left corner minus the
    // lower-left anchor point, offsetMax likewise for the upper-right.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // This rectangle in its own local space (origin at the pivot), from the
    // parent's current rectangle.
    UIRect rect() const;
    // The four corners in window pixels (bottom-left, top-left, top-right,
    // bottom-right), after bringing the placement of this object and its
    // ancestors up to date.
    std::array<glm::vec3, 4> GetWorldCorners();
    // The centre of the rectangle in window pixels.
    glm::vec2 WorldCenter();

    // Writes localPosition from the anchors (layout pass). Returns the rect.
    UIRect ApplyLayout();
    // ApplyLayout for every RectTransform from the top of the UI tree down to
    // this one, each after its ReferenceAreaFitter if it has one (as the layout pass).
    void ApplyLayoutFromRoot();

    // The rectangle a root of the UI tree spans; the Canvas sets it.
    void SetRootRect(const UIRect& r) { m_rootRect = r; m_isRoot = true; }
    void ClearRootRect() { m_isRoot = false; }
    bool isLayoutRoot() const { return m_isRoot; }

private:
    glm::vec2 ParentAnchorPoint(const UIRect& parentRect, glm::vec2 anchor) const;
    UIRect ParentRect() const;
    void FoldExternalMove() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    mutable glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f};
    UIRect m_rootRect;
    bool m_isRoot = false;
    // localPosition as the layout last wrote it; a difference means someone moved the object.
    mutable glm::vec2 m_writtenPosition{0.0f};
    mutable bool m_written = false;
};

}  // namespace engine
