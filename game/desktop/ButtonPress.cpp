#include "game/desktop/ButtonPress.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

// Whether a touch at the button's centre would reach the button.
bool reachable(engine::Button& button) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&button.transform());
    engine::UISystem* ui = button.gameObject().scene().GetSystem<engine::UISystem>();
    if (!rect || !ui) return true;  // no UI service to ask: nothing can cover it
    engine::GameObject* hit = ui->Raycast(rect->WorldCenter());
    if (!hit) return false;
    return hit == &button.gameObject() || hit->transform().IsChildOf(button.transform());
}

}  // namespace

bool ButtonPress::Press(engine::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    if (!reachable(*button)) return false;
    button->onClick.Invoke();
    return true;
}
