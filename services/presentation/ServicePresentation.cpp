#include "services/presentation/ServicePresentation.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/loop/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "services/Services.h"

namespace services {

namespace {

// Every text in a subtree of the configuration (unit ids are texts or arrays of texts).
void collect_texts(const ServicesConfig::Json& node, std::vector<std::string>& out) {
    if (node.is_string()) out.push_back(node.get<std::string>());
    if (node.is_object() || node.is_array())
        for (const auto& child : node) collect_texts(child, out);
}

}  // namespace

ServicePresentation::ServicePresentation(Services& services, bool draw) : m_services(services), m_draw(draw) {
    CollectBannerUnits();
}

ServicePresentation& ServicePresentation::Install(engine::Application& app, Services& services, bool draw,
                                                  bool personPresent) {
    engine::Scene& scene = app.scene();
    if (auto* existing = scene.GetSystem<ServicePresentation>()) return *existing;
    for (const auto& network : services.adNetworks()) network->SetPersonPresent(personPresent);
    if (draw) engine::UISystem::Install(app);
    auto& system = scene.AddSystem(std::make_unique<ServicePresentation>(services, draw));
    if (draw) system.Build(scene);
    app.AddFrameHook(engine::FramePhase::Input, [&scene] {
        if (auto* s = scene.GetSystem<ServicePresentation>()) s->Update();
    });
    return system;
}

void ServicePresentation::Build(engine::Scene& scene) {
    m_banner.Build(scene, [this](const ShownBanner& banner) { ClickBanner(banner); });
    m_overlay.Build(scene, [this](AdViewerChoice choice) { ApplyChoice(choice); }, [this] { ClickAd(); });
    m_toasts.Build(scene);
    m_built = true;
}

void ServicePresentation::CollectBannerUnits() {
    const ServicesConfig& config = m_services.config();
    std::vector<std::string> shared;
    for (const auto& [unitId, overrides] : config.At("ads.units").items()) shared.push_back(unitId);
    for (const auto& network : m_services.adNetworks()) {
        std::vector<std::string> ids;
        collect_texts(config.At("ads.ids." + network->Network()), ids);
        ids.insert(ids.end(), shared.begin(), shared.end());
        for (const std::string& id : ids) WatchBannerUnit(network->Network(), id);
    }
}

void ServicePresentation::WatchBannerUnit(const std::string& network, const std::string& unitId) {
    std::pair<std::string, std::string> unit{network, unitId};
    if (std::find(m_bannerUnits.begin(), m_bannerUnits.end(), unit) == m_bannerUnits.end())
        m_bannerUnits.push_back(std::move(unit));
}

AdNetworkSdk* ServicePresentation::ShowingNetwork() const {
    for (const auto& network : m_services.adNetworks())
        if (network->IsFullScreenAdShowing()) return network.get();
    return nullptr;
}

std::optional<ShownBanner> ServicePresentation::FindShownBanner() const {
    for (const auto& [name, unitId] : m_bannerUnits) {
        AdNetworkSdk* network = m_services.adNetwork(name);
        if (network && network->IsBannerVisible(unitId))
            return ShownBanner{name, unitId, network->BannerSizePixels(unitId)};
    }
    return std::nullopt;
}

void ServicePresentation::Update() {
    AdNetworkSdk* showing = ShowingNetwork();
    if (showing)
        m_pause.Begin();
    else
        m_pause.End();
    if (!m_built) return;

    std::optional<FullScreenAdInfo> ad = showing ? showing->CurrentFullScreenAd() : std::nullopt;
    if (ad) {
        m_showingNetwork = ad->network;
        m_overlay.Show(*ad, engine::Time::unscaledDeltaTime);
    } else {
        m_showingNetwork.clear();
        m_overlay.Hide();
    }
    glm::vec2 window{0.0f};
    if (auto* ui = m_overlay.root() ? m_overlay.root()->scene().GetSystem<engine::UISystem>() : nullptr)
        window = ui->screenSize();
    m_banner.Update(FindShownBanner(), m_services.bridge().Device().screen, window);
    m_toasts.Update(m_services.bridge().VisibleToasts(), m_services.queue().Now());
}

void ServicePresentation::ApplyChoice(AdViewerChoice choice) {
    AdNetworkSdk* network = m_services.adNetwork(m_showingNetwork);
    if (!network || !network->IsFullScreenAdShowing()) return;
    std::optional<FullScreenAdInfo> ad = network->CurrentFullScreenAd();
    bool completed = choice == AdViewerChoice::Completed;
    engine::Debug::Log(fmt::format("[ad] {} {} {} by the viewer", ad ? ad->network : m_showingNetwork,
                                   ad ? ToString(ad->format) : "ad", completed ? "watched to the end" : "closed"));
    if (completed)
        network->UserCompleted();
    else
        network->UserClose();
}

void ServicePresentation::ClickAd() {
    AdNetworkSdk* network = m_services.adNetwork(m_showingNetwork);
    if (!network || !network->IsFullScreenAdShowing()) return;
    std::optional<FullScreenAdInfo> ad = network->CurrentFullScreenAd();
    engine::Debug::Log(fmt::format("[ad] {} {} clicked by the viewer", m_showingNetwork, ad ? ToString(ad->format) : "ad"));
    network->UserClick();
}

void ServicePresentation::ClickBanner(const ShownBanner& banner) {
    AdNetworkSdk* network = m_services.adNetwork(banner.network);
    if (!network || !network->UserClickBanner(banner.unitId)) return;
    engine::Debug::Log(fmt::format("[ad] {} Banner clicked by the viewer", banner.network));
}

}  // namespace services
