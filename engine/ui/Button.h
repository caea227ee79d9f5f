#pragma once
// A pressable UI control: runs its onClick callbacks on a click (press and
// release on it), tints its target graphic (normal / pressed / disabled) and
// squashes a little while pressed. A non-interactable button, or one under a
// non-interactable CanvasGroup, receives no pointer events.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

// A list of callbacks without arguments, called in the order they were added.
class UIEvent {
public:
    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    // Listeners added during the call run from the next Invoke on.
    void Invoke() const;
    std::size_t listenerCount() const { return m_listeners.size(); }

private:
    std::vector<std::function<void()>> m_listeners;
};

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    bool AcceptsPointerEvents() const override { return IsInteractable(); }

    // interactable and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);

    UIEvent onClick;
    // Called on every click of any interactable button, before its own listeners
    // (the game's click sound).
    static inline std::function<void()> onAnyClick;
    // The graphic tinted by the transitions; the Image on this object when unset.
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;  // 1 switches the squash off
    float transitionSeconds = 0.08f;

private:
    void ApplyTransition(bool instant);
    Graphic* Target() const;

    bool m_interactable = true;
    bool m_pressed = false;
    glm::vec3 m_baseScale{1.0f};
    float m_squash = 1.0f;  // current scale factor
    bool m_squashing = false;
};

}  // namespace engine
