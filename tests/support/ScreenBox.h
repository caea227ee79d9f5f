// Where UI parts are on the window, for the layout render tests: boxes in
// window pixels (origin bottom-left), a rectangle's box and a caption's
// letters' box.
#pragma once

#include <algorithm>
#include <ostream>

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testsupport {

struct Box {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    void Add(glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool Inside(glm::vec2 size, float slack = 0.5f) const {
        return lo.x >= -slack && lo.y >= -slack && hi.x <= size.x + slack && hi.y <= size.y + slack;
    }
    bool Overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.lo.x << ", " << b.lo.y << ")-(" << b.hi.x << ", " << b.hi.y << ")";
}

inline Box ScreenBox(engine::RectTransform& rect) {
    Box box;
    for (const glm::vec3& c : rect.GetWorldCorners()) box.Add(glm::vec2(c));
    return box;
}

// Where a caption's letters are: its rectangle narrowed to the text's width, as it is aligned.
inline Box GlyphBox(engine::Text& text) {
    engine::RectTransform& rect = *text.rectTransform();
    Box box = ScreenBox(rect);
    const float unit = (box.hi.x - box.lo.x) / std::max(1.0f, rect.rect().width);
    const float width = std::min(box.hi.x - box.lo.x, text.preferredWidth() * unit);
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const float left = column == 0 ? box.lo.x : column == 1 ? 0.5f * (box.lo.x + box.hi.x - width) : box.hi.x - width;
    box.lo.x = left;
    box.hi.x = left + width;
    return box;
}

}  // namespace testsupport
