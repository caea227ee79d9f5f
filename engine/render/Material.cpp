#include "engine/render/Material.h"

namespace engine {

MaterialPtr Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Copy)";
    return copy;
}

}  // namespace engine
