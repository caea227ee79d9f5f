#pragma once
// The easing functions of tweens: each maps the normalised time t in [0, 1] to
// the share of the change applied. Every ease returns exactly 0 at t = 0 and
// exactly 1 at t = 1, so a tween always starts and ends on its values.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease every new tween gets.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the Back eases overshoot by default.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased share at time t (clamped to [0, 1]); `overshoot` is used by the Back eases only.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The ease's name as written in code ("OutQuad"), for logs and content errors.
const char* EaseName(Ease ease);
// The ease of that name (exact spelling), or nothing; for eases named in content files.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
