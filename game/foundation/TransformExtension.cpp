#include "game/foundation/TransformExtension.h"

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace {

template <class F>
void edit_world(engine::Transform& t, F&& edit) {
    glm::vec3 p = t.position();
    edit(p);
    t.SetPosition(p);
}

template <class F>
void edit_local(engine::Transform& t, F&& edit) {
    glm::vec3 p = t.localPosition();
    edit(p);
    t.SetLocalPosition(p);
}

template <class F>
void edit_scale(engine::Transform& t, F&& edit) {
    glm::vec3 s = t.localScale();
    edit(s);
    t.SetLocalScale(s);
}

}  // namespace

void TransformExtension::DestroyChildren(engine::Transform& trans) {
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < trans.childCount(); ++i) children.push_back(&trans.GetChild(i)->gameObject());
    for (engine::GameObject* child : children) engine::Destroy(*child);
}

std::vector<engine::Transform*> TransformExtension::GetAllChildren(engine::Transform& root) {
    std::vector<engine::Transform*> all;
    std::vector<engine::Transform*> stack{&root};
    while (!stack.empty()) {
        engine::Transform* node = stack.back();
        stack.pop_back();
        all.push_back(node);
        for (int i = 0; i < node->childCount(); ++i) stack.push_back(node->GetChild(i));
    }
    return all;
}

engine::GameObject& TransformExtension::AddChildFromTemplate(engine::Transform& trans,
                                                             const engine::ObjectTemplate& objectTemplate,
                                                             const std::string& name) {
    engine::GameObject& go = engine::Instantiate(objectTemplate, &trans);
    if (go.transform().parent() != &trans) go.transform().SetParent(&trans, false);
    if (!name.empty()) go.name = name;
    return go;
}

void TransformExtension::SetWorldX(engine::Transform& t, float x) { edit_world(t, [x](glm::vec3& p) { p.x = x; }); }
void TransformExtension::SetWorldY(engine::Transform& t, float y) { edit_world(t, [y](glm::vec3& p) { p.y = y; }); }
void TransformExtension::SetWorldZ(engine::Transform& t, float z) { edit_world(t, [z](glm::vec3& p) { p.z = z; }); }
void TransformExtension::SetLocalX(engine::Transform& t, float x) { edit_local(t, [x](glm::vec3& p) { p.x = x; }); }
void TransformExtension::SetLocalY(engine::Transform& t, float y) { edit_local(t, [y](glm::vec3& p) { p.y = y; }); }
void TransformExtension::SetLocalZ(engine::Transform& t, float z) { edit_local(t, [z](glm::vec3& p) { p.z = z; }); }
void TransformExtension::SetScaleX(engine::Transform& t, float x) { edit_scale(t, [x](glm::vec3& s) { s.x = x; }); }
void TransformExtension::SetScaleY(engine::Transform& t, float y) { edit_scale(t, [y](glm::vec3& s) { s.y = y; }); }
void TransformExtension::SetScaleZ(engine::Transform& t, float z) { edit_scale(t, [z](glm::vec3& s) { s.z = z; }); }
void TransformExtension::SetLocalXOffset(engine::Transform& t, float dx) {
    edit_local(t, [dx](glm::vec3& p) { p.x += dx; });
}
void TransformExtension::SetLocalYOffset(engine::Transform& t, float dy) {
    edit_local(t, [dy](glm::vec3& p) { p.y += dy; });
}
void TransformExtension::SetLocalZOffset(engine::Transform& t, float dz) {
    edit_local(t, [dz](glm::vec3& p) { p.z += dz; });
}
void TransformExtension::SetWorldYOffset(engine::Transform& t, float dy) {
    edit_world(t, [dy](glm::vec3& p) { p.y += dy; });
}

void TransformExtension::SetAnchoredPosY(engine::RectTransform& t, float y) {
    glm::vec2 p = t.anchoredPosition();
    p.y = y;
    t.SetAnchoredPosition(p);
}

void TransformExtension::SetAnchoredPosYOffset(engine::RectTransform& t, float dy) {
    SetAnchoredPosY(t, t.anchoredPosition().y + dy);
}
