#pragma once
// A sprite (or a plain colour when there is none) stretched over the object's
// rectangle: simply, 9-sliced by the sprite's borders (rounded panels keep
// their corners at any size), or filled in part (progress bars, radial
// timers) by fillAmount.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    void Populate(const UIDrawContext& ctx) override;

    // Sizes the rectangle to the sprite's pixel size (anchors brought together).
    void SetNativeSize();
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

private:
    void PopulateSimple(const UIDrawContext& ctx, glm::vec2 f0, glm::vec2 f1) const;
    void PopulateSliced(const UIDrawContext& ctx) const;
    void PopulateRadial(const UIDrawContext& ctx) const;
    void AddFractionQuad(const UIDrawContext& ctx, const glm::vec2 (&fractions)[4]) const;

    float m_fillAmount = 1.0f;
};

}  // namespace engine
