#include "game/screens/FirstLevelGuide.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"
#include "game/playfield/BallController.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/GuidePlacement.h"
#include "game/screens/GuideScreen.h"
#include "game/screens/HudLayout.h"
#include "game/screens/UIManager.h"

void FirstLevelGuide::Update() {
    if (!GGame::Game::User().IsNeedTutorials.Value()) {
        if (GuideScreen::Instance) engine::Destroy(GuideScreen::Instance->gameObject());
        return;
    }
    GamePlay* gamePlay = GamePlay::Instance.Get();
    GameManager* gm = gamePlay ? gamePlay->GameManager.Get() : nullptr;
    if (!gm || gamePlay->GameState != GameState::Gaming || !gm->userTapped) {
        m_step = Step::WaitingForTap;  // a new attempt: shown again after its first tap
        return;
    }
    GuideScreen* guide = GuideScreen::Instance.Get();
    if (m_step == Step::WaitingForTap) {
        if (!guide && UIManager::Instance) UIManager::Instance->ShowGuideScreen();
        guide = GuideScreen::Instance.Get();
        if (!guide) return;
        guide->SetInControl(false);  // the touches reach the colour buttons and the touch surface
        m_carried.clear();
        m_step = Step::Drag;
        return;
    }
    if (!guide) return;  // closed with the popups; the next attempt opens it again
    if (guide->Guide) {
        if (!m_hud) m_hud = gameObject().scene().FindObjectOfType<HudLayout>();
        m_placement.Place(*guide->Guide, *gm, m_hud ? m_hud->BoardArea() : glm::vec4(0, 0, 1, 1));
    }
    if (NoteCarriedBalls(*gm) && m_step == Step::Drag) {
        guide->StartCoroutine(guide->FinishStep1());
        m_step = Step::Drop;
    }
    if (m_step == Step::Drop && ACarriedBallIsHome()) Finish();
}

void FirstLevelGuide::Finish() {
    GGame::Game::User().IsNeedTutorials.SetValue(false);
    if (GuideScreen::Instance) engine::Destroy(GuideScreen::Instance->gameObject());
    m_step = Step::WaitingForTap;
}

bool FirstLevelGuide::NoteCarriedBalls(const GameManager& gm) {
    bool holds = false;
    if (!gm.magTube) return false;
    for (const auto& ball : gm.magTube->capturedBalls) {
        if (!ball) continue;
        holds = true;
        if (std::find(m_carried.begin(), m_carried.end(), ball) == m_carried.end()) m_carried.push_back(ball);
    }
    return holds;
}

bool FirstLevelGuide::ACarriedBallIsHome() const {
    for (const auto& ball : m_carried)
        if (ball && ball->isHome && !ball->captured) return true;
    return false;
}
