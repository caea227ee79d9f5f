#include "game/playfield/ItemMove.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

glm::vec3 with_height(glm::vec3 p, float y) { return {p.x, y, p.z}; }

// Where x lies between a and b: 0 at a, 1 at b, clamped; 0 when a and b coincide.
float inverse_lerp(float a, float b, float x) {
    if (a == b) return 0.0f;
    return std::clamp((x - a) / (b - a), 0.0f, 1.0f);
}

glm::vec3 move_towards(glm::vec3 from, glm::vec3 to, float maxStep) {
    glm::vec3 d = to - from;
    float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

}  // namespace

void ItemMove::Start() {
    if (!HasPoints()) {
        engine::Debug::LogError(fmt::format("ItemMove on '{}': StartPoint and EndPoint must both be set; the item stays put",
                                    gameObject().name));
        return;
    }
    engine::Transform& self = transform();
    const glm::vec3 p = self.position();
    StartPoint->SetPosition(with_height(StartPoint->position(), p.y));
    EndPoint->SetPosition(with_height(EndPoint->position(), p.y));
    const glm::vec3 a = StartPoint->position(), b = EndPoint->position();
    const float t = inverse_lerp(a.x, b.x, p.x);
    self.SetPosition(with_height(a + (b - a) * t, p.y));
}

void ItemMove::Update() {
    if (!Move || !HasPoints()) return;
    engine::Transform& self = transform();
    const glm::vec3 target = Forward ? EndPoint->position() : StartPoint->position();
    const float distance = glm::length(target - self.position());
    const float step = engine::Time::deltaTime * Speed;
    self.SetPosition(move_towards(self.position(), target, step));
    if (step >= distance) Forward = !Forward;
}

bool ItemMove::HasPoints() const { return StartPoint && EndPoint; }
