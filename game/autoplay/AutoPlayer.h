#pragma once
// The built-in player (--autoplay): plays levels through the same input a
// person uses. It presses, drags and releases the finger in window pixels
// (through its own input source) and taps the colour buttons and the
// success screen at their centres. It reads the play field (compartments,
// balls, the tube's position) only to decide where to move.
//
// Strategy, per level: tap once to start; then for each kind whose home is
// not complete, select its button, hover over the densest group of its balls
// lying elsewhere until they ride in the tube, carry them over the home
// compartment and release; repeat until the level is won, then tap through
// the success screen. One report per won level; after `levels` wins (when
// more than 0) and the last success screen passed, it calls onFinished.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/autoplay/AutoPlayStats.h"
#include "game/autoplay/AutoPlayerInput.h"

namespace engine {
class Scene;
}
class BallController;
class GameManager;
class GamePlay;
class HomeCompartmentController;
class LevelController;

// One won level: number, level template (1-based), balls, game seconds from
// the level's start to the win, and wall-clock seconds the same took.
struct AutoPlayLevelReport {
    int level = 0;
    int levelTemplate = 0;
    int balls = 0;
    double sim = 0.0;
    double wall = 0.0;
};

class AutoPlayer : public engine::Behaviour {
public:
    // lifecycle hooks the engine calls
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // A player on its own object "AutoPlayer", kept across scene loads.
    static AutoPlayer& Install(engine::Scene& scene, int levels);
    // "autoplay level=3 template=3 balls=60 sim=42.1 wall=0.9"
    static std::string FormatReport(const AutoPlayLevelReport& report);
    // "autoplay stats level=3 sim=42.1 hovers=12 captured=40 busy=4/5 landed=38/40 rested=30/40 left=2 settle=4.2"
    // (settle=none while the level's initial drop has not come to rest)
    static std::string FormatStats(int level, double sim, const AutoPlayStats& stats);

    // configuration
    int levels = 0;  // wins before onFinished; 0: endless
    std::function<void(const AutoPlayLevelReport&)> onLevelWon;
    std::function<void()> onFinished;
    float searchSpeed = 10.0f;  // world units per second, empty tube
    float carrySpeed = 8.0f;    // world units per second, with balls
    float maxHoverSeconds = 2.5f;
    float maxStrokeSeconds = 10.0f;  // gathering time of one press
    int maxCarried = 20;             // balls gathered before heading home

    // run-time state
    int levelsWon = 0;
    AutoPlayStats stats;

private:
    struct Target {
        glm::vec3 position{0.0f};
        int nearby = 0;           // balls of the kind around the position
        int inCompartment = 0;    // balls of the kind in the same compartment
        engine::Ref<HomeCompartmentController> compartment;
    };

    engine::Routine PlayCo();
    engine::Routine PlayLevelCo();
    engine::Routine TapCo(glm::vec2 position);
    engine::Routine SelectKindCo(int kind);
    engine::Routine StrokeCo(int kind);
    engine::Routine SteerToCo(glm::vec3 target, float speed, float maxSeconds);
    engine::Routine HoverCo(const Target& target);
    engine::Routine CarryHomeCo(HomeCompartmentController& home);
    // Counts the dropped balls that come to rest within the rest window.
    engine::Routine WatchDropCo(std::vector<engine::Ref<BallController>> dropped);
    // Times the initial drop of every level that appears (stats.dropSettleSeconds).
    engine::Routine WatchLevelsCo();
    engine::Routine TimeInitialDropCo(engine::Ref<LevelController> level);
    engine::Routine PassSuccessScreenCo();
    // The cancel button of an open skin offer, or null.
    engine::GameObject* SkinRewardCancel() const;

    // Moves the finger so the tube heads for m_steerTarget (before each input poll).
    void Steer();
    // Notes when and with how many balls the approach to a hover spot began.
    void BeginHover();
    bool ReadyToPlay() const;
    bool LevelStillRunning() const;
    int NextKind() const;
    std::optional<Target> FindTarget(int kind) const;
    int CapturedCount(bool ridingOnly) const;
    // Every ball is home, or lies still.
    static bool Settled(const std::vector<engine::Ref<BallController>>& balls);
    glm::vec2 PressPoint() const;
    HomeCompartmentController* CompartmentBelowTube() const;
    // The figures of the level just won, taken at the win.
    AutoPlayLevelReport WinReport() const;
    // Counts the win and hands its line on (only once the win was stored).
    void ReportWin(const AutoPlayLevelReport& report);
    // Writes the figures so far to the log (on a win and every kStatsInterval of a long level).
    void LogStats() const;

    AutoPlayerInput m_input;
    std::optional<glm::vec3> m_steerTarget;
    float m_steerSpeed = 0.0f;
    engine::Ref<LevelController> m_level;
    double m_levelStartTime = 0.0;
    double m_levelStartWall = 0.0;
    double m_nextStatsTime = 0.0;
    int m_failedStrokes = 0;
    double m_hoverStart = 0.0;
    int m_hoverBefore = 0;
    int m_dropsWatched = 0;  // drops whose rest window is still open
    int m_winsAtLevelStart = 0;  // the flow's stored wins when this level began
};
