#include "engine/render/Renderer.h"

namespace engine {

MaterialPtr Renderer::material() {
    if (!m_ownMaterial || m_ownMaterial != sharedMaterial) {
        m_ownMaterial = sharedMaterial ? sharedMaterial->Copy() : Material::Create("Default-Material");
        sharedMaterial = m_ownMaterial;
    }
    return m_ownMaterial;
}

}  // namespace engine
