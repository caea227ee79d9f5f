#include "game/foundation/CUtils.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/foundation/DeviceUtil.h"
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
