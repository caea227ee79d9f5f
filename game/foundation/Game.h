#pragma once
// The service locator of the game's plain (non-scene) service objects. Each is
// created on first access through Singleton<T> and lives for the whole run.

#include <memory>

#include "game/foundation/EventManager.h"
#include "game/foundation/SkinManager.h"
#include "game/foundation/User.h"

class LevelManager;  // game/flow: the level table sits above foundation

namespace GGame {

class Game {
public:
    // Constructing the profile also loads it from storage.
    static ::User& User();
    static ::LevelManager& LevelManager();
    static ::SkinManager& SkinManager();
    static ::EventManager& EventManager();

    // Set by whoever starts analytics and ads; false at start.
    inline static bool IsAnalysisInited = false;
    inline static bool IsAdsInited = false;
    static bool IsAllModuleInited() { return IsAnalysisInited && IsAdsInited; }

    // Forgets every service and clears the flags, so that the next access
    // starts afresh (a new run in the same process: tests, restarts).
    static void Reset();

private:
    template <class T>
    static T& Get(std::shared_ptr<T>& slot);

    inline static std::shared_ptr<::User> s_user;
    inline static std::shared_ptr<::LevelManager> s_levelManager;
    inline static std::shared_ptr<::SkinManager> s_skinManager;
    inline static std::shared_ptr<::EventManager> s_eventManager;
};

}  // namespace GGame
