#pragma once
// The banner layout rectangle at the bottom of the screen, as the ad adapters
// see it: they resize it when a banner is shown. The screens' banner layout
// component implements it.

class IBannerLayout {
public:
    virtual ~IBannerLayout() = default;
    // Sets the banner height to the fixed 35-point banner (pd is not used;
    // callers pass 35), then ResetSize().
    virtual void ResetSize(float pd) = 0;
    // Recomputes the size one frame later (only while the layout is active).
    virtual void ResetSize() = 0;
    // Applies the current banner height and margins now.
    virtual void UpdateSize() = 0;
    // Activates (or deactivates) the scene object that holds the layout.
    virtual void SetHolderActive(bool active) = 0;
};
