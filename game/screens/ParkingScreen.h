#pragma once
// A popup stub: a parking picture and a video button that never becomes
// ready. Nothing in the game creates it; its actions do nothing.

#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/screens/UIScreen.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class ParkingScreen : public UIScreen {
public:
    // First frame: the picture, the decline button 2 s later, the video button.
    void Start() override;
    // Refreshes the video button at most every 0.5 s.
    void Update() override;

    void ShowNoThank();
    // Always the not-ready look.
    void UpdateVideoButton();
    void OnClickGet();
    void OnClickNoThank();
    engine::Routine CloseCo();

    // The picture resource of a parking index ("Parking/img_parking_2_0").
    static std::string PicturePath(int parking);

    // authored configuration
    engine::Ref<engine::Button> BtnGet;
    engine::Ref<engine::GameObject> BtnShine;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> BtnNoThank;
    engine::Ref<engine::Animator> ParkingAnim;
    engine::Ref<engine::SpriteRenderer> ParkingPicture;

    // run-time state
    float m_lastCheckVideoTime = 0.0f;  // game seconds
    int m_parking = 0;
};
