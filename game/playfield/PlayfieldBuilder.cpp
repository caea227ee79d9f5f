#include "game/playfield/PlayfieldBuilder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/DiscCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/playfield/BallController.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/ContentLibrary.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/HomeCompartmentController.h"
#include "game/playfield/LevelController.h"
#include "game/playfield/MagTubeController.h"
#include "game/playfield/RoundedQuadMesh.h"
#include "game/playfield/SurfaceController.h"

namespace {

constexpr float kDrawnGroundReach = 4.0f;  // the drawn ground's sides, in the standing ground's

// The magnet tube's look: a clear glass capsule the captured balls gather
// in (clear enough that they show through), three bands, and a bright
// pick-up ring at its foot while a finger holds it. Each
// band is a metal ring (the kind's material in colour mode) with a flat
// ring sprite round it tinted with the kind's sprite colour, so the tube
// shows its kind in skin mode too.
constexpr float kTubeRadius = 0.62f;
constexpr float kBandThickness = 0.09f;
const float kBandHeights[] = {0.35f, 1.2f, 2.05f};
// The band sprite's outer diameter, and its inner edge as a share of it.
constexpr float kBandSpriteSize = 2.0f * (kTubeRadius + kBandThickness + 0.11f);
constexpr float kBandSpriteInner = 0.74f;
constexpr int kBandSpritePixels = 128;
constexpr float kTubeHeight = 2.4f;
constexpr float kTubeBaseHeight = 0.0f;  // the tube's origin is at its foot
const glm::vec3 kEmblemPosition{0.0f, 3.1f, 0.0f};
constexpr float kLabelCharacterSize = 0.75f;
const glm::vec2 kLabelPlateSize{2.1f, 0.85f};
constexpr float kLabelPlateDepth = 0.03f;  // behind the text, away from the camera
// World height the tube's trigger reaches down to: below the top of the
// flattest ball lying on the floor (a coin is 0.1 thick, 0.08 at scale 0.8).
constexpr float kRestingBallTop = 0.05f;
constexpr float kTriggerAboveMagnet = 0.35f;
constexpr const char* kUntagged = "Untagged";  // a new object's tag

int layer_or_default(const Tuning& tuning, std::string_view name) {
    const int layer = tuning.Layer(name);
    return layer >= 0 ? layer : 0;
}

engine::MeshPtr make_mesh(const BallPartDefinition& part) {
    switch (part.mesh) {
        case PrimitiveMesh::Sphere: return engine::MeshPrimitives::Sphere(part.radius, part.segments, part.rings);
        case PrimitiveMesh::Box: return engine::MeshPrimitives::Box(part.size);
        case PrimitiveMesh::RoundedBox: return engine::MeshPrimitives::RoundedBox(part.size, part.cornerRadius);
        case PrimitiveMesh::Capsule: return engine::MeshPrimitives::Capsule(part.radius, part.height);
        case PrimitiveMesh::Cylinder: return engine::MeshPrimitives::Cylinder(part.radius, part.height, part.segments);
        case PrimitiveMesh::Torus: return engine::MeshPrimitives::Torus(part.ringRadius, part.tubeRadius);
        case PrimitiveMesh::Ring:
            return engine::MeshPrimitives::Ring(part.innerRadius, part.outerRadius, part.thickness);
        case PrimitiveMesh::Star:
            return engine::MeshPrimitives::Star(part.outerRadius, part.innerRadius, part.thickness, part.points);
    }
    return engine::MeshPrimitives::Sphere(part.radius);
}

// A ball template's part meshes, generated on first use and kept after.
class LazyBallMeshes {
public:
    explicit LazyBallMeshes(std::vector<BallPartDefinition> parts) : m_parts(std::move(parts)) {}

    const std::vector<engine::MeshPtr>& Get() {
        if (m_meshes.empty())
            for (const BallPartDefinition& part : m_parts) m_meshes.push_back(make_mesh(part));
        return m_meshes;
    }

private:
    std::vector<BallPartDefinition> m_parts;
    std::vector<engine::MeshPtr> m_meshes;
};

// A white ring on a transparent square, its edges smoothed over one pixel.
engine::TexturePtr band_sprite_texture() {
    const int n = kBandSpritePixels;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * n * 4, 255);
    const float outer = n * 0.5f - 1.0f;
    const float inner = outer * kBandSpriteInner;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(n * 0.5f));
            const float coverage = glm::clamp(std::min(outer - r, r - inner) + 0.5f, 0.0f, 1.0f);
            rgba[(static_cast<std::size_t>(y) * n + x) * 4 + 3] = static_cast<std::uint8_t>(coverage * 255.0f);
        }
    }
    return std::make_shared<engine::Texture>(n, n, std::move(rgba), "MagTubeBand");
}

engine::GameObject& add_mesh_object(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                    const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
    engine::GameObject& go = scene.CreateGameObject(name, parent);
    go.AddComponent<engine::MeshFilter>(mesh);
    go.AddComponent<engine::MeshRenderer>(material);
    return go;
}

// A mesh's vertices placed by a part's local transform, each position once
// (meshes repeat a position for every face normal; the hull needs it once).
std::vector<glm::vec3> hull_points(const engine::Mesh& mesh, const BallPartDefinition& part) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), part.position) *
                            glm::mat4_cast(engine::QuaternionFromEuler(part.rotation)) *
                            glm::scale(glm::mat4(1.0f), part.scale);
    std::vector<glm::vec3> points;
    for (const glm::vec3& v : mesh.vertices()) {
        const glm::vec3 p(local * glm::vec4(v, 1.0f));
        const bool seen = std::any_of(points.begin(), points.end(),
                                      [&](const glm::vec3& q) { return glm::length(p - q) < 1e-5f; });
        if (!seen) points.push_back(p);
    }
    return points;
}

// The collider on a ball's first child; Convex wraps the mesh of one part or its own.
engine::Collider& add_ball_collider(engine::GameObject& go, const ColliderDefinition& c,
                                    const std::vector<engine::MeshPtr>& meshes,
                                    const std::vector<BallPartDefinition>& parts) {
    switch (c.kind) {
        case ColliderKind::Box: {
            auto& box = go.AddComponent<engine::BoxCollider>();
            box.SetSize(c.size);
            box.SetCenter(c.center);
            return box;
        }
        case ColliderKind::Capsule: {
            auto& capsule = go.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(c.radius);
            capsule.SetHeight(c.height);
            capsule.SetCenter(c.center);
            return capsule;
        }
        case ColliderKind::Cylinder: {
            auto& cylinder = go.AddComponent<engine::CylinderCollider>();
            cylinder.SetRadius(c.radius);
            cylinder.SetHeight(c.height);
            cylinder.SetCenter(c.center);
            return cylinder;
        }
        case ColliderKind::Disc: {
            auto& disc = go.AddComponent<engine::DiscCollider>();
            disc.SetRadius(c.radius);
            disc.SetHeight(c.height);
            disc.SetSegments(c.segments);
            disc.SetEdgeRadius(c.edgeRadius);
            disc.SetCenter(c.center);
            return disc;
        }
        case ColliderKind::Convex: {
            auto& convex = go.AddComponent<engine::ConvexCollider>();
            if (c.hull) {
                convex.SetPoints(hull_points(*make_mesh(*c.hull), *c.hull));
                return convex;
            }
            const auto index = static_cast<std::size_t>(std::clamp(c.fromPart, 0, static_cast<int>(meshes.size()) - 1));
            convex.SetPoints(hull_points(*meshes[index], parts[index]));
            return convex;
        }
        case ColliderKind::Sphere:
            break;
    }
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(c.radius);
    sphere.SetCenter(c.center);
    return sphere;
}

// A rounded box mesh with a solid box collider; the collider may be a larger
// box than the mesh (given in the same coordinates).
engine::GameObject& add_box(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                            const BoxDefinition& box, float cornerRadius, const engine::MaterialPtr& material,
                            int layer, const BoxDefinition* solid = nullptr) {
    const float radius = std::min({cornerRadius, box.size.x * 0.5f, box.size.y * 0.5f, box.size.z * 0.5f});
    engine::MeshPtr mesh = radius > 0.0f ? engine::MeshPrimitives::RoundedBox(box.size, radius)
                                         : engine::MeshPrimitives::Box(box.size);
    engine::GameObject& go = add_mesh_object(scene, name, parent, mesh, material);
    go.transform().SetPosition(box.center);
    auto& collider = go.AddComponent<engine::BoxCollider>();
    const BoxDefinition& body = solid ? *solid : box;
    collider.SetSize(body.size);
    collider.SetCenter(body.center - box.center);
    go.layer = layer;
    return go;
}

// A divider's top as a half-round ridge instead of a flat face: a released ball that lands on it rolls
// off to the side its centre is over rather than coming to rest on the top or being thrown up by it.
void round_divider_top(engine::GameObject& wall, const BoxDefinition& box) {
    auto* collider = wall.GetComponent<engine::BoxCollider>();
    const int along = box.size.x >= box.size.z ? 0 : 2;
    const float radius = 0.5f * std::min(box.size.x, box.size.z);
    if (!collider || radius <= 0.0f || box.size.y <= radius) return;
    collider->SetSize({box.size.x, box.size.y - radius, box.size.z});
    collider->SetCenter({0.0f, -0.5f * radius, 0.0f});
    auto& ridge = wall.AddComponent<engine::CapsuleCollider>();
    ridge.SetDirection(along);
    ridge.SetRadius(radius);
    ridge.SetHeight(along == 0 ? box.size.x : box.size.z);
    ridge.SetCenter({0.0f, 0.5f * box.size.y - radius, 0.0f});
}

// A divider between two compartments, not one of the board's outer walls (those lie furthest out
// among the dividers that run the same way).
bool is_inner_divider(const BoardDefinition& board, const DividerDefinition& divider) {
    const auto runs_along_x = [](const BoxDefinition& b) { return b.size.x >= b.size.z; };
    const bool alongX = runs_along_x(divider.box);
    const int across = alongX ? 2 : 0;
    float lo = divider.box.center[across], hi = lo;
    for (const DividerDefinition& other : board.dividers) {
        if (runs_along_x(other.box) != alongX) continue;
        lo = std::min(lo, other.box.center[across]);
        hi = std::max(hi, other.box.center[across]);
    }
    return divider.box.center[across] > lo && divider.box.center[across] < hi;
}

// A small rounded plate behind a compartment's percentage, so its colour reads against the rim whatever
// the board's tint; wide enough for "100%".
void add_label_plate(engine::Scene& scene, engine::Transform& label) {
    engine::GameObject& plate = scene.CreateGameObject("Plate", &label);
    plate.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, kLabelPlateDepth));
    plate.AddComponent<engine::MeshFilter>();
    engine::MaterialPtr material = engine::Material::Create("LabelPlate", glm::vec4(1.0f, 1.0f, 1.0f, 0.72f));
    material->specular = 0.0f;
    material->rim = 0.0f;
    plate.AddComponent<engine::MeshRenderer>(material);
    auto& quad = plate.AddComponent<RoundedQuadMesh>();
    quad.rect = {-kLabelPlateSize.x * 0.5f, -kLabelPlateSize.y * 0.5f, kLabelPlateSize.x, kLabelPlateSize.y};
    quad.RoundEdges = 1.0f;  // pill ends
    quad.Thick = 0.02f;
}

engine::MaterialPtr board_material() {
    auto material = engine::Material::Create("Board", glm::vec4(1.0f));
    material->specular = 0.45f;
    material->shininess = 40.0f;
    material->rim = 0.25f;
    return material;
}

engine::MaterialPtr frosted_divider_material() {
    auto material = engine::Material::Create("TransparentDivider", glm::vec4(0.92f, 0.96f, 1.0f, 0.45f));
    material->transparent = true;
    material->specular = 0.6f;
    material->shininess = 60.0f;
    material->rim = 0.5f;
    return material;
}

HomeCompartmentController& build_compartment(engine::Scene& scene, BoardController& board,
                                             const HomeCompartmentDefinition& definition, int index,
                                             const Tuning& tuning) {
    engine::GameObject& go = scene.CreateGameObject(fmt::format("Home_{}", index), &board.transform());
    go.transform().SetPosition(definition.area.center);
    go.layer = layer_or_default(tuning, "HomeTrigger");
    auto& trigger = go.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize(definition.trigger.size);
    trigger.SetCenter(definition.trigger.center - definition.area.center);
    auto& home = go.AddComponent<HomeCompartmentController>();

    engine::GameObject& floor = add_mesh_object(scene, "Floor", &go.transform(),
                                                engine::MeshPrimitives::Box(definition.floor.size), nullptr);
    floor.transform().SetPosition(definition.floor.center);
    home.colorMeshes.emplace_back(floor.GetComponent<engine::MeshRenderer>());

    for (std::size_t j = 0; j < definition.dropPoints.size(); ++j) {
        engine::GameObject& point = scene.CreateGameObject(fmt::format("DropPoint_{}", j), &go.transform());
        point.transform().SetPosition(definition.dropPoints[j]);
        home.dropPoints.emplace_back(&point.transform());
    }

    engine::GameObject& label = scene.CreateGameObject("Label", &go.transform());
    label.transform().SetPosition(definition.labelPosition);
    label.transform().SetEulerAngles(glm::vec3(tuning.cameraPitch, 0.0f, 0.0f));
    auto& text = label.AddComponent<engine::TextMesh>();
    text.characterSize = kLabelCharacterSize;
    text.bold = true;
    text.outlineWidth = 0.045f;  // a dark rim: pale kind colours still read on the grey board rim
    text.text = "0%";
    home.TextCount = text;
    add_label_plate(scene, label.transform());
    return home;
}

// Inactive: the level load shows it with its board.
engine::GameObject& build_surface(engine::Scene& scene, const BoardDefinition& board, const Tuning& tuning,
                                  engine::Transform* parent) {
    engine::GameObject& surface = scene.CreateGameObject("Surface", parent);
    surface.SetActive(false);
    surface.layer = layer_or_default(tuning, "Surface");
    auto& ground = surface.AddComponent<engine::BoxCollider>();
    ground.SetSize(board.surface.size);
    ground.SetCenter(board.surface.center);
    auto& trigger = surface.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize(board.surfaceTrigger.size);
    trigger.SetCenter(board.surfaceTrigger.center);
    // The ground drawn reaches far past the one the balls stand on, so a tall window, which sees
    // further back, shows no edge where the ground ends and the backdrop starts.
    const glm::vec3 drawn{board.surface.size.x * kDrawnGroundReach, board.surface.size.y,
                          board.surface.size.z * kDrawnGroundReach};
    surface.AddComponent<engine::MeshFilter>(engine::MeshPrimitives::Box(drawn));
    surface.AddComponent<engine::MeshRenderer>(engine::Material::Create("Surface"));
    // The mesh is centred on the object, so the object sits at the ground's centre.
    surface.transform().SetPosition(board.surface.center);
    ground.SetCenter(glm::vec3(0.0f));
    trigger.SetCenter(board.surfaceTrigger.center - board.surface.center);
    surface.AddComponent<SurfaceController>();
    return surface;
}

MagTubeController& build_mag_tube(engine::Scene& scene, const Tuning& tuning, engine::Transform* parent) {
    engine::GameObject& go = scene.CreateGameObject("MagTube", parent);
    go.transform().SetPosition(tuning.magTubeStartPosition);
    go.layer = layer_or_default(tuning, "MagTube");
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    // The volume reaches from the floor, where it touches the flattest resting
    // ball, up past the magnet point: a ball is pulled only while inside it,
    // so it must still be inside when it rises to the point and starts to ride.
    const float bottom = std::min(0.0f, kRestingBallTop - tuning.magTubeStartPosition.y);
    const float top = tuning.magnetPoint.y + kTriggerAboveMagnet;
    const float height = std::max(tuning.magTubeTriggerHeight, top - bottom);
    auto& trigger = go.AddComponent<engine::CylinderCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(tuning.magTubeTriggerRadius);
    trigger.SetHeight(height);
    trigger.SetCenter(glm::vec3(0.0f, bottom + height * 0.5f, 0.0f));

    // Clear glass: a faint tint, a sharp highlight and a light rim, so the balls it carries show through.
    auto glass = engine::Material::Create("MagTubeGlass", glm::vec4(0.9f, 0.96f, 1.0f, 0.14f));
    glass->specular = 0.9f;
    glass->shininess = 120.0f;
    glass->rim = 0.3f;
    engine::GameObject& shell = add_mesh_object(scene, "Glass", &go.transform(),
                                                engine::MeshPrimitives::Capsule(kTubeRadius, kTubeHeight), glass);
    shell.transform().SetLocalPosition(glm::vec3(0.0f, kTubeBaseHeight + kTubeHeight * 0.5f, 0.0f));
    shell.GetComponent<engine::MeshRenderer>()->castShadows = true;

    auto& tube = go.AddComponent<MagTubeController>();
    const engine::MeshPtr band = engine::MeshPrimitives::Torus(kTubeRadius, kBandThickness);
    auto bandMetal = engine::Material::Create("MagTubeBand", glm::vec4(0.86f, 0.88f, 0.92f, 1.0f));
    bandMetal->specular = 0.8f;
    bandMetal->shininess = 60.0f;
    const engine::TexturePtr bandTexture = band_sprite_texture();
    for (float y : kBandHeights) {
        engine::GameObject& ring = add_mesh_object(scene, "Band", &go.transform(), band, bandMetal);
        ring.transform().SetLocalPosition(glm::vec3(0.0f, y, 0.0f));
        tube.colorMeshes.emplace_back(ring.GetComponent<engine::MeshRenderer>());
        // Lies flat round the band (a sprite faces -Z; turned to face up).
        engine::GameObject& flat = scene.CreateGameObject("BandSprite", &go.transform());
        flat.transform().SetLocalPosition(glm::vec3(0.0f, y, 0.0f));
        flat.transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
        auto& sprite = flat.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = bandTexture;
        sprite.size = glm::vec2(kBandSpriteSize);
        tube.sprites.emplace_back(sprite);
    }
    // The pick-up ring: a bright, thick ring just outside the foot, so where the tube picks up reads at a glance.
    auto glowMaterial = engine::Material::Create("MagTubeGlow", glm::vec4(1.0f, 0.9f, 0.35f, 1.0f));
    glowMaterial->unlit = true;
    glowMaterial->emission = glm::vec3(0.8f, 0.65f, 0.2f);
    engine::GameObject& glow = add_mesh_object(scene, "GlowRing", &go.transform(),
                                               engine::MeshPrimitives::Torus(kTubeRadius + 0.22f, 0.12f), glowMaterial);
    glow.transform().SetLocalPosition(glm::vec3(0.0f, 0.05f, 0.0f));
    tube.glowRing = glow;

    engine::GameObject& magnet = scene.CreateGameObject("MagnetPoint", &go.transform());
    magnet.transform().SetLocalPosition(tuning.magnetPoint);
    engine::GameObject& container = scene.CreateGameObject("SkinObjectContainer", &go.transform());
    container.transform().SetLocalPosition(kEmblemPosition);

    tube.magnetPoint = magnet.transform();
    tube.SkinObjectContainer = container.transform();
    tube.magnetForce = tuning.magnetForce;
    tube.MoveSpeedX = tuning.MoveSpeedX;
    tube.MoveSpeedZ = tuning.MoveSpeedZ;
    tube.LayerOnEnter = layer_or_default(tuning, tuning.LayerOnEnter);
    tube.LayerOnExit = layer_or_default(tuning, tuning.LayerOnExit);
    return tube;
}

// A used ball back in the state MakeBallTemplate's builder leaves a new one
// in: whatever its last level changed (pose, parent, layers, tags, the
// body's motion, the parts' materials, the BallController's fields).
void reset_ball(engine::GameObject& root, const BallTemplateDefinition& definition, int ballLayer,
                float defaultGravity) {
    root.name = definition.name;
    root.tag = kUntagged;
    root.layer = ballLayer;
    engine::Transform& t = root.transform();
    t.SetParent(nullptr, false);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(definition.localScale);
    if (auto* body = root.GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetMass(definition.mass);
        body->SetCollisionDetectionMode(definition.collisionDetectionMode);
        body->SetUseGravity(!definition.customGravity);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (auto* ball = root.GetComponent<BallController>())
        ball->ResetRunState(definition.customGravity, definition.customGravity ? defaultGravity : 1.0f);
    // The collider's object first, then the parts in their order.
    for (int i = 0; i < root.childCount(); ++i) {
        engine::GameObject& child = *root.childObject(i);
        child.tag = kUntagged;
        child.layer = ballLayer;
        const int part = i - 1;
        if (part < 0 || part >= static_cast<int>(definition.parts.size())) continue;
        if (auto* renderer = child.GetComponent<engine::MeshRenderer>())
            renderer->sharedMaterial = definition.parts[static_cast<std::size_t>(part)].tinted
                                           ? nullptr
                                           : definition.parts[static_cast<std::size_t>(part)].material;
    }
}

}  // namespace

BallTemplate PlayfieldBuilder::MakeBallTemplate(const BallTemplateDefinition& definition, const Tuning& tuning) {
    // Meshes are generated once per template, when its first ball is made
    // (most templates wait for a level that uses them, so the start does not
    // pay for all of them), and shared by every ball, so same-kind balls draw
    // in one instanced call.
    auto meshes = std::make_shared<LazyBallMeshes>(definition.parts);
    const int ballLayer = layer_or_default(tuning, "Ball");
    const float defaultGravity = tuning.defaultGravity;

    BallTemplate result;
    result.ballShape = definition.ballShape;
    result.Height = definition.Height;
    result.localScale = definition.localScale;
    result.objectTemplate = engine::ObjectTemplate(
        definition.name, [definition, meshes, ballLayer, defaultGravity](engine::Scene& scene,
                                                                         engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& root = scene.CreateGameObject(definition.name, parent);
            root.layer = ballLayer;
            root.transform().SetLocalScale(definition.localScale);
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.SetMass(definition.mass);
            body.SetCollisionDetectionMode(definition.collisionDetectionMode);
            body.SetUseGravity(!definition.customGravity);
            auto& ball = root.AddComponent<BallController>();
            ball.ballShape = definition.ballShape;
            ball.Height = definition.Height;
            ball.customGravity = definition.customGravity;
            if (definition.customGravity) ball.gravityScale = defaultGravity;
            ball.body = body;

            engine::GameObject& colliderObject = scene.CreateGameObject("Collider", &root.transform());
            colliderObject.layer = ballLayer;
            const std::vector<engine::MeshPtr>& partMeshes = meshes->Get();
            engine::Collider& collider =
                add_ball_collider(colliderObject, definition.collider, partMeshes, definition.parts);
            collider.SetMaterial(definition.collider.material);
            ball.collider = collider;

            for (std::size_t i = 0; i < definition.parts.size(); ++i) {
                const BallPartDefinition& part = definition.parts[i];
                engine::GameObject& go = add_mesh_object(scene, fmt::format("Part_{}", i), &root.transform(),
                                                         partMeshes[i], part.tinted ? nullptr : part.material);
                go.layer = ballLayer;
                go.transform().SetLocalPosition(part.position);
                go.transform().SetLocalEulerAngles(part.rotation);
                go.transform().SetLocalScale(part.scale);
                auto* renderer = go.GetComponent<engine::MeshRenderer>();
                if (i == 0) {
                    renderer->castShadows = true;
                    ball.mesh = renderer;
                }
            }
            return root;
        });
    result.reset = std::make_shared<const BallTemplate::Reset>(
        [definition, ballLayer, defaultGravity](engine::GameObject& root) {
            reset_ball(root, definition, ballLayer, defaultGravity);
        });
    return result;
}

engine::ObjectTemplate PlayfieldBuilder::MakeLevelTemplate(const LevelDefinition& definition) {
    const std::string name = definition.sourceFile.empty() ? std::string("Level") : "Level " + definition.sourceFile;
    return engine::ObjectTemplate(name, [definition, name](engine::Scene& scene,
                                                           engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& go = scene.CreateGameObject(name, parent);
        go.AddComponent<LevelController>(definition);
        return go;
    });
}

BoardController& PlayfieldBuilder::BuildBoard(engine::Scene& scene, const BoardDefinition& definition,
                                              const Tuning& tuning, engine::Transform* parent, bool active) {
    engine::GameObject& go = scene.CreateGameObject(definition.name, parent);
    go.SetActive(active);  // before any component: an inactive board's parts wake when it is shown
    auto& board = go.AddComponent<BoardController>();
    const int boardLayer = layer_or_default(tuning, "Board");

    engine::GameObject& tray = add_box(scene, "Tray", &go.transform(), definition.tray, definition.cornerRadius,
                                       board_material(), boardLayer, &definition.trayCollider);
    board.boardMeshes.emplace_back(tray.GetComponent<engine::MeshRenderer>());

    for (std::size_t i = 0; i < definition.homeCompartments.size(); ++i)
        board.homeCompartments.emplace_back(
            &build_compartment(scene, board, definition.homeCompartments[i], static_cast<int>(i), tuning));

    for (std::size_t i = 0; i < definition.dividers.size(); ++i) {
        const DividerDefinition& divider = definition.dividers[i];
        engine::GameObject& wall = add_box(scene, fmt::format("Wall_{}", i), &go.transform(), divider.box,
                                           definition.cornerRadius, board_material(), boardLayer);
        if (is_inner_divider(definition, divider)) round_divider_top(wall, divider.box);
        auto* renderer = wall.GetComponent<engine::MeshRenderer>();
        if (divider.transparent) board.transparentMeshes.emplace_back(renderer);
        else board.boardMeshes.emplace_back(renderer);
    }

    for (std::size_t i = 0; i < definition.DropPoints.size(); ++i) {
        engine::GameObject& point = scene.CreateGameObject(fmt::format("DropPoint_{}", i), &go.transform());
        point.transform().SetPosition(definition.DropPoints[i]);
        board.DropPoints.emplace_back(&point.transform());
    }
    engine::GameObject& start = scene.CreateGameObject("MagTubeStartPosition", &go.transform());
    start.transform().SetPosition(definition.magTubeStartPosition);
    board.magTubeStartPosition = start.transform();
    return board;
}

std::function<BoardController*(int index)> PlayfieldBuilder::BoardMaker(const ContentLibrary& content,
                                                                          engine::GameObject& root) {
    return [boards = content.boards, tuning = content.tuning,
            playfield = engine::Ref<engine::GameObject>(&root)](int index) -> BoardController* {
        if (index < 0 || index >= static_cast<int>(boards.size()) || !playfield) return nullptr;
        const BoardDefinition* definition = boards[static_cast<std::size_t>(index)].get();
        if (!definition) return nullptr;
        engine::Scene& scene = playfield->scene();
        BoardController& board = BuildBoard(scene, *definition, tuning, &playfield->transform(), /*active=*/false);
        // The ground under this board, shown with it by the level load (a
        // sibling, so the board's own meshes stay what frames the view).
        board.surface = build_surface(scene, *definition, tuning, &playfield->transform());
        return &board;
    };
}

void PlayfieldBuilder::ApplyLayerCollisions(const Tuning& tuning) {
    for (const auto& [a, b] : tuning.ignoreLayerCollisions) {
        const int la = tuning.Layer(a), lb = tuning.Layer(b);
        if (la >= 0 && lb >= 0) engine::Physics::IgnoreLayerCollision(la, lb, true);
    }
}

engine::Camera& PlayfieldBuilder::BuildCamera(engine::Scene& scene, const Tuning& tuning) {
    engine::GameObject& go = scene.CreateGameObject("Main Camera");
    go.tag = "MainCamera";
    go.transform().SetPosition(tuning.cameraPosition);
    go.transform().SetEulerAngles(glm::vec3(tuning.cameraPitch, 0.0f, 0.0f));
    auto& camera = go.AddComponent<engine::Camera>();
    camera.fieldOfView = tuning.cameraFieldOfView;
    return camera;
}

PlayfieldObjects PlayfieldBuilder::Build(engine::Scene& scene, const ContentLibrary& content,
                                         engine::Transform* parent) {
    const Tuning& tuning = content.tuning;
    ApplyLayerCollisions(tuning);

    // Built inactive: the GameManager wakes (Instance, the tube's start
    // position) only once all of its configuration is in place.
    engine::GameObject& root = scene.CreateGameObject("Playfield", parent);
    root.SetActive(false);
    PlayfieldObjects result;
    result.root = root;

    MagTubeController& tube = build_mag_tube(scene, tuning, &root.transform());
    result.magTube = tube;

    engine::GameObject& managerObject = scene.CreateGameObject("GameManager", &root.transform());
    auto& gm = managerObject.AddComponent<GameManager>();
    for (const auto& definition : content.ballTemplates)
        if (definition) gm.ballTemplates.push_back(MakeBallTemplate(*definition, tuning));
    for (const SkinObjectData& data : content.skinObjects) {
        if (!data.skinObjectTemplate) continue;
        BallTemplate skinTemplate = MakeBallTemplate(*data.skinObjectTemplate, tuning);
        skinTemplate.skinObject = data.skinObject;
        gm.skinObjectTemplates.push_back(std::move(skinTemplate));
    }
    gm.skinObjects = content.skinObjects;
    gm.ballColorSchemes = content.ballColorSchemes;
    gm.LevelConfig = content.LevelConfig;
    gm.levelTemplates.resize(content.LevelConfig.levels.size());  // each made when its level loads
    gm.SkinConfig = content.SkinConfig;
    gm.boards.resize(content.boards.size());
    gm.buildBoard = BoardMaker(content, root);
    gm.magTube = tube;
    gm.dropVelocity = tuning.dropVelocity;
    gm.defaultGravity = tuning.defaultGravity;
    gm.transparentDividerMaterial = frosted_divider_material();
    gm.BallDropHeight = tuning.BallDropHeight;
    gm.MagTubeDropHeight = tuning.MagTubeDropHeight;
    tube.gameManager = gm;
    result.gameManager = gm;

    root.SetActive(true);
    return result;
}
