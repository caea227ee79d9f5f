#include "game/screens/ParkingScreen.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

namespace {
void set_shown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

std::string ParkingScreen::PicturePath(int parking) { return fmt::format("Parking/img_parking_{0}_0", parking); }

void ParkingScreen::Start() {
    m_parking = std::min(m_parking, 4);
    if (ParkingPicture) {
        engine::SpritePtr picture = engine::Sprite::Load(PicturePath(m_parking));
        ParkingPicture->sprite = picture ? picture->texture : nullptr;
    }
    set_shown(BtnNoThank, false);
    Invoke("ShowNoThank", 2.0f, [this] { ShowNoThank(); });
    UpdateVideoButton();
}

void ParkingScreen::Update() {
    if (engine::Time::time - m_lastCheckVideoTime <= 0.5f) return;
    UpdateVideoButton();
    m_lastCheckVideoTime = engine::Time::time;
}

void ParkingScreen::ShowNoThank() { set_shown(BtnNoThank, true); }

void ParkingScreen::UpdateVideoButton() {
    set_shown(BtnShine, false);
    set_shown(Loading, true);
    if (BtnGet && BtnGet->interactable()) BtnGet->SetInteractable(false);
}

void ParkingScreen::OnClickGet() {}

void ParkingScreen::OnClickNoThank() {}

engine::Routine ParkingScreen::CloseCo() { co_await engine::WaitForSeconds{1.25f}; }
