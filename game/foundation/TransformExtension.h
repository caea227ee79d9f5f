#pragma once
// Scene-tree and placement helpers on transforms.

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ObjectTemplate;
class RectTransform;
class Transform;
}  // namespace engine

class TransformExtension {
public:
    // Destroys (at the end of the frame) the object of every direct child.
    static void DestroyChildren(engine::Transform& trans);

    // `root` and all its descendants, collected with a stack: pop a node,
    // append it, push its direct children in order (so the last child comes
    // first). The pointers are valid for this call.
    static std::vector<engine::Transform*> GetAllChildren(engine::Transform& root);

    // Instantiates `objectTemplate` under `trans`, keeping its local placement,
    // renamed to `name` when one is given.
    static engine::GameObject& AddChildFromTemplate(engine::Transform& trans, const engine::ObjectTemplate& objectTemplate,
                                                    const std::string& name = "");

    static void SetWorldX(engine::Transform& t, float x);
    static void SetWorldY(engine::Transform& t, float y);
    static void SetWorldZ(engine::Transform& t, float z);
    static void SetLocalX(engine::Transform& t, float x);
    static void SetLocalY(engine::Transform& t, float y);
    static void SetLocalZ(engine::Transform& t, float z);
    static void SetScaleX(engine::Transform& t, float x);
    static void SetScaleY(engine::Transform& t, float y);
    static void SetScaleZ(engine::Transform& t, float z);
    static void SetLocalXOffset(engine::Transform& t, float dx);
    static void SetLocalYOffset(engine::Transform& t, float dy);
    static void SetLocalZOffset(engine::Transform& t, float dz);
    static void SetWorldYOffset(engine::Transform& t, float dy);
    // Replace, or add to, the y of a layout rectangle's anchored position.
    static void SetAnchoredPosY(engine::RectTransform& t, float y);
    static void SetAnchoredPosYOffset(engine::RectTransform& t, float dy);
};
