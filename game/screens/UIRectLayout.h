#pragma once
// Keeps a stretched layout rectangle clear of the notch: on the notched
// phones (DeviceUtil::IsIphoneXDevice) its top edge comes down 44 units when
// the component is created. Elsewhere, or on a rectangle not stretched to the
// right edge, it does nothing.

#include "engine/scene/Behaviour.h"

class UIRectLayout : public engine::Behaviour {
public:
    void Awake() override;

    static constexpr float kNotchUnits = 44.0f;
};
