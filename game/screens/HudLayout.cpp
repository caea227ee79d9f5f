#include "game/screens/HudLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace {


engine::RectTransform* rect_of(const engine::Ref<engine::Image>& image) {
    return image ? image->rectTransform() : nullptr;
}

glm::vec4 world_box(engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo.x, lo.y, hi.x, hi.y};
}

}  // namespace

void HudLayout::LateUpdate() { Apply(); }

glm::vec2 HudLayout::HudSize() const {
    auto* hud = dynamic_cast<engine::RectTransform*>(&transform());
    return hud ? hud->rect().size() : glm::vec2(0.0f);
}

void HudLayout::Remember(const engine::Ref<engine::RectTransform>& rect, bool isButton) {
    if (!rect) return;
    m_built.push_back({rect, rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->anchoredPosition(),
                       rect->sizeDelta(), rect->localScale(), isButton});
}

void HudLayout::Apply() {
    const glm::vec2 size = HudSize();
    if (size.x <= 0 || size.y <= 0) return;
    if (!m_remembered) {
        for (const auto& r : {ConfigPanel, TapToStart, SkipButton, WinText, BigStar}) Remember(r, false);
        for (const UIButtonConfig& panel : ColorPanels)
            for (const auto& button : panel.buttons)
                if (rect_of(button)) Remember(engine::Ref<engine::RectTransform>(rect_of(button)), true);
        if (LevelText) m_levelCaption.builtSize = LevelText->fontSize;
        if (auto* win = WinText ? WinText->gameObject().GetComponent<engine::Text>() : nullptr)
            m_winCaption.builtSize = win->fontSize;
        if (BannerArea) m_builtBannerTop = BannerArea->sizeDelta().y;
        if (SettingToggles)
            m_builtToggles = {SettingToggles, SettingToggles->anchorMin(), SettingToggles->anchorMax(),
                              SettingToggles->pivot(), SettingToggles->anchoredPosition()};
        m_remembered = true;
    }
    const bool wanted = size.x >= size.y * kLandscapeAspect;
    if (wanted != m_landscape) {
        m_landscape = wanted;
        if (!m_landscape) RestoreBuilt();
    }
    if (m_landscape)
        ArrangeLandscape();
    else
        KeepAboveTheBanner();
    HangSettingToggles();
    FitLevelCaption(size);
    PlaceWinCaption(size);
}

void HudLayout::HangSettingToggles() {
    auto* group = SettingToggles ? dynamic_cast<engine::RectTransform*>(SettingToggles->parent()) : nullptr;
    if (!group || !BannerArea) return;
    // Where the column's bottom would be as built, in the group's units from the group's bottom edge
    // (built: its top at an anchor on the group, hanging down by its height).
    const Placement& b = m_builtToggles;
    const glm::vec2 groupSize = group->rect().size();
    const float top = b.anchorMin.y * groupSize.y + b.position.y + (1.0f - b.pivot.y) * SettingToggles->sizeDelta().y;
    const float bottom = top - SettingToggles->sizeDelta().y;
    // The group's bottom edge and the banner area's top, in the same units.
    const glm::vec4 groupBox = world_box(*group), bannerBox = world_box(*BannerArea);
    const float perUnit = (groupBox.w - groupBox.y) / std::max(1.0f, groupSize.y);
    const float room = (groupBox.y - bannerBox.w) / std::max(1e-6f, perUnit);
    const bool under = bottom >= -room + arrangement.gap;
    // Beside: its top level with the group's top, a gap to the right of it.
    const glm::vec2 anchor = under ? b.anchorMin : glm::vec2(1.0f, 1.0f);
    const glm::vec2 pivot = under ? b.pivot : glm::vec2(0.0f, 1.0f);
    const glm::vec2 at = under ? b.position : glm::vec2(arrangement.gap, 0.0f);
    if (SettingToggles->anchorMin() != anchor || SettingToggles->anchorMax() != anchor)
        SettingToggles->SetAnchors(anchor, anchor);
    if (SettingToggles->pivot() != pivot) SettingToggles->SetPivot(pivot);
    if (SettingToggles->anchoredPosition() != at) SettingToggles->SetAnchoredPosition(at);
}

void HudLayout::FitLevelCaption(glm::vec2 hudSize) {
    auto* rect = LevelText ? LevelText->rectTransform() : nullptr;
    if (!rect || !CoinCounter) return;
    // Centred, so the nearer corner group decides: the coin counter's left edge from the right.
    // A safe gap keeps the coin icon off the caption's last digit.
    const float corner = -CoinCounter->anchoredPosition().x + CoinCounter->sizeDelta().x * 0.5f + arrangement.captionGap;
    const float width = std::max(0.0f, hudSize.x - 2.0f * corner);
    if (rect->sizeDelta().x != width) rect->SetSizeDelta({width, rect->sizeDelta().y});
    FitFont(*LevelText, m_levelCaption, width);
}

void HudLayout::FitFont(engine::Text& text, FittedCaption& fitted, float width) {
    if (fitted.builtSize <= 0 || (text.text == fitted.text && width == fitted.width)) return;
    fitted.text = text.text;
    fitted.width = width;
    // The text's width grows with its font size: measured at the current size, scaled to the built one.
    const float current = static_cast<float>(std::max(1, text.fontSize));
    const float wanted = text.preferredWidth() * static_cast<float>(fitted.builtSize) / current;
    int size = fitted.builtSize;
    if (wanted > width && wanted > 0.0f)
        size = std::max(1, static_cast<int>(std::floor(static_cast<float>(size) * width / wanted)));
    if (text.fontSize != size) text.fontSize = size;
}

engine::RectTransform* HudLayout::OpenCard() const {
    if (!Popup || !Popup->gameObject().activeInHierarchy()) return nullptr;
    for (int i = 0; i < Popup->childCount(); ++i) {
        engine::Transform* screen = Popup->GetChild(i);
        if (!screen || !screen->gameObject().activeSelf()) continue;
        auto* card = dynamic_cast<engine::RectTransform*>(screen->Find("Card"));
        if (card && card->gameObject().activeInHierarchy()) return card;
    }
    return nullptr;
}

void HudLayout::PlaceWinCaption(glm::vec2 hudSize) {
    auto* text = WinText ? WinText->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    // The corner buttons at the top: the shop and settings column at the left, coins and reset at the right.
    const float left = ShopButton ? ShopButton->anchoredPosition().x + 0.5f * ShopButton->sizeDelta().x : 0.0f;
    const float right = ResetButton ? -ResetButton->anchoredPosition().x + 0.5f * ResetButton->sizeDelta().x : 0.0f;
    float width = hudSize.x - 2.0f * (std::max(left, right) + arrangement.gap);
    engine::RectTransform* card = m_landscape ? OpenCard() : nullptr;
    auto* hud = dynamic_cast<engine::RectTransform*>(&transform());
    if (card && hud) {
        // The card's box as laid out (its opening animation scales it about its centre), in HUD units.
        const glm::vec4 screen = world_box(*hud);
        const float toHud = HudSize().y / std::max(1.0f, screen.w - screen.y);
        const glm::vec4 box = world_box(*card);
        const glm::vec2 centre = (glm::vec2(box.x, box.y) + glm::vec2(box.z, box.w)) * 0.5f;
        const glm::vec3 parentScale = card->parent() ? card->parent()->lossyScale() : glm::vec3(1.0f);
        const float halfWidth = 0.5f * card->rect().size().x * parentScale.x * toHud;
        const float cardLeft = (centre.x - 0.5f * (screen.x + screen.z)) * toHud - halfWidth;
        const float columnLeft = -0.5f * hudSize.x + left + arrangement.gap;
        const float columnRight = cardLeft - arrangement.gap;
        width = std::max(0.0f, columnRight - columnLeft);
        // The caption above its "+N", the pair centred on the card's height.
        const float cardMiddle = (centre.y - 0.5f * (screen.y + screen.w)) * toHud;
        const glm::vec2 at{0.5f * (columnLeft + columnRight), cardMiddle + arrangement.winTextBesideCardRise};
        if (WinText->anchoredPosition() != at) WinText->SetAnchoredPosition(at);
    } else if (m_landscape && WinText->anchoredPosition() != arrangement.winTextOverBoard) {
        WinText->SetAnchoredPosition(arrangement.winTextOverBoard);
    }
    width = std::max(0.0f, width);
    if (WinText->sizeDelta().x != width) WinText->SetSizeDelta({width, WinText->sizeDelta().y});
    FitFont(*text, m_winCaption, width);
}

glm::vec2 HudLayout::BuiltPosition(const engine::RectTransform* rect) const {
    for (const Placement& p : m_built)
        if (p.rect.Get() == rect) return p.position;
    return rect ? rect->anchoredPosition() : glm::vec2(0.0f);
}

glm::vec2 HudLayout::GridPosition(const UIButtonConfig& panel, std::size_t j, glm::vec2* blockSize) const {
    const std::size_t kinds = panel.buttons.size();
    const float step = kinds >= 2 ? std::fabs(BuiltPosition(rect_of(panel.buttons[1])).x -
                                              BuiltPosition(rect_of(panel.buttons[0])).x)
                                  : 0.0f;
    const float button = rect_of(panel.buttons[0]) ? rect_of(panel.buttons[0])->sizeDelta().x : 0.0f;
    // Two columns; three for a block of more than six, which would be too tall for the window.
    const std::size_t columns = kinds > 6 ? 3 : std::min<std::size_t>(2, kinds);
    const std::size_t rows = (kinds + columns - 1) / columns;
    if (blockSize)
        *blockSize = {static_cast<float>(columns - 1) * step + button, static_cast<float>(rows - 1) * step + button};
    const std::size_t row = j / columns, column = j % columns;
    const std::size_t inRow = std::min(columns, kinds - row * columns);
    return {(static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * step,
            (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * step};
}

void HudLayout::ArrangeColorGrid(UIButtonConfig& panel, bool grid) {
    engine::RectTransform* ring = rect_of(panel.SelectedButtonImage);
    engine::RectTransform* guide = Guide.Get();
    const bool guideHere = guide && panel.buttonConfigPanel && panel.buttonConfigPanel->gameObject().activeSelf();
    for (std::size_t j = 0; j < panel.buttons.size(); ++j) {
        engine::RectTransform* button = rect_of(panel.buttons[j]);
        if (!button) continue;
        const glm::vec2 from = button->anchoredPosition();
        const glm::vec2 to = grid ? GridPosition(panel, j, nullptr) : BuiltPosition(button);
        if (from == to) continue;
        if (ring && ring->anchoredPosition() == from) ring->SetAnchoredPosition(to);
        if (guideHere && guide->anchoredPosition() == from) guide->SetAnchoredPosition(to);
        button->SetAnchoredPosition(to);
    }
}

void HudLayout::ArrangeLandscape() {
    glm::vec2 block(0.0f);
    for (UIButtonConfig& panel : ColorPanels) {
        if (panel.buttons.empty()) continue;
        ArrangeColorGrid(panel, true);
        if (panel.buttonConfigPanel && panel.buttonConfigPanel->gameObject().activeSelf())
            GridPosition(panel, 0, &block);
    }
    // Centred in the height between the corner buttons at the top right and the banner area.
    const float bannerTop = BannerArea ? BannerArea->sizeDelta().y : 0.0f;
    float rightButtonsBottom = 0.0f;  // from the top: coins, then reset with skip beside it
    if (ResetButton) rightButtonsBottom = -ResetButton->anchoredPosition().y + 0.5f * ResetButton->sizeDelta().y + arrangement.gap;
    const float middle = 0.5f * (bannerTop + arrangement.gap - rightButtonsBottom);
    const glm::vec2 rightMiddle{1.0f, 0.5f};
    if (ConfigPanel) {
        if (block == glm::vec2(0.0f)) block = ConfigPanel->sizeDelta() - glm::vec2(2.0f * arrangement.panelPadding);
        const glm::vec2 panelSize = block + glm::vec2(2.0f * arrangement.panelPadding);
        // A panel taller than the room between them keeps clear of the banner, which would hide its buttons.
        const float clearOfBanner = -0.5f * HudSize().y + bannerTop + arrangement.gap + 0.5f * panelSize.y;
        Place(*ConfigPanel, rightMiddle, {-arrangement.edge, std::max(middle, clearOfBanner)}, panelSize, 1.0f);
    }
    if (TapToStart) {
        const glm::vec2 built = Built(TapToStart.Get()).size;
        Place(*TapToStart, rightMiddle, {-arrangement.edge, middle}, built, arrangement.tapPromptScale);
    }
    if (SkipButton) SkipButton->SetAnchoredPosition(arrangement.skipBesideReset);
    if (BigStar) BigStar->SetAnchoredPosition(arrangement.bigStarOverBoard);
}

void HudLayout::KeepAboveTheBanner() {
    const float lift = BannerArea ? BannerArea->sizeDelta().y - m_builtBannerTop : 0.0f;
    if (TapToStart) {
        const glm::vec2 at = Built(TapToStart.Get()).position + glm::vec2(0.0f, lift);
        if (TapToStart->anchoredPosition() != at) TapToStart->SetAnchoredPosition(at);
    }
    if (!ConfigPanel) return;
    // A block of buttons in two rows makes the panel taller; its bottom edge stays where it was built.
    const Placement& built = Built(ConfigPanel.Get());
    const float height = std::max(built.size.y, ActiveButtonsHeight() + 2.0f * arrangement.panelPadding);
    const glm::vec2 size{built.size.x, height};
    const glm::vec2 at = built.position + glm::vec2(0.0f, lift + 0.5f * (height - built.size.y));
    if (ConfigPanel->sizeDelta() != size) ConfigPanel->SetSizeDelta(size);
    if (ConfigPanel->anchoredPosition() != at) ConfigPanel->SetAnchoredPosition(at);
}

float HudLayout::ActiveButtonsHeight() const {
    float reach = 0.0f;  // from the panel's middle
    for (const UIButtonConfig& panel : ColorPanels) {
        if (!panel.buttonConfigPanel || !panel.buttonConfigPanel->gameObject().activeSelf()) continue;
        for (const auto& button : panel.buttons)
            if (engine::RectTransform* rect = rect_of(button))
                reach = std::max(reach, std::fabs(BuiltPosition(rect).y) + 0.5f * rect->sizeDelta().y);
    }
    return 2.0f * reach;
}

void HudLayout::Place(engine::RectTransform& rect, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                      float scale) {
    if (rect.anchorMin() != anchor || rect.anchorMax() != anchor) rect.SetAnchors(anchor, anchor);
    if (rect.pivot() != anchor) rect.SetPivot(anchor);
    if (rect.sizeDelta() != size) rect.SetSizeDelta(size);
    if (rect.anchoredPosition() != position) rect.SetAnchoredPosition(position);
    const glm::vec3 s(scale, scale, 1.0f);
    if (rect.localScale() != s) rect.SetLocalScale(s);
}

const HudLayout::Placement& HudLayout::Built(const engine::RectTransform* rect) const {
    static const Placement kNone{};
    for (const Placement& p : m_built)
        if (p.rect.Get() == rect) return p;
    return kNone;
}

glm::vec4 HudLayout::BoardArea() const {
    auto* hud = dynamic_cast<engine::RectTransform*>(&transform());
    if (!hud) return {0.0f, 0.0f, 1.0f, 1.0f};
    const glm::vec4 screen = world_box(*hud);
    const glm::vec2 size(screen.z - screen.x, screen.w - screen.y);
    if (size.x <= 0 || size.y <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float gap = arrangement.gap * (size.y / HudSize().y);  // canvas units to pixels
    float bottom = 0.0f, top = size.y, side = 0.0f;
    if (ProgressFrame) top = world_box(*ProgressFrame).y - screen.y - gap;
    if (StarsShown()) top = std::min(top, world_box(*Stars).y - screen.y - gap);
    if (m_landscape) {
        if (BannerArea) bottom = world_box(*BannerArea).w - screen.y + gap;
        if (ShopButton) side = world_box(*ShopButton).z - screen.x;
        for (const auto& r : {ConfigPanel, TapToStart})
            if (r) side = std::max(side, screen.z - world_box(*r).x);
        side += gap;
    } else if (ConfigPanel) {
        bottom = world_box(*ConfigPanel).w - screen.y + gap;
    }
    return {side / size.x, bottom / size.y, 1.0f - side / size.x, top / size.y};
}

bool HudLayout::StarsShown() const {
    if (!Stars || !Stars->gameObject().activeInHierarchy()) return false;
    for (int i = 0; i < Stars->childCount(); ++i)
        if (Stars->GetChild(i)->gameObject().activeSelf()) return true;
    return false;
}

void HudLayout::RestoreBuilt() {
    // What sits on a button (the selection ring, the guide hand) goes back with it.
    for (UIButtonConfig& panel : ColorPanels) ArrangeColorGrid(panel, false);
    for (const Placement& p : m_built) {
        if (!p.rect || p.isButton) continue;
        p.rect->SetAnchors(p.anchorMin, p.anchorMax);
        p.rect->SetPivot(p.pivot);
        p.rect->SetSizeDelta(p.size);
        p.rect->SetAnchoredPosition(p.position);
        p.rect->SetLocalScale(p.scale);
    }
}
