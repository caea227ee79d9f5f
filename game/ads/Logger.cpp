#include "game/ads/Logger.h"

#include "engine/core/Log.h"
#include "game/ads/ToastMessage.h"

void Logger::Log(const std::string& message) { Write(message); }
void Logger::LogWarning(const std::string& message) { Write(message); }
void Logger::LogError(const std::string& message) { Write(message); }

// All three levels are plain diagnostics of the ad flow; none is a fault of
// the game, so they share the ordinary log level.
void Logger::Write(const std::string& message) {
    engine::Log::Write(engine::LogLevel::Info, "[ads]" + message);
    if (DEBUG) ToastMessage::Instance().showToastOnUiThread(message);
}
