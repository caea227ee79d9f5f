#pragma once
// Shared set-up for the physics tests: a headless app with a PhysicsWorld,
// helpers that build floors, balls and triggers, and a behaviour that
// journals every physics message it hears.

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace physicstest {

struct Journal {
    std::vector<std::string> lines;
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

// Writes "<who>.<Message>:<other object's name>" for every message.
class Listener : public engine::Behaviour {
public:
    Listener(Journal& j, std::string who) : journal(&j), who(std::move(who)) {}
    void OnTriggerEnter(engine::Collider& c) override { Add("Enter", c); }
    void OnTriggerStay(engine::Collider& c) override { Add("Stay", c); }
    void OnTriggerExit(engine::Collider& c) override { Add("Exit", c); }
    void OnCollisionEnter(const engine::Collision& c) override {
        journal->lines.push_back(who + ".Collision:" + c.gameObject->name);
        lastCollision = c;
    }
    Journal* journal;
    std::string who;
    engine::Collision lastCollision;

private:
    void Add(const char* what, engine::Collider& c) { journal->lines.push_back(who + "." + what + ":" + c.gameObject().name); }
};

class PhysicsFixture : public testsupport::EngineFixture {
protected:
    PhysicsFixture() {
        engine::Physics::ResetLayerCollisions();
        engine::Physics::gravity = glm::vec3(0, -9.81f, 0);
        world = &engine::PhysicsWorld::Install(*app);
    }
    ~PhysicsFixture() override {
        app.reset();  // objects report to the journal while they go
        engine::Physics::ResetLayerCollisions();
    }

    // At least n fixed steps (they run at 50 per second, frames at 60).
    void Steps(int n) { Frames(n + n / 5 + 1); }
    // Exactly n fixed steps with their notifications, outside the frame loop.
    void ExactSteps(int n) {
        for (int i = 0; i < n; ++i) {
            world->Step(0.02f);
            world->Notify();
        }
    }

    engine::GameObject& Floor(const std::string& name = "Floor", float topY = 0.5f) {
        auto& go = scene().CreateGameObject(name);
        go.transform().SetPosition({0, topY - 0.5f, 0});
        go.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
        return go;
    }

    // A ball with its body on the root and, with `childCollider`, its collider on a child "<name>Collider".
    engine::Rigidbody& Ball(const std::string& name, glm::vec3 position, bool childCollider = false, float radius = 0.5f) {
        auto& root = scene().CreateGameObject(name);
        root.transform().SetPosition(position);
        auto& body = root.AddComponent<engine::Rigidbody>();
        engine::GameObject& holder = childCollider ? scene().CreateGameObject(name + "Collider", &root.transform()) : root;
        holder.AddComponent<engine::SphereCollider>().SetRadius(radius);
        return body;
    }

    engine::GameObject& Trigger(const std::string& name, glm::vec3 position, glm::vec3 size) {
        auto& go = scene().CreateGameObject(name);
        go.transform().SetPosition(position);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        return go;
    }

    engine::PhysicsWorld* world = nullptr;
    Journal journal;
};

}  // namespace physicstest
