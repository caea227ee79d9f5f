#pragma once
// A billboard: keeps its object turned exactly like the camera, so flat
// pieces facing -z always face the viewer.

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

class AlignToView : public engine::Behaviour {
public:
    // After routines and tweens have moved the camera for this frame.
    void LateUpdate() override;

    // authored configuration: the camera to face; the main camera (remembered) when not set
    engine::Ref<engine::Camera> AlignToCamera;
};
