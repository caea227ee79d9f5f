#include "services/presentation/FullScreenAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "services/presentation/PresentationWidgets.h"

namespace services {

namespace {

using widgets::Place;

const glm::vec4 kBackdrop{0.05f, 0.06f, 0.09f, 1.0f};
const glm::vec4 kWhite{1.0f};
const glm::vec4 kMuted{0.70f, 0.73f, 0.80f, 1.0f};
const glm::vec4 kDark{0.08f, 0.09f, 0.12f, 1.0f};
const glm::vec4 kBadge{0.98f, 0.80f, 0.20f, 1.0f};
const glm::vec4 kTrack{1.0f, 1.0f, 1.0f, 0.15f};
const glm::vec4 kFill{0.30f, 0.82f, 0.45f, 1.0f};

const char* format_caption(const FullScreenAdInfo& info) {
    return info.rewarded ? "Rewarded video" : "Interstitial";
}

bool same_ad(const FullScreenAdInfo& a, const FullScreenAdInfo& b) {
    return a.network == b.network && a.format == b.format && a.unitId == b.unitId;
}

double elapsed(const FullScreenAdInfo& info) { return info.seconds - info.secondsLeft; }

}  // namespace

void FullScreenAdOverlay::Build(engine::Scene& scene, std::function<void(AdViewerChoice)> onChoice,
                                std::function<void()> onClick) {
    m_onChoice = std::move(onChoice);
    m_onClick = std::move(onClick);
    engine::Canvas& canvas = widgets::MakeCanvas(scene, "AdOverlay", kSortingOrder);
    // Placed by fractions of a portrait screen's height: a landscape window shows the whole
    // portrait reference, smaller, rather than crowding it into the short side.
    canvas.turnWithWindow = false;
    m_canvas = canvas;
    m_group = canvas.gameObject().AddComponent<engine::CanvasGroup>();
    engine::Transform& root = canvas.transform();

    // The backdrop takes every pointer event: nothing under the ad is touchable,
    // and a press on the ad is a click on it, as on a phone.
    auto& backdrop =
        widgets::MakePanel(scene, "AdOverlayBackdrop", root, Place{{0, 0}, {1, 1}, {0, 0}}, kBackdrop, 0, true);
    backdrop.gameObject().AddComponent<engine::Button>().onClick.AddListener([this] {
        if (m_info && m_onClick) m_onClick();
    });

    auto& badge = widgets::MakePanel(scene, "AdOverlayBadge", root, Place{{0, 1}, {0, 1}, {150, 52}, {32, -32}, {0, 1}},
                                     kBadge, 26);
    widgets::MakeLabel(scene, "AdOverlayBadgeLabel", badge.transform(), Place{{0, 0}, {1, 1}, {0, 0}}, 26, kDark,
                       engine::FontStyle::Bold).text = "Test Ad";

    m_network = widgets::MakeLabel(scene, "AdOverlayNetwork", root, Place{{0.5f, 0.74f}, {0.5f, 0.74f}, {680, 100}},
                                   72, kWhite, engine::FontStyle::Bold);
    m_format = widgets::MakeLabel(scene, "AdOverlayFormat", root, Place{{0.5f, 0.67f}, {0.5f, 0.67f}, {680, 56}}, 40,
                                  kWhite);
    m_placement = widgets::MakeLabel(scene, "AdOverlayPlacement", root,
                                     Place{{0.5f, 0.625f}, {0.5f, 0.625f}, {680, 44}}, 26, kMuted);

    auto& dial = widgets::MakePanel(scene, "AdOverlayDial", root, Place{{0.5f, 0.45f}, {0.5f, 0.45f}, {280, 280}},
                                    glm::vec4(1, 1, 1, 0.08f), 140);
    m_countdown = widgets::MakeLabel(scene, "AdOverlayCountdown", dial.transform(), Place{{0, 0}, {1, 1}, {0, 0}}, 150,
                                     kWhite, engine::FontStyle::Bold);
    m_hint = widgets::MakeLabel(scene, "AdOverlayHint", root, Place{{0.5f, 0.29f}, {0.5f, 0.29f}, {680, 48}}, 30,
                                kMuted);

    auto& track = widgets::MakePanel(scene, "AdOverlayProgress", root, Place{{0.5f, 0.2f}, {0.5f, 0.2f}, {600, 24}},
                                     kTrack, 12);
    m_progressFill = widgets::MakePanel(scene, "AdOverlayProgressFill", track.transform(),
                                        Place{{0, 0}, {1, 1}, {-8, -8}}, kFill);
    m_progressFill->type = engine::Image::Type::Filled;
    m_progressFill->fillMethod = engine::Image::FillMethod::Horizontal;
    m_progressFill->SetFillAmount(0.0f);

    auto& closeImage = widgets::MakePanel(scene, "AdOverlayClose", root,
                                          Place{{1, 1}, {1, 1}, {190, 76}, {-32, -24}, {1, 1}}, kWhite, 38, true);
    m_close = closeImage.gameObject().AddComponent<engine::Button>();
    m_close->onClick.AddListener([this] { OnClosePressed(); });
    m_closeText = widgets::MakeLabel(scene, "AdOverlayCloseLabel", closeImage.transform(),
                                     Place{{0, 0}, {1, 1}, {0, 0}}, 32, kDark, engine::FontStyle::Bold);

    canvas.gameObject().SetActive(false);
}

void FullScreenAdOverlay::Show(const FullScreenAdInfo& info, float realDelta) {
    engine::GameObject* go = root();
    if (!go) return;
    if (!m_info || !same_ad(*m_info, info)) m_shownFor = 0.0f;
    else m_shownFor += realDelta;
    m_info = info;
    if (!go->activeSelf()) go->SetActive(true);

    m_network->text = info.network;
    m_format->text = format_caption(info);
    m_placement->text = info.unitId;
    m_countdown->text = info.secondsLeft > 0.0 ? std::to_string(static_cast<int>(std::ceil(info.secondsLeft))) : "";
    if (info.rewarded)
        m_hint->text = info.secondsLeft > 0.0 ? "Watch to the end to earn the reward" : "Reward earned";
    else
        m_hint->text = "Advertisement";
    m_progressFill->SetFillAmount(progress());

    std::optional<AdViewerChoice> choice = CloseChoice();
    m_close->gameObject().SetActive(choice.has_value());
    bool skip = info.rewarded && choice == AdViewerChoice::Close;
    m_closeText->text = skip ? "Skip" : "Close";
    Animate(info, realDelta);
}

// Fades in over kFadeInSeconds; the digit swells a little as each second starts.
void FullScreenAdOverlay::Animate(const FullScreenAdInfo& info, float) {
    m_group->alpha = std::clamp(m_shownFor / kFadeInSeconds, 0.0f, 1.0f);
    double fraction = info.secondsLeft - std::floor(info.secondsLeft);
    float pulse = 1.0f + 0.08f * static_cast<float>(fraction * fraction);
    m_countdown->transform().SetLocalScale({pulse, pulse, 1.0f});
}

void FullScreenAdOverlay::Hide() {
    m_info.reset();
    m_shownFor = 0.0f;
    if (engine::GameObject* go = root(); go && go->activeSelf()) go->SetActive(false);
}

bool FullScreenAdOverlay::visible() const {
    engine::GameObject* go = root();
    return go && go->activeInHierarchy();
}

std::optional<AdViewerChoice> FullScreenAdOverlay::CloseChoice() const {
    if (!m_info) return std::nullopt;
    if (m_info->rewarded) return m_info->secondsLeft > 0.0 ? AdViewerChoice::Close : AdViewerChoice::Completed;
    double closableAfter = std::min(kInterstitialCloseAfterSeconds, m_info->seconds);
    if (elapsed(*m_info) < closableAfter) return std::nullopt;
    return AdViewerChoice::Close;
}

void FullScreenAdOverlay::OnClosePressed() {
    std::optional<AdViewerChoice> choice = CloseChoice();
    if (choice && m_onChoice) m_onChoice(*choice);
}

std::string FullScreenAdOverlay::closeLabel() const { return m_closeText ? m_closeText->text : std::string(); }

std::string FullScreenAdOverlay::countdownText() const { return m_countdown ? m_countdown->text : std::string(); }

float FullScreenAdOverlay::progress() const {
    if (!m_info || m_info->seconds <= 0.0) return m_info ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(elapsed(*m_info) / m_info->seconds, 0.0, 1.0));
}

engine::GameObject* FullScreenAdOverlay::root() const { return m_canvas ? &m_canvas->gameObject() : nullptr; }

}  // namespace services
