#pragma once
// How a collider's surface meets others: sliding friction, bounce, and the
// resistance to rolling and to spinning in place. Bullet keeps one set per
// collision object, so the colliders of one body act with the material of
// its first collider (the one created first). Two surfaces combine the way
// Bullet does: friction and bounciness multiply; rolling and spinning
// friction are each side's value times the other side's friction, summed.

namespace engine {

struct PhysicsMaterial {
    float friction = 0.5f;          // Coulomb coefficient, >= 0
    float bounciness = 0.0f;        // 0 (no bounce) to 1 (elastic)
    // Torque against rolling, per unit of normal force (a length, in world
    // units; a few hundredths stop a rolling ball within a second or two).
    float rollingFriction = 0.0f;
    // Torque against spinning about the contact normal, per unit of normal force.
    float spinningFriction = 0.0f;

    // The first value out of range, with why; field is null when all are usable.
    struct Fault {
        const char* field = nullptr;
        const char* reason = "";
    };
    Fault Check() const {
        if (!(friction >= 0.0f)) return {"friction", "must not be below 0"};
        if (!(bounciness >= 0.0f && bounciness <= 1.0f)) return {"bounciness", "must be between 0 and 1"};
        if (!(rollingFriction >= 0.0f)) return {"rollingFriction", "must not be below 0"};
        if (!(spinningFriction >= 0.0f)) return {"spinningFriction", "must not be below 0"};
        return {};
    }
    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

}  // namespace engine
