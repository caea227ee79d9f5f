#include "game/screens/TouchPad.h"

#include "game/flow/GamePlay.h"

void TouchPad::OnPointerDown(engine::PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnPointerDown(eventData);
}

void TouchPad::OnPointerUp(engine::PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnPointerUp(eventData);
}

void TouchPad::OnDrag(engine::PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnDrag(eventData);
}
