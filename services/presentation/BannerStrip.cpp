#include "services/presentation/BannerStrip.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/presentation/PresentationWidgets.h"

namespace services {

namespace {

using widgets::Place;

const glm::vec4 kBar{0.93f, 0.94f, 0.96f, 1.0f};
const glm::vec4 kEdge{0.62f, 0.65f, 0.72f, 1.0f};
const glm::vec4 kInk{0.20f, 0.22f, 0.28f, 1.0f};
const glm::vec4 kBadge{0.98f, 0.80f, 0.20f, 1.0f};

}  // namespace

void BannerStrip::Build(engine::Scene& scene, std::function<void(const ShownBanner&)> onClick) {
    m_onClick = std::move(onClick);
    engine::Canvas& canvas = widgets::MakeCanvas(scene, "AdBanner", kSortingOrder);
    m_canvas = canvas;
    // A banner takes its own taps, as a real one opens the advertiser's page.
    auto& bar = widgets::MakePanel(scene, "AdBannerStrip", canvas.transform(),
                                   Place{{0, 0}, {1, 0}, {0, 100}, {0, 0}, {0.5f, 0}}, kBar, 0, true);
    m_bar = widgets::Rect(bar.gameObject());
    bar.gameObject().AddComponent<engine::Button>().onClick.AddListener([this] {
        if (m_shown && m_onClick) m_onClick(*m_shown);
    });
    widgets::MakePanel(scene, "AdBannerEdge", bar.transform(), Place{{0, 1}, {1, 1}, {0, 2}, {0, 0}, {0.5f, 1}}, kEdge);
    auto& badge = widgets::MakePanel(scene, "AdBannerBadge", bar.transform(),
                                     Place{{0, 0.5f}, {0, 0.5f}, {96, 34}, {14, 0}, {0, 0.5f}}, kBadge, 8);
    widgets::MakeLabel(scene, "AdBannerBadgeLabel", badge.transform(), Place{{0, 0}, {1, 1}, {0, 0}}, 20, kInk,
                       engine::FontStyle::Bold).text = "Test Ad";
    // Between the badge (left 14..110) and a 14-unit right margin.
    m_text = widgets::MakeLabel(scene, "AdBannerCaption", bar.transform(), Place{{0, 0}, {1, 1}, {-138, 0}, {55, 0}},
                                19, kInk);
    canvas.gameObject().SetActive(false);
}

int BannerStrip::PhoneWidthFacing(glm::ivec2 phoneScreen, glm::vec2 windowSize) {
    if (phoneScreen.y <= 0) return phoneScreen.x;
    const bool landscape = windowSize.x > windowSize.y;
    return landscape ? std::max(phoneScreen.x, phoneScreen.y) : std::min(phoneScreen.x, phoneScreen.y);
}

void BannerStrip::Update(const std::optional<ShownBanner>& banner, glm::ivec2 phoneScreen, glm::vec2 windowSize) {
    engine::GameObject* go = root();
    if (!go) return;
    m_shown.reset();
    if (!banner || banner->sizePixels.y <= 0) {
        if (go->activeSelf()) go->SetActive(false);
        return;
    }
    if (!go->activeSelf()) go->SetActive(true);
    m_shown = banner;
    m_text->text = Caption(*banner);
    const int phoneWidth = PhoneWidthFacing(phoneScreen, windowSize);
    float toWindow = phoneWidth > 0 ? windowSize.x / static_cast<float>(phoneWidth) : 1.0f;
    m_heightPixels = static_cast<float>(banner->sizePixels.y) * toWindow;
    m_canvas->FitToScreen(windowSize);
    float perUnit = std::max(m_canvas->scaleFactor(), 1e-4f);
    m_bar->SetSizeDelta({0.0f, m_heightPixels / perUnit});
}

bool BannerStrip::visible() const {
    engine::GameObject* go = root();
    return go && go->activeInHierarchy();
}

std::string BannerStrip::caption() const { return m_text ? m_text->text : std::string(); }

engine::GameObject* BannerStrip::root() const { return m_canvas ? &m_canvas->gameObject() : nullptr; }

std::string BannerStrip::Caption(const ShownBanner& banner) {
    return banner.network + " banner \u2014 " + banner.unitId;
}

}  // namespace services
