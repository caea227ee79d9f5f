#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Log.h"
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

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

void Canvas::FitToScreen(glm::vec2 screenSize) {
    RectTransform* rt = rectTransform();
    if (!rt || screenSize.x <= 0 || screenSize.y <= 0) return;
    float byWidth = std::log2(screenSize.x / referenceResolution.x);
    float byHeight = std::log2(screenSize.y / referenceResolution.y);
    m_scaleFactor = std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
    glm::vec2 size = screenSize / m_scaleFactor;
    rt->SetRootRect({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y});
    glm::vec3 pos(screenSize * 0.5f, 0.0f);
    glm::vec3 scale(m_scaleFactor, m_scaleFactor, 1.0f);
    // The canvas maps its units to window pixels; a root canvas has no parent to inherit from.
    if (rt->localPosition() != pos) rt->SetLocalPosition(pos);
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
}

}  // namespace engine
