#pragma once
// An authored row of colour-button images; kept with the play field's
// configuration, read by no operation.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Image;
}  // namespace engine

struct UIColorButtons {
    std::vector<engine::Ref<engine::Image>> buttons;
};
