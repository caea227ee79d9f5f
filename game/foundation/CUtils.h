#pragma once
// Small scene and device helpers, list stepping, and the opacity, fade and
// sprite helpers under their usual names (those are implemented, and
// documented, in OpacityUtils).

#include <iterator>
#include <list>
#include <vector>

#include "engine/routine/Routine.h"
#include "services/DeviceInfo.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class SpriteRenderer;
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

    // The node after, or before, `curr` in `list`, wrapping from the last node
    // to the first and from the first to the last. `curr` is a node of `list`.
    template <class T>
    static typename std::list<T>::iterator Next(std::list<T>& list, typename std::list<T>::iterator curr) {
        const auto next = std::next(curr);
        return next == list.end() ? list.begin() : next;
    }
    template <class T>
    static typename std::list<T>::iterator Previous(std::list<T>& list, typename std::list<T>::iterator curr) {
        return curr == list.begin() ? std::prev(list.end()) : std::prev(curr);
    }

    static engine::Routine FadeIn(engine::CanvasGroup& group, float alpha, float duration);
    static engine::Routine FadeOut(engine::CanvasGroup& group, float alpha, float duration);
    static void SetOpacity(engine::SpriteRenderer& sprite, float opacity);
    static void SetOpacity(engine::Image& image, float opacity);
    static void SetSpriteOpacityWithChildren(engine::GameObject* go, float opacity);
};
