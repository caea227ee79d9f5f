#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/loop/Application.h"
#include "engine/input/InputSource.h"

namespace engine {
namespace {

struct HoverChange {
    glm::vec2 position;
};
struct ButtonChange {
    int button;
    bool down;
};
struct KeyChange {
    KeyCode key;
    bool down;
};
struct PadConnection {
    bool connected;
};
struct PadButtonChange {
    GamepadButton button;
    bool down;
};
struct PadStickChange {
    glm::vec2 stick;
};
struct FocusChange {
    bool focused;
};
using RawChange = std::variant<PointerEvent, HoverChange, ButtonChange, KeyChange, PadConnection, PadButtonChange,
                               PadStickChange, FocusChange>;

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kPadButtons = static_cast<int>(GamepadButton::Count);

struct InputState {
    std::vector<InputSource*> sources;
    std::vector<RawChange> queue;
    std::vector<Touch> touches;  // in the order the fingers went down
    std::vector<PointerEvent> events;
    glm::vec2 mouse{0.0f};
    std::array<bool, kButtons> button{};
    std::array<bool, kButtons> buttonDown{};
    std::array<bool, kButtons> buttonUp{};
    std::array<bool, kKeys> key{};
    std::array<bool, kKeys> keyDown{};
    std::array<bool, kKeys> keyUp{};
    bool padConnected = false;
    glm::vec2 padStick{0.0f};
    std::array<bool, kPadButtons> padButton{};
    std::array<bool, kPadButtons> padButtonDown{};
    std::array<bool, kPadButtons> padButtonUp{};
    std::function<void(bool)> focusHandler;
    bool recording = false;
    int updates = 0;  // Updates done since StartRecording
    nlohmann::json recorded = nlohmann::json::array();
};

InputState& state() {
    static InputState s;
    return s;
}

const char* pointer_type_name(PointerEvent::Type type) {
    switch (type) {
        case PointerEvent::Type::Down: return "down";
        case PointerEvent::Type::Move: return "move";
        case PointerEvent::Type::Up: return "up";
    }
    return "move";
}

nlohmann::json to_json(const RawChange& change) {
    using nlohmann::json;
    return std::visit(
        [](const auto& c) -> json {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, PointerEvent>)
                return {{"pointer", pointer_type_name(c.type)}, {"id", c.pointerId}, {"x", c.position.x}, {"y", c.position.y}};
            else if constexpr (std::is_same_v<T, HoverChange>)
                return {{"hover", true}, {"x", c.position.x}, {"y", c.position.y}};
            else if constexpr (std::is_same_v<T, ButtonChange>)
                return {{"button", c.button}, {"down", c.down}};
            else if constexpr (std::is_same_v<T, KeyChange>)
                return {{"key", static_cast<int>(c.key)}, {"down", c.down}};
            else if constexpr (std::is_same_v<T, PadConnection>)
                return {{"pad", c.connected}};
            else if constexpr (std::is_same_v<T, PadButtonChange>)
                return {{"padButton", static_cast<int>(c.button)}, {"down", c.down}};
            else if constexpr (std::is_same_v<T, PadStickChange>)
                return {{"padStick", true}, {"x", c.stick.x}, {"y", c.stick.y}};
            else
                return {{"focus", c.focused}};
        },
        change);
}

// The change a recorded object describes; none for anything else.
std::optional<RawChange> from_json(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    const auto number = [&](const char* key) { return j.contains(key) && j[key].is_number(); };
    const auto flag = [&](const char* key) { return j.contains(key) && j[key].is_boolean(); };
    const auto at = [&] { return glm::vec2(j["x"].get<float>(), j["y"].get<float>()); };
    const bool placed = number("x") && number("y");
    if (j.contains("pointer") && j["pointer"].is_string() && number("id") && placed) {
        const std::string type = j["pointer"].get<std::string>();
        PointerEvent e{type == "down" ? PointerEvent::Type::Down : type == "up" ? PointerEvent::Type::Up
                                                                               : PointerEvent::Type::Move,
                       j["id"].get<int>(), at()};
        if (type != "down" && type != "up" && type != "move") return std::nullopt;
        return e;
    }
    if (j.contains("hover") && placed) return HoverChange{at()};
    if (number("button") && flag("down")) return ButtonChange{j["button"].get<int>(), j["down"].get<bool>()};
    if (number("key") && flag("down")) {
        const int key = j["key"].get<int>();
        if (key <= 0 || key >= kKeys) return std::nullopt;
        return KeyChange{static_cast<KeyCode>(key), j["down"].get<bool>()};
    }
    if (flag("pad")) return PadConnection{j["pad"].get<bool>()};
    if (number("padButton") && flag("down")) {
        const int button = j["padButton"].get<int>();
        if (button <= 0 || button >= kPadButtons) return std::nullopt;
        return PadButtonChange{static_cast<GamepadButton>(button), j["down"].get<bool>()};
    }
    if (j.contains("padStick") && placed) return PadStickChange{at()};
    if (flag("focus")) return FocusChange{j["focus"].get<bool>()};
    return std::nullopt;
}

// Every change a source queues goes through here.
void enqueue(RawChange change) {
    auto& s = state();
    if (s.recording) {
        nlohmann::json noted = {{"f", s.updates}};
        noted.update(to_json(change));
        s.recorded.push_back(std::move(noted));
    }
    s.queue.push_back(std::move(change));
}

Touch* find_touch(int id) {
    for (auto& t : state().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void start_frame() {
    auto& s = state();
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    s.events.clear();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.padButtonDown.fill(false);
    s.padButtonUp.fill(false);
}

void apply_pointer(const PointerEvent& e) {
    auto& s = state();
    Touch* t = find_touch(e.pointerId);
    switch (e.type) {
    case PointerEvent::Type::Down:
        if (t) {  // a second press without release: read it as a move
            apply_pointer(PointerEvent{PointerEvent::Type::Move, e.pointerId, e.position});
            return;
        }
        s.touches.push_back(Touch{e.pointerId, e.position, glm::vec2(0.0f), TouchPhase::Began});
        if (e.pointerId == 0) {
            s.button[0] = true;
            s.buttonDown[0] = true;
        }
        break;
    case PointerEvent::Type::Move:
        if (!t) {
            if (e.pointerId == 0) s.mouse = e.position;
            return;
        }
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        break;
    case PointerEvent::Type::Up:
        if (!t) return;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Ended;
        if (e.pointerId == 0) {
            s.button[0] = false;
            s.buttonUp[0] = true;
        }
        break;
    }
    if (e.pointerId == 0) s.mouse = e.position;
    s.events.push_back(e);
}

void apply_button(const ButtonChange& b) {
    auto& s = state();
    if (b.button <= 0 || b.button >= kButtons || s.button[b.button] == b.down) return;
    s.button[b.button] = b.down;
    (b.down ? s.buttonDown : s.buttonUp)[b.button] = true;
}

void apply_key(const KeyChange& k) {
    auto& s = state();
    int i = static_cast<int>(k.key);
    if (i <= 0 || i >= kKeys || s.key[i] == k.down) return;
    s.key[i] = k.down;
    (k.down ? s.keyDown : s.keyUp)[i] = true;
}

void apply_pad_button(GamepadButton button, bool down) {
    auto& s = state();
    int i = static_cast<int>(button);
    if (i <= 0 || i >= kPadButtons || s.padButton[i] == down) return;
    s.padButton[i] = down;
    (down ? s.padButtonDown : s.padButtonUp)[i] = true;
}

void apply_pad_connection(bool connected) {
    auto& s = state();
    s.padConnected = connected;
    if (connected) return;
    for (int i = 1; i < kPadButtons; ++i) apply_pad_button(static_cast<GamepadButton>(i), false);
    s.padStick = glm::vec2(0.0f);
}

bool valid_button(int b) { return b >= 0 && b < kButtons; }
bool valid_key(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeys; }
bool valid_pad_button(GamepadButton b) { return static_cast<int>(b) > 0 && static_cast<int>(b) < kPadButtons; }

}  // namespace

void Input::Install(Application& app) {
    app.AddFrameHook(FramePhase::Input, [] { Input::Update(); });
}

void Input::Update() {
    auto& s = state();
    auto sources = s.sources;  // a source may remove itself while polled
    for (InputSource* source : sources) source->Poll();
    start_frame();

    std::vector<RawChange> changes;
    changes.swap(s.queue);
    std::vector<int> pressedThisFrame;
    std::vector<int> heldBack;  // pointers whose later changes wait for the next frame
    for (auto& change : changes) {
        if (auto* e = std::get_if<PointerEvent>(&change)) {
            int id = e->pointerId;
            bool held = std::find(heldBack.begin(), heldBack.end(), id) != heldBack.end();
            bool pressedNow = std::find(pressedThisFrame.begin(), pressedThisFrame.end(), id) != pressedThisFrame.end();
            Touch* existing = find_touch(id);
            bool pressAfterRelease = e->type == PointerEvent::Type::Down && existing && existing->phase == TouchPhase::Ended;
            if (held || pressAfterRelease || (e->type == PointerEvent::Type::Up && pressedNow)) {
                if (!held) heldBack.push_back(id);
                s.queue.push_back(change);
                continue;
            }
            if (e->type == PointerEvent::Type::Down && !existing) pressedThisFrame.push_back(id);
            apply_pointer(*e);
        } else if (auto* h = std::get_if<HoverChange>(&change)) {
            if (!find_touch(0)) s.mouse = h->position;
        } else if (auto* b = std::get_if<ButtonChange>(&change)) {
            apply_button(*b);
        } else if (auto* k = std::get_if<KeyChange>(&change)) {
            apply_key(*k);
        } else if (auto* c = std::get_if<PadConnection>(&change)) {
            apply_pad_connection(c->connected);
        } else if (auto* pb = std::get_if<PadButtonChange>(&change)) {
            if (s.padConnected) apply_pad_button(pb->button, pb->down);
        } else if (auto* st = std::get_if<PadStickChange>(&change)) {
            if (s.padConnected) s.padStick = st->stick;
        } else if (auto* f = std::get_if<FocusChange>(&change)) {
            if (s.focusHandler) s.focusHandler(f->focused);
        }
    }
    ++s.updates;
}

void Input::Reset() {
    state() = InputState{};
}

glm::vec3 Input::mousePosition() { return glm::vec3(state().mouse, 0.0f); }

bool Input::GetMouseButton(int button) { return valid_button(button) && state().button[button]; }
bool Input::GetMouseButtonDown(int button) { return valid_button(button) && state().buttonDown[button]; }
bool Input::GetMouseButtonUp(int button) { return valid_button(button) && state().buttonUp[button]; }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
    auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}

const std::vector<PointerEvent>& Input::pointerEvents() { return state().events; }

bool Input::GetKey(KeyCode key) { return valid_key(key) && state().key[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return valid_key(key) && state().keyDown[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return valid_key(key) && state().keyUp[static_cast<int>(key)]; }

bool Input::gamepadConnected() { return state().padConnected; }
glm::vec2 Input::gamepadLeftStick() { return state().padStick; }
bool Input::GetGamepadButton(GamepadButton b) { return valid_pad_button(b) && state().padButton[static_cast<int>(b)]; }
bool Input::GetGamepadButtonDown(GamepadButton b) {
    return valid_pad_button(b) && state().padButtonDown[static_cast<int>(b)];
}
bool Input::GetGamepadButtonUp(GamepadButton b) { return valid_pad_button(b) && state().padButtonUp[static_cast<int>(b)]; }

void Input::AddSource(InputSource* source) {
    auto& v = state().sources;
    if (source && std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void Input::RemoveSource(InputSource* source) { std::erase(state().sources, source); }

void Input::QueuePointer(PointerEvent event) { enqueue(event); }
void Input::QueueHover(glm::vec2 position) { enqueue(HoverChange{position}); }
void Input::QueueMouseButton(int button, bool down) { enqueue(ButtonChange{button, down}); }
void Input::QueueKey(KeyCode key, bool down) { enqueue(KeyChange{key, down}); }
void Input::QueueGamepadConnected(bool connected) { enqueue(PadConnection{connected}); }
void Input::QueueGamepadButton(GamepadButton button, bool down) { enqueue(PadButtonChange{button, down}); }
void Input::QueueGamepadStick(glm::vec2 stick) {
    enqueue(PadStickChange{glm::clamp(stick, glm::vec2(-1.0f), glm::vec2(1.0f))});
}
void Input::QueueFocus(bool focused) { enqueue(FocusChange{focused}); }
void Input::SetFocusHandler(std::function<void(bool focused)> handler) { state().focusHandler = std::move(handler); }

void Input::StartRecording() {
    auto& s = state();
    s.recording = true;
    s.updates = 0;
    s.recorded = nlohmann::json::array();
}

nlohmann::json Input::RecordedChanges() { return state().recorded; }

bool Input::QueueRecorded(const nlohmann::json& change) {
    std::optional<RawChange> raw = from_json(change);
    if (!raw) return false;
    enqueue(std::move(*raw));
    return true;
}

}  // namespace engine
