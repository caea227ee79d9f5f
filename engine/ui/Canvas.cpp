#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::OnEnable() {
    if (!rectTransform()) {
        Debug::LogError("Canvas on '" + gameObject().name + "' needs a RectTransform; it will not be drawn");
        return;
    }
    if (auto* ui = gameObject().scene().GetSystem<UISystem>()) {
        ui->RegisterCanvas(*this);
        FitToScreen(ui->screenSize());
    }
}

void Canvas::OnDisable() {
    if (auto* ui = gameObject().scene().GetSystem<UISystem>()) ui->UnregisterCanvas(*this);
}

RectTransform* Canvas::rectTransform() const { return ComponentCast<RectTransform>(&transform()); }

glm::vec2 Canvas::ReferenceFor(glm::vec2 screenSize) const {
    const bool turned = turnWithWindow && (screenSize.x > screenSize.y) != (referenceResolution.x > referenceResolution.y);
    return turned ? glm::vec2(referenceResolution.y, referenceResolution.x) : referenceResolution;
}

float Canvas::ExpandScale(glm::vec2 available, glm::vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0) return 1.0f;
    return std::min(available.x / reference.x, available.y / reference.y);
}

float Canvas::ScaleFor(glm::vec2 screenSize) const {
    const glm::vec2 reference = ReferenceFor(screenSize);
    if (scaleMode == ScaleMode::Expand) return ExpandScale(screenSize, reference);
    float byWidth = std::log2(screenSize.x / reference.x);
    float byHeight = std::log2(screenSize.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void Canvas::FitToScreen(glm::vec2 screenSize) {
    RectTransform* rt = rectTransform();
    if (!rt || screenSize.x <= 0 || screenSize.y <= 0) return;
    m_scaleFactor = ScaleFor(screenSize);
    glm::vec2 size = screenSize / m_scaleFactor;
    rt->SetRootRect({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y});
    glm::vec3 pos(screenSize * 0.5f, 0.0f);
    glm::vec3 scale(m_scaleFactor, m_scaleFactor, 1.0f);
    // The canvas maps its units to window pixels; a root canvas has no parent to inherit from.
    if (rt->localPosition() != pos) rt->SetLocalPosition(pos);
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
}

}  // namespace engine
