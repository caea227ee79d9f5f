#pragma once
// The banner area at the bottom of the screen: a layout rectangle whose
// height follows the shown banner plus its margins (scaled by the device's
// display scale), so a rectangle anchored at the bottom edge covers exactly
// the banner. The ad adapters resize it through IBannerLayout when a banner
// is shown; it keeps its last size when the banner is hidden.
// The height is worked out in the device's pixels and set in canvas units:
// the window shows the phone's screen scaled to its width (across the
// phone's side that faces the same way), and the canvas scales its units to
// the window, so the rectangle is redone when the window changes shape.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/IBannerLayout.h"

class UIBanner : public engine::Behaviour, public IBannerLayout {
public:
    // The fixed 35-point banner: Ads.BannerHeight = 35 x display scale (35
    // when the scale is unknown), then ResetSize(). pd is not used.
    void ResetSize(float pd) override;
    // Only while active in the hierarchy: UpdateSize() one frame later.
    void ResetSize() override;
    engine::Routine ResetSizeCo();
    // Height = BannerHeight + scale x (top + bottom margin); centred at half that height.
    void UpdateSize() override;
    void SetHolderActive(bool active) override;
    void LateUpdate() override;

    // Canvas units per device pixel for the window as it is now (1 without a canvas or a phone screen).
    float CanvasUnitsPerDevicePixel() const;

    // The device's display scale as the phone bridge reports it (0 without one).
    static float DisplayScale();

    // authored configuration
    engine::Ref<engine::RectTransform> bannerRect;

    static constexpr float kFixedBannerHeight = 35.0f;

private:
    void ApplyHeight();

    float m_devicePixels = 0.0f;  // the last UpdateSize's height; 0 until a banner was shown
    float m_appliedScale = 0.0f;
};
