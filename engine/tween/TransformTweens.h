#pragma once
// Tween shortcuts for transforms. Each tween's target is the transform, so
// Tweens::KillTweensOf(transform) stops them and destroying the object
// kills them quietly. Positions and rotations are world space unless the
// name says Local; scales are always local.

#include <glm/glm.hpp>

#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

Tween DOMove(Transform& transform, glm::vec3 endValue, float duration);
Tween DOMoveX(Transform& transform, float endValue, float duration);
Tween DOMoveY(Transform& transform, float endValue, float duration);
Tween DOMoveZ(Transform& transform, float endValue, float duration);
Tween DOLocalMove(Transform& transform, glm::vec3 endValue, float duration);
Tween DOLocalMoveX(Transform& transform, float endValue, float duration);
Tween DOLocalMoveY(Transform& transform, float endValue, float duration);
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration);

Tween DOScale(Transform& transform, glm::vec3 endValue, float duration);
Tween DOScale(Transform& transform, float endValue, float duration);

// Euler angles in degrees, with the engine's Euler convention.
Tween DORotate(Transform& transform, glm::vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, glm::vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Springs the local scale / local position along `punch` and back; ends exactly where it started.
Tween DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

// Jitters the local position (a camera shake); ends exactly where it started.
Tween DOShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);

}  // namespace engine
