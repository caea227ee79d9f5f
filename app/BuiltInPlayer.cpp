#include "app/BuiltInPlayer.h"

#include <cstdio>

#include "engine/loop/Application.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/playfield/GameManager.h"

namespace homeward {

bool HasPlayableLevel() {
    const GameManager* field = GameManager::Instance.Get();
    return field && field->LevelConfig.HasPlayableLevel();
}

void InstallBuiltInPlayer(engine::Application& app, int levels) {
    AutoPlayer& player = AutoPlayer::Install(app.scene(), levels);
    player.onLevelWon = [](const AutoPlayLevelReport& report) {
        std::printf("%s\n", AutoPlayer::FormatReport(report).c_str());
        std::fflush(stdout);
    };
    engine::Application* running = &app;
    player.onFinished = [running] { running->Quit(); };
}

}  // namespace homeward
