#include "game/screens/UIBanner.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Ads.h"
#include "services/Services.h"

namespace {
constexpr float kNoScale = 0.0001f;
}

float UIBanner::DisplayScale() {
    services::Services* hub = services::Services::Current();
    return hub ? hub->bridge().Device().displayScale : 0.0f;
}

void UIBanner::ResetSize(float /*pd*/) {
    const float s = DisplayScale();
    Ads::BannerHeight = std::fabs(s) < kNoScale ? kFixedBannerHeight : kFixedBannerHeight * s;
    ResetSize();
}

void UIBanner::ResetSize() {
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(ResetSizeCo());
}

engine::Routine UIBanner::ResetSizeCo() {
    co_await engine::NextFrame{};
    UpdateSize();
}

void UIBanner::UpdateSize() {
    if (!bannerRect) return;
    float s = DisplayScale();
    if (std::fabs(s) < kNoScale) s = 1.0f;
    const float h = Ads::BannerHeight + s * (Ads::BannerTopMargin + Ads::BannerBottomMargin);
    bannerRect->SetSizeDelta({bannerRect->sizeDelta().x, h});
    bannerRect->SetAnchoredPosition({0.0f, h * 0.5f});
}

void UIBanner::SetHolderActive(bool active) {
    if (gameObject().activeSelf() != active) gameObject().SetActive(active);
}
