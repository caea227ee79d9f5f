#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

void UIEvent::Invoke() const {
    auto listeners = m_listeners;  // a listener may add or clear listeners
    for (auto& listener : listeners)
        if (listener) listener();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTransition(true);
}

void Button::OnDisable() {
    m_pressed = false;
    if (m_squashing) {
        transform().SetLocalScale(m_baseScale);
        m_squashing = false;
        m_squash = 1.0f;
    }
    ApplyTransition(true);
}

bool Button::IsInteractable() const { return m_interactable && CanvasGroup::EffectiveInteractable(gameObject()); }

void Button::SetInteractable(bool on) {
    m_interactable = on;
    if (!on) m_pressed = false;
    ApplyTransition(true);
}

Graphic* Button::Target() const { return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>(); }

void Button::ApplyTransition(bool instant) {
    Graphic* g = Target();
    if (!g) return;
    glm::vec4 want = !IsInteractable() ? disabledColor : m_pressed ? pressedColor : normalColor;
    if (instant || transitionSeconds <= 0.0f) {
        g->tint = want;
        return;
    }
    float k = std::min(1.0f, Time::unscaledDeltaTime / transitionSeconds);
    g->tint += (want - g->tint) * k;
}

void Button::Update() {
    ApplyTransition(false);
    float want = m_pressed ? pressedScale : 1.0f;
    if (!m_squashing && want == 1.0f) return;
    if (!m_squashing) {
        m_baseScale = transform().localScale();
        m_squashing = true;
    }
    float k = transitionSeconds > 0 ? std::min(1.0f, Time::unscaledDeltaTime / transitionSeconds) : 1.0f;
    m_squash += (want - m_squash) * k;
    if (std::abs(m_squash - want) < 0.002f) m_squash = want;
    transform().SetLocalScale(m_baseScale * glm::vec3(m_squash, m_squash, 1.0f));
    if (m_squash == 1.0f && !m_pressed) m_squashing = false;
}

void Button::OnPointerDown(PointerEventData&) {
    m_pressed = true;
    ApplyTransition(true);
}

void Button::OnPointerUp(PointerEventData&) { m_pressed = false; }

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (onAnyClick) onAnyClick();
    onClick.Invoke();
}

}  // namespace engine
