#include "game/desktop/DesktopControls.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/display/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/desktop/ButtonPress.h"
#include "game/desktop/ColorAssist.h"
#include "game/playfield/GameManager.h"
#include "game/playfield/MagTubeController.h"
#include "game/screens/GameScreen.h"
#include "game/screens/PausedScreen.h"
#include "game/screens/UIManager.h"

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

namespace {

constexpr KeyCode kColorKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                  KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6,
                                  KeyCode::Alpha7, KeyCode::Alpha8};

glm::vec2 screen_size() {
    return {static_cast<float>(std::max(1, engine::Screen::width)), static_cast<float>(std::max(1, engine::Screen::height))};
}

// One pixel in from every edge: the tube follows only points strictly inside the window.
glm::vec2 keep_inside(glm::vec2 p) {
    const glm::vec2 size = screen_size();
    return glm::clamp(p, glm::vec2(1.0f), size - glm::vec2(1.0f));
}

float axis(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    float v = 0.0f;
    if (Input::GetKey(negA) || Input::GetKey(negB)) v -= 1.0f;
    if (Input::GetKey(posA) || Input::GetKey(posB)) v += 1.0f;
    return v;
}

}  // namespace

void DesktopControls::OnEnable() { m_finger.Attach(); }

void DesktopControls::OnDisable() { m_finger.Detach(); }

DesktopControls& DesktopControls::Install(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateGameObject("DesktopControls");
    scene.DontDestroyOnLoad(go);
    return go.AddComponent<DesktopControls>();
}

void DesktopControls::Update() {
    UpdateButtons();
    UpdateFinger();
}

void DesktopControls::UpdateButtons() {
    for (int i = 0; i < 6; ++i)
        if (Input::GetKeyDown(kColorKeys[i])) PressColorButton(i);
    if (Input::GetGamepadButtonDown(GamepadButton::RightShoulder)) CycleColor(1);
    if (Input::GetGamepadButtonDown(GamepadButton::LeftShoulder)) CycleColor(-1);
    if (Input::GetKeyDown(KeyCode::R)) PressResetButton();
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::Start)) TogglePause();
    if (Input::GetKeyDown(KeyCode::C))
        if (ColorAssist* assist = ColorAssist::Instance.Get()) assist->Toggle();
}

void DesktopControls::UpdateFinger() {
    const bool hold = Input::GetKey(KeyCode::Space) || Input::GetGamepadButton(GamepadButton::South);
    if (!hold) {
        m_finger.Release();
        return;
    }
    if (!m_finger.down()) {
        const bool pressedNow =
            Input::GetKeyDown(KeyCode::Space) || Input::GetGamepadButtonDown(GamepadButton::South);
        if (!pressedNow || Input::GetMouseButton(0)) return;  // the mouse has the finger
        m_finger.Press(TubeScreenPoint());
        return;
    }
    const glm::vec2 steer = Steering();
    if (steer == glm::vec2(0.0f)) return;
    const glm::vec2 size = screen_size();
    const float pixelsPerSecond = fingerSpeed * std::min(size.x, size.y);
    m_finger.MoveTo(keep_inside(m_finger.position() + steer * pixelsPerSecond * engine::Time::unscaledDeltaTime));
}

// Keys and stick together, at most full tilt; the stick's dead zone is cut
// out and the rest rescaled, so slight tilts give slow, precise moves.
glm::vec2 DesktopControls::Steering() const {
    glm::vec2 keys(axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D),
                   axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W));
    glm::vec2 stick = Input::gamepadLeftStick();
    const float tilt = glm::length(stick);
    if (tilt <= stickDeadZone) stick = glm::vec2(0.0f);
    else stick *= std::min(1.0f, (tilt - stickDeadZone) / (1.0f - stickDeadZone)) / tilt;
    glm::vec2 v = keys + stick;
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

glm::vec2 DesktopControls::TubeScreenPoint() const {
    GameManager* gm = GameManager::Instance.Get();
    MagTubeController* tube = gm ? gm->magTube.Get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!tube || !camera) return screen_size() * 0.5f;
    return keep_inside(glm::vec2(camera->WorldToScreenPoint(tube->transform().position())));
}

bool DesktopControls::PressColorButton(int index) {
    GameManager* gm = GameManager::Instance.Get();
    if (!gm || !gm->CurrUIButtonConfig || index < 0) return false;
    const auto& buttons = gm->CurrUIButtonConfig->buttons;
    if (index >= static_cast<int>(buttons.size()) || !buttons[static_cast<std::size_t>(index)]) return false;
    engine::GameObject& go = buttons[static_cast<std::size_t>(index)]->gameObject();
    return ButtonPress::Press(go.GetComponent<engine::Button>());
}

int DesktopControls::SelectedColorIndex() const {
    GameManager* gm = GameManager::Instance.Get();
    MagTubeController* tube = gm ? gm->magTube.Get() : nullptr;
    if (!tube) return -1;
    if (tube->UseSkin) {
        auto it = std::find(gm->ballSkinsInLevel.begin(), gm->ballSkinsInLevel.end(), tube->SkinObject);
        return it == gm->ballSkinsInLevel.end() ? -1 : static_cast<int>(it - gm->ballSkinsInLevel.begin());
    }
    auto it = std::find(gm->ballColorsInLevel.begin(), gm->ballColorsInLevel.end(), tube->ballColor);
    return it == gm->ballColorsInLevel.end() ? -1 : static_cast<int>(it - gm->ballColorsInLevel.begin());
}

bool DesktopControls::CycleColor(int step) {
    GameManager* gm = GameManager::Instance.Get();
    if (!gm || !gm->CurrUIButtonConfig) return false;
    const int count = static_cast<int>(gm->CurrUIButtonConfig->buttons.size());
    if (count == 0) return false;
    const int current = std::max(0, SelectedColorIndex());
    return PressColorButton(((current + step) % count + count) % count);
}

bool DesktopControls::PressResetButton() {
    UIManager* manager = UIManager::Instance.Get();
    GameScreen* hud = manager ? manager->GameScreen.Get() : nullptr;
    engine::Transform* reset = hud ? hud->transform().FindDeep("ResetButton") : nullptr;
    return reset && ButtonPress::Press(reset->gameObject().GetComponent<engine::Button>());
}

void DesktopControls::TogglePause() {
    if (PausedScreen* paused = PausedScreen::Instance.Get()) {
        engine::PointerEventData tap;
        tap.position = screen_size() * 0.5f;
        tap.pressPosition = tap.position;
        tap.pointerCurrentRaycast = &paused->gameObject();
        paused->OnPointerClick(tap);
        return;
    }
    if (UIManager* manager = UIManager::Instance.Get()) manager->ShowPausedScreen();
}
