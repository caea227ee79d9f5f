#include "game/playfield/SurfaceController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/playfield/BallController.h"

void SurfaceController::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.rigidbody) return;
    if (BallController* ball = collision.rigidbody->gameObject().GetComponent<BallController>())
        ball->ReturnBallToBoard(kReturnDelayOnCollision);
}

void SurfaceController::OnTriggerEnter(engine::Collider& other) {
    BallController* ball = BallController::FromCollider(other);
    if (ball && !ball->captured) ball->ReturnBallToBoard(kReturnDelayOnTrigger);
}
