#pragma once
// The full-screen ad as a person sees it in the window: over everything, a
// dark panel with the network's name, the format and placement, a big
// countdown, a progress bar and a close control.
//
// Close control:
//   rewarded video  "Skip" from the start (closes without the reward); when
//                   the countdown has run out, "Close" (reward, then closed)
//   interstitial    hidden for the first kInterstitialCloseAfterSeconds (or
//                   the whole show when shorter), then "Close"
// A press anywhere else on the ad is a click on it. The overlay only reports
// the person's choice and clicks; the owner passes them on to the network
// that shows the ad. Its own animation (fade-in, countdown pulse)
// runs on real time, so it moves while the game is paused under it.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/FullScreenAdInfo.h"

namespace services {

enum class AdViewerChoice {
    Close,      // closed by the person: before the end no reward
    Completed,  // watched to the end and closed: the reward, then closed
};

class FullScreenAdOverlay {
public:
    static constexpr int kSortingOrder = 30000;
    static constexpr double kInterstitialCloseAfterSeconds = 3.0;
    static constexpr float kFadeInSeconds = 0.25f;

    // Builds the (hidden) overlay in `scene`; `onChoice` hears the close
    // control, `onClick` a click on the ad itself.
    void Build(engine::Scene& scene, std::function<void(AdViewerChoice)> onChoice, std::function<void()> onClick);
    // Shows `info` (once per frame while the ad is up); `realDelta` drives the animation.
    void Show(const FullScreenAdInfo& info, float realDelta);
    void Hide();

    bool visible() const;
    // The choice the close control would make now; nothing while it is hidden.
    std::optional<AdViewerChoice> CloseChoice() const;
    // The close control, for scripted taps ("AdOverlayClose") and tests.
    engine::Button* closeButton() const { return m_close.Get(); }
    std::string closeLabel() const;
    std::string countdownText() const;
    float progress() const;
    engine::GameObject* root() const;

private:
    void OnClosePressed();
    void Animate(const FullScreenAdInfo& info, float realDelta);

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::CanvasGroup> m_group;
    engine::Ref<engine::Text> m_network;
    engine::Ref<engine::Text> m_format;
    engine::Ref<engine::Text> m_placement;
    engine::Ref<engine::Text> m_countdown;
    engine::Ref<engine::Text> m_hint;
    engine::Ref<engine::Image> m_progressFill;
    engine::Ref<engine::Button> m_close;
    engine::Ref<engine::Text> m_closeText;
    std::function<void(AdViewerChoice)> m_onChoice;
    std::function<void()> m_onClick;
    std::optional<FullScreenAdInfo> m_info;
    float m_shownFor = 0.0f;  // real seconds since this ad appeared
};

}  // namespace services
