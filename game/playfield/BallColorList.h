#pragma once
// A set of balls of one kind. In colour mode UseSkin is false and SkinObject
// stays NonSkinObject; in skin mode UseSkin is true and ballColor stays Blue.
// The list only refers to the balls; the play-field controller owns them.

#include <vector>

#include "engine/core/Ref.h"
#include "game/playfield/BallColor.h"
#include "game/foundation/SkinObject.h"

class BallController;

struct BallColorList {
    BallColor ballColor = BallColor::Blue;
    bool UseSkin = false;
    ::SkinObject SkinObject = ::SkinObject::NonSkinObject;
    std::vector<engine::Ref<BallController>> balls;
};
