#include "game/ads/FirebaseAnalytics.h"

#include "engine/core/Log.h"
#include "services/Services.h"

void FirebaseAnalytics::LogEvent(const std::string& name) {
    s_events.push_back(name);
    engine::Debug::Log("[firebase] " + name);
    if (auto* hub = services::Services::Current()) hub->analytics().AddNamedEvent(kServiceName, name);
}
