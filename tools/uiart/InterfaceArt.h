#pragma once
// The recipes of the game's interface pictures: each names its file, its
// size, how it is painted and, for pictures drawn 9-sliced, its borders.

#include <functional>
#include <string>
#include <vector>

#include "tools/uiart/Canvas.h"

namespace uiart {

struct ArtRecipe {
    std::string name;  // file name without extension
    int width;
    int height;
    std::function<void(Canvas&)> paint;
    glm::vec4 border{0.0f};  // left, bottom, right, top in pixels; zero = not sliced
};

std::vector<ArtRecipe> InterfaceArt();

}  // namespace uiart
