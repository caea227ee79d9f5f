#pragma once
// How a rotation tween turns towards its end angles.

namespace engine {

enum class RotateMode {
    Fast,           // the shortest way to the end orientation (never more than 180 degrees)
    FastBeyond360,  // every Euler angle from its current to its end value, full turns included
    LocalAxisAdd,   // the given angles are added to the start orientation, about its own axes
};

}  // namespace engine
