#include "game/screens/PausedScreen.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

void PausedScreen::Start() { engine::Time::timeScale = 0.0f; }

void PausedScreen::OnDestroy() {
    UISingletonScreen::OnDestroy();
    engine::Time::timeScale = 1.0f;
}

void PausedScreen::OnPointerClick(engine::PointerEventData&) { engine::Destroy(gameObject()); }
