#include "game/foundation/CUtils.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/foundation/DeviceUtil.h"
#include "game/foundation/OpacityUtils.h"
#include "game/foundation/TransformExtension.h"

bool CUtils::IsIpad() { return IsIpad(DeviceUtil::Device()); }

bool CUtils::IsIpad(const services::DeviceInfo& device) {
    std::string model = device.model;
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    model.erase(model.begin(), std::find_if_not(model.begin(), model.end(), blank));
    model.erase(std::find_if_not(model.rbegin(), model.rend(), blank).base(), model.end());
    std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return std::tolower(c); });
    return model.starts_with("ipad");
}

std::vector<engine::GameObject*> CUtils::GetAllSceneObjects(engine::Transform& root) {
    std::vector<engine::GameObject*> objects;
    for (engine::Transform* t : TransformExtension::GetAllChildren(root)) objects.push_back(&t->gameObject());
    return objects;
}

engine::Routine CUtils::FadeIn(engine::CanvasGroup& group, float alpha, float duration) {
    return OpacityUtils::FadeIn(group, alpha, duration);
}

engine::Routine CUtils::FadeOut(engine::CanvasGroup& group, float alpha, float duration) {
    return OpacityUtils::FadeOut(group, alpha, duration);
}

void CUtils::SetOpacity(engine::SpriteRenderer& sprite, float opacity) { OpacityUtils::SetOpacity(sprite, opacity); }

void CUtils::SetOpacity(engine::Image& image, float opacity) { OpacityUtils::SetOpacity(image, opacity); }

void CUtils::SetSpriteOpacityWithChildren(engine::GameObject* go, float opacity) {
    OpacityUtils::SetSpriteOpacityWithChildren(go, opacity);
}
