// Cost of the physics step with a level's worth of balls: 200 spheres
// settling into an open box with four walls, 500 steps of 0.02 s. The same
// scene runs through the engine's physics layer and through Bullet directly
// with the same shapes and settings; compare the two figures of one run.
// The same pile of coins runs with the flat balls' old hull and their disc.
// Like for like: both on one thread, the engine without its contact helpers.
//
// The raw baseline needs Bullet's include directory on the command line
// (bench/CMakeLists.txt: target_link_libraries(PhysicsBench PRIVATE PkgConfig::BULLET));
// without it that benchmark reports itself skipped.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/DiscCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

#if __has_include(<btBulletDynamicsCommon.h>)
#include <btBulletDynamicsCommon.h>

#include "engine/physics/HullShape.h"
#define HOMEWARD_HAVE_BULLET_HEADERS 1
#endif

namespace {

constexpr int kBalls = 200;
constexpr int kSteps = 500;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.25f;

struct Block {
    glm::vec3 center, size;
};

// The floor (top at y = 0) and four walls 4 m high around a 4 x 4 m inside.
std::vector<Block> BoxWalls() {
    return {{{0, -0.5f, 0}, {5, 1, 5}},
            {{-2.25f, 2, 0}, {0.5f, 4, 5}},
            {{2.25f, 2, 0}, {0.5f, 4, 5}},
            {{0, 2, -2.25f}, {5, 4, 0.5f}},
            {{0, 2, 2.25f}, {5, 4, 0.5f}}};
}

// A loose grid of 6 x 6 per layer, slightly staggered so the pile settles unevenly.
glm::vec3 BallStart(int i) {
    const int layer = i / 36, cell = i % 36;
    const float x = -1.5f + 0.6f * static_cast<float>(cell % 6) + 0.05f * static_cast<float>(layer % 2);
    const float z = -1.5f + 0.6f * static_cast<float>(cell / 6) + 0.05f * static_cast<float>(layer % 3);
    return {x, 1.0f + 0.6f * static_cast<float>(layer), z};
}

// Raw Bullet steps on the calling thread alone; so does the engine here.
class NoContactHelpers {
public:
    NoContactHelpers() : m_was(engine::Physics::contactThreads) { engine::Physics::contactThreads = 0; }
    ~NoContactHelpers() { engine::Physics::contactThreads = m_was; }
    NoContactHelpers(const NoContactHelpers&) = delete;
    NoContactHelpers& operator=(const NoContactHelpers&) = delete;

private:
    int m_was;
};

// 200 bodies, each with its collider on a child as in the game, settling
// into the box through the engine on one thread.
void StepSettlingPile(benchmark::State& state, const std::function<void(engine::GameObject&)>& addCollider) {
    const NoContactHelpers oneThread;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<engine::Application>(std::make_unique<engine::VirtualClock>(engine::LocalDateTime::FromParts(2026, 1, 1, 12, 0)));
        engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*app);
        engine::Scene& scene = app->scene();
        for (const Block& b : BoxWalls()) {
            auto& wall = scene.CreateGameObject("Wall");
            wall.transform().SetPosition(b.center);
            wall.AddComponent<engine::BoxCollider>().SetSize(b.size);
        }
        for (int i = 0; i < kBalls; ++i) {
            auto& ball = scene.CreateGameObject("Ball");
            ball.transform().SetPosition(BallStart(i));
            auto& body = ball.AddComponent<engine::Rigidbody>();
            body.SetAngularDrag(0);
            addCollider(scene.CreateGameObject("Collider", &ball.transform()));
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            world.Step(kStep);
            world.Notify();
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(scene.Roots().back()->position());
        app.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_PhysicsStep200Balls_Engine(benchmark::State& state) {
    StepSettlingPile(state, [](engine::GameObject& part) { part.AddComponent<engine::SphereCollider>().SetRadius(kRadius); });
}
// Three repetitions each, taking turns with the raw baseline's (--benchmark_enable_random_interleaving).
BENCHMARK(BM_PhysicsStep200Balls_Engine)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);

// The flat balls' collider: 200 coins (0.5 across, 0.1 thick) as the
// ten-sided hull they had and as the disc they have, same scene.
constexpr float kCoinThickness = 0.1f;
constexpr int kCoinSides = 10;
constexpr float kHullMargin = 0.01f;  // a convex collider's

void BM_PhysicsStep200Coins_Hull(benchmark::State& state) {
    std::vector<glm::vec3> points;
    for (float y : {kCoinThickness / 2, -kCoinThickness / 2}) {
        points.emplace_back(0.0f, y, 0.0f);
        for (int i = 0; i < kCoinSides; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / kCoinSides;
            points.emplace_back(kRadius * std::cos(a), y, kRadius * std::sin(a));
        }
    }
    StepSettlingPile(state, [&](engine::GameObject& part) { part.AddComponent<engine::ConvexCollider>().SetPoints(points); });
}
BENCHMARK(BM_PhysicsStep200Coins_Hull)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);

void BM_PhysicsStep200Coins_Disc(benchmark::State& state) {
    StepSettlingPile(state, [](engine::GameObject& part) {
        auto& disc = part.AddComponent<engine::DiscCollider>();
        disc.SetRadius(kRadius + kHullMargin);  // as far as the hull reaches with its margin
        disc.SetHeight(kCoinThickness + 2 * kHullMargin);
        disc.SetSegments(kCoinSides);
        disc.SetEdgeRadius(0.045f);  // the flat balls' own
    });
}
BENCHMARK(BM_PhysicsStep200Coins_Disc)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);

#ifdef HOMEWARD_HAVE_BULLET_HEADERS

// The same scene in plain Bullet, set up the way a direct user would:
// static rigid bodies for the walls, one rigid body with a default motion
// state per ball, every pose read back after each step.
struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const Block& b : BoxWalls()) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            Add(0.0f, shapes.back().get(), glm::vec3(b.center));
        }
        shapes.push_back(std::make_unique<btSphereShape>(kRadius));
        for (int i = 0; i < kBalls; ++i) Add(1.0f, shapes.back().get(), BallStart(i));
    }
    ~RawScene() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }
    void Add(float mass, btCollisionShape* shape, const glm::vec3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z))));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), shape, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
};

void BM_PhysicsStep200Balls_RawBullet(benchmark::State& state) {
    std::vector<btTransform> poses(kBalls + 5);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<RawScene>();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            scene->world.stepSimulation(kStep, 0, kStep);
            for (size_t i = 0; i < scene->motions.size(); ++i) scene->motions[i]->getWorldTransform(poses[i]);
        }
        benchmark::DoNotOptimize(poses.data());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

// The support query GJK asks of a convex collider, thousands of times a
// step: the ring ball's hull (a ten-sided disc, 22 points) through the
// engine's hull and through Bullet's own, over the same 4,096 directions.
std::vector<btVector3> RingHullPoints() {
    std::vector<btVector3> points;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 10.0f;
        for (float y : {0.045f, -0.045f}) points.emplace_back(0.225f * std::cos(a), y, 0.225f * std::sin(a));
    }
    points.emplace_back(0.0f, 0.045f, 0.0f);
    points.emplace_back(0.0f, -0.045f, 0.0f);
    return points;
}

std::vector<btVector3> Directions() {
    std::vector<btVector3> directions;
    std::uint32_t seed = 1;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    };
    for (int i = 0; i < 4096; ++i) directions.emplace_back(next(), next(), next());
    return directions;
}

void RunSupport(benchmark::State& state, const btConvexShape& shape) {
    const std::vector<btVector3> directions = Directions();
    btVector3 sum(0, 0, 0);
    for (auto _ : state)
        for (const btVector3& d : directions) sum += shape.localGetSupportVertexWithoutMarginNonVirtual(d);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(directions.size()));
}

void BM_HullSupport_Engine(benchmark::State& state) {
    const engine::HullShape hull(RingHullPoints());
    RunSupport(state, hull);
}
BENCHMARK(BM_HullSupport_Engine);

void BM_HullSupport_Bullet(benchmark::State& state) {
    btConvexHullShape hull;
    for (const btVector3& p : RingHullPoints()) hull.addPoint(p, false);
    hull.recalcLocalAabb();
    RunSupport(state, hull);
}
BENCHMARK(BM_HullSupport_Bullet);

#else

void BM_PhysicsStep200Balls_RawBullet(benchmark::State& state) {
    for (auto _ : state) state.SkipWithError("built without Bullet's include directory; see the top of PhysicsBench.cpp");
}

#endif
BENCHMARK(BM_PhysicsStep200Balls_RawBullet)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
