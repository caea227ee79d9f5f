#pragma once
// A white rounded rectangle generated in memory, 9-sliced by its corner
// radius, so an Image of any size and colour draws a rounded panel or pill
// with the corners kept round. The presentation needs no art from assets/.

#include "engine/ui/Sprite.h"

namespace services {

class RoundedSprite {
public:
    // The sprite for `radius` pixels (= canvas units once sliced), cached per radius.
    static engine::SpritePtr Get(int radius);
};

}  // namespace services
