#include "game/playfield/MagTubeController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/TransformExtension.h"
#include "game/foundation/Vibrator.h"
#include "game/playfield/BallController.h"
#include "game/playfield/GameManager.h"

namespace {

constexpr float kEmblemScale = 6.0f;
constexpr float kEmblemSpinDegrees = 60.0f;  // per second
constexpr float kEmblemPunchSeconds = 0.3f;
const glm::vec3 kEmblemPunch{0.0f, 3.0f, 0.0f};

}  // namespace

void MagTubeController::Awake() {
    if (GameManager* found = gameObject().scene().FindObjectOfType<GameManager>(true)) gameManager = found;
    MagTubeIsOff = true;
    ShowGlow(false);
}

void MagTubeController::Update() {
    if (MagTubeIsOff) return;
    const glm::vec3 pointer = engine::Input::mousePosition();
    if (engine::Input::touchCount() > 1) {
        // Frozen: what the pointer does meanwhile is not applied once one finger is left.
        lastMousePosition = pointer;
        return;
    }
    const glm::vec2 d(pointer.x - lastMousePosition.x, pointer.y - lastMousePosition.y);
    lastMousePosition = pointer;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const glm::vec3 position = transform().position();
    const glm::vec3 s = camera->WorldToScreenPoint(position);
    if (d == glm::vec2(0.0f)) return;
    const glm::vec2 window(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
    const glm::vec2 from(s);
    // A tube outside the area (where it waits at the start) may come in, but never goes further out.
    const glm::vec2 lo = glm::min(glm::vec2(dragArea.x, dragArea.y) * window, from);
    const glm::vec2 hi = glm::max(glm::vec2(dragArea.z, dragArea.w) * window, from);
    const glm::vec2 target = glm::clamp(from + d * glm::vec2(MoveSpeedX, MoveSpeedZ), lo, hi);
    if (target == from) return;
    // Where the moved screen point meets the tube's height: the foot stays under that point.
    const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(target, s.z));
    if (std::abs(ray.direction.y) < 1e-4f) return;
    const float along = (position.y - ray.origin.y) / ray.direction.y;
    if (along <= 0.0f) return;
    const glm::vec3 w = ray.GetPoint(along);
    transform().SetPosition(glm::vec3(w.x, position.y, w.z));
}

void MagTubeController::OnTriggerEnter(engine::Collider& other) {
    if (MagTubeIsOff) return;
    BallController* ball = BallOfMyKind(other);
    if (!ball) return;
    engine::Ref<BallController> keep(ball);
    if (ball->isHome) ball->HighlightBall();
    MagBall(*ball);
    if (keep) keep->SetObjectLayer(LayerOnEnter);
}

void MagTubeController::OnTriggerStay(engine::Collider& other) {
    if (MagTubeIsOff) return;
    if (BallController* ball = BallOfMyKind(other)) MagBall(*ball);
}

void MagTubeController::OnTriggerExit(engine::Collider& other) {
    if (MagTubeIsOff) return;
    BallController* ball = BallOfMyKind(other);
    if (!ball) return;
    engine::Ref<BallController> keep(ball);
    MagBall(*ball);
    if (keep) keep->SetObjectLayer(LayerOnExit);
}

void MagTubeController::OnPointerDown() {
    if (!gameManager) gameManager = GameManager::Instance;
    if (!gameManager || !gameManager->CanMoveMagTube()) return;
    MagTubeIsOff = false;
    lastMousePosition = engine::Input::mousePosition();
    ShowGlow(true);
}

void MagTubeController::OnPointerUp() {
    if (!MagTubeIsOff) SetMagTubeOff();
    MagTubeIsOff = true;
    ShowGlow(false);
}

void MagTubeController::Reset() { capturedBalls.clear(); }

void MagTubeController::SetMagTubeColor(BallColor color) {
    UseSkin = false;
    ballColor = color;
    if (!gameManager) gameManager = GameManager::Instance;
    const BallColorScheme* scheme = gameManager ? gameManager->GetBallColorScheme(color) : nullptr;
    if (scheme) {
        for (const auto& renderer : colorMeshes)
            if (renderer) renderer->sharedMaterial = scheme->BallColorMaterial;
        for (const auto& sprite : sprites)
            if (sprite) sprite->color = scheme->SpriteColor;
    }
    if (SkinObjectContainer) TransformExtension::DestroyChildren(*SkinObjectContainer);
}

void MagTubeController::SetMagTubeColor(::SkinObject color) {
    UseSkin = true;
    SkinObject = color;
    if (!gameManager) gameManager = GameManager::Instance;
    if (const SkinObjectData* data = gameManager ? gameManager->GetSkinObjectData(color) : nullptr) {
        for (const auto& sprite : sprites)
            if (sprite) sprite->color = data->SpriteColor;
    }
    if (!SkinObjectContainer) return;
    TransformExtension::DestroyChildren(*SkinObjectContainer);
    CreateEmblem(color);
}

void MagTubeController::MagBall(BallController& ball) {
    if (ball.isHome) return;
    if (!ball.captured) Vibrator::VibratorLight();
    ball.captured = true;
    if (ball.transform().parent() != &transform()) ball.transform().SetParent(&transform(), true);
    if (!IsCaptured(ball)) capturedBalls.emplace_back(&ball);
    engine::Rigidbody* body = ball.body.Get();
    if (!body || body->isKinematic()) return;
    const glm::vec3 p = ball.transform().position();
    const glm::vec3 target = magnetPoint ? magnetPoint->position() : transform().position();
    const bool resting = p.y > transform().position().y + kRideHeight && glm::distance(p, ball.LastPos) < kRestDistance;
    if (resting || p.y > target.y) {
        body->SetIsKinematic(true);
        return;
    }
    body->SetUseGravity(false);
    ball.LastPos = p;
    const glm::vec3 toMagnet = target - p;
    const float length = glm::length(toMagnet);
    if (length > 0.0f) body->AddForce(toMagnet / length * magnetForce, engine::ForceMode::Force);
}

void MagTubeController::SetMagTubeOff() {
    for (const auto& ref : capturedBalls) {
        BallController* ball = ref.Get();
        if (!ball) continue;
        if (ball->body) ball->body->SetIsKinematic(false);
        ball->captured = false;
        ball->SetLightGravity();
        ball->SetDefaultGravity();
        if (ball->ballShape != BallShape::Cube && ball->transform().localScale().x <= kReleaseMaxScale) {
            ball->gravityScale = kReleaseGravityScale;
        } else if (ball->body) {
            ball->body->SetVelocity(glm::vec3(0.0f, -kReleaseSpeed, 0.0f));
        }
        if (ball->transform().parent() == &transform()) ball->transform().SetParent(nullptr, true);
    }
    capturedBalls.clear();
}

BallController* MagTubeController::BallOfMyKind(const engine::Collider& other) const {
    return UseSkin ? BallController::FromCollider(other, SkinObject) : BallController::FromCollider(other, ballColor);
}

bool MagTubeController::IsCaptured(const BallController& ball) const {
    return std::any_of(capturedBalls.begin(), capturedBalls.end(),
                       [&ball](const engine::Ref<BallController>& b) { return b.Get() == &ball; });
}

void MagTubeController::CreateEmblem(::SkinObject color) {
    const BallTemplate* emblemTemplate = gameManager ? gameManager->GetSkinObjectTemplate(color) : nullptr;
    if (!emblemTemplate || !emblemTemplate->objectTemplate) return;
    engine::GameObject& emblem = engine::Instantiate(emblemTemplate->objectTemplate, SkinObjectContainer.Get());
    if (auto* body = emblem.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    // A decoration: it must not push the balls under the tube about.
    for (engine::Collider* collider : emblem.GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
    engine::Transform& t = emblem.transform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalScale(glm::vec3(kEmblemScale));
    engine::DOLocalRotate(t, glm::vec3(0.0f, kEmblemSpinDegrees, 0.0f), 1.0f, engine::RotateMode::FastBeyond360)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetEase(engine::Ease::Linear);
    engine::DOPunchScale(t, kEmblemPunch, kEmblemPunchSeconds, 10, 1.0f);
}

void MagTubeController::ShowGlow(bool on) {
    if (glowRing) glowRing->SetActive(on);
}
