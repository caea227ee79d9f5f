#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/RepeatedLog.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/resources/JsonExcerpt.h"
#include "engine/resources/JsonParse.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using json = nlohmann::json;

struct ErrorSink {
    const std::string& file;
    std::vector<std::string>* out;  // every message, when given
    RepeatedLog* log = nullptr;     // the log shows the first few; null: all
    void Add(std::string message) const {
        if (out) out->push_back(message);
        if (log) log->Write(std::move(message));
        else Debug::LogError(std::move(message));
    }
    void Entry(std::size_t index, std::string_view field, std::string_view reason) const {
        Add(fmt::format("{}: entry {}: field '{}': {}", file, index, field, reason));
    }
};

const char* json_type_name(const json& v) { return v.type_name(); }

bool read_point(const json& v, glm::vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

constexpr const char* kActions[] = {"press", "move", "release", "tap", "quit", "key", "focus"};

std::optional<KeyCode> key_named(std::string_view name) {
    static constexpr std::pair<std::string_view, KeyCode> kNamed[] = {
        {"Space", KeyCode::Space},         {"Return", KeyCode::Return},         {"Escape", KeyCode::Escape},
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},               {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow},    {"Up", KeyCode::UpArrow},            {"Down", KeyCode::DownArrow}};
    for (const auto& [n, key] : kNamed)
        if (n == name) return key;
    if (name.size() != 1) return std::nullopt;
    const char c = name[0];
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    return std::nullopt;
}

std::optional<ScriptEvent> parse_entry(const json& entry, std::size_t index, const ErrorSink& errors) {
    if (!entry.is_object()) {
        errors.Add(fmt::format("{}: entry {}: expected an object, got {}", errors.file, index, json_type_name(entry)));
        return std::nullopt;
    }
    ScriptEvent e;
    e.entry = index;
    auto at = entry.find("at");
    if (at == entry.end()) {
        errors.Entry(index, "at", "missing");
        return std::nullopt;
    }
    if (!at->is_number() || at->get<double>() < 0.0) {
        errors.Entry(index, "at", fmt::format("expected a time in seconds >= 0, got {}", JsonExcerpt(*at)));
        return std::nullopt;
    }
    e.at = at->get<double>();

    const char* action = nullptr;
    for (const char* name : kActions) {
        if (!entry.contains(name)) continue;
        if (action) {
            errors.Entry(index, name, fmt::format("only one action per entry (already '{}')", action));
            return std::nullopt;
        }
        action = name;
    }
    if (!action) {
        errors.Add(fmt::format("{}: entry {}: no action (press, move, release, tap, key, focus or quit)", errors.file, index));
        return std::nullopt;
    }
    const json& value = entry[action];
    std::string_view a = action;
    if (a == "tap") {
        if (!value.is_string() || value.get<std::string>().empty()) {
            errors.Entry(index, "tap", fmt::format("expected an object name, got {}", JsonExcerpt(value)));
            return std::nullopt;
        }
        e.kind = ScriptEvent::Kind::Tap;
        e.target = value.get<std::string>();
    } else if (a == "quit") {
        if (!value.is_boolean()) {
            errors.Entry(index, "quit", fmt::format("expected true, got {}", JsonExcerpt(value)));
            return std::nullopt;
        }
        if (!value.get<bool>()) return std::nullopt;  // "quit": false asks for nothing
        e.kind = ScriptEvent::Kind::Quit;
    } else if (a == "key") {
        const std::optional<KeyCode> key = value.is_string() ? key_named(value.get<std::string>()) : std::nullopt;
        if (!key) {
            errors.Entry(index, "key", fmt::format("expected a key name (A, 7, Escape, Left...), got {}", JsonExcerpt(value)));
            return std::nullopt;
        }
        e.kind = ScriptEvent::Kind::Key;
        e.key = *key;
    } else if (a == "focus") {
        if (!value.is_boolean()) {
            errors.Entry(index, "focus", fmt::format("expected true or false, got {}", JsonExcerpt(value)));
            return std::nullopt;
        }
        e.kind = ScriptEvent::Kind::Focus;
        e.focused = value.get<bool>();
    } else {
        if (!read_point(value, e.position)) {
            errors.Entry(index, action, fmt::format("expected [x, y] in pixels, got {}", JsonExcerpt(value)));
            return std::nullopt;
        }
        e.kind = a == "press" ? ScriptEvent::Kind::Press : a == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Release;
    }
    if (auto f = entry.find("finger"); f != entry.end()) {
        if (!f->is_number_integer() || f->get<int>() < 0 || f->get<int>() > 9) {
            errors.Entry(index, "finger", fmt::format("expected a finger id 0..9, got {}", JsonExcerpt(*f)));
            return std::nullopt;
        }
        e.finger = f->get<int>();
    }
    return e;
}

}  // namespace

std::vector<ScriptEvent> ScriptedInput::Parse(const std::string& text, const std::string& file,
                                              std::vector<std::string>* errorsOut) {
    RepeatedLog log(LogLevel::Error, file + ": bad entries");
    ErrorSink errors{file, errorsOut, &log};
    if (auto deep = JsonNestingError(text, file)) {
        errors.Add(std::move(*deep));
        return {};
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        errors.Add(fmt::format("{}: not valid JSON", file));
        return {};
    }
    if (!doc.is_array()) {
        errors.Add(fmt::format("{}: expected an array of timed events, got {}", file, json_type_name(doc)));
        return {};
    }
    std::vector<ScriptEvent> events;
    for (std::size_t i = 0; i < doc.size(); ++i)
        if (auto e = parse_entry(doc[i], i, errors)) events.push_back(std::move(*e));
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return events;
}

std::vector<ScriptEvent> ScriptedInput::LoadFile(const std::string& path, std::vector<std::string>* errorsOut) {
    const WholeFile file = ReadWholeFile(path, kMaxFileBytes);
    if (!file.ok()) {
        ErrorSink{path, errorsOut}.Add(fmt::format("{}: cannot read the input script: {}", path, file.reason));
        return {};
    }
    return Parse(file.text, path, errorsOut);
}

ScriptedInput::ScriptedInput(std::vector<ScriptEvent> events, std::string file)
    : m_events(std::move(events)), m_file(std::move(file)) {
    Input::AddSource(this);
}

ScriptedInput::~ScriptedInput() { Input::RemoveSource(this); }

void ScriptedInput::Poll() { PollAt(Time::unscaledTime); }

void ScriptedInput::PollAt(double seconds) {
    while (m_next < m_events.size() && m_events[m_next].at <= seconds) {
        Fire(m_events[m_next++]);
    }
}

void ScriptedInput::Fire(const ScriptEvent& e) {
    using K = ScriptEvent::Kind;
    switch (e.kind) {
    case K::Press:
        Input::QueuePointer({PointerEvent::Type::Down, e.finger, e.position});
        break;
    case K::Move:
        Input::QueuePointer({PointerEvent::Type::Move, e.finger, e.position});
        break;
    case K::Release:
        Input::QueuePointer({PointerEvent::Type::Up, e.finger, e.position});
        break;
    case K::Tap: {
        std::optional<glm::vec2> centre = m_resolver ? m_resolver(e.target) : std::nullopt;
        if (!centre) {
            Debug::LogError(fmt::format("{}: entry {}: field 'tap': no UI object named '{}'", m_file, e.entry, e.target));
            return;
        }
        // Input holds the release back one frame, so the UI sees a press, then a release.
        Input::QueuePointer({PointerEvent::Type::Down, e.finger, *centre});
        Input::QueuePointer({PointerEvent::Type::Up, e.finger, *centre});
        break;
    }
    case K::Key:
        Input::QueueKey(e.key, true);
        Input::QueueKey(e.key, false);
        break;
    case K::Focus:
        Input::QueueFocus(e.focused);
        break;
    case K::Quit:
        if (m_quit) m_quit();
        else if (Application* app = Application::Current()) app->Quit();
        break;
    }
}

}  // namespace engine
