#pragma once
// Everything one frame draws, gathered by the RenderSystem and handed to a
// back end. Pointers are valid for the duration of the DrawFrame call.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// Renderers sharing one mesh and one material: one instanced draw.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<glm::mat4> models;  // one per instance
    float sortDepth = 0.0f;         // depth from the camera (opaque: of the nearest instance)
};

// A quad in the world (sprites, 3D texts, particles), alpha blended.
struct WorldQuad {
    enum class Shape { Textured, SoftDisc };
    glm::vec3 corners[4];  // bottom-left, bottom-right, top-right, top-left
    glm::vec2 uvs[4];
    glm::vec4 color{1.0f};
    TexturePtr texture;    // null = plain colour (Textured) or the dot (SoftDisc)
    Shape shape = Shape::Textured;
    float sortDepth = 0.0f;
};

// A soft dark disc lying on a horizontal plane under a shadow caster.
struct ShadowBlob {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float alpha = 0.4f;
};

struct FrameLight {
    glm::vec3 direction{0.3f, -0.8f, 0.5f};  // unit, the way the light travels
    glm::vec3 color{0.74f, 0.72f, 0.69f};
    glm::vec3 ambientSky{0.40f, 0.43f, 0.50f};
    glm::vec3 ambientGround{0.24f, 0.21f, 0.21f};
};

struct RenderFrame {
    glm::ivec2 size{540, 960};
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 backgroundTop{0.6f, 0.8f, 0.98f, 1.0f};
    glm::vec4 backgroundBottom{0.99f, 0.92f, 0.84f, 1.0f};
    FrameLight light;
    std::vector<MeshBatch> opaque;       // grouped by mesh and material
    std::vector<MeshBatch> transparent;  // back to front
    std::vector<ShadowBlob> shadows;
    std::vector<WorldQuad> worldQuads;   // back to front
    const DrawList2D* ui = nullptr;

    void Clear();
};

// What a back end did for one frame.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;   // meshes drawn (instances summed)
    int triangles = 0;
    int shadowBlobs = 0;
    int worldQuads = 0;
    int uiQuads = 0;
    int frames = 0;      // frames drawn since the back end started
    float renderScale = 1.0f;  // share of the window's width and height the 3D scene was drawn at
    bool multisampled = false;  // whether the 3D scene was drawn multisampled
};

}  // namespace engine
