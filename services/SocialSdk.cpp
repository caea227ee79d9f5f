#include "services/SocialSdk.h"

#include "engine/core/Log.h"
#include "services/MainThreadQueue.h"
#include "services/ServicesConfig.h"

namespace services {

SocialSdk::SocialSdk(const ServicesConfig& config, MainThreadQueue& queue)
    : m_queue(queue),
      m_appId(config.String("social.appId")),
      m_initSucceeds(config.Bool("social.initSucceeds")),
      m_initSeconds(config.Number("social.initSeconds")) {}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    m_onHideGame = std::move(onHideGame);
    m_queue.PostAfter(
        m_initSeconds,
        [this, onInitComplete = std::move(onInitComplete)] {
            if (m_initSucceeds) m_initialized = true;
            if (onInitComplete) onInitComplete();
        },
        m_alive);
}

bool SocialSdk::ActivateApp() {
    if (!m_initialized) {
        engine::Debug::LogWarning("social SDK: ActivateApp called before the SDK was initialised");
        return false;
    }
    ++m_activations;
    engine::Debug::Log("social SDK: app activated (app id " + m_appId + ")");
    return true;
}

}  // namespace services
