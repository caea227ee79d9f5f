#include "app/RunSetup.h"

#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/random/EngineRandom.h"
#include "engine/random/SystemRandom.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace homeward {

namespace fs = std::filesystem;

RunSetup::RunSetup(const Options& options) : m_options(options) {
    PrepareDataDir();
    OpenLog();
    if (!m_options.assetsDir.empty()) engine::Resources::SetAssetsRoot(m_options.assetsDir);
    if (!engine::Resources::AssetsRoot()) {
        m_error = "no assets folder found (use --assets DIR or set HOMEWARD_ASSETS)";
        return;
    }
    OpenStore();
    CreateApplication();
    SeedGenerators();
    StartServices();
    InstallEngineSystems();
}

RunSetup::~RunSetup() {
    m_app.reset();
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
    if (m_options.headless) {
        engine::LocalDateTime start =
            m_options.localTime ? *m_options.localTime : engine::RealClock().LocalNow();
        clock = std::make_unique<engine::VirtualClock>(start);
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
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
    auto loaded = services::ServicesConfig::Load(defaults ? defaults->string() : "", m_options.servicesFile);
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

// The engine's subsystems; a headless run gets the null back ends.
void RunSetup::InstallEngineSystems() {
    if (!ok()) return;
    engine::Application& app = *m_app;
    engine::AudioSystem::Install(app, m_options.headless ? std::make_unique<engine::NullAudioBackend>()
                                                         : engine::SdlMixerAudioBackend::OpenOrNull());
}

void RunSetup::Finish() {}

}  // namespace homeward
