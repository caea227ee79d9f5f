#include "game/screens/ProgressUI.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/SaturatingInt.h"

namespace {

void set_text(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void set_shown(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

}  // namespace

void ProgressUI::SetLevel(int lv) {
    set_text(CurrLevelNum1, std::to_string(lv));
    set_text(CurrLevelNum2, std::to_string(lv));
    set_text(NextLevelNum1, std::to_string(SaturatingAdd(lv, 1)));
    set_text(NextLevelNum2, std::to_string(SaturatingAdd(lv, 1)));
}

void ProgressUI::SetProgresss(float p) {
    if (!ProgressBar) return;
    const float x = ProgressBarRange.x;
    const float y = ProgressBarRange.y;
    ProgressBar->SetFillAmount(x + (y - x) * std::clamp(p, 0.0f, 1.0f));
}

void ProgressUI::RefreshResultUI(bool succ) {
    GamePlay* gamePlay = GamePlay::Instance.Get();
    if (!gamePlay) return;
    const int level = gamePlay->CurrentLevel();
    SetLevel(level);
    SetProgresss(gamePlay->Progress());
    set_shown(CleardText, succ);
    set_shown(CompletedText, !succ);
    if (succ) {
        set_text(CleardText, fmt::format("Level {0} cleared!", level));
    } else {
        set_text(CompletedText, fmt::format("{0}% completed", static_cast<int>(gamePlay->Progress() * 100.0f)));
    }
}
