#pragma once
// Holds the mesh that the object's MeshRenderer draws.

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh) : sharedMesh(std::move(mesh)) {}

    MeshPtr sharedMesh;
};

}  // namespace engine
