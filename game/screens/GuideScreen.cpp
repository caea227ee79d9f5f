#include "game/screens/GuideScreen.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/flow/GamePlay.h"

void GuideScreen::Start() {
    if (GuideTemplate) {
        Guide = &engine::Instantiate(GuideTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (auto* step1 = Step("Step1")) step1->SetActive(true);
    if (auto* step2 = Step("Step2")) step2->SetActive(false);
    m_lastClickTime = engine::Time::time;
    if (IsEnterGame) SetFingerShown("Step1", false);
}

void GuideScreen::OnDestroy() {
    UISingletonScreen<GuideScreen>::OnDestroy();
    if (Guide) engine::Destroy(*Guide);
    IsDestroyed = true;
}

void GuideScreen::OnPointerDown(engine::PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnPointerDown(eventData);
    if (m_step == 0) SetFingerShown("Step1", false);
    else if (m_step == 1) SetFingerShown("Step2", false);
}

void GuideScreen::OnPointerUp(engine::PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnPointerUp(eventData);
}

void GuideScreen::OnPointerClick(engine::PointerEventData&) {}

void GuideScreen::SetInControl(bool b) {
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(b);
}

engine::Routine GuideScreen::FinishStep1() {
    co_await engine::WaitForSeconds{0.2f};
    if (auto* step1 = Step("Step1")) step1->SetActive(false);
    if (auto* step2 = Step("Step2")) step2->SetActive(true);
}

engine::GameObject* GuideScreen::Step(const char* name) const {
    if (!Guide) return nullptr;
    engine::Transform* t = Guide->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

void GuideScreen::SetFingerShown(const char* step, bool shown) const {
    engine::GameObject* s = Step(step);
    engine::Transform* finger = s ? s->transform().Find("finger") : nullptr;
    if (finger) finger->gameObject().SetActive(shown);
}
