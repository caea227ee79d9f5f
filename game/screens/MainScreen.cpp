#include "game/screens/MainScreen.h"

#include "game/flow/GamePlay.h"

void MainScreen::OnPointerDown(engine::PointerEventData&) {
    if (GamePlay::Instance) GamePlay::Instance->Play();
}
