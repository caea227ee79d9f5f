#include "game/scene/Scenery.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/playfield/ItemMove.h"
#include "game/playfield/ItemRotate.h"
#include "game/playfield/RoundedQuadMesh.h"

namespace {

struct Tile {
    glm::vec3 at;     // on the ground, beyond the board's far edge (z above 5)
    float size;       // world units
    float drift;      // half the side-to-side travel
    float turnSpeed;  // degrees per second
    glm::vec4 color;
};

// Just above the ground surface (its top is at -1.2).
constexpr float kGroundY = -1.14f;

const Tile kTiles[] = {
    {{-4.2f, kGroundY, 8.2f}, 1.6f, 0.8f, 7.0f, {1.0f, 1.0f, 1.0f, 0.45f}},
    {{1.2f, kGroundY, 10.5f}, 2.2f, 1.1f, -5.0f, {1.0f, 0.93f, 0.75f, 0.4f}},
    {{4.6f, kGroundY, 7.6f}, 1.3f, 0.6f, 9.0f, {0.82f, 0.9f, 1.0f, 0.45f}},
    {{-1.8f, kGroundY, 13.5f}, 1.9f, 1.0f, -6.0f, {1.0f, 0.85f, 0.9f, 0.4f}},
};

constexpr float kDriftSpeed = 0.15f;  // world units per second: slower than the eye follows easily

void build_tile(engine::Scene& scene, engine::Transform& root, const Tile& tile, int index) {
    engine::GameObject& start = scene.CreateGameObject("Start" + std::to_string(index), &root);
    start.transform().SetPosition(tile.at - glm::vec3(tile.drift, 0.0f, 0.0f));
    engine::GameObject& end = scene.CreateGameObject("End" + std::to_string(index), &root);
    end.transform().SetPosition(tile.at + glm::vec3(tile.drift, 0.0f, 0.0f));

    // The mover turns about the vertical; the tile inside it lies flat, its face up.
    engine::GameObject& mover = scene.CreateGameObject("Tile" + std::to_string(index), &root);
    mover.transform().SetPosition(tile.at);
    auto& move = mover.AddComponent<ItemMove>();
    move.StartPoint = &start.transform();
    move.EndPoint = &end.transform();
    move.Speed = kDriftSpeed;
    mover.AddComponent<ItemRotate>().Speed = tile.turnSpeed;

    engine::GameObject& shape = scene.CreateGameObject("Shape", &mover.transform());
    shape.transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    shape.AddComponent<engine::MeshFilter>();
    engine::MaterialPtr material = engine::Material::Create("Scenery", tile.color);
    material->specular = 0.1f;
    material->rim = 0.0f;
    shape.AddComponent<engine::MeshRenderer>(material);
    auto& quad = shape.AddComponent<RoundedQuadMesh>();
    quad.rect = {-tile.size * 0.5f, -tile.size * 0.5f, tile.size, tile.size};
    quad.RoundEdges = 0.45f;
    quad.Thick = 0.04f;
}

}  // namespace

void Scenery::Build(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Scenery");
    int index = 0;
    for (const Tile& tile : kTiles) build_tile(scene, root.transform(), tile, index++);
}
