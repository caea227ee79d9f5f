#include "game/flow/GamePlay.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/random/EngineRandom.h"
#include "engine/random/SystemRandom.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/ads/Ads.h"
#include "game/analytics/GAWrapper.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Game.h"
#include "game/foundation/SaturatingInt.h"
#include "game/foundation/TransformExtension.h"
#include "game/foundation/Vibrator.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/HomeCompartmentController.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/FailScreen.h"
#include "game/screens/GameScreen.h"
#include "game/screens/SuccScreen.h"
#include "game/screens/UIManager.h"

using GGame::Game;

namespace {

UIManager* ui_manager() { return UIManager::Instance.Get(); }

GameScreen* game_screen() {
    UIManager* ui = ui_manager();
    return ui ? ui->GameScreen.Get() : nullptr;
}

GAWrapper* analytics() { return GAWrapper::Instance.Get(); }

MagTubeController* mag_tube(GameManager* gm) { return gm ? gm->magTube.Get() : nullptr; }

}  // namespace

// ---------------------------------------------------------------------------
// lifecycle

void GamePlay::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    Instance = this;
    GameState = ::GameState::Hall;
    m_isStageReady = false;
    // The millisecond of the local clock; --seed fixes it through the default seed source.
    engine::EngineRandom::InitState(std::abs(engine::SystemRandom::DefaultSeed() % 1000));
    Game::User().Init();
    Game::LevelManager().Init();
    // The skin packs are authored on the play field.
    Game::SkinManager().SetConfigSource([] {
        ::GameManager* gm = Instance ? Instance->GameManager.Get() : nullptr;
        return gm ? &gm->SkinConfig : nullptr;
    });
    Game::SkinManager().Init();
    StopResultParticle(false);
}

void GamePlay::Start() {
    ResetGame(false);
    EnterGameState();
    if (GAWrapper* ga = analytics()) ga->DE_Enter();
}

void GamePlay::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// ---------------------------------------------------------------------------
// properties

void GamePlay::SetProgress(float value) {
    m_progress = value;
    GameScreen* screen = game_screen();
    engine::Image* bar = screen ? screen->Progress.Get() : nullptr;
    if (!bar) return;
    engine::Tweens::CompleteTweensOf(*bar);
    engine::DOFillAmount(*bar, value, 0.2f);
}

void GamePlay::SetScore(int value) {
    m_score = value;
    if (UIManager* ui = ui_manager()) ui->SetScore(value);
}

bool GamePlay::IsGameState() const { return GameState == ::GameState::Gaming; }

bool GamePlay::IsPlaying() const { return GameState == ::GameState::Hall || GameState == ::GameState::Gaming; }

// ---------------------------------------------------------------------------
// flow operations

void GamePlay::Play() {
    ResetGame(false);
    EnterGameState();
}

void GamePlay::Restart() {
    ResetGame(false);
    EnterGameState();
}

void GamePlay::NextLevel() {
    ResetGame(false);
    EnterGameState();
}

void GamePlay::EnterHallState() {
    ResetGame(false);
    EnterGameState();
}

void GamePlay::Revive() { EnterGameState(); }

void GamePlay::ResetGame(bool /*isHall*/) {
    // A reset during the wait after a win drops that win's sequence: the
    // level is played again from the start and LevelNum is not raised.
    if (m_successRoutine) StopCoroutine(m_successRoutine);
    m_successRoutine = {};
    // No result screen outlives the attempt it ended.
    if (SuccScreen* succ = SuccScreen::Instance.Get()) engine::Destroy(succ->gameObject());
    if (FailScreen* fail = FailScreen::Instance.Get()) engine::Destroy(fail->gameObject());
    SetScore(0);
    m_isStageReady = false;
    engine::Time::timeScale = 1.0f;
    m_hasShowGuide = false;
    m_isGuideDone = false;
    m_currentLevel = Game::User().LevelNum();
    SetProgress(0.0f);
    StopResultParticle(true);
    StartCoroutine(ResetGameCo());
}

engine::Routine GamePlay::ResetGameCo() {
    LoadLevel();
    m_isStageReady = true;
    co_await engine::NextFrame{};
}

void GamePlay::EnterGameState() {
    GameState = ::GameState::Gaming;
    if (UIManager* ui = ui_manager()) {
        ui->ShowGameUI();
        ui->ResetGameScreen(m_currentLevel, m_progress, m_score);
    }
    if (GameScreen* screen = game_screen()) {
        screen->OnGameStart();
        screen->UpdateSkipButton();
    }
    engine::Time::timeScale = 1.0f;
    Game::User().CurrentPlayCount += 1;
    StopResultParticle(true);
    if (GAWrapper* ga = analytics()) ga->OnProgressionStart(m_currentLevel);
}

void GamePlay::EnterResultState(bool /*isSucc*/, bool /*arrive*/) {
    if (GameState == ::GameState::Result) return;
    GameState = ::GameState::Result;
    IsNewRecord = false;
    User& user = Game::User();
    if (m_score > user.BestScore.Value()) {
        user.BestScore.SetValue(m_score);
        IsNewRecord = true;
    }
    if (GameScreen* screen = game_screen()) screen->OnGameFinished();
    if (UIManager* ui = ui_manager()) ui->ShowResultUI();
}

void GamePlay::GameSuccess() {
    if (GameState == ::GameState::Result) return;
    EnterResultState(false, false);
    m_successRoutine = StartCoroutine(GameSuccessCo());
}

engine::Routine GamePlay::GameSuccessCo() {
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitForSeconds{0.5f};
    Vibrator::VibratorMedium();
    if (ResultParticle) ResultParticle->Play();
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound("level_complete", 1.0f);
    User& user = Game::User();
    user.RaiseLevelNum();
    ++WinsStored;
    if (MagTubeController* tube = mag_tube(GameManager.Get())) tube->OnPointerUp();
    if (UIManager* ui = ui_manager(); ui && ui->Popup) TransformExtension::DestroyChildren(*ui->Popup);
    if (::GameManager* gm = GameManager.Get()) gm->GameComplete();
    if (GAWrapper* ga = analytics()) {
        ga->OnProgressionComplete(m_currentLevel);
        ga->PE_ResetClickCount(m_currentLevel, ResetCount);
    }
    ResetCount = 0;
    engine::Debug::Log("Pass Level :" + std::to_string(m_currentLevel));
}

void GamePlay::GameFail(bool arrive) {
    if (GameState == ::GameState::Result) return;
    Vibrator::VibrateDirectly();
    EnterResultState(false, false);
    StartCoroutine(GameFailCo(arrive));
}

engine::Routine GamePlay::GameFailCo(bool arrive) {
    co_await engine::WaitForSeconds{0.3f};
    if (UIManager* ui = ui_manager()) ui->ShowFailUI();
    FailScreen* fail = FailScreen::Instance.Get();
    if (fail) fail->IsArrive = arrive;
    Ads* ads = Ads::Instance.Get();
    const bool canRevive = ads && ads->IsRewardedVideoReady(AdPlacement::ReviveReward) && !arrive;
    if (fail) fail->Show(canRevive);
    if (GAWrapper* ga = analytics()) ga->OnProgressionFailScore(m_currentLevel);
}

void GamePlay::LoadLevel() {
    if (::GameManager* gm = GameManager.Get()) gm->LoadLevel();
    else engine::Debug::LogError("GamePlay: no GameManager to load level " + std::to_string(m_currentLevel));
}

// ---------------------------------------------------------------------------
// stage table

int GamePlay::GetLevelPoint() const {
    const int d = SaturatingAdd(m_currentLevel, -GAWrapper::ParkingPopStartLevel());
    if (d < 0) return 0;
    return Game::LevelManager().GetStageInfo(SaturatingAdd(d, 1)).Point;
}

bool GamePlay::HasDoubleReward() const {
    const int d = SaturatingAdd(m_currentLevel, -GAWrapper::DoubleRewardStartLevel());
    if (d < 0) return false;
    return Game::LevelManager().GetStageInfo(SaturatingAdd(d, 1)).DoubleReward;
}

// ---------------------------------------------------------------------------
// first-level hint

void GamePlay::CheckShowGuide(HomeCompartmentController& home) {
    if (m_currentLevel != 1 || m_isGuideDone || !home.IsComplete()) return;
    GameScreen* screen = game_screen();
    engine::GameObject* guide = screen ? screen->Guide.Get() : nullptr;
    if (!guide || guide->activeSelf()) return;
    if (::GameManager* gm = GameManager.Get()) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&guide->transform()))
            rect->SetAnchoredPosition(gm->GetGuidePos(home.ballColor));
    }
    guide->SetActive(true);
    m_hasShowGuide = true;
    m_guideCompleteColor = home.ballColor;
}

void GamePlay::CheckCloseGuide(BallColor c) {
    if (m_currentLevel != 1 || !m_hasShowGuide || c == m_guideCompleteColor) return;
    GameScreen* screen = game_screen();
    if (engine::GameObject* guide = screen ? screen->Guide.Get() : nullptr) guide->SetActive(false);
    m_isGuideDone = true;
}

// ---------------------------------------------------------------------------
// touches

void GamePlay::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (!m_isStageReady) return;
    if (GameState == ::GameState::Result) return;
    if (GameState == ::GameState::Hall) {
        ResetGame(false);
        EnterGameState();
    }
    ::GameManager* gm = GameManager.Get();
    if (MagTubeController* tube = mag_tube(gm)) tube->OnPointerDown();
    if (gm && gm->CanMoveMagTube()) gm->FirstTap();
}

void GamePlay::OnPointerUp(engine::PointerEventData& eventData) {
    // An extra finger lifting only unfreezes the tube; it lets go with the last finger.
    if (OtherFingerDown(eventData.pointerId)) return;
    if (MagTubeController* tube = mag_tube(GameManager.Get())) tube->OnPointerUp();
}

bool GamePlay::OtherFingerDown(int pointerId) {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.fingerId != pointerId && touch.phase != engine::TouchPhase::Ended) return true;
    }
    return false;
}

void GamePlay::OnDrag(engine::PointerEventData& /*eventData*/) {}

// ---------------------------------------------------------------------------

void GamePlay::StopResultParticle(bool clear) {
    engine::ParticleSystem* particle = ResultParticle.Get();
    if (!particle) return;
    if (clear) particle->Clear();
    particle->Stop();
}
