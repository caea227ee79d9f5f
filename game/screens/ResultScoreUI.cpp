#include "game/screens/ResultScoreUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"

void ResultScoreUI::Refresh() {
    GamePlay* gamePlay = GamePlay::Instance.Get();
    const int score = gamePlay ? gamePlay->Score() : 0;
    const bool newRecord = gamePlay && gamePlay->IsNewRecord;
    if (ScoreText) ScoreText->text = std::to_string(score);
    if (BestScoreText) {
        BestScoreText->text = "Best score: " + std::to_string(GGame::Game::User().BestScore.Value());
        BestScoreText->gameObject().SetActive(!newRecord);
    }
    if (NewRecord) NewRecord->SetActive(newRecord);
}
