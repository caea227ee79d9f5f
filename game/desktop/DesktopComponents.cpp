#include "game/desktop/DesktopComponents.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/desktop/ColorAssist.h"
#include "game/desktop/ColorAssistToggle.h"
#include "game/desktop/DesktopControls.h"
#include "game/desktop/DesktopLayout.h"
#include "game/desktop/FocusPause.h"
#include "game/screens/GameScreen.h"
#include "game/screens/UIManager.h"
#include "game/screens/UISettingGroup.h"

void InstallDesktopComponents(engine::Scene& scene) {
    DesktopControls& controls = DesktopControls::Install(scene);
    controls.gameObject().AddComponent<FocusPause>();
    controls.gameObject().AddComponent<DesktopLayout>();
    ColorAssist::Install(scene);
    UIManager* manager = UIManager::Instance.Get();
    GameScreen* hud = manager ? manager->GameScreen.Get() : nullptr;
    UISettingGroup* group = hud ? hud->UISettingGroup.Get() : nullptr;
    if (auto* rect = group ? dynamic_cast<engine::RectTransform*>(&group->transform()) : nullptr)
        ColorAssistToggle::AddTo(*rect);
}
