#include "game/screens/CoinUI.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/EngineExtension.h"
#include "game/foundation/Game.h"

void CoinUI::Start() {
    auto& coins = GGame::Game::User().Coins;
    SetNum(coins.Value());
    engine::Ref<CoinUI> self(this);
    m_coinsToken = coins.onChanged.Add([self](const int& value) {
        if (self) self->SetNum(value);
    });
    StopIconAnim();
}

void CoinUI::OnDestroy() {
    if (m_coinsToken != 0) GGame::Game::User().Coins.onChanged.Remove(m_coinsToken);
    m_coinsToken = 0;
}

void CoinUI::SetNum(int num) {
    if (!CoinNum) return;
    const std::string s = std::to_string(num);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&CoinNum->transform())) {
        const float extra = static_cast<float>(std::max<int>(0, static_cast<int>(s.size()) - 1));
        rect->SetSizeWithCurrentAnchors(0, kBaseWidth + kWidthPerCharacter * extra);
    }
    CoinNum->text = s;
}

void CoinUI::PlayIconAnim() {
    if (Icon) EngineExtension::PlayFromStart(*Icon);
}

void CoinUI::StopIconAnim() {
    if (Icon) StopAnim(*Icon);
}

void CoinUI::PlayNumAnim() {
    if (Num) EngineExtension::PlayFromStart(*Num);
}

void CoinUI::StopNumAnim() {
    if (Num) StopAnim(*Num);
}

void CoinUI::StopAnim(engine::Animation& anim) {
    anim.Stop();
    EngineExtension::MoveToNormalizedTime(anim, 0.0f);
    anim.SetEnabled(false);
    anim.Stop();
}

void CoinUI::LateUpdate() {
    if (!Over) return;
    engine::Transform& self = transform();
    const glm::vec3 parentScale = self.parent() ? self.parent()->lossyScale() : glm::vec3(1.0f);
    const glm::vec3 scale = Over->lossyScale() / parentScale;
    if (glm::any(glm::greaterThan(glm::abs(self.localScale() - scale), glm::vec3(1e-4f)))) self.SetLocalScale(scale);
    if (glm::distance(self.position(), Over->position()) > 0.01f) self.SetPosition(Over->position());
}
