#include "game/playfield/GameManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/EngineRandom.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/analytics/GAWrapper.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"
#include "game/foundation/RandomTools.h"
#include "game/foundation/TransformExtension.h"
#include "game/playfield/BallController.h"
#include "game/playfield/CameraShake.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/ContentLookups.h"
#include "game/playfield/HomeCompartmentController.h"
#include "game/playfield/LevelController.h"
#include "game/playfield/MagTubeController.h"
#include "game/playfield/PlayfieldBuilder.h"
#include "game/screens/GameScreen.h"
#include "game/screens/UIManager.h"

namespace {

constexpr float kBallDropWait = 0.5f;
constexpr float kMagTubeDescentSeconds = 0.3f;
// Where the tube waits, far above the board and out of every view, until its descent.
constexpr float kMagTubeHiddenHeight = 500.0f;
constexpr float kIconScale = 0.6f;

GameScreen* game_screen() {
    UIManager* ui = UIManager::Instance.Get();
    return ui ? ui->GameScreen.Get() : nullptr;
}

engine::RectTransform* rect_of(const engine::Ref<engine::Image>& image) {
    return image ? image->rectTransform() : nullptr;
}

float jitter(float amount) { return engine::EngineRandom::Range(-amount, amount); }

}  // namespace

// ---- lifecycle ----

void GameManager::Awake() {
    Instance = this;
    if (magTube) m_MagTubeStartPos = magTube->transform().position();
}

void GameManager::Start() {
    SkinManager& skins = GGame::Game::SkinManager();
    m_skinToken = skins.CurrentSkinId.onChanged.Add([this](const int& id) { SkinChanged(id); });
    m_skinSubscribed = true;
    SkinChanged(skins.CurrentSkinId.Value());
    StartCoroutine(CheckAllLevelsCo());
}

engine::Routine GameManager::CheckAllLevelsCo() {
    // After the first frame: start-up read only the levels it plays, and a
    // broken level file is still named in the log on every run.
    co_await engine::NextFrame{};
    CheckAllLevels();
}

void GameManager::CheckAllLevels() {
    if (m_levelsChecked) return;
    m_levelsChecked = true;
    engine::ContentErrors errors;
    LevelConfig.ReadAll(errors);
    errors.LogAll();
}

void GameManager::OnDestroy() {
    CheckAllLevels();  // a run that ended on its first frame
    if (m_skinSubscribed) GGame::Game::SkinManager().CurrentSkinId.onChanged.Remove(m_skinToken);
    m_skinSubscribed = false;
    if (Instance.Get() == this) Instance.Reset();
}

void GameManager::FixedUpdate() {
    CheckFalls();
    ApplyCustomGravity();
}

// ---- look-ups ----

const BallColorScheme* GameManager::GetBallColorScheme(BallColor color) const {
    return ContentLookups::GetBallColorScheme(ballColorSchemes, color);
}

const SkinObjectData* GameManager::GetSkinObjectData(SkinObject skinObject) const {
    return ContentLookups::GetSkinObjectData(skinObjects, skinObject);
}

const BallTemplate* GameManager::GetBallTemplate(BallShape shape) const {
    for (const BallTemplate& t : ballTemplates)
        if (t.ballShape == shape) return &t;
    return nullptr;
}

const BallTemplate* GameManager::GetSkinObjectTemplate(SkinObject skinObject) const {
    for (const BallTemplate& t : skinObjectTemplates)
        if (t.skinObject == skinObject) return &t;
    return nullptr;
}

bool GameManager::IsSkinMode() const {
    return GGame::Game::SkinManager().CurrentSkinId.Value() != 0 && !m_plainLook;
}

// ---- level setup ----

void GameManager::SkinChanged(int id) {
    if (magTube) magTube->UseSkin = id != 0;
}

BoardController* GameManager::Board(int index) {
    if (index < 0 || index >= static_cast<int>(boards.size())) return nullptr;
    engine::Ref<BoardController>& board = boards[static_cast<std::size_t>(index)];
    if (!board && buildBoard) board = buildBoard(index);
    return board.Get();
}

std::string GameManager::SkinUnfitReason(const LevelDefinition& level) {
    const BoardController* levelBoard = Board(level.boardIndex);
    if (!levelBoard) return "";
    const int n = static_cast<int>(levelBoard->homeCompartments.size());
    const int id = GGame::Game::SkinManager().CurrentSkinId.Value();
    const SkinPack* pack = GGame::Game::SkinManager().GetCurrSkinInfo();
    if (!pack) return fmt::format("no skin pack has id {}", id);
    const auto kinds = ContentLookups::SkinKindsInLevel(*pack, n);
    if (static_cast<int>(kinds.size()) < n)
        return fmt::format("skin pack {} has fewer than {} skin objects", pack->name, n);
    for (SkinObject kind : kinds)
        if (!GetSkinObjectData(kind) || !GetSkinObjectTemplate(kind))
            return fmt::format("skin object {} has no data", ToString(kind));
    return "";
}

void GameManager::ChooseLook(const LevelDefinition& level) {
    m_plainLook = false;
    const int id = GGame::Game::SkinManager().CurrentSkinId.Value();
    if (id == 0) return;
    const std::string reason = SkinUnfitReason(level);
    if (reason.empty()) return;
    // The stored choice stays: the player keeps it until picking another skin.
    m_plainLook = true;
    if (id == m_warnedSkinId) return;
    m_warnedSkinId = id;
    const int levelNum = GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1;
    engine::Debug::LogWarning(fmt::format("GameManager: skin {} cannot dress level {} ({}); the level is shown in "
                                          "the plain look",
                                          id, levelNum, reason));
}

bool GameManager::CheckLevelData(const LevelDefinition& level) {
    const int levelNum = GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1;
    auto fail = [&](const std::string& reason) {
        engine::Debug::LogError(fmt::format("GameManager: level {} ({}) cannot be loaded: {}", levelNum,
                                            level.sourceFile, reason));
        return false;
    };
    const BoardController* levelBoard = Board(level.boardIndex);
    if (!levelBoard) return fail(fmt::format("board {} is not available", level.boardIndex));
    const BoardController& b = *levelBoard;
    const int n = static_cast<int>(b.homeCompartments.size());
    if (std::any_of(b.homeCompartments.begin(), b.homeCompartments.end(), [](const auto& h) { return !h; }))
        return fail("a home compartment of the board is missing");
    // ChooseLook has checked the skin; one that cannot dress the level left the plain look.
    if (IsSkinMode()) return true;
    if (static_cast<int>(level.colorsInLevel.size()) != n)
        return fail(fmt::format("{} colours for {} home compartments", level.colorsInLevel.size(), n));
    for (BallColor color : level.colorsInLevel)
        if (!GetBallColorScheme(color)) return fail(fmt::format("colour {} has no scheme", ToString(color)));
    if (!GetBallTemplate(level.ballShape))
        return fail(fmt::format("shape {} has no ball template", ToString(level.ballShape)));
    return true;
}

void GameManager::LoadLevel() {
    const int levelNum = GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1;
    const int templateIndex = LevelConfig.TemplateIndexForLevel(levelNum);
    if (templateIndex < 0) {
        engine::Debug::LogError(fmt::format("GameManager: level {} has no level template", levelNum));
        return;
    }
    const LevelDefinition& definition = *LevelConfig.Level(templateIndex);
    ChooseLook(definition);
    // Broken data stops the load before anything in the scene changes.
    if (!CheckLevelData(definition)) return;

    // 1. No stray return may touch a ball of the old level; nor may the old
    //    tube descent clear the new level's flags.
    //    Nor may the old level's won routine open its success screen over this one.
    for (engine::RoutineHandle handle : m_returnRoutines) StopCoroutine(handle);
    m_returnRoutines.clear();
    if (m_dropRoutine) StopCoroutine(m_dropRoutine);
    if (m_completeRoutine) StopCoroutine(m_completeRoutine);
    m_completeRoutine = {};

    // 2.-3.
    const bool skinMode = IsSkinMode();
    const SkinPack* pack = GGame::Game::SkinManager().GetCurrSkinInfo();
    SetStarNum(GGame::Game::User().Points.Value());
    userTapped = false;

    // 4.
    if (currentLevel) engine::Destroy(currentLevel->gameObject());
    for (const auto& ball : balls)
        if (ball) m_ballPool.Park(*ball, TemplateOf(*ball));

    // 5.
    if (magTube) {
        engine::Tweens::KillTweensOf(magTube->transform());
        magTube->Reset();
        magTube->transform().SetPosition(m_MagTubeStartPos);
    }

    // 6.
    engine::ObjectTemplate* levelTemplate =
        templateIndex < static_cast<int>(levelTemplates.size()) ? &levelTemplates[static_cast<std::size_t>(templateIndex)]
                                                                : nullptr;
    if (levelTemplate && !*levelTemplate) *levelTemplate = PlayfieldBuilder::MakeLevelTemplate(definition);
    engine::GameObject* levelObject = nullptr;
    if (levelTemplate && *levelTemplate) {
        levelObject = &engine::Instantiate(gameObject().scene(), *levelTemplate, &transform());
    } else {
        levelObject = &gameObject().scene().CreateGameObject("Level", &transform());
        levelObject->AddComponent<LevelController>(definition);
    }
    currentLevel = levelObject->GetComponent<LevelController>();
    const LevelController& level = *currentLevel;
    ballColorsInLevel = level.colorsInLevel;

    // 7.
    if (board) {
        board->gameObject().SetActive(false);
        if (board->surface) board->surface->SetActive(false);
    }
    board = Board(level.boardIndex);
    board->gameObject().SetActive(true);
    if (board->surface) {
        board->surface->SetActive(true);
        Surface = board->surface;
    }
    board->InitBoard(*this, level.boardColor);
    const auto& homes = board->homeCompartments;
    const int n = static_cast<int>(homes.size());

    // 8.-9.
    ballSkinsInLevel.clear();
    if (skinMode && pack) {
        for (SkinObject kind : ContentLookups::SkinKindsInLevel(*pack, n)) ballSkinsInLevel.push_back(kind);
    }
    for (int i = 0; i < n; ++i) {
        if (skinMode) homes[static_cast<std::size_t>(i)]->InitHomeCompartment(*this, ballSkinsInLevel[static_cast<std::size_t>(i)]);
        else homes[static_cast<std::size_t>(i)]->InitHomeCompartment(*this, ballColorsInLevel[static_cast<std::size_t>(i)]);
    }

    // 10.
    if (Surface) {
        if (auto* renderer = Surface->GetComponent<engine::MeshRenderer>()) {
            engine::MaterialPtr material = level.surfaceMaterial ? level.surfaceMaterial->Copy()
                                                                 : engine::Material::Create("Surface");
            material->color = level.surfaceColor;
            renderer->sharedMaterial = material;
        }
    }

    // 11.
    ApplyButtonPanel();

    // 12.-13.
    balls.clear();
    ballDropPoints.assign(board->DropPoints.begin(),
                          board->DropPoints.begin() + std::min<std::ptrdiff_t>(n, static_cast<std::ptrdiff_t>(board->DropPoints.size())));
    RandomDropPointIndexes = level.randomDropPointIndexes;
    SwapDropPointIndexes = level.swapDropPointIndexes;
    ballDropInProgress = true;
    MagTubeDropInProgress = true;

    // 14.
    if (const BallTemplate* t = GetBallTemplate(level.ballShape)) ballTemplate = *t;
    ballScale = level.BallScale;
    ballScales = level.BallScales;

    // 15.
    ballColorLists.clear();
    const int kinds = skinMode ? static_cast<int>(ballSkinsInLevel.size()) : static_cast<int>(ballColorsInLevel.size());
    for (int k = 0; k < kinds; ++k) {
        BallColorList list;
        if (skinMode) {
            list.UseSkin = true;
            list.SkinObject = ballSkinsInLevel[static_cast<std::size_t>(k)];
        } else {
            list.ballColor = ballColorsInLevel[static_cast<std::size_t>(k)];
        }
        ballColorLists.push_back(std::move(list));
    }

    // 16.-18.
    UpdateSelectedButton(0);
    SetTapToStartText("Loading beads...", false);
    DropAllBalls();
}

float GameManager::LayerHeight() const {
    if (!IsSkinMode()) return ballTemplate.Height * ballTemplate.localScale.y;
    float h = 0.0f;
    for (SkinObject kind : ballSkinsInLevel)
        if (const BallTemplate* t = GetSkinObjectTemplate(kind)) h = std::max(h, t->Height);
    return h;
}

int GameManager::BallCountForLevel(bool skinMode) const {
    const int count = currentLevel ? currentLevel->BallCount : 0;
    if (!skinMode) return count;
    const SkinPack* pack = GGame::Game::SkinManager().GetCurrSkinInfo();
    const bool gems = pack && pack->name.starts_with("Gems");
    return std::min(count, gems ? kGemsPackBallCap : kSkinPackBallCap);
}

void GameManager::DropAllBalls() {
    if (!board || !currentLevel) return;
    const bool skinMode = IsSkinMode();
    const float scaleBound = ballScales.empty() ? ballScale : *std::max_element(ballScales.begin(), ballScales.end());
    m_stackStep = LayerHeight() * scaleBound;
    for (const auto& home : board->homeCompartments) {
        home->currentDropPointIndex = 0;
        home->dropPointStackCount = 0;
    }
    const int count = BallCountForLevel(skinMode);
    const int kinds = skinMode ? static_cast<int>(ballSkinsInLevel.size()) : static_cast<int>(ballColorsInLevel.size());
    if (kinds > 0) {
        for (int i = 0; i < count; ++i) DropBall(i, i % kinds);
    }
    for (const auto& home : board->homeCompartments) {
        for (const BallColorList& list : ballColorLists) {
            const bool same = home->UseSkin ? list.SkinObject == home->SkinObject : list.ballColor == home->ballColor;
            if (!same) continue;
            home->ballsHomeCount = static_cast<int>(list.balls.size());
            break;
        }
        home->UpdateCountText();
    }
    m_ballPool.Trim(kParkedBallsKept);
    m_dropRoutine = StartCoroutine(DropMagTubleCo());
}

HomeCompartmentController* GameManager::ChooseDropCompartment(int kindIndex) {
    const auto& homes = board->homeCompartments;
    const int n = static_cast<int>(homes.size());
    if (n == 0) return nullptr;
    auto at = [&](int index) -> HomeCompartmentController* {
        return (index >= 0 && index < n) ? homes[static_cast<std::size_t>(index)].Get() : nullptr;
    };
    switch (currentLevel->ballDropMode) {
        case DropMode::Random:
            return at(engine::EngineRandom::Range(0, n));
        case DropMode::Swap: {
            const bool skinMode = IsSkinMode();
            for (int j = 0; j < n; ++j) {
                const HomeCompartmentController& home = *homes[static_cast<std::size_t>(j)];
                const bool same = skinMode ? home.SkinObject == ballSkinsInLevel[static_cast<std::size_t>(kindIndex)]
                                           : home.ballColor == ballColorsInLevel[static_cast<std::size_t>(kindIndex)];
                if (same) return at(j + 1 < n ? j + 1 : 0);
            }
            return nullptr;
        }
        case DropMode::RandomFromList:
            if (RandomDropPointIndexes.empty()) return nullptr;
            return at(RandomTools::PickRandomOne(RandomDropPointIndexes));
        case DropMode::SwapFromList:
            if (kindIndex >= static_cast<int>(SwapDropPointIndexes.size())) return nullptr;
            return at(SwapDropPointIndexes[static_cast<std::size_t>(kindIndex)]);
    }
    return nullptr;
}

void GameManager::DropBall(int number, int kindIndex) {
    HomeCompartmentController* home = ChooseDropCompartment(kindIndex);
    if (!home || home->dropPoints.empty()) return;
    const int points = static_cast<int>(home->dropPoints.size());
    if (home->currentDropPointIndex < points - 1) {
        ++home->currentDropPointIndex;
    } else {
        home->currentDropPointIndex = 0;
        ++home->dropPointStackCount;
    }
    engine::Transform* point = home->dropPoints[static_cast<std::size_t>(home->currentDropPointIndex)].Get();
    if (!point) return;
    const glm::vec3 p = point->position();
    const float jx = jitter(kDropJitter);
    const float jz = jitter(kDropJitter);
    const glm::vec3 position(p.x + jx, BallDropHeight + m_stackStep * static_cast<float>(home->dropPointStackCount),
                             p.z + jz);

    const bool skinMode = IsSkinMode();
    const SkinObject skin = skinMode ? ballSkinsInLevel[static_cast<std::size_t>(kindIndex)] : SkinObject::NonSkinObject;
    const BallColor color = skinMode ? BallColor::Blue : ballColorsInLevel[static_cast<std::size_t>(kindIndex)];
    const BallTemplate* source = skinMode ? GetSkinObjectTemplate(skin) : &ballTemplate;
    if (!source || !source->objectTemplate.valid()) return;

    engine::GameObject& go = m_ballPool.Take(gameObject().scene(), *source);
    go.tag = BallController::kBallTag;
    if (go.childCount() > 0) go.childObject(0)->tag = BallController::kBallTag;
    go.transform().SetPosition(position);
    go.transform().SetLocalScale(GetBallScale());
    if (skinMode) go.transform().SetLocalScale(glm::vec3(kSkinBallScale));
    BallController* ball = go.GetComponent<BallController>();
    if (!ball) return;
    if (skinMode) ball->InitBall(skin, *this);
    else ball->InitBall(color, *this);
    if (ball->body) ball->body->SetVelocity(glm::vec3(0.0f, -dropVelocity, 0.0f));
    balls.emplace_back(ball);
    AddBallToBallColorList(*ball, skinMode);
    // "ball_{number}_{kind}", put together by hand: a formatted string per ball was a tenth of the load.
    const std::string_view kind = skinMode ? ToString(skin) : ToString(color);
    go.name.assign("ball_").append(std::to_string(number)).append(1, '_').append(kind);
}

const BallTemplate* GameManager::TemplateOf(const BallController& ball) const {
    return ball.UseSkin ? GetSkinObjectTemplate(ball.skinObject) : &ballTemplate;
}

glm::vec3 GameManager::GetBallScale() const {
    if (ballScales.empty()) return glm::vec3(ballScale);
    return glm::vec3(RandomTools::PickRandomOne(ballScales));
}

void GameManager::AddBallToBallColorList(BallController& ball, bool useSkin) {
    for (BallColorList& list : ballColorLists) {
        const bool same = useSkin ? list.SkinObject == ball.skinObject : list.ballColor == ball.ballColor;
        if (!same) continue;
        list.balls.emplace_back(&ball);
        return;
    }
}

engine::Routine GameManager::DropMagTubleCo() {
    // Out of sight until its descent: it does not show at its resting spot first.
    if (magTube) TransformExtension::SetWorldY(magTube->transform(), kMagTubeHiddenHeight);
    co_await engine::WaitForSeconds{kBallDropWait};
    ballDropInProgress = false;
    if (!magTube) co_return;
    engine::Transform& tube = magTube->transform();
    const glm::vec3 landing = board && board->magTubeStartPosition ? board->magTubeStartPosition->position()
                                                                   : m_MagTubeStartPos;
    const glm::vec3 target(landing.x, m_MagTubeStartPos.y, landing.z);
    tube.SetPosition(target);
    TransformExtension::SetWorldY(tube, MagTubeDropHeight);
    engine::DOMove(tube, target, kMagTubeDescentSeconds).SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds{kMagTubeDescentSeconds};
    if (magTube) {
        engine::Tweens::KillTweensOf(magTube->transform());
        magTube->transform().SetPosition(target);
    }
    co_await engine::NextFrame{};
    SetTapToStartText("Tap to Start", true);
    MagTubeDropInProgress = false;
}

void GameManager::ApplyButtonPanel() {
    CurrUIButtonConfig.reset();
    const bool skinMode = IsSkinMode();
    const int kinds = skinMode ? static_cast<int>(ballSkinsInLevel.size()) : static_cast<int>(ballColorsInLevel.size());
    for (const UIButtonConfig& panel : uiButtonConfigs) {
        if (panel.numColorsForLevel != kinds) {
            if (panel.buttonConfigPanel) panel.buttonConfigPanel->gameObject().SetActive(false);
            continue;
        }
        CurrUIButtonConfig = panel;
        if (panel.buttonConfigPanel) panel.buttonConfigPanel->gameObject().SetActive(true);
        for (int j = 0; j < static_cast<int>(panel.buttons.size()) && j < kinds; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            engine::Image* button = panel.buttons[uj].Get();
            engine::Image* icon = uj < panel.icons.size() ? panel.icons[uj].Get() : nullptr;
            if (skinMode) {
                const SkinObjectData* data = GetSkinObjectData(ballSkinsInLevel[uj]);
                if (button && data) button->color = data->SpriteColor;
                if (icon) {
                    icon->gameObject().SetActive(true);
                    if (data) icon->sprite = engine::Sprite::Load(data->SkinObjectIcon);
                    icon->SetNativeSize();
                    icon->transform().SetLocalScale(glm::vec3(kIconScale));
                }
            } else {
                const BallColorScheme* scheme = GetBallColorScheme(ballColorsInLevel[uj]);
                if (button && scheme) button->color = scheme->SpriteColor;
                if (icon) icon->gameObject().SetActive(false);
            }
            if (j == 0) {
                engine::RectTransform* marker = rect_of(panel.SelectedButtonImage);
                engine::RectTransform* first = rect_of(panel.buttons[0]);
                if (marker && first) marker->SetAnchoredPosition(first->anchoredPosition());
            }
        }
    }
}

void GameManager::SetTapToStartText(const char* text, bool tappable) {
    if (TapToStartText) TapToStartText->text = text;
    // The hand invites a tap only when a tap starts the level.
    if (TapToStartImage)
        if (engine::Transform* hand = TapToStartImage->transform().Find("Finger"))
            if (hand->gameObject().activeSelf() != tappable) hand->gameObject().SetActive(tappable);
}

// ---- progress, strays and completion ----

void GameManager::CheckFalls() {
    if (engine::Time::time <= m_lastCheckFallTime + kFallCheckInterval) return;
    for (const auto& ref : balls) {
        BallController* ball = ref.Get();
        if (!ball) continue;
        const glm::vec3 p = ball->transform().position();
        if (p.y >= kFallThreshold) continue;
        ball->transform().SetPosition(glm::vec3(p.x, kLiftHeight, p.z));
        ball->ReturnBallToBoard(0.0f);
    }
    m_lastCheckFallTime = engine::Time::time;
}

// A pull like the world's gravity: balls lying still may fall asleep under it.
void GameManager::ApplyCustomGravity() {
    for (const auto& ref : balls) {
        BallController* ball = ref.Get();
        if (!ball || !ball->customGravity || !ball->body) continue;
        ball->body->AddForce(glm::vec3(0.0f, ball->gravityScale, 0.0f), engine::ForceMode::Acceleration,
                             /*wakeUp=*/false);
    }
}

float GameManager::MeanProgress() const {
    if (!board || board->homeCompartments.empty()) return 0.0f;
    float sum = 0.0f;
    for (const auto& home : board->homeCompartments)
        if (home) sum += home->Progress();
    return sum / static_cast<float>(board->homeCompartments.size());
}

void GameManager::UpdateProgress() {
    if (GamePlay::Instance) GamePlay::Instance->SetProgress(MeanProgress());
}

void GameManager::MoveEscapedBallBackToBoard(BallController& ball) {
    // Forget the returns that have ended, so the list stays short.
    std::erase_if(m_returnRoutines, [this](engine::RoutineHandle h) { return !IsRoutineRunning(h); });
    engine::RoutineHandle handle = StartCoroutine(MoveEscapedBallBackToBoardCo(engine::Ref<BallController>(&ball)));
    if (handle && IsRoutineRunning(handle)) m_returnRoutines.push_back(handle);
}

engine::Routine GameManager::MoveEscapedBallBackToBoardCo(engine::Ref<BallController> ball) {
    if (ballDropPoints.empty() || !ball) co_return;
    ++currMovebackDropPointsIdx;
    if (currMovebackDropPointsIdx < 0 || currMovebackDropPointsIdx >= static_cast<int>(ballDropPoints.size()))
        currMovebackDropPointsIdx = 0;
    engine::Transform* point = ballDropPoints[static_cast<std::size_t>(currMovebackDropPointsIdx)].Get();
    if (ball->collider) ball->collider->SetEnabled(false);
    if (ball->body) {
        ball->body->SetVelocity(glm::vec3(0.0f));
        ball->body->SetIsKinematic(true);
    }
    const glm::vec3 p = point ? point->position() : ball->transform().position();
    const float jx = jitter(kReturnJitter);
    const float jz = jitter(kReturnJitter);
    const glm::vec3 target(p.x + jx, kReturnHeight, p.z + jz);
    const glm::vec3 start = ball->transform().position();
    const float startTime = engine::Time::time;
    while (true) {
        const float t = (engine::Time::time - startTime) / kReturnDuration;
        ball->transform().SetPosition(glm::mix(start, target, std::clamp(t, 0.0f, 1.0f)));
        if (t >= 1.0f) break;
        co_await engine::NextFrame{};
        if (!ball) co_return;
    }
    ball->transform().SetPosition(target);
    if (ball->body) ball->body->SetIsKinematic(false);
    if (ball->collider) ball->collider->SetEnabled(true);
    if (ball->body) ball->body->SetVelocity(glm::vec3(0.0f, -kReturnLaunchSpeed, 0.0f));
}

void GameManager::CheckGameComplete() {
    if (!board) return;
    for (const auto& home : board->homeCompartments)
        if (home && !home->IsComplete()) return;
    if (GamePlay::Instance) GamePlay::Instance->GameSuccess();
}

void GameManager::GameComplete() {
    if (m_completeRoutine) StopCoroutine(m_completeRoutine);
    m_completeRoutine = StartCoroutine(GameCompleteCo());
}

engine::Routine GameManager::GameCompleteCo() {
    if (board) {
        for (const auto& home : board->homeCompartments)
            if (home) home->DisableHomeCompartment();
    }
    GameScreen* screen = game_screen();
    if (screen && screen->ConfigPanel) screen->ConfigPanel->SetActive(false);
    if (magTube) magTube->transform().SetPosition(m_MagTubeStartPos);
    CurrentRewardCoins = engine::EngineRandom::Range(kMinRewardCoins, kMaxRewardCoins + 1);
    if (WinText && !WinTexts.empty()) WinText->text = RandomTools::PickRandomOne(WinTexts);
    if (WinText && !WinText->gameObject().activeSelf()) WinText->gameObject().SetActive(true);
    if (RewardCoinText) RewardCoinText->text = fmt::format("+{0}", CurrentRewardCoins);
    if (screen && screen->Anim) screen->Anim->Play("succ", -1, 0.0f);
    if (engine::Camera* camera = engine::Camera::main())
        if (auto* shake = camera->GetComponent<CameraShake>()) shake->ShakeIt();
    co_await engine::WaitForSeconds{kSuccScreenDelay};
    if (UIManager::Instance) UIManager::Instance->ShowSuccScreen();
}

void GameManager::SetStarNum(int num) {
    for (int i = 0; i < static_cast<int>(GoldStars.size()); ++i) {
        if (engine::RectTransform* star = GoldStars[static_cast<std::size_t>(i)].Get())
            star->gameObject().SetActive(i < num);
    }
}

int GameManager::ButtonCount() const {
    // Without a HUD (headless) the kinds stand in for the buttons, so the tube still takes its kind.
    if (CurrUIButtonConfig) return static_cast<int>(CurrUIButtonConfig->buttons.size());
    if (!uiButtonConfigs.empty()) return 0;
    return IsSkinMode() ? static_cast<int>(ballSkinsInLevel.size()) : static_cast<int>(ballColorsInLevel.size());
}

void GameManager::UpdateSelectedButton(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= ButtonCount()) return;
    const auto index = static_cast<std::size_t>(buttonIndex);
    if (IsSkinMode()) {
        if (magTube && index < ballSkinsInLevel.size()) magTube->SetMagTubeColor(ballSkinsInLevel[index]);
    } else if (index < ballColorsInLevel.size()) {
        const BallColor c = ballColorsInLevel[index];
        if (magTube) magTube->SetMagTubeColor(c);
        if ((buttonIndex == 0 || buttonIndex == 1) && GamePlay::Instance) GamePlay::Instance->CheckCloseGuide(c);
    }
    if (!CurrUIButtonConfig) return;
    engine::RectTransform* marker = rect_of(CurrUIButtonConfig->SelectedButtonImage);
    engine::RectTransform* button = rect_of(CurrUIButtonConfig->buttons[index]);
    if (marker && button) marker->SetAnchoredPosition(button->anchoredPosition());
}

glm::vec2 GameManager::GetGuidePos(BallColor bcolor1) const {
    if (!CurrUIButtonConfig || CurrUIButtonConfig->buttons.empty()) return glm::vec2(0.0f);
    const auto& buttons = CurrUIButtonConfig->buttons;
    auto position = [](const engine::Ref<engine::Image>& image) {
        engine::RectTransform* rect = rect_of(image);
        return rect ? rect->anchoredPosition() : glm::vec2(0.0f);
    };
    for (std::size_t i = 0; i < buttons.size() && i < ballColorsInLevel.size(); ++i)
        if (ballColorsInLevel[i] != bcolor1) return position(buttons[i]);
    return position(buttons[0]);
}

void GameManager::FirstTap() {
    if (userTapped) return;
    userTapped = true;
    if (GameScreen* screen = game_screen()) screen->CloseTextGuide();
}

void GameManager::GoToNextLevel() {
    const int level = GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0;
    Ads* ads = Ads::Instance.Get();
    if (!ads || !ads->CanPlayInterstitial()) {
        if (GamePlay::Instance) GamePlay::Instance->NextLevel();
        return;
    }
    engine::Debug::Log("Play ads");
    ads->ShowInterstitial([level](bool isReqSucc, bool, Advertiser) {
        if (isReqSucc) {
            if (Ads::Instance) Ads::Instance->PlayedInterstitialAds();
            if (GAWrapper::Instance) GAWrapper::Instance->PE_SuccessPageInterstitialOnClickNext(level);
        }
        if (GamePlay::Instance) GamePlay::Instance->NextLevel();
    });
}
