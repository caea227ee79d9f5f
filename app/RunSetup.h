#pragma once
// Everything one run of the program sets up before the first frame and tears
// down after the last: data folder, log sinks, the player's store, seeds,
// the clock and the engine's subsystems.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/RunRecording.h"
#include "app/DataFolderLock.h"
#include "app/StartupReport.h"
#include "engine/loop/Application.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/LoggedTask.h"
#include "game/playfield/ContentPreload.h"
#include "services/Services.h"

namespace engine {
class RecordedInput;
class RenderBackend;
class ScriptedInput;
class Window;
}  // namespace engine

namespace homeward {

class RunSetup {
public:
    explicit RunSetup(const Options& options);
    ~RunSetup();
    RunSetup(const RunSetup&) = delete;
    RunSetup& operator=(const RunSetup&) = delete;

    // False when the run cannot start; error() says why.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    engine::Application& application() { return *m_app; }
    services::Services& services() { return *m_services; }
    // The options the run goes by: the command line's, with a replayed
    // recording's seed, window and built-in player.
    const Options& options() const { return m_options; }
    // Runs `start` (installing the built-in player) at once, or, with a
    // script, once its events have all played, or in a replay at the frame
    // the recorded run started it.
    void StartAutoplay(std::function<void()> start);
    // After the last frame: screenshot, flushes.
    void Finish();

private:
    void PrepareDataDir();
    void PrepareRecording();
    void WriteRecording();
    bool LockDataDir();
    void OpenLog();
    void OpenStore();
    void SeedGenerators();
    void CreateApplication();
    void StartServices();
    void InstallEngineSystems();
    bool OpenRenderer();
    void StartScript();
    void ReportFirstFrame();

    Options m_options;
    StartupReport m_startup;
    std::string m_error;
    std::string m_dataDirProblem;
    DataFolderLock m_dataDirLock;  // held to the end of the run
    std::shared_ptr<engine::LogSink> m_stderrSink;
    std::shared_ptr<engine::LogSink> m_fileSink;
    std::unique_ptr<ContentPreload> m_content;  // until the scene is built
    using AudioOpening = engine::LoggedTask<std::unique_ptr<engine::AudioBackend>>;
    std::unique_ptr<AudioOpening> m_audioOpening;  // from the window's opening to the audio system's
    std::unique_ptr<engine::Window> m_window;
    std::unique_ptr<engine::RenderBackend> m_renderBackend;
    std::unique_ptr<engine::Application> m_app;
    std::unique_ptr<engine::ScriptedInput> m_script;
    std::optional<RunRecording> m_replay;  // --script named a recording
    std::unique_ptr<engine::RecordedInput> m_replayInput;
    int m_autoplayFrame = 0;  // frames played before the built-in player started
    std::unique_ptr<services::Services> m_services;
};

}  // namespace homeward
