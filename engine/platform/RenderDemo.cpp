#include "engine/platform/RenderDemo.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Moves its object over the board under the pointer; a click bursts confetti.
class DemoFollower : public Behaviour {
public:
    void Update() override {
        Camera* cam = Camera::main();
        if (!cam) return;
        Ray ray = cam->ScreenPointToRay(Input::mousePosition());
        if (std::abs(ray.direction.y) > 1e-4f) {
            float t = (height - ray.origin.y) / ray.direction.y;
            if (t > 0.0f) {
                glm::vec3 p = ray.GetPoint(t);
                p.x = std::clamp(p.x, -2.6f, 2.6f);
                p.z = std::clamp(p.z, -3.6f, 3.6f);
                transform().SetPosition(p);
            }
        }
        transform().SetEulerAngles({0.0f, Time::time * 40.0f, 0.0f});
        if (Input::GetMouseButtonDown(0) && confetti) confetti->Play();
    }
    float height = 1.6f;
    Ref<ParticleSystem> confetti;
};

GameObject& add_mesh(Scene& scene, const char* name, MeshPtr mesh, MaterialPtr material, glm::vec3 at, Transform* parent = nullptr) {
    auto& go = scene.CreateGameObject(name, parent);
    go.transform().SetLocalPosition(at);
    go.AddComponent<MeshFilter>(std::move(mesh));
    go.AddComponent<MeshRenderer>(std::move(material));
    return go;
}

MaterialPtr glossy(const char* name, glm::vec4 color, float shininess = 48.0f) {
    auto m = Material::Create(name, color);
    m->specular = 0.6f;
    m->shininess = shininess;
    return m;
}

}  // namespace

void BuildRenderDemoScene(Scene& scene) {
    auto& camGo = scene.CreateGameObject("Main Camera");
    camGo.tag = "MainCamera";
    camGo.transform().SetPosition({0, 11.5f, -8.5f});
    camGo.transform().SetEulerAngles({55, 0, 0});
    auto& cam = camGo.AddComponent<Camera>();
    cam.fieldOfView = 50.0f;
    cam.backgroundTop = {0.56f, 0.78f, 0.98f, 1};
    cam.backgroundBottom = {0.99f, 0.90f, 0.82f, 1};
    auto& light = scene.CreateGameObject("Directional Light");
    light.transform().SetEulerAngles({55, -35, 0});
    light.AddComponent<Light>();

    // The tray: a rounded base, rim walls and three tinted compartment floors.
    auto board = glossy("Board", {0.93f, 0.62f, 0.70f, 1}, 24.0f);
    add_mesh(scene, "Board", MeshPrimitives::RoundedBox({6.0f, 0.5f, 8.0f}, 0.25f, 4), board, {0, -0.25f, 0});
    const glm::vec4 kinds[] = {{0.93f, 0.26f, 0.30f, 1}, {0.22f, 0.62f, 0.95f, 1}, {0.98f, 0.80f, 0.20f, 1}};
    for (int i = 0; i < 3; ++i) {
        glm::vec4 floorColor = glm::mix(kinds[i], glm::vec4(1.0f), 0.5f);
        add_mesh(scene, "Floor", MeshPrimitives::RoundedBox({1.75f, 0.05f, 7.4f}, 0.02f, 1), glossy("Floor", floorColor, 16.0f),
                {-1.9f + 1.9f * static_cast<float>(i), 0.02f, 0});
    }
    auto divider = glossy("Divider", {1, 1, 1, 0.45f});
    for (int i = 0; i < 2; ++i)
        add_mesh(scene, "Divider", MeshPrimitives::RoundedBox({0.12f, 0.45f, 7.6f}, 0.05f, 3), divider, {-0.95f + 1.9f * static_cast<float>(i), 0.2f, 0});

    // Balls of every shape in the three kinds.
    MeshPtr shapes[] = {MeshPrimitives::Sphere(0.28f), MeshPrimitives::Cube(0.42f), MeshPrimitives::Capsule(0.2f, 0.6f),
                        MeshPrimitives::Coin(0.3f, 0.1f), MeshPrimitives::Donut(0.2f, 0.1f), MeshPrimitives::Ring(0.14f, 0.28f, 0.12f),
                        MeshPrimitives::Star(0.32f, 0.15f, 0.2f)};
    MaterialPtr ballMats[] = {glossy("Red", kinds[0]), glossy("Blue", kinds[1]), glossy("Yellow", kinds[2], 96.0f)};
    for (int i = 0; i < 84; ++i) {
        int shape = i % 7, kind = (i / 7) % 3;
        float x = -2.4f + static_cast<float>(i % 9) * 0.6f;
        float z = -3.2f + static_cast<float>(i / 9) * 0.7f;
        auto& go = add_mesh(scene, "Ball", shapes[shape], ballMats[kind], {x, 0.3f, z});
        go.transform().SetEulerAngles({static_cast<float>(i * 37 % 90), static_cast<float>(i * 53 % 360), 0});
        go.GetComponent<MeshRenderer>()->castShadows = true;
    }

    // A label above the middle compartment.
    auto& label = scene.CreateGameObject("Label");
    label.transform().SetPosition({0, 0.9f, 4.3f});
    label.transform().SetEulerAngles({55, 0, 0});
    auto& text = label.AddComponent<TextMesh>();
    text.text = "100%";
    text.color = {1, 1, 1, 1};
    text.characterSize = 0.8f;

    // The tube stand-in with a confetti emitter.
    auto tubeMat = glossy("Tube", {0.35f, 0.35f, 0.42f, 1}, 64.0f);
    auto& tube = add_mesh(scene, "Tube", MeshPrimitives::Capsule(0.35f, 1.4f), tubeMat, {0, 1.6f, 0});
    tube.GetComponent<MeshRenderer>()->castShadows = true;
    auto& band = add_mesh(scene, "Band", MeshPrimitives::Torus(0.36f, 0.07f), ballMats[0], {0, -0.3f, 0}, &tube.transform());
    band.GetComponent<MeshRenderer>()->sharedMaterial->emission = glm::vec3(0.05f);
    auto& fx = scene.CreateGameObject("Confetti", &tube.transform());
    auto& confetti = fx.AddComponent<ParticleSystem>();
    confetti.burstCount = 120;
    confetti.startSpeed = {3.0f, 6.0f};
    confetti.coneAngle = 40.0f;
    confetti.colors = {kinds[0], kinds[1], kinds[2], {1, 1, 1, 1}, {0.5f, 0.9f, 0.4f, 1}};
    auto& follower = tube.AddComponent<DemoFollower>();
    follower.confetti = &confetti;
}

int RunRenderDemo(Window& window, const RenderDemoOptions& options) {
    Application app(std::make_unique<RealClock>());
    GlRenderBackend backend(window);
    if (!backend.ok()) return 1;
    Input::Install(app);
    RenderSystem::Install(app, backend);
    BuildRenderDemoScene(app.scene());
    for (int frame = 0; !app.quitRequested() && (options.frames <= 0 || frame < options.frames); ++frame) app.Tick();
    int status = 0;
    if (!options.screenshot.empty()) {
        TexturePtr image = backend.ReadPixels();
        status = image && PngWriter::Write(*image, options.screenshot) ? 0 : 1;
    }
    return status;
}

}  // namespace engine
