#pragma once
// What the stand-in services show in the window, and the pause a full-screen
// ad imposes on the game. One per scene; the application installs it once
// the engine's systems are in:
//
//   services::InstallServicePresentation(app, services, windowed, personPresent);
//
// Every frame (Input phase, after the UI has handled the frame's pointer
// events, so a tap on the close control ends the ad the same frame):
//   - while any network shows an interstitial or a rewarded video the game is
//     paused (AdPause: time scale and master volume) and, when drawing, the
//     full-screen overlay shows it; the person's choice goes to that network
//     as UserClose / UserCompleted, so its notifications go out as a real
//     SDK's would;
//   - a shown banner is drawn in the strip at the bottom of the window;
//   - the phone bridge's visible toasts are drawn as pills.
// Headless (draw = false) nothing is built or drawn; the pause still applies
// and the networks' configured outcomes end the ads.
//
// The services must outlive the application (the program destroys the
// application first); the system itself is destroyed with the scene.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneSystem.h"
#include "services/presentation/AdPause.h"
#include "services/presentation/BannerStrip.h"
#include "services/presentation/FullScreenAdOverlay.h"
#include "services/presentation/ToastStack.h"

namespace engine {
class Application;
class Scene;
}  // namespace engine

namespace services {

class AdNetworkSdk;
class Services;

class ServicePresentation : public engine::SceneSystem {
public:
    ServicePresentation(Services& services, bool draw);

    // Adds the system to the app's scene (once) and hooks it into the frame.
    // `draw`: build and draw the overlay, banner and toasts (a window).
    // `personPresent`: someone can press the close control, so the networks
    // wait for them instead of their configured outcome.
    static ServicePresentation& Install(engine::Application& app, Services& services, bool draw, bool personPresent);

    // The frame's work (the frame hook calls it).
    void Update();

    // Banners are looked for under every unit id in the configuration
    // (ads.ids.<network>, ads.units); another id the game uses is added here.
    void WatchBannerUnit(const std::string& network, const std::string& unitId);

    bool draws() const { return m_draw; }
    const AdPause& pause() const { return m_pause; }
    const FullScreenAdOverlay& overlay() const { return m_overlay; }
    const BannerStrip& banner() const { return m_banner; }
    const ToastStack& toasts() const { return m_toasts; }

private:
    void Build(engine::Scene& scene);
    AdNetworkSdk* ShowingNetwork() const;
    std::optional<ShownBanner> FindShownBanner() const;
    void ApplyChoice(AdViewerChoice choice);
    void ClickAd();
    void ClickBanner(const ShownBanner& banner);
    void CollectBannerUnits();

    Services& m_services;
    bool m_draw;
    bool m_built = false;
    AdPause m_pause;
    FullScreenAdOverlay m_overlay;
    BannerStrip m_banner;
    ToastStack m_toasts;
    std::string m_showingNetwork;  // the network whose ad the overlay shows
    std::vector<std::pair<std::string, std::string>> m_bannerUnits;  // network, unit id
};

// The application's one call (see above).
inline ServicePresentation& InstallServicePresentation(engine::Application& app, Services& services, bool draw,
                                                       bool personPresent) {
    return ServicePresentation::Install(app, services, draw, personPresent);
}
inline ServicePresentation& InstallServicePresentation(engine::Application& app, Services& services, bool windowed) {
    return ServicePresentation::Install(app, services, windowed, windowed);
}

}  // namespace services
