#include "game/playfield/AlignToView.h"

#include "engine/scene/Transform.h"

void AlignToView::LateUpdate() {
    if (!AlignToCamera) AlignToCamera = engine::Camera::main();
    if (engine::Camera* camera = AlignToCamera.Get()) transform().SetRotation(camera->transform().rotation());
}
