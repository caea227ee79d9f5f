#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "engine/loop/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Game.h"
#include "game/playfield/BallController.h"
#include "game/playfield/BoardController.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/HomeCompartmentController.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/SkinReward.h"
#include "game/screens/SuccScreen.h"
#include "game/screens/UIManager.h"

namespace {

constexpr float kArrivedDistance = 0.05f;  // world units
constexpr float kNearbyRadius = 0.6f;      // a little less than the tube's trigger radius
constexpr float kSweepRadius = 0.25f;      // the circle swept while hovering
constexpr float kRestSpeed = 0.15f;        // world units per second
constexpr float kDistancePenalty = 0.25f;  // balls a group must hold more to be worth one more unit of travel
constexpr double kStatsInterval = 30.0;    // game seconds between figures of a level not yet won
constexpr double kGiveUpSeconds = 0.8;     // a hover that catches nothing in this time moves on
constexpr float kCarriedHeight = 1.0f;     // above the walls: the ball is in the tube...
constexpr float kCarriedReach = 1.2f;      // ...and near its axis

GamePlay* flow() { return GamePlay::Instance.Get(); }

GameManager* field() {
    GamePlay* gp = flow();
    if (gp && gp->GameManager) return gp->GameManager.Get();
    return GameManager::Instance.Get();
}

MagTubeController* tube() {
    GameManager* gm = field();
    return gm ? gm->magTube.Get() : nullptr;
}

std::vector<HomeCompartmentController*> homes() {
    std::vector<HomeCompartmentController*> out;
    GameManager* gm = field();
    BoardController* board = gm ? gm->board.Get() : nullptr;
    if (!board) return out;
    for (const auto& home : board->homeCompartments)
        if (home) out.push_back(home.Get());
    return out;
}

bool of_kind(const BallController& ball, const HomeCompartmentController& home) {
    return home.UseSkin ? ball.skinObject == home.SkinObject : ball.ballColor == home.ballColor;
}

bool tube_of_kind(const MagTubeController& t, const HomeCompartmentController& home) {
    if (t.UseSkin != home.UseSkin) return false;
    return home.UseSkin ? t.SkinObject == home.SkinObject : t.ballColor == home.ballColor;
}

// The middle of a compartment at floor height: the mean of its drop points.
glm::vec3 centre_of(const HomeCompartmentController& home) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (const auto& point : home.dropPoints) {
        if (!point) continue;
        sum += point->position();
        ++n;
    }
    glm::vec3 c = n > 0 ? sum / static_cast<float>(n) : home.transform().position();
    c.y = 0.0f;
    return c;
}

float flat_distance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

double wall_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool is_loose(const BallController& ball) {
    if (ball.isHome || ball.captured) return false;
    engine::Rigidbody* body = ball.body.Get();
    // A kinematic ball that nobody holds is flying back onto the board.
    if (!body || body->isKinematic()) return false;
    return ball.transform().position().y > -1.0f;
}

}  // namespace

// ---------------------------------------------------------------------------
// lifecycle

void AutoPlayer::OnEnable() {
    m_input.beforePoll = [this] { Steer(); };
    m_input.Attach();
}

void AutoPlayer::OnDisable() { m_input.Detach(); }

void AutoPlayer::Start() {
    StartCoroutine(PlayCo());
    StartCoroutine(WatchLevelsCo());
}

AutoPlayer& AutoPlayer::Install(engine::Scene& scene, int levelCount) {
    engine::GameObject& go = scene.CreateGameObject("AutoPlayer");
    scene.DontDestroyOnLoad(go);
    auto& player = go.AddComponent<AutoPlayer>();
    player.levels = levelCount;
    return player;
}

std::string AutoPlayer::FormatReport(const AutoPlayLevelReport& r) {
    return fmt::format("autoplay level={} template={} balls={} sim={:.1f} wall={:.2f}", r.level, r.levelTemplate,
                       r.balls, r.sim, r.wall);
}

std::string AutoPlayer::FormatStats(int level, double sim, const AutoPlayStats& s) {
    const std::string settle = s.dropSettleSeconds >= 0.0 ? fmt::format("{:.1f}", s.dropSettleSeconds) : "none";
    return fmt::format("autoplay stats level={} sim={:.1f} hovers={} captured={} busy={}/{} landed={}/{} rested={}/{} "
                       "left={} settle={} elsewhere={}",
                       level, sim, s.hovers, s.capturedBalls, s.busyHoversCaptured, s.busyHovers, s.landedBelow,
                       s.released, s.restedInTime, s.released, s.leftBehind, settle, s.landedElsewhere);
}

void AutoPlayer::LogStats() const {
    GamePlay* gp = flow();
    engine::Debug::Log(FormatStats(gp ? gp->CurrentLevel() : 0, engine::Time::time - m_levelStartTime, stats));
}

// ---------------------------------------------------------------------------
// the game, level by level

engine::Routine AutoPlayer::PlayCo() {
    for (;;) {
        while (!ReadyToPlay()) co_await engine::NextFrame{};
        co_await PlayLevelCo();
        GamePlay* gp = flow();
        if (!gp || gp->GameState != ::GameState::Result) continue;
        const AutoPlayLevelReport report = WinReport();
        // The win is stored a moment after it happens; wait for it, and for the
        // last drops' rest windows to close, before the figures and moving on.
        // A reset in that moment cancels the win: the level is played again.
        const double until = engine::Time::time + 5.0;
        auto stored = [this] {
            GamePlay* flowNow = flow();
            return flowNow && flowNow->WinsStored > m_winsAtLevelStart;
        };
        auto inResult = [] {
            GamePlay* flowNow = flow();
            return flowNow && flowNow->GameState == ::GameState::Result;
        };
        while ((!stored() && inResult()) || m_dropsWatched > 0) {
            if (engine::Time::time >= until) break;
            co_await engine::NextFrame{};
        }
        if (!stored()) continue;
        ReportWin(report);
        LogStats();
        // The success screen pays the level's coins: the last level's too.
        co_await PassSuccessScreenCo();
        if (levels > 0 && levelsWon >= levels) {
            if (onFinished) onFinished();
            co_return;
        }
    }
}

engine::Routine AutoPlayer::PlayLevelCo() {
    GameManager* gm = field();
    m_level = gm->currentLevel;
    if (GamePlay* gp = flow()) m_winsAtLevelStart = gp->WinsStored;
    m_levelStartTime = engine::Time::time;
    m_levelStartWall = wall_seconds();
    m_nextStatsTime = m_levelStartTime + kStatsInterval;
    m_failedStrokes = 0;
    while (LevelStillRunning()) {
        if (engine::Time::time >= m_nextStatsTime) {
            LogStats();
            m_nextStatsTime += kStatsInterval;
        }
        if (!field()->userTapped) {
            co_await TapCo(PressPoint());
            co_await engine::WaitForSeconds{0.1f};
            continue;
        }
        const int kind = NextKind();
        if (kind < 0) {
            co_await engine::WaitForSeconds{0.2f};  // what is left is in flight
            continue;
        }
        co_await SelectKindCo(kind);
        co_await StrokeCo(kind);
    }
    m_steerTarget.reset();
    m_input.Release();
}

engine::Routine AutoPlayer::TapCo(glm::vec2 position) {
    m_input.Press(position);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    m_input.Release();
    co_await engine::NextFrame{};
}

engine::Routine AutoPlayer::SelectKindCo(int kind) {
    GameManager* gm = field();
    MagTubeController* t = tube();
    std::vector<HomeCompartmentController*> h = homes();
    if (!gm || !t || kind >= static_cast<int>(h.size())) co_return;
    if (tube_of_kind(*t, *h[kind])) co_return;
    if (!gm->CurrUIButtonConfig || kind >= static_cast<int>(gm->CurrUIButtonConfig->buttons.size())) co_return;
    engine::Image* button = gm->CurrUIButtonConfig->buttons[kind].Get();
    if (!button) co_return;
    auto centre = engine::UISystem::FindObjectCenter(gameObject().scene(), button->gameObject().name);
    if (!centre) {
        engine::Debug::LogWarning("AutoPlayer: colour button '" + button->gameObject().name + "' is not on screen");
        co_return;
    }
    co_await TapCo(*centre);
}

// One press: find balls of the kind, hover until they ride, carry them home, release.
engine::Routine AutoPlayer::StrokeCo(int kind) {
    std::optional<Target> target = FindTarget(kind);
    if (!target) {
        co_await engine::WaitForSeconds{0.2f};
        co_return;
    }
    engine::Ref<HomeCompartmentController> home = homes()[kind];
    m_input.Press(PressPoint());
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    MagTubeController* t = tube();
    if (!t || t->MagTubeIsOff) {
        m_input.Release();
        co_await engine::NextFrame{};
        co_return;
    }
    BeginHover();
    co_await SteerToCo(target->position, searchSpeed, 3.0f);
    co_await HoverCo(*target);
    // Gather more on the way while the tube has room and the stroke is young.
    const double strokeEnd = engine::Time::time + maxStrokeSeconds;
    while (CapturedCount(false) < maxCarried && engine::Time::time < strokeEnd && LevelStillRunning()) {
        std::optional<Target> more = FindTarget(kind);
        if (!more) break;
        BeginHover();
        co_await SteerToCo(more->position, CapturedCount(false) > 0 ? carrySpeed : searchSpeed, 3.0f);
        co_await HoverCo(*more);
    }
    if (CapturedCount(false) > 0 && home && LevelStillRunning()) {
        co_await CarryHomeCo(*home);
    } else {
        ++m_failedStrokes;
    }
    // Balls the tube holds up high are dropped; a ball it only grazed on the
    // way stays captured where it lies and falls nowhere.
    std::vector<engine::Ref<BallController>> dropped;
    if (MagTubeController* now = tube()) {
        const glm::vec3 at = now->transform().position();
        for (const auto& ball : now->capturedBalls) {
            if (!ball) continue;
            const glm::vec3 p = ball->transform().position();
            if (p.y > kCarriedHeight && flat_distance(p, at) < kCarriedReach) dropped.push_back(ball);
            else ++stats.leftBehind;
        }
    }
    engine::Ref<HomeCompartmentController> below = CompartmentBelowTube();
    m_steerTarget.reset();
    m_input.Release();
    if (dropped.empty()) {
        co_await engine::WaitForSeconds{0.2f};
        co_return;
    }
    stats.released += static_cast<int>(dropped.size());
    StartCoroutine(WatchDropCo(dropped));
    // The next press switches the tube on where it is: let the dropped balls
    // settle first, or it would catch them again on their way down.
    const double settleEnd = engine::Time::time + 1.5;
    co_await engine::WaitForSeconds{0.2f};
    while (engine::Time::time < settleEnd && !Settled(dropped)) co_await engine::NextFrame{};
    for (const auto& ref : dropped)
        if (ref && below && ref->capturedByHome == below) ++stats.landedBelow;
        else if (ref && below && ref->capturedByHome) ++stats.landedElsewhere;
}

engine::Routine AutoPlayer::SteerToCo(glm::vec3 target, float speed, float maxSeconds) {
    m_steerTarget = target;
    m_steerSpeed = speed;
    const double until = engine::Time::time + maxSeconds;
    while (engine::Time::time < until && m_input.fingerDown() && LevelStillRunning()) {
        MagTubeController* t = tube();
        if (!t || flat_distance(t->transform().position(), target) < kArrivedDistance) break;
        co_await engine::NextFrame{};
    }
}

// Sweeps a small circle over the target until the captured balls ride or nothing comes.
engine::Routine AutoPlayer::HoverCo(const Target& target) {
    const double start = engine::Time::time;
    const int before = m_hoverBefore;
    int last = CapturedCount(false);
    double lastChange = start;
    double firstCapture = last > before ? start - m_hoverStart : -1.0;
    m_steerSpeed = carrySpeed;
    while (LevelStillRunning() && m_input.fingerDown()) {
        const double elapsed = engine::Time::time - start;
        const float angle = static_cast<float>(elapsed) * 6.0f;
        const float radius = kSweepRadius * std::min(1.0f, static_cast<float>(elapsed) * 2.0f);
        m_steerTarget = target.position + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
        const int n = CapturedCount(false);
        if (n > last) {
            last = n;
            lastChange = engine::Time::time;
            if (firstCapture < 0.0) firstCapture = engine::Time::time - m_hoverStart;
        }
        if (elapsed > maxHoverSeconds) break;
        // Done once the catch stops growing: at once when everything rides, a
        // little later when some ball stays stuck below the others.
        const double still = engine::Time::time - lastChange;
        if (n > before && (still > 0.7 || (still > 0.3 && CapturedCount(true) == n))) break;
        if (n == before && elapsed > kGiveUpSeconds) break;
        co_await engine::NextFrame{};
    }
    ++stats.hovers;
    stats.capturedBalls += last - before;
    if (target.inCompartment >= AutoPlayStats::kBusyCompartment) {
        ++stats.busyHovers;
        if (firstCapture >= 0.0 && firstCapture <= AutoPlayStats::kCaptureWindow) ++stats.busyHoversCaptured;
    }
}

engine::Routine AutoPlayer::CarryHomeCo(HomeCompartmentController& home) {
    engine::Ref<HomeCompartmentController> keep = &home;
    co_await SteerToCo(centre_of(home), carrySpeed, 4.0f);
    // Balls still being pulled in catch up with the tube.
    const double until = engine::Time::time + 0.6;
    while (engine::Time::time < until && CapturedCount(true) < CapturedCount(false)) co_await engine::NextFrame{};
    (void)keep;
}

engine::Routine AutoPlayer::WatchDropCo(std::vector<engine::Ref<BallController>> dropped) {
    ++m_dropsWatched;
    const double start = engine::Time::time;
    std::vector<bool> rested(dropped.size(), false);
    while (engine::Time::time - start < AutoPlayStats::kRestWindow) {
        for (std::size_t i = 0; i < dropped.size(); ++i) {
            BallController* ball = dropped[i].Get();
            engine::Rigidbody* body = ball ? ball->body.Get() : nullptr;
            if (rested[i] || !body || body->isKinematic() || ball->captured) continue;
            if (glm::length(body->velocity()) < kRestSpeed) rested[i] = true;
        }
        co_await engine::NextFrame{};
    }
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        BallController* ball = dropped[i].Get();
        if (!ball) continue;
        if (rested[i]) ++stats.restedInTime;
    }
    --m_dropsWatched;
}

engine::Routine AutoPlayer::WatchLevelsCo() {
    engine::Ref<LevelController> timed;
    for (;;) {
        GameManager* gm = field();
        if (gm && gm->currentLevel && !(gm->currentLevel == timed) && !gm->balls.empty()) {
            timed = gm->currentLevel;
            co_await TimeInitialDropCo(timed);
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine AutoPlayer::TimeInitialDropCo(engine::Ref<LevelController> level) {
    stats.dropSettleSeconds = -1.0;
    const double start = engine::Time::time;
    const std::vector<engine::Ref<BallController>> balls = field()->balls;
    std::vector<bool> caught(balls.size(), false);
    while (engine::Time::time - start < AutoPlayStats::kDropSettleWindow) {
        co_await engine::NextFrame{};
        GameManager* gm = field();
        if (!gm || !level || !(gm->currentLevel == level)) co_return;
        bool still = true;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            BallController* ball = balls[i].Get();
            if (!ball) continue;
            // A ball the tube has had is the player's, no longer the drop's.
            if (ball->captured) caught[i] = true;
            engine::Rigidbody* body = ball->body.Get();
            if (caught[i] || !body || body->isKinematic()) continue;
            if (glm::length(body->velocity()) >= kRestSpeed) still = false;
        }
        if (still) {
            stats.dropSettleSeconds = engine::Time::time - start;
            co_return;
        }
    }
}

engine::Routine AutoPlayer::PassSuccessScreenCo() {
    const double until = engine::Time::time + 120.0;
    while (engine::Time::time < until) {
        GamePlay* gp = flow();
        if (!gp || gp->GameState != ::GameState::Result) co_return;
        if (engine::GameObject* cancel = SkinRewardCancel(); cancel && cancel->activeInHierarchy()) {
            // A skin offer after the success screen: declined, which starts the next level.
            if (auto centre = engine::UISystem::FindObjectCenter(gameObject().scene(), cancel->name)) {
                co_await TapCo(*centre);
                continue;
            }
        }
        SuccScreen* screen = SuccScreen::Instance.Get();
        engine::GameObject* cont = screen ? screen->BtnContinue.Get() : nullptr;
        if (screen && cont && cont->activeInHierarchy()) {
            auto centre = engine::UISystem::FindObjectCenter(gameObject().scene(), screen->gameObject().name);
            if (centre) {
                co_await TapCo(*centre);
                // An interstitial may come first; give it time before tapping again.
                const double wait = engine::Time::time + 15.0;
                while (engine::Time::time < wait && flow() && flow()->GameState == ::GameState::Result)
                    co_await engine::NextFrame{};
                continue;
            }
        }
        co_await engine::WaitForSeconds{0.25f};
    }
    engine::Debug::LogWarning("AutoPlayer: the success screen did not lead to the next level");
}

engine::GameObject* AutoPlayer::SkinRewardCancel() const {
    UIManager* manager = UIManager::Instance.Get();
    if (!manager || !manager->Popup) return nullptr;
    SkinReward* offer = manager->Popup->gameObject().GetComponentInChildren<SkinReward>(false);
    return offer ? offer->BtnCancel.Get() : nullptr;
}

// ---------------------------------------------------------------------------
// reading the play field

void AutoPlayer::Steer() {
    if (!m_input.fingerDown() || !m_steerTarget) return;
    MagTubeController* t = tube();
    engine::Camera* camera = engine::Camera::main();
    if (!t || !camera || t->MagTubeIsOff) return;
    const glm::vec3 from = t->transform().position();
    glm::vec3 to(m_steerTarget->x, from.y, m_steerTarget->z);
    const float distance = flat_distance(from, to);
    if (distance < 1e-3f) return;
    const float dt = std::clamp(engine::Time::deltaTime, 0.0f, 0.05f);
    const float step = std::min(distance, m_steerSpeed * dt);
    const glm::vec3 next = from + (to - from) * (step / distance);
    const glm::vec3 a = camera->WorldToScreenPoint(from);
    const glm::vec3 b = camera->WorldToScreenPoint(next);
    const float gainX = std::abs(t->MoveSpeedX) > 1e-4f ? t->MoveSpeedX : 1.0f;
    const float gainZ = std::abs(t->MoveSpeedZ) > 1e-4f ? t->MoveSpeedZ : 1.0f;
    const glm::vec2 delta((b.x - a.x) / gainX, (b.y - a.y) / gainZ);
    m_input.Move(m_input.finger() + delta);
}

bool AutoPlayer::ReadyToPlay() const {
    GamePlay* gp = flow();
    GameManager* gm = field();
    return gp && gm && gp->GameState == ::GameState::Gaming && gp->IsStageReady() && gm->CanMoveMagTube() &&
           gm->board && gm->currentLevel && tube() && engine::Camera::main();
}

bool AutoPlayer::LevelStillRunning() const {
    GamePlay* gp = flow();
    GameManager* gm = field();
    return gp && gm && gp->GameState == ::GameState::Gaming && gm->currentLevel == m_level && gm->CanMoveMagTube();
}

// The first kind, in board order, whose home is not complete and whose balls can be reached.
int AutoPlayer::NextKind() const {
    std::vector<HomeCompartmentController*> h = homes();
    const int n = static_cast<int>(h.size());
    // Start after kinds that failed lately, so one stuck kind does not hold up the rest.
    for (int i = 0; i < n; ++i) {
        const int k = (i + m_failedStrokes) % std::max(n, 1);
        if (!h[k]->IsComplete() && FindTarget(k)) return k;
    }
    return -1;
}

// The densest group of loose balls of the kind outside their home.
std::optional<AutoPlayer::Target> AutoPlayer::FindTarget(int kind) const {
    GameManager* gm = field();
    std::vector<HomeCompartmentController*> h = homes();
    if (!gm || kind < 0 || kind >= static_cast<int>(h.size())) return std::nullopt;
    const HomeCompartmentController& home = *h[kind];
    std::vector<BallController*> loose;
    for (const auto& ref : gm->balls) {
        BallController* ball = ref.Get();
        if (ball && of_kind(*ball, home) && is_loose(*ball) && ball->capturedByHome != &home) loose.push_back(ball);
    }
    if (loose.empty()) return std::nullopt;
    MagTubeController* t = tube();
    const glm::vec3 from = t ? t->transform().position() : glm::vec3(0.0f);
    Target best;
    float bestScore = 0.0f;
    for (BallController* candidate : loose) {
        const glm::vec3 p = candidate->transform().position();
        glm::vec3 sum(0.0f);
        int nearby = 0;
        for (BallController* other : loose) {
            const glm::vec3 q = other->transform().position();
            if (flat_distance(p, q) > kNearbyRadius) continue;
            sum += q;
            ++nearby;
        }
        const float score = static_cast<float>(nearby) - kDistancePenalty * flat_distance(p, from);
        if (best.nearby > 0 && score <= bestScore) continue;
        bestScore = score;
        best.nearby = nearby;
        best.position = sum / static_cast<float>(nearby);
        best.compartment = candidate->capturedByHome;
    }
    for (BallController* ball : loose)
        if (ball->capturedByHome == best.compartment) ++best.inCompartment;
    return best;
}

void AutoPlayer::BeginHover() {
    m_hoverStart = engine::Time::time;
    m_hoverBefore = CapturedCount(false);
}

bool AutoPlayer::Settled(const std::vector<engine::Ref<BallController>>& balls) {
    for (const auto& ref : balls) {
        BallController* ball = ref.Get();
        engine::Rigidbody* body = ball ? ball->body.Get() : nullptr;
        if (!body || ball->isHome) continue;
        if (body->isKinematic() || glm::length(body->velocity()) > kRestSpeed) return false;
    }
    return true;
}

int AutoPlayer::CapturedCount(bool ridingOnly) const {
    MagTubeController* t = tube();
    if (!t) return 0;
    int n = 0;
    for (const auto& ref : t->capturedBalls) {
        BallController* ball = ref.Get();
        if (!ball) continue;
        if (ridingOnly && !(ball->body && ball->body->isKinematic())) continue;
        ++n;
    }
    return n;
}

// Where the finger goes down: over the middle of the board, clear of the HUD's buttons.
glm::vec2 AutoPlayer::PressPoint() const {
    engine::Camera* camera = engine::Camera::main();
    std::vector<HomeCompartmentController*> h = homes();
    if (!camera) return glm::vec2(0.0f);
    glm::vec3 sum(0.0f);
    for (HomeCompartmentController* home : h) sum += centre_of(*home);
    const glm::vec3 centre = h.empty() ? glm::vec3(0.0f) : sum / static_cast<float>(h.size());
    const glm::vec3 s = camera->WorldToScreenPoint(centre);
    return glm::vec2(s.x, s.y);
}

HomeCompartmentController* AutoPlayer::CompartmentBelowTube() const {
    MagTubeController* t = tube();
    if (!t) return nullptr;
    HomeCompartmentController* best = nullptr;
    float bestDistance = 1e9f;
    for (HomeCompartmentController* home : homes()) {
        const float d = flat_distance(centre_of(*home), t->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = home;
        }
    }
    return best;
}

AutoPlayLevelReport AutoPlayer::WinReport() const {
    GamePlay* gp = flow();
    GameManager* gm = field();
    AutoPlayLevelReport report;
    report.level = gp ? gp->CurrentLevel() : 0;
    report.levelTemplate = gm ? gm->LevelConfig.TemplateIndexForLevel(report.level) + 1 : 0;
    report.balls = gm ? static_cast<int>(gm->balls.size()) : 0;
    report.sim = engine::Time::time - m_levelStartTime;
    report.wall = wall_seconds() - m_levelStartWall;
    return report;
}

void AutoPlayer::ReportWin(const AutoPlayLevelReport& report) {
    ++levelsWon;
    if (onLevelWon) {
        onLevelWon(report);
    } else {
        std::fputs((FormatReport(report) + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
}
