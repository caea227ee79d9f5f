#include "game/screens/ShopAndSettingsBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AnimationCurveReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/screens/GameScreen.h"
#include "game/screens/GuideScreen.h"
#include "game/screens/ShopScreen.h"
#include "game/screens/SkinItemUI.h"
#include "game/screens/SkinReward.h"
#include "game/screens/SoundButton.h"
#include "game/screens/UIBanner.h"
#include "game/screens/UIManager.h"
#include "game/screens/ToggleOffSlash.h"
#include "game/screens/UIRectLayout.h"
#include "game/screens/UISettingGroup.h"
#include "game/screens/VibratorButton.h"

using engine::GameObject;

namespace {

constexpr const char* kShopLayout = "ui/layouts/shop.json";
constexpr const char* kSkinRewardLayout = "ui/layouts/skin_reward.json";
constexpr const char* kGuideLayout = "ui/layouts/guide.json";
constexpr const char* kGuideStepsLayout = "ui/layouts/guide_steps.json";
constexpr const char* kLockedSprite = "Skin/UI/slot_locked";
constexpr const char* kToggleOnSprite = "ui/sprites/button_round_blue";
constexpr const char* kToggleOffSprite = ToggleOffSlash::kOffSprite;

// A named descendant; a missing one is reported against the layout.
GameObject* find(GameObject& root, const char* name, const char* layout) {
    engine::Transform* t = root.transform().FindDeep(name);
    if (!t) engine::Debug::LogError(std::string(layout) + ": no object '" + name + "' under '" + root.name + "'");
    return t ? &t->gameObject() : nullptr;
}

template <class T>
T* component(GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

template <class S, class F>
void on_click(GameObject* go, S& screen, F handler) {
    auto* button = component<engine::Button>(go);
    if (!button) return;
    engine::Ref<S> self(screen);
    button->onClick.AddListener([self, handler] {
        if (self) (self.Get()->*handler)();
    });
}

// The shop's authored values beyond the layout: its "tuning" and "clips" sections.
struct ShopContent {
    float PageUpY = 512.0f;
    glm::vec2 PageSize{720.0f, 805.0f};
    float PageMarginY = 5.0f;
    int RandomTurnCount = 12;
    float RandomIntervalStart = 0.1f;
    float RandomIntervalEnd = 0.5f;
    engine::AnimationCurve RandomIntervalCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationClipPtr unlockClip;
};

std::shared_ptr<const ShopContent> load_shop_content() {
    auto content = std::make_shared<ShopContent>();
    std::optional<nlohmann::json> doc = engine::Resources::LoadJson(kShopLayout);
    if (!doc) return content;
    engine::ContentErrors errors;
    engine::JsonReader top(*doc, kShopLayout, errors);
    engine::JsonReader tuning = top.Object("tuning");
    content->PageUpY = tuning.Float("PageUpY", content->PageUpY);
    content->PageMarginY = tuning.Float("PageMarginY", content->PageMarginY);
    const std::vector<float> pageSize = tuning.FloatArray("PageSize");
    if (pageSize.size() == 2) content->PageSize = {pageSize[0], pageSize[1]};
    else if (!pageSize.empty()) tuning.Error("PageSize", "needs two numbers");
    content->RandomTurnCount = tuning.Int("RandomTurnCount", content->RandomTurnCount);
    if (content->RandomTurnCount < 1) {
        tuning.Error("RandomTurnCount", "must be at least 1; 12 is used");
        content->RandomTurnCount = 12;
    }
    content->RandomIntervalStart = tuning.Float("RandomIntervalStart", content->RandomIntervalStart);
    content->RandomIntervalEnd = tuning.Float("RandomIntervalEnd", content->RandomIntervalEnd);
    engine::AnimationCurve curve = engine::AnimationCurveReader::Read(tuning, "RandomIntervalCurve");
    if (!curve.empty()) content->RandomIntervalCurve = curve;
    if (const nlohmann::json* clips = top.Find("clips"); clips && clips->contains("Play"))
        content->unlockClip = engine::AnimationClip::FromJson((*clips)["Play"], std::string(kShopLayout) + ": clips.Play",
                                                              errors);
    errors.LogAll();
    return content;
}

void wire_slot(GameObject& slot, const ShopContent& content) {
    auto& item = slot.AddComponent<SkinItemUI>();
    item.Icon = component<engine::Image>(find(slot, "Icon", kShopLayout));
    item.UnlockSprite = engine::Sprite::Load(kLockedSprite);
    item.Unlock = find(slot, "Unlock", kShopLayout);
    item.BgSelect = find(slot, "BgSelect", kShopLayout);
    item.BgRandoming = find(slot, "BgRandoming", kShopLayout);
    if (GameObject* fx = find(slot, "UnlockFx", kShopLayout); fx && content.unlockClip) {
        auto& anim = fx->AddComponent<engine::Animator>();
        anim.AddState("Play", content.unlockClip);
        item.Anim = anim;
    }
    on_click(&slot, item, &SkinItemUI::OnClick);
}

void wire_shop(GameObject& root, const ShopContent& content) {
    auto& shop = root.AddComponent<ShopScreen>();
    shop.PageUpY = content.PageUpY;
    shop.PageSize = content.PageSize;
    shop.PageMarginY = content.PageMarginY;
    shop.RandomTurnCount = content.RandomTurnCount;
    shop.RandomIntervalStart = content.RandomIntervalStart;
    shop.RandomIntervalEnd = content.RandomIntervalEnd;
    shop.RandomIntervalCurve = content.RandomIntervalCurve;
    GameObject* page = find(root, "Page1", kShopLayout);
    if (page) {
        shop.Page1 = static_cast<engine::RectTransform*>(&page->transform());
        for (int i = 1; i <= ShopScreen::kSlotCount; ++i)
            if (GameObject* slot = find(*page, ("Item" + std::to_string(i)).c_str(), kShopLayout))
                wire_slot(*slot, content);
    }
    if (GameObject* down = find(root, "PageDown", kShopLayout))
        shop.PageDown = static_cast<engine::RectTransform*>(&down->transform());
    shop.TouchMask = find(root, "TouchMask", kShopLayout);
    GameObject* coinBuy = find(root, "BtnCoinBuy", kShopLayout);
    GameObject* videoBuy = find(root, "BtnVideoBuy", kShopLayout);
    shop.CoinBuyBtnAnim = component<engine::Animator>(coinBuy);
    shop.VideoBuyBtnAnim = component<engine::Animator>(videoBuy);
    shop.CoinBuyBtnMask = find(root, "CoinBuyBtnMask", kShopLayout);
    shop.VideoBuyBtnMask = find(root, "VideoBuyBtnMask", kShopLayout);
    on_click(coinBuy, shop, &ShopScreen::OnClickCoinBuy);
    on_click(videoBuy, shop, &ShopScreen::OnClickVideoBuy);
    on_click(find(root, "BtnClose", kShopLayout), shop, &ShopScreen::OnClickClose);
}

void wire_skin_reward(GameObject& root) {
    auto& reward = root.AddComponent<SkinReward>();
    reward.LevelText = component<engine::Text>(find(root, "LevelText", kSkinRewardLayout));
    reward.Icon = component<engine::Image>(find(root, "Icon", kSkinRewardLayout));
    reward.BtnCancel = find(root, "BtnCancel", kSkinRewardLayout);
    reward.NetworkFail = find(root, "NetworkFail", kSkinRewardLayout);
    on_click(find(root, "BtnUse", kSkinRewardLayout), reward, &SkinReward::OnClickUse);
    on_click(reward.BtnCancel.Get(), reward, &SkinReward::OnClickCancel);
}

template <class Toggle>
void attach_toggle(GameObject& group, const char* name) {
    engine::Transform* t = group.transform().FindDeep(name);
    if (!t) {
        engine::Debug::LogError(std::string("settings group: no '") + name + "' button; that switch is not shown");
        return;
    }
    GameObject& go = t->gameObject();
    auto* face = go.GetComponent<engine::Image>();
    if (face) face->raycastTarget = true;
    if (!go.GetComponent<engine::Button>()) go.AddComponent<engine::Button>();
    auto& toggle = go.AddComponent<Toggle>();
    toggle.img = face;
    toggle.onSprite = engine::Sprite::Load(kToggleOnSprite);
    toggle.offSprite = engine::Sprite::Load(kToggleOffSprite);
    ToggleOffSlash::Attach(go, face, toggle.offSprite);
}

}  // namespace

engine::ObjectTemplate ShopAndSettingsBuilder::ShopTemplate() {
    std::shared_ptr<const ShopContent> content = load_shop_content();
    return engine::UILayout::BuildTemplate(kShopLayout, [content](GameObject& root) { wire_shop(root, *content); });
}

engine::ObjectTemplate ShopAndSettingsBuilder::SkinRewardTemplate() {
    return engine::UILayout::BuildTemplate(kSkinRewardLayout, [](GameObject& root) { wire_skin_reward(root); });
}

engine::ObjectTemplate ShopAndSettingsBuilder::GuideTemplate() {
    engine::ObjectTemplate steps = engine::UILayout::BuildTemplate(kGuideStepsLayout);
    return engine::UILayout::BuildTemplate(kGuideLayout, [steps](GameObject& root) {
        root.AddComponent<GuideScreen>().GuideTemplate = steps;
    });
}

void ShopAndSettingsBuilder::Attach(const ScreensBuilder::Built& ui) {
    if (UIManager* manager = ui.uiManager.Get()) {
        manager->GuideScreenTemplate = GuideTemplate();
        // Screens no first frame shows: their layouts and art are read just after it.
        manager->makeLaterTemplates = [](UIManager& m) {
            m.ShopScreenTemplate = ShopTemplate();
            m.SkinRewardTemplate = SkinRewardTemplate();
        };
    }
    if (UISettingGroup* group = ui.settingGroup.Get()) {
        attach_toggle<SoundButton>(group->gameObject(), "SoundButton");
        attach_toggle<VibratorButton>(group->gameObject(), "VibratorButton");
    }
    // The toggles are shown only with the open group; the stored sound switch holds from the start.
    SoundButton::ApplySoundSwitch();
    if (engine::RectTransform* banner = ui.bannerRect.Get()) {
        GameObject& holder = banner->gameObject();
        auto* layout = holder.GetComponent<UIBanner>();
        if (!layout) layout = &holder.AddComponent<UIBanner>();
        layout->bannerRect = banner;
        if (UIManager* manager = ui.uiManager.Get()) manager->UIBanner = layout;
    }
    if (GameScreen* hud = ui.gameScreen.Get())
        if (!hud->gameObject().GetComponent<UIRectLayout>()) hud->gameObject().AddComponent<UIRectLayout>();
}
