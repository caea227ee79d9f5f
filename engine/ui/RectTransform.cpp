#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ReferenceAreaFitter.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const {
    FoldExternalMove();
    return m_anchoredPosition;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    FoldExternalMove();
    m_anchorMin = v;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    FoldExternalMove();
    m_anchorMax = v;
    ApplyLayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    FoldExternalMove();
    m_anchorMin = min;
    m_anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(glm::vec2 v) {
    FoldExternalMove();
    m_pivot = v;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    m_anchoredPosition = v;
    m_written = false;  // the new value wins over any move not yet folded in
    ApplyLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    FoldExternalMove();
    m_sizeDelta = v;
    ApplyLayout();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - m_sizeDelta * m_pivot; }

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + m_sizeDelta * (glm::vec2(1.0f) - m_pivot); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 offset = v - offsetMin();
    m_sizeDelta -= offset;
    SetAnchoredPosition(m_anchoredPosition + offset * (glm::vec2(1.0f) - m_pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    m_sizeDelta += offset;
    SetAnchoredPosition(m_anchoredPosition + offset * m_pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    UIRect parent = ParentRect();
    glm::vec2 delta = m_sizeDelta;
    float span = (m_anchorMax[axis] - m_anchorMin[axis]) * parent.size()[axis];
    delta[axis] = size - span;
    SetSizeDelta(delta);
}

UIRect RectTransform::ParentRect() const {
    if (m_isRoot) return m_rootRect;
    if (auto* p = ComponentCast<RectTransform>(const_cast<Transform*>(parent()))) return p->rect();
    return {};
}

glm::vec2 RectTransform::ParentAnchorPoint(const UIRect& parentRect, glm::vec2 anchor) const {
    return parentRect.min() + anchor * parentRect.size();
}

UIRect RectTransform::rect() const {
    if (m_isRoot) return m_rootRect;
    UIRect parent = ParentRect();
    glm::vec2 span = ParentAnchorPoint(parent, m_anchorMax) - ParentAnchorPoint(parent, m_anchorMin);
    glm::vec2 size = span + m_sizeDelta;
    glm::vec2 min = -m_pivot * size;
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::FoldExternalMove() const {
    if (!m_written) return;
    glm::vec2 now(localPosition());
    if (now == m_writtenPosition) return;
    m_anchoredPosition += now - m_writtenPosition;
    m_writtenPosition = now;
}

UIRect RectTransform::ApplyLayout() {
    if (m_isRoot) return m_rootRect;
    FoldExternalMove();
    UIRect parent = ParentRect();
    glm::vec2 a0 = ParentAnchorPoint(parent, m_anchorMin);
    glm::vec2 a1 = ParentAnchorPoint(parent, m_anchorMax);
    glm::vec2 pos = a0 + (a1 - a0) * m_pivot + m_anchoredPosition;
    glm::vec3 lp = localPosition();
    if (lp.x != pos.x || lp.y != pos.y) SetLocalPosition({pos.x, pos.y, lp.z});
    m_writtenPosition = pos;
    m_written = true;
    glm::vec2 size = (a1 - a0) + m_sizeDelta;
    glm::vec2 min = -m_pivot * size;
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::ApplyLayoutFromRoot() {
    std::vector<RectTransform*> chain;
    for (Transform* t = this; t; t = t->parent()) {
        auto* r = ComponentCast<RectTransform>(t);
        if (!r) break;
        chain.push_back(r);
        if (r->m_isRoot) break;
    }
    // As the layout pass does: a rectangle's fitter first, then its placement.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (auto* fitter = (*it)->gameObject().GetComponent<ReferenceAreaFitter>()) fitter->Fit();
        (*it)->ApplyLayout();
    }
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    ApplyLayoutFromRoot();
    UIRect r = rect();
    const glm::mat4& m = localToWorldMatrix();
    auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
            world(r.x + r.width, r.y)};
}

glm::vec2 RectTransform::WorldCenter() {
    auto c = GetWorldCorners();
    return glm::vec2((c[0] + c[2]) * 0.5f);
}

}  // namespace engine
