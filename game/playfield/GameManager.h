#pragma once
// The play-field controller: loads a level (board, colours, every ball
// dropped at once, the tube's descent), applies the balls' custom gravity and
// brings back strays on the fixed step, averages the compartments' progress,
// recognises the won level and plays the level-won presentation, and handles
// the colour buttons, the first tap, the star bar and the next-level button.
//
// The UI references (texts, images, stars, button panels) belong to the HUD
// and may be null: the play field then skips its UI part, so it runs headless.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/foundation/SkinConfig.h"
#include "game/playfield/BallColor.h"
#include "game/playfield/BallColorList.h"
#include "game/playfield/BallColorScheme.h"
#include "game/playfield/BallPool.h"
#include "game/playfield/BallShape.h"
#include "game/playfield/BallTemplate.h"
#include "game/playfield/DropMode.h"
#include "game/playfield/LevelConfig.h"
#include "game/playfield/MultiScaleBallMode.h"
#include "game/foundation/SkinObject.h"
#include "game/playfield/SkinObjectData.h"
#include "game/playfield/UIButtonConfig.h"
#include "game/playfield/UIColorButtons.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Image;
class Transform;
}  // namespace engine

class BallController;
class BoardController;
class HomeCompartmentController;
class LevelController;
class MagTubeController;

class GameManager : public engine::Behaviour {
public:
    using BallShape = ::BallShape;
    using DropMode = ::DropMode;
    using MultiScaleBallMode = ::MultiScaleBallMode;
    using BallColorScheme = ::BallColorScheme;
    using BallColorList = ::BallColorList;
    using UIButtonConfig = ::UIButtonConfig;
    using UIColorButtons = ::UIColorButtons;

    // Fall check and stray returns.
    static constexpr float kFallCheckInterval = 0.1f;
    static constexpr float kFallThreshold = -1.8f;
    static constexpr float kLiftHeight = 1.5f;
    static constexpr float kReturnHeight = 5.0f;
    static constexpr float kReturnJitter = 0.005f;
    static constexpr float kReturnDuration = 0.5f;
    static constexpr float kReturnLaunchSpeed = 20.0f;
    // Drop.
    static constexpr float kDropJitter = 0.01f;
    static constexpr float kSkinBallScale = 2.5f;
    static constexpr int kGemsPackBallCap = 200;
    static constexpr int kSkinPackBallCap = 150;
    // Balls kept parked for later loads after a drop: a full level's worth.
    static constexpr int kParkedBallsKept = 200;
    // Level won.
    static constexpr int kMinRewardCoins = 17;
    static constexpr int kMaxRewardCoins = 25;
    static constexpr float kSuccScreenDelay = 0.5f;

    // lifecycle hooks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // level setup (called by the game flow)
    void LoadLevel();
    void DropAllBalls();
    engine::Routine DropMagTubleCo();
    glm::vec3 GetBallScale() const;
    void AddBallToBallColorList(BallController& ball, bool useSkin);
    bool CanMoveMagTube() const { return !ballDropInProgress && !MagTubeDropInProgress; }
    void SkinChanged(int id);

    // look-ups over the authored arrays: the first match, or null
    const BallColorScheme* GetBallColorScheme(BallColor color) const;
    const SkinObjectData* GetSkinObjectData(SkinObject skinObject) const;
    const BallTemplate* GetBallTemplate(BallShape shape) const;
    // The object template of a skin object's balls (and the tube's emblem), or null.
    const BallTemplate* GetSkinObjectTemplate(SkinObject skinObject) const;

    // progress, strays and completion
    void UpdateProgress();
    void MoveEscapedBallBackToBoard(BallController& ball);
    engine::Routine MoveEscapedBallBackToBoardCo(engine::Ref<BallController> ball);
    void CheckGameComplete();
    void GameComplete();
    engine::Routine GameCompleteCo();
    void SetStarNum(int num);
    void OnButton1Tapped() { UpdateSelectedButton(0); }
    void OnButton2Tapped() { UpdateSelectedButton(1); }
    void OnButton3Tapped() { UpdateSelectedButton(2); }
    void OnButton4Tapped() { UpdateSelectedButton(3); }
    void OnButton5Tapped() { UpdateSelectedButton(4); }
    void OnButton6Tapped() { UpdateSelectedButton(5); }
    void OnButton7Tapped() { UpdateSelectedButton(6); }
    void OnButton8Tapped() { UpdateSelectedButton(7); }
    void UpdateSelectedButton(int buttonIndex);
    glm::vec2 GetGuidePos(BallColor bcolor1) const;
    void FirstTap();
    void GoToNextLevel();

    // The mean progress of the board's compartments (what UpdateProgress reports).
    float MeanProgress() const;
    // The current skin id is not 0 and its pack can dress the loaded level
    // (otherwise the level is shown in the plain look, pack 0).
    bool IsSkinMode() const;
    // The board at a content index, built (inactive) when first asked for;
    // null when out of range or the content has no board there.
    BoardController* Board(int index);

    // authored configuration (read, never written at run time)
    std::vector<BallTemplate> ballTemplates;
    engine::Ref<MagTubeController> magTube;
    // The ground the level load colours: the active board's own surface when
    // the board has one (a load switches to it), else this shared one.
    engine::Ref<engine::GameObject> Surface;
    float dropVelocity = 4.0f;
    std::vector<BallColorScheme> ballColorSchemes;
    // The boards built so far, by content index (null: not built yet, or the
    // content has no board there); Board(i) builds one when first asked for.
    std::vector<engine::Ref<BoardController>> boards;
    std::function<BoardController*(int index)> buildBoard;
    ::LevelConfig LevelConfig;
    // One instantiable level object per entry of LevelConfig.levels (same
    // order), each made when its level first loads.
    std::vector<engine::ObjectTemplate> levelTemplates;
    ::SkinConfig SkinConfig;
    // The look of each skin object and its ball template, by skin object.
    std::vector<SkinObjectData> skinObjects;
    std::vector<BallTemplate> skinObjectTemplates;
    std::vector<UIButtonConfig> uiButtonConfigs;
    UIColorButtons uiColorButtons;  // carried
    float defaultGravity = -15.0f;
    engine::MaterialPtr transparentDividerMaterial;
    std::vector<std::string> WinTexts;
    engine::Ref<engine::Text> WinText;
    engine::Ref<engine::Text> RewardCoinText;
    engine::Ref<engine::Text> TapToStartText;
    engine::Ref<engine::Image> TapToStartImage;
    std::vector<engine::Ref<engine::RectTransform>> GoldStars;
    engine::Ref<engine::RectTransform> BigStar;
    float BallDropHeight = 10.0f;
    float MagTubeDropHeight = 15.0f;

    // run-time state
    static inline engine::Ref<GameManager> Instance;
    engine::Ref<LevelController> currentLevel;
    engine::Ref<BoardController> board;
    BallTemplate ballTemplate;
    std::vector<BallColor> ballColorsInLevel;
    std::vector<SkinObject> ballSkinsInLevel;
    std::vector<engine::Ref<BallController>> balls;
    std::vector<BallColorList> ballColorLists;
    std::vector<engine::Ref<engine::Transform>> ballDropPoints;
    std::vector<int> RandomDropPointIndexes;
    std::vector<int> SwapDropPointIndexes;
    float ballScale = 1.0f;
    std::vector<float> ballScales;
    std::optional<UIButtonConfig> CurrUIButtonConfig;
    bool ballDropInProgress = false;
    bool MagTubeDropInProgress = false;
    bool userTapped = false;
    int currMovebackDropPointsIdx = 0;
    int CurrentRewardCoins = 0;

    glm::vec3 MagTubeStartPos() const { return m_MagTubeStartPos; }
    // The balls of earlier levels, reused by the next load.
    BallPool& ballPool() { return m_ballPool; }

private:
    HomeCompartmentController* ChooseDropCompartment(int kindIndex);
    void DropBall(int number, int kindIndex);
    // The template a ball of the running level was made from.
    const BallTemplate* TemplateOf(const BallController& ball) const;
    float LayerHeight() const;
    int BallCountForLevel(bool skinMode) const;
    void ApplyButtonPanel();
    void SetTapToStartText(const char* text, bool tappable);
    void CheckFalls();
    void ApplyCustomGravity();
    bool CheckLevelData(const LevelDefinition& level);
    // Why the current skin cannot dress the level; empty when it can (or the
    // board itself is unusable, which CheckLevelData reports).
    std::string SkinUnfitReason(const LevelDefinition& level);
    // Chooses the look of the level about to load; warns once per skin id that falls back.
    void ChooseLook(const LevelDefinition& level);
    int ButtonCount() const;
    // Reads the level files not read yet, after the first frame or at the latest on destroy.
    engine::Routine CheckAllLevelsCo();
    void CheckAllLevels();

    glm::vec3 m_MagTubeStartPos{0.0f};
    float m_lastCheckFallTime = 0.0f;
    std::vector<engine::RoutineHandle> m_returnRoutines;
    engine::RoutineHandle m_dropRoutine;
    engine::RoutineHandle m_completeRoutine;  // GameCompleteCo of the won level
    float m_stackStep = 0.0f;  // height between two layers of the drop
    std::uint64_t m_skinToken = 0;
    bool m_skinSubscribed = false;
    bool m_levelsChecked = false;  // every level file read (faults logged)
    bool m_plainLook = false;    // the current skin cannot dress this level
    int m_warnedSkinId = 0;      // the last skin id reported as unfit (0: none)
    BallPool m_ballPool;
};
