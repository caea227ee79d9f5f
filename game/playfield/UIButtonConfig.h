#pragma once
// One colour-button panel of the in-game screen, serving levels with
// numColorsForLevel kinds. Button j selects kind j; icons[j] shows the skin
// icon on it in skin mode. The screens build the panels; these are references.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

struct UIButtonConfig {
    int numColorsForLevel = 0;
    engine::Ref<engine::RectTransform> buttonConfigPanel;
    std::vector<engine::Ref<engine::Image>> buttons;
    std::vector<engine::Ref<engine::Image>> icons;  // parallel to buttons
    engine::Ref<engine::Image> SelectedButtonImage;
};
