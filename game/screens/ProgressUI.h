#pragma once
// The level progress display of the result screens: current and next level
// numbers, a progress bar mapped into ProgressBarRange, and the cleared /
// completed caption.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ProgressUI : public engine::Behaviour {
public:
    // Current level lv, next level lv + 1, in both places of the artwork.
    void SetLevel(int lv);
    // Bar fill = x + (y - x) * clamp(p, 0, 1) with (x, y) = ProgressBarRange; no tween.
    void SetProgresss(float p);
    // Level and progress from the game flow, then "Level {0} cleared!" or "{0}% completed".
    void RefreshResultUI(bool succ);

    // authored configuration
    engine::Ref<engine::Text> CurrLevelNum1;
    engine::Ref<engine::Text> CurrLevelNum2;
    engine::Ref<engine::Text> NextLevelNum1;
    engine::Ref<engine::Text> NextLevelNum2;
    engine::Ref<engine::Image> ProgressBar;
    // Fill amount shown at progress 0 (x) and at progress 1 (y).
    glm::vec2 ProgressBarRange{0.0f, 1.0f};
    engine::Ref<engine::Text> CompletedText;
    engine::Ref<engine::Text> CleardText;
};
