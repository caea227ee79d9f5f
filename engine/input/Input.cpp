#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <variant>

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
using RawChange =
    std::variant<PointerEvent, HoverChange, ButtonChange, KeyChange, PadConnection, PadButtonChange, PadStickChange>;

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
};

InputState& state() {
    static InputState s;
    return s;
}

Touch* FindTouch(int id) {
    for (auto& t : state().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void StartFrame() {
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

void ApplyPointer(const PointerEvent& e) {
    auto& s = state();
    Touch* t = FindTouch(e.pointerId);
    switch (e.type) {
    case PointerEvent::Type::Down:
        if (t) {  // a second press without release: read it as a move
            ApplyPointer(PointerEvent{PointerEvent::Type::Move, e.pointerId, e.position});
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

void ApplyButton(const ButtonChange& b) {
    auto& s = state();
    if (b.button <= 0 || b.button >= kButtons || s.button[b.button] == b.down) return;
    s.button[b.button] = b.down;
    (b.down ? s.buttonDown : s.buttonUp)[b.button] = true;
}

void ApplyKey(const KeyChange& k) {
    auto& s = state();
    int i = static_cast<int>(k.key);
    if (i <= 0 || i >= kKeys || s.key[i] == k.down) return;
    s.key[i] = k.down;
    (k.down ? s.keyDown : s.keyUp)[i] = true;
}

void ApplyPadButton(GamepadButton button, bool down) {
    auto& s = state();
    int i = static_cast<int>(button);
    if (i <= 0 || i >= kPadButtons || s.padButton[i] == down) return;
    s.padButton[i] = down;
    (down ? s.padButtonDown : s.padButtonUp)[i] = true;
}

void ApplyPadConnection(bool connected) {
    auto& s = state();
    s.padConnected = connected;
    if (connected) return;
    for (int i = 1; i < kPadButtons; ++i) ApplyPadButton(static_cast<GamepadButton>(i), false);
    s.padStick = glm::vec2(0.0f);
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
bool ValidKey(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeys; }
bool ValidPadButton(GamepadButton b) { return static_cast<int>(b) > 0 && static_cast<int>(b) < kPadButtons; }

}  // namespace

void Input::Install(Application& app) {
    app.AddFrameHook(FramePhase::Input, [] { Input::Update(); });
}

void Input::Update() {
    auto& s = state();
    auto sources = s.sources;  // a source may remove itself while polled
    for (InputSource* source : sources) source->Poll();
    StartFrame();

    std::vector<RawChange> changes;
    changes.swap(s.queue);
    std::vector<int> pressedThisFrame;
    std::vector<int> heldBack;  // pointers whose later changes wait for the next frame
    for (auto& change : changes) {
        if (auto* e = std::get_if<PointerEvent>(&change)) {
            int id = e->pointerId;
            bool held = std::find(heldBack.begin(), heldBack.end(), id) != heldBack.end();
            bool pressedNow = std::find(pressedThisFrame.begin(), pressedThisFrame.end(), id) != pressedThisFrame.end();
            Touch* existing = FindTouch(id);
            bool pressAfterRelease = e->type == PointerEvent::Type::Down && existing && existing->phase == TouchPhase::Ended;
            if (held || pressAfterRelease || (e->type == PointerEvent::Type::Up && pressedNow)) {
                if (!held) heldBack.push_back(id);
                s.queue.push_back(change);
                continue;
            }
            if (e->type == PointerEvent::Type::Down && !existing) pressedThisFrame.push_back(id);
            ApplyPointer(*e);
        } else if (auto* h = std::get_if<HoverChange>(&change)) {
            if (!FindTouch(0)) s.mouse = h->position;
        } else if (auto* b = std::get_if<ButtonChange>(&change)) {
            ApplyButton(*b);
        } else if (auto* k = std::get_if<KeyChange>(&change)) {
            ApplyKey(*k);
        } else if (auto* c = std::get_if<PadConnection>(&change)) {
            ApplyPadConnection(c->connected);
        } else if (auto* pb = std::get_if<PadButtonChange>(&change)) {
            if (s.padConnected) ApplyPadButton(pb->button, pb->down);
        } else if (auto* st = std::get_if<PadStickChange>(&change)) {
            if (s.padConnected) s.padStick = st->stick;
        }
    }
}

void Input::Reset() {
    state() = InputState{};
}

glm::vec3 Input::mousePosition() { return glm::vec3(state().mouse, 0.0f); }

bool Input::GetMouseButton(int button) { return ValidButton(button) && state().button[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && state().buttonDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && state().buttonUp[button]; }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
    auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}

const std::vector<PointerEvent>& Input::pointerEvents() { return state().events; }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && state().key[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && state().keyDown[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && state().keyUp[static_cast<int>(key)]; }

bool Input::gamepadConnected() { return state().padConnected; }
glm::vec2 Input::gamepadLeftStick() { return state().padStick; }
bool Input::GetGamepadButton(GamepadButton b) { return ValidPadButton(b) && state().padButton[static_cast<int>(b)]; }
bool Input::GetGamepadButtonDown(GamepadButton b) {
    return ValidPadButton(b) && state().padButtonDown[static_cast<int>(b)];
}
bool Input::GetGamepadButtonUp(GamepadButton b) { return ValidPadButton(b) && state().padButtonUp[static_cast<int>(b)]; }

void Input::AddSource(InputSource* source) {
    auto& v = state().sources;
    if (source && std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void Input::RemoveSource(InputSource* source) { std::erase(state().sources, source); }

void Input::QueuePointer(PointerEvent event) { state().queue.emplace_back(event); }
void Input::QueueHover(glm::vec2 position) { state().queue.emplace_back(HoverChange{position}); }
void Input::QueueMouseButton(int button, bool down) { state().queue.emplace_back(ButtonChange{button, down}); }
void Input::QueueKey(KeyCode key, bool down) { state().queue.emplace_back(KeyChange{key, down}); }
void Input::QueueGamepadConnected(bool connected) { state().queue.emplace_back(PadConnection{connected}); }
void Input::QueueGamepadButton(GamepadButton button, bool down) {
    state().queue.emplace_back(PadButtonChange{button, down});
}
void Input::QueueGamepadStick(glm::vec2 stick) {
    state().queue.emplace_back(PadStickChange{glm::clamp(stick, glm::vec2(-1.0f), glm::vec2(1.0f))});
}

}  // namespace engine
