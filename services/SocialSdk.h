#pragma once
// Stand-in for the social network SDK: asynchronous initialisation with an
// init-complete callback and a hide-game callback, app activation (the SDK's
// app-launch analytics) and the configured application id. Initialisation
// can be made to fail with social.initSucceeds = false.

#include <functional>
#include <memory>
#include <string>

namespace services {

class MainThreadQueue;
class ServicesConfig;

class SocialSdk {
public:
    SocialSdk(const ServicesConfig& config, MainThreadQueue& queue);

    // Starts initialisation; `onInitComplete` runs on the main thread after
    // social.initSeconds whether or not it succeeded (ask IsInitialized()).
    // `onHideGame` would run when the SDK covers the game; the stand-in never
    // covers it. A call while one is under way or after success only queues
    // another init-complete report.
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame = {});
    bool IsInitialized() const { return m_initialized; }
    // Records one app launch. Before initialisation it is refused (logged as a
    // warning) and false is returned.
    bool ActivateApp();
    int ActivationCount() const { return m_activations; }
    const std::string& AppId() const { return m_appId; }

private:
    MainThreadQueue& m_queue;
    std::string m_appId;
    bool m_initSucceeds;
    double m_initSeconds;
    bool m_initialized = false;
    int m_activations = 0;
    std::function<void(bool)> m_onHideGame;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace services
