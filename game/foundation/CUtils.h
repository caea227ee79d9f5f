#pragma once
// Small scene and device helpers. The opacity, fade and sprite helpers live
// with the screens.

#include <vector>

#include "services/DeviceInfo.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CUtils {
public:
    // The device model, lower-cased and trimmed, starts with "ipad".
    static bool IsIpad();
    static bool IsIpad(const services::DeviceInfo& device);

    // The scene objects of `root` and all its descendants, in the order of
    // TransformExtension::GetAllChildren. The pointers are valid for this call.
    static std::vector<engine::GameObject*> GetAllSceneObjects(engine::Transform& root);
};
