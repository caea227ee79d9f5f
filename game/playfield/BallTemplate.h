#pragma once
// A ball template as the play field holds it: the object template that builds
// a ball (root with BallController and Rigidbody, first child with the
// collider) plus the root BallController's authored values the drop reads
// without instantiating (shape, layer height, the root's local scale), and
// how to put a used ball of it back as the template builds one (BallPool).

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/ObjectTemplate.h"
#include "game/playfield/BallShape.h"
#include "game/foundation/SkinObject.h"

struct BallTemplate {
    engine::ObjectTemplate objectTemplate;
    BallShape ballShape = BallShape::Sphere;
    // NonSkinObject for the plain shapes; the skin object a skin template shows.
    ::SkinObject skinObject = ::SkinObject::NonSkinObject;
    float Height = 0.2f;          // the root BallController's Height
    glm::vec3 localScale{1.0f};   // the root's local scale
    // Resets an inactive ball built by `objectTemplate` to the state it is
    // built in; shared by copies of the template, so it also names the template.
    using Reset = std::function<void(engine::GameObject& root)>;
    std::shared_ptr<const Reset> reset;
};
