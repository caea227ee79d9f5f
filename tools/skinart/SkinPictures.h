#pragma once
// The compositions and small pictures built from the rendered skin objects:
// a pack's shop icon, a skin's reward picture, the shop's locked and
// coming-soon slot pictures, the unlock burst and the parking pictures.

#include <vector>

#include "tools/skinart/Picture.h"

namespace skinart {

class SkinPictures {
public:
    // Up to three objects, the first in front, on a soft round tile.
    static Picture PackIcon(const std::vector<const Picture*>& objects, int size);
    // The pack's objects in a ring around the first, on a glowing disc.
    static Picture RewardPicture(const std::vector<const Picture*>& objects, int size);
    static Picture Locked(int size);
    static Picture ComingSoon(int size);
    static Picture UnlockBurst(int size);
    // A parking bay of a colour index, seen from above.
    static Picture Parking(int index, glm::ivec2 size);
};

}  // namespace skinart
