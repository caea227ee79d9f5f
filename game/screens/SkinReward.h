#pragma once
// The skin reward popup: after a level it offers one given skin for a
// rewarded video ("Level {0} Passed!"), with a cancel button shown after 2 s.
// Either way it closes and the next level starts; a video that cannot be
// served shows NetworkFail and keeps the offer open. Created only through
// UIManager::ShowSkinReward, whose caller then calls Setup.

#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/screens/UIScreen.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SkinReward : public UIScreen {
public:
    // First frame: the caption, the cancel button hidden for 2 s.
    void Start() override;

    // The offered skin and its picture.
    void Setup(int skinId);
    engine::Routine ShowCancelBtn();
    // The video button.
    void OnClickUse();
    // After 0.2 s of real time: the skin is unlocked, selected and recorded; close.
    engine::Routine DoUseDelay();
    // After 0.1 s of real time: close without the skin.
    engine::Routine DoUseFailDelay();
    void OnClickCancel();
    // Destroys the popup and starts the next level.
    void Close();

    int skinId() const { return m_skinId; }
    // The picture resource of a skin ("Skin/PeopleSkinUI/Skin07").
    static std::string PicturePath(int skinId);

    // authored configuration
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> BtnCancel;
    engine::Ref<engine::GameObject> NetworkFail;

    // run-time state
    bool NextShowSuccScreen = false;

private:
    int m_skinId = 0;
    bool m_closed = false;
};
