#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace engine {

const Mesh* MeshRenderer::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = mesh();
    Bounds local = m ? m->bounds() : Bounds{};
    return TransformBounds(local, transform().localToWorldMatrix());
}

}  // namespace engine
