#include "game/screens/UIRectLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/DeviceUtil.h"

void UIRectLayout::Awake() {
    if (!DeviceUtil::IsIphoneXDevice()) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&gameObject().transform());
    if (!rect || rect->anchorMax().x != 1.0f) return;
    const glm::vec2 offset = rect->offsetMax();
    rect->SetOffsetMax({offset.x, offset.y - kNotchUnits});
}
