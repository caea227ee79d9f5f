#include "game/screens/UIBanner.h"

#include <cmath>

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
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
    m_devicePixels = Ads::BannerHeight + s * (Ads::BannerTopMargin + Ads::BannerBottomMargin);
    ApplyHeight();
}

void UIBanner::LateUpdate() {
    if (m_devicePixels > 0.0f && CanvasUnitsPerDevicePixel() != m_appliedScale) ApplyHeight();
}

void UIBanner::ApplyHeight() {
    if (!bannerRect) return;
    m_appliedScale = CanvasUnitsPerDevicePixel();
    const float h = m_devicePixels * m_appliedScale;
    bannerRect->SetSizeDelta({bannerRect->sizeDelta().x, h});
    bannerRect->SetAnchoredPosition({0.0f, h * 0.5f});
}

float UIBanner::CanvasUnitsPerDevicePixel() const {
    services::Services* hub = services::Services::Current();
    const engine::Canvas* canvas = bannerRect ? bannerRect->GetComponentInParent<engine::Canvas>() : nullptr;
    const engine::UISystem* ui = gameObject().scene().GetSystem<engine::UISystem>();
    if (!hub || !canvas || !ui || canvas->scaleFactor() <= 0.0f) return 1.0f;
    const glm::ivec2 phone = hub->bridge().Device().screen;
    const glm::vec2 window = ui->screenSize();
    const int facing = window.x > window.y ? std::max(phone.x, phone.y) : std::min(phone.x, phone.y);
    if (facing <= 0 || window.x <= 0.0f) return 1.0f;
    return window.x / static_cast<float>(facing) / canvas->scaleFactor();
}

void UIBanner::SetHolderActive(bool active) {
    if (gameObject().activeSelf() != active) gameObject().SetActive(active);
}
