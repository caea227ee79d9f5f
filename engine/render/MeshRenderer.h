#pragma once
// Draws the mesh of the object's MeshFilter with its material. Renderers that
// share a mesh and a material are drawn together in one instanced call.

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { sharedMaterial = std::move(material); }

    Bounds worldBounds() const override;
    // The mesh drawn: the object's MeshFilter's, or null.
    const Mesh* mesh() const;
};

}  // namespace engine
