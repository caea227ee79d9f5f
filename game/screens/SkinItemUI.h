#pragma once
// One slot of the skin shop: the pack's icon (or the locked picture), the
// markings of the current skin and of the random-unlock run, a press bounce
// and the unlock celebration. A pack marked ComingSoon keeps its authored
// look and only bounces.

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine
struct SkinPack;

class SkinItemUI : public engine::Behaviour {
public:
    // First frame: remembers the scale, hides the celebration.
    void Start() override;

    // Binds the slot to `data` (held by pointer into the live skin
    // configuration, which outlives the shop).
    void Setup(SkinPack* data);
    // Pack icon when owned, the locked picture otherwise; ComingSoon packs stay as authored.
    void RefreshIcon();
    // The skin in use: its green frame, and its tick turned green (blue on the other owned skins).
    void SetSelect(bool sel);
    void SetRandoming(bool b);
    // Shows the celebration and plays its state "Play" from the start.
    void PlayunlockAnim();
    // The slot's button: bounce, then onClick unless the pack is ComingSoon.
    void OnClick();

    // authored configuration
    engine::Ref<engine::Image> Icon;
    engine::SpritePtr UnlockSprite;
    engine::Ref<engine::GameObject> Unlock;
    engine::Ref<engine::GameObject> BgSelect;
    engine::Ref<engine::GameObject> BgRandoming;
    engine::Ref<engine::Animator> Anim;

    // run-time state
    SkinPack* Data = nullptr;
    std::function<void(SkinItemUI&)> onClick;
    glm::vec3 m_scale{1.0f};

    static constexpr glm::vec4 kInUseTint{0.45f, 1.0f, 0.45f, 1.0f};

private:
    void RefreshBadge();
    bool m_selected = false;
};
