#pragma once
// Timed pointer events for headless runs (--script FILE): a JSON array of
//   {"at": 1.5, "press": [x, y]}   {"at": 1.6, "move": [x, y]}
//   {"at": 2.0, "release": [x, y]} {"at": 3.0, "tap": "OBJECT_NAME"}
//   {"at": 3.5, "key": "Escape"}    {"at": 3.6, "focus": false}
//   {"at": 4.0, "quit": true}
// "key" presses and lets go of a key in one frame (a letter, a digit, Space,
// Return, Escape, Backspace, Tab or an arrow: Left, Right, Up, Down);
// "focus" says the window lost (false) or gained (true) the focus.
// Positions are window pixels, origin bottom-left. "at" is seconds of the
// run's clock (unscaled time), so pauses of game time do not shift the script.
// An optional "finger": n gives the pointer id (default 0, the mouse).
//
// A bad entry is reported with the file, its index and the field, and left
// out; the valid entries still play.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct ScriptEvent {
    enum class Kind { Press, Move, Release, Tap, Quit, Key, Focus };
    double at = 0.0;
    Kind kind = Kind::Press;
    glm::vec2 position{0.0f};
    std::string target;  // Tap: the UI object's name
    KeyCode key = KeyCode::None;
    bool focused = true;
    int finger = 0;
    std::size_t entry = 0;  // index in the file, for messages
};

class ScriptedInput : public InputSource {
public:
    // Resolves a UI object's name to its centre in window pixels; nullopt when not found.
    using TapResolver = std::function<std::optional<glm::vec2>(const std::string& name)>;

    // Parses JSON text; `file` names the source in error messages. Errors go
    // to `errors` (when given) and to the log.
    static std::vector<ScriptEvent> Parse(const std::string& text, const std::string& file,
                                          std::vector<std::string>* errors = nullptr);
    // Reads and parses a file; an unreadable file (missing, not a regular
    // file, larger than kMaxFileBytes) is one error and no events.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;
    static std::vector<ScriptEvent> LoadFile(const std::string& path, std::vector<std::string>* errors = nullptr);

    // Registers itself with Input as a source until destroyed.
    ScriptedInput(std::vector<ScriptEvent> events, std::string file);
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void SetTapResolver(TapResolver resolver) { m_resolver = std::move(resolver); }
    // Called for a "quit" entry; by default quits the running Application.
    void SetQuitHandler(std::function<void()> handler) { m_quit = std::move(handler); }

    // Queues every event whose time has come (reads Time::unscaledTime).
    void Poll() override;
    // Same with an explicit time (tests).
    void PollAt(double seconds);

    bool finished() const { return m_next >= m_events.size(); }
    const std::vector<ScriptEvent>& events() const { return m_events; }

private:
    void Fire(const ScriptEvent& e);

    std::vector<ScriptEvent> m_events;  // sorted by time, stable
    std::string m_file;
    std::size_t m_next = 0;
    TapResolver m_resolver;
    std::function<void()> m_quit;
};

}  // namespace engine
