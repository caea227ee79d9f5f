#include "game/foundation/Game.h"

#include "game/flow/LevelManager.h"
#include "game/foundation/Singleton.h"

namespace GGame {

template <class T>
T& Game::Get(std::shared_ptr<T>& slot) {
    if (!slot) {
        Singleton<T>::Create();
        slot = Singleton<T>::Instance();
    }
    return *slot;
}

::User& Game::User() { return Get(s_user); }
::LevelManager& Game::LevelManager() { return Get(s_levelManager); }
::SkinManager& Game::SkinManager() { return Get(s_skinManager); }
::EventManager& Game::EventManager() { return Get(s_eventManager); }

void Game::Reset() {
    s_user.reset();
    s_levelManager.reset();
    s_skinManager.reset();
    s_eventManager.reset();
    Singleton<::User>::Destroy();
    Singleton<::LevelManager>::Destroy();
    Singleton<::SkinManager>::Destroy();
    Singleton<::EventManager>::Destroy();
    IsAnalysisInited = false;
    IsAdsInited = false;
}

}  // namespace GGame
