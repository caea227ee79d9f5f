#pragma once
// Tween shortcuts for UI components, on top of Tweens::To. Each tween's
// target is the component, so Tweens::KillTweensOf(image) stops it and
// destroying the object kills it quietly.

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween DOColor(Graphic& graphic, glm::vec4 endValue, float duration);
// The colour's alpha only.
Tween DOFade(Graphic& graphic, float endAlpha, float duration);
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
Tween DOFillAmount(Image& image, float endValue, float duration);
Tween DOAnchorPos(RectTransform& rect, glm::vec2 endValue, float duration);
Tween DOSizeDelta(RectTransform& rect, glm::vec2 endValue, float duration);

}  // namespace engine
