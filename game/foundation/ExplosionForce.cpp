#include "game/foundation/ExplosionForce.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace {

// The impulse for a body at `bodyPosition`; zero outside the radius or at the very point.
glm::vec3 explosion_impulse(const glm::vec3& bodyPosition, const glm::vec3& point, float force, float radius) {
    const glm::vec3 away = bodyPosition - point;
    const float distance = glm::length(away);
    if (radius <= 0.0f || distance >= radius || distance < 1e-6f) return glm::vec3(0.0f);
    return away / distance * force * (1.0f - distance / radius);
}

void push(engine::Rigidbody& body, const glm::vec3& impulse) {
    if (impulse != glm::vec3(0.0f)) body.AddForce(impulse, engine::ForceMode::Impulse);
}

}  // namespace

void AddExplosionForce1(engine::Rigidbody& body, float force, const glm::vec3& position, float radius) {
    push(body, explosion_impulse(body.transform().position(), position, force, radius));
}

void AddExplosionForce(engine::Rigidbody& body, float force, const glm::vec2& position, float radius) {
    const glm::vec3 p = body.transform().position();
    push(body, explosion_impulse(glm::vec3(p.x, p.y, 0.0f), glm::vec3(position, 0.0f), force, radius));
}

void AddExplosionForce(engine::Rigidbody& body, const ExplosionForce& explosion, const glm::vec3& position) {
    const glm::vec3 point = position - glm::vec3(0.0f, explosion.upwardsModifier, 0.0f);
    push(body, explosion_impulse(body.transform().position(), point, explosion.explosionForce,
                                 explosion.explosionRadius));
}
