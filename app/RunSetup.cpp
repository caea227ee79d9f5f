#include "app/RunSetup.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/DesktopWindow.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/RecordedInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/random/EngineRandom.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRasterizer.h"
#include "engine/random/SystemRandom.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/RecordingClock.h"
#include "engine/time/ReplayClock.h"
#include "game/playfield/ContentPreload.h"
#include "game/scene/GameScene.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "services/presentation/ServicePresentation.h"

namespace homeward {

namespace fs = std::filesystem;

RunSetup::RunSetup(const Options& options) : m_options(options) {
    m_startup.Mark("command line");
    PrepareDataDir();
    if (!LockDataDir()) return;
    OpenLog();
    PrepareRecording();
    if (!ok()) return;
    if (!m_options.assetsDir.empty()) engine::Resources::SetAssetsRoot(m_options.assetsDir);
    if (!engine::Resources::AssetsRoot()) {
        m_error = "no assets folder found (use --assets DIR or set HOMEWARD_ASSETS)";
        return;
    }
    // The content is read and checked beside the store's, services' and window's opening.
    m_content = std::make_unique<ContentPreload>();
    OpenStore();
    m_startup.Mark("store");
    CreateApplication();
    SeedGenerators();
    StartServices();
    m_startup.Mark("services");
    InstallEngineSystems();
    if (!ok()) return;
    homeward::BuildGameScene(m_app->scene(), [this](const char* step) { m_startup.Mark(step); }, m_content.get());
    m_content.reset();
    m_startup.Mark("scene");
    ReportFirstFrame();
}

RunSetup::~RunSetup() {
    if (m_window) RememberPlace(*m_window, m_options);
    m_script.reset();
    m_app.reset();
    m_renderBackend.reset();
    if (m_services) m_services->bridge().SetVibrationHook(nullptr);
    m_window.reset();
    m_services.reset();
    engine::PlayerPrefs::SetStore(nullptr);
    if (m_fileSink) engine::Log::RemoveSink(m_fileSink);
    if (m_stderrSink) engine::Log::RemoveSink(m_stderrSink);
}

// The data folder is created when missing. One that cannot be created is
// reported, and the run goes on: the store then keeps values in memory.
void RunSetup::PrepareDataDir() {
    std::error_code ec;
    fs::create_directories(m_options.dataDir, ec);
    if (ec) m_dataDirProblem = "cannot create the data folder " + m_options.dataDir + ": " + ec.message();
}

// Before any file of the folder is opened: a second game on the folder stops here.
bool RunSetup::LockDataDir() {
    if (!m_dataDirProblem.empty()) return true;
    return m_dataDirLock.Take(m_options.dataDir, m_error);
}

void RunSetup::OpenLog() {
    m_stderrSink = std::make_shared<engine::StderrLogSink>();
    engine::Log::AddSink(m_stderrSink);
    std::string path = m_options.logFile.empty() ? (fs::path(m_options.dataDir) / "homeward.log").string()
                                                 : m_options.logFile;
    m_fileSink = std::make_shared<engine::FileLogSink>(path);
    engine::Log::AddSink(m_fileSink);
    if (!m_dataDirProblem.empty()) engine::Debug::LogError(m_dataDirProblem);
}

void RunSetup::OpenStore() {
    engine::PlayerPrefs::SetStore(engine::SqliteKeyValueStore::Open(fs::path(m_options.dataDir) / "prefs.sqlite3"));
}

void RunSetup::CreateApplication() {
    std::unique_ptr<engine::Clock> clock;
    if (m_replay) {
        clock = std::make_unique<engine::ReplayClock>(m_replay->startSeconds, m_replay->startLocal, m_replay->frames);
    } else if (m_options.headless) {
        engine::LocalDateTime start =
            m_options.localTime ? *m_options.localTime : engine::RealClock().LocalNow();
        clock = std::make_unique<engine::VirtualClock>(start);
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    if (!m_options.recordFile.empty()) clock = std::make_unique<engine::RecordingClock>(std::move(clock));
    m_app = std::make_unique<engine::Application>(std::move(clock));
}

// With --seed every generator and every seed the game derives from the clock
// is fixed, so a run repeats exactly.
void RunSetup::SeedGenerators() {
    if (!m_options.seed) return;
    const int seed = static_cast<int>(*m_options.seed);
    engine::EngineRandom::InitState(seed);
    engine::SystemRandom::SetDefaultSeedSource([seed] { return seed; });
}

// The services configuration: the shipped defaults with --services merged
// over them. A file that cannot be read stops the run; a wrong key only
// keeps its default (logged by the loader).
void RunSetup::StartServices() {
    auto defaults = engine::Resources::Resolve("services.json");
    auto loaded = m_replay ? services::ServicesConfigLoadResult{}
                           : services::ServicesConfig::Load(defaults ? defaults->string() : "", m_options.servicesFile);
    if (m_replay) loaded.config.Merge(m_replay->services, m_options.scriptFile);
    if (!loaded.ok) {
        m_error = loaded.error;
        return;
    }
    std::uint64_t seed = m_options.seed ? *m_options.seed : static_cast<std::uint64_t>(engine::WallClock::Now().millis);
    m_services = std::make_unique<services::Services>(std::move(loaded.config), m_options.dataDir, seed);
    services::Services::SetCurrent(m_services.get());
    m_services->notifications().SetOpenedFromNotification(m_options.openedFromNotification);
    services::Services* hub = m_services.get();
    m_app->AddFrameHook(engine::FramePhase::Input, [hub] { hub->Update(engine::Time::realtimeSinceStartup); });
}

// The engine's subsystems; a headless run gets the null back ends. Input
// goes first: it publishes the frame's pointer events that the UI reads.
void RunSetup::InstallEngineSystems() {
    if (!ok()) return;
    engine::Application& app = *m_app;
    if (!OpenRenderer()) return;
    m_startup.Mark("window");
    engine::Input::Install(app);
    engine::Input::SetFocusHandler([&app](bool focused) { app.SetPaused(!focused); });
    if (!m_options.recordFile.empty()) engine::Input::StartRecording();
    engine::UISystem::Install(app);
    engine::PhysicsWorld::Install(app);
    // A windowed step costs a fraction of a millisecond: helpers would cost
    // more to wake than they save. Headless runs play as fast as they can.
    engine::Physics::contactThreads = m_options.physicsThreads.value_or(m_options.headless ? -1 : 0);
    engine::TweenManager::Install(app);
    engine::AnimationSystem::Install(app);
    engine::RenderSystem::Install(app, *m_renderBackend);
    engine::AudioSystem::Install(app, m_audioOpening ? m_audioOpening->Take() : std::make_unique<engine::NullAudioBackend>());
    m_audioOpening.reset();
    m_startup.Mark("audio");
    StartScript();
    if (m_window) {
        InstallWindowKeys(app, *m_window);
        RumbleOnVibration(m_services->bridge(), *m_window);
    }
    services::InstallServicePresentation(app, *m_services, !m_options.headless,
                                         !m_options.headless && !m_options.autoplay);
}

// A window with GL, or the null renderer for headless runs.
bool RunSetup::OpenRenderer() {
    if (m_options.headless) {
        // Nobody reads what a headless run would draw: no scene is gathered,
        // no UI laid out for drawing, no text measured (no font library loaded).
        m_renderBackend = std::make_unique<engine::NullRenderBackend>(
            glm::ivec2(m_options.windowWidth, m_options.windowHeight), /*countsScene=*/false);
        engine::TextRasterizer::SetEnabled(false);
        return true;
    }
    engine::WindowOptions windowOptions;
    windowOptions.width = m_options.windowWidth;
    windowOptions.height = m_options.windowHeight;
    ApplyRememberedPlace(windowOptions, m_options);
    std::string error;
    m_window = engine::Window::Create(windowOptions, &error);
    if (!m_window) {
        m_error = "cannot open a window: " + error + " (--headless runs without one)";
        return false;
    }
    // The sound device opens beside the GL back end's set-up (its programs'
    // compiling), once the window's SDL subsystems are up: SDL starts its
    // subsystems from one thread at a time.
    m_audioOpening = std::make_unique<AudioOpening>([] { return engine::SdlMixerAudioBackend::OpenOrNull(); });
    // Focus changes go through the input, so a recording has them; a replay
    // has its own window's left out.
    const bool replaying = m_replay.has_value();
    m_window->SetFocusHandler([replaying](bool focused) {
        if (!replaying) engine::Input::QueueFocus(focused);
    });
    m_renderBackend = std::make_unique<engine::GlRenderBackend>(
        *m_window, engine::GlRenderBackend::kWindowSamples,
        m_options.renderScale ? engine::RenderScale::Fixed(*m_options.renderScale) : engine::RenderScale::Adaptive());
    return true;
}

// Scripted pointer events (--script); bad entries are logged and left out.
void RunSetup::StartScript() {
    if (m_replay) {
        m_replayInput = std::make_unique<engine::RecordedInput>(
            m_replay->input, static_cast<int>(m_replay->frames.size()), m_options.scriptFile);
        return;
    }
    if (m_options.scriptFile.empty()) return;
    m_script = std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::LoadFile(m_options.scriptFile),
                                                       m_options.scriptFile);
    engine::Scene* scene = &m_app->scene();
    m_script->SetTapResolver(
        [scene](const std::string& name) { return engine::UISystem::FindObjectCenter(*scene, name); });
}

// The first frame has been presented once its end-of-frame step runs. On
// the way the report notes where the first frame's time goes: the creation
// and start steps with the first fixed steps, the updates, and the drawing.
void RunSetup::ReportFirstFrame() {
    if (!m_options.startupReport) return;
    StartupReport* startup = &m_startup;
    const auto mark_once = [this, startup](engine::FramePhase phase, const char* name) {
        auto done = std::make_shared<bool>(false);
        m_app->AddFrameHook(phase, [startup, done, name] {
            if (*done) return;
            *done = true;
            startup->Mark(name);
        });
    };
    mark_once(engine::FramePhase::Input, "first starts");
    mark_once(engine::FramePhase::Tweens, "first updates");
    mark_once(engine::FramePhase::Render, "first drawing");
    auto reported = std::make_shared<bool>(false);
    m_app->AddFrameHook(engine::FramePhase::EndOfFrame, [startup, reported] {
        if (*reported) return;
        *reported = true;
        startup->Mark("first frame");
        std::printf("%s\n", startup->Format().c_str());
        std::fflush(stdout);
    });
}

void RunSetup::Finish() {
    WriteRecording();
    if (m_options.screenshotFile.empty() || !m_renderBackend) return;
    engine::TexturePtr pixels = m_renderBackend->ReadPixels();
    if (!pixels) {
        engine::Debug::LogError("no frame to write to " + m_options.screenshotFile +
                                " (the headless renderer draws no pixels)");
        return;
    }
    engine::PngWriter::Write(*pixels, m_options.screenshotFile);
}

// A recording to replay (--script naming one) sets the run's seed, window
// and built-in player, and the frame count: the replay stops where the
// recorded run stopped. A run to record (--record) without --seed gets one,
// so that its replay can use it.
void RunSetup::PrepareRecording() {
    if (!m_options.scriptFile.empty() && RunRecording::IsRecording(m_options.scriptFile)) {
        std::string error;
        m_replay = RunRecording::Read(m_options.scriptFile, error);
        if (!m_replay) {
            m_error = error;
            return;
        }
        const std::string program = std::string("homeward ") + HOMEWARD_VERSION;
        if (m_replay->program != program)
            engine::Debug::LogWarning(m_options.scriptFile + ": recorded by " + m_replay->program + ", replayed by " +
                                      program + ": the run may differ");
        if (m_replay->headless != m_options.headless)
            engine::Debug::LogWarning(m_options.scriptFile + ": recorded " +
                                      (m_replay->headless ? "headless" : "in a window") + ", replayed " +
                                      (m_options.headless ? "headless" : "in a window") + ": the run may differ");
        m_replay->ApplyTo(m_options);
        m_options.frames = static_cast<int>(m_replay->frames.size());
        m_options.seconds.reset();
    }
    if (!m_options.recordFile.empty() && !m_options.seed)
        m_options.seed = static_cast<std::uint32_t>(engine::WallClock::Now().millis);
}

void RunSetup::StartAutoplay(std::function<void()> start) {
    const int replayFrame = m_replay ? m_replay->autoplayFrame : -1;
    const bool waitForScript = !m_replay && m_script && !m_script->finished();
    if (replayFrame == 0 || (!m_replay && !waitForScript)) {
        start();
        return;
    }
    auto started = std::make_shared<bool>(false);
    auto frames = std::make_shared<int>(0);
    m_app->AddFrameHook(engine::FramePhase::EndOfFrame, [this, start, started, frames, replayFrame] {
        ++*frames;
        if (*started) return;
        const bool due = replayFrame > 0 ? *frames == replayFrame : m_script && m_script->finished();
        if (!due) return;
        *started = true;
        m_autoplayFrame = *frames;
        start();
    });
}

// The run's recording (--record), written once its last frame is over.
void RunSetup::WriteRecording() {
    if (m_options.recordFile.empty() || !m_app || !m_services) return;
    const auto* clock = dynamic_cast<const engine::RecordingClock*>(&m_app->clock());
    if (!clock) return;
    RunRecording r;
    r.program = std::string("homeward ") + HOMEWARD_VERSION;
    r.seed = m_options.seed.value_or(0);
    r.headless = m_options.headless;
    r.autoplay = m_options.autoplay;
    r.autoplayFrame = m_autoplayFrame;
    r.windowWidth = m_options.windowWidth;
    r.windowHeight = m_options.windowHeight;
    r.startSeconds = clock->startSeconds();
    r.startLocal = clock->startLocal();
    r.frames = clock->frames();
    r.services = m_services->config().Document();
    r.input = engine::Input::RecordedChanges();
    std::string error;
    if (!r.Write(m_options.recordFile, error)) engine::Debug::LogError(error);
}

}  // namespace homeward
