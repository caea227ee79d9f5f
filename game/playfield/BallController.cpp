#include "game/playfield/BallController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/playfield/GameManager.h"

namespace {

constexpr float kFlashHalfSeconds = 0.3f;
constexpr float kHighlightValueBoost = 0.4f;

glm::vec3 rgb_to_hsv(const glm::vec3& c) {
    const float maxc = std::max({c.r, c.g, c.b});
    const float minc = std::min({c.r, c.g, c.b});
    const float delta = maxc - minc;
    float h = 0.0f;
    if (delta > 0.0f) {
        if (maxc == c.r) h = std::fmod((c.g - c.b) / delta, 6.0f);
        else if (maxc == c.g) h = (c.b - c.r) / delta + 2.0f;
        else h = (c.r - c.g) / delta + 4.0f;
        h /= 6.0f;
        if (h < 0.0f) h += 1.0f;
    }
    const float s = maxc > 0.0f ? delta / maxc : 0.0f;
    return {h, s, maxc};
}

glm::vec3 hsv_to_rgb(const glm::vec3& hsv) {
    const float h = hsv.x * 6.0f, s = hsv.y, v = hsv.z;
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace

glm::vec4 BrightenedHighlightColor(const glm::vec4& color) {
    glm::vec3 hsv = rgb_to_hsv(glm::vec3(color));
    hsv.z = std::clamp(hsv.z + kHighlightValueBoost, 0.0f, 1.0f);
    return glm::vec4(hsv_to_rgb(hsv), 1.0f);
}

void BallController::InitBall(BallColor color, GameManager& manager) {
    UseSkin = false;
    ballColor = color;
    if (const BallColorScheme* scheme = manager.GetBallColorScheme(color)) {
        BallHighlightColor = scheme->BallHighlightColor;
        m_normalMat = scheme->BallColorMaterial;
        m_hightlightMat = m_normalMat ? m_normalMat->Copy() : nullptr;
    }
    if (mesh) mesh->sharedMaterial = m_normalMat;
    gameManager = manager;
}

void BallController::InitBall(SkinObject color, GameManager& manager) {
    UseSkin = true;
    skinObject = color;
    m_normalMat = mesh ? mesh->sharedMaterial : nullptr;
    if (m_normalMat) {
        BallHighlightColor = BrightenedHighlightColor(m_normalMat->color);
        m_hightlightMat = m_normalMat->Copy();
    }
    if (mesh) mesh->sharedMaterial = m_normalMat;
    gameManager = manager;
}

void BallController::HighlightBall() {
    if (UseSkin && IsGemSkinObject(skinObject)) return;
    if (seq.IsActive() && seq.IsPlaying()) seq.Complete();
    if (!mesh || !m_hightlightMat) return;
    mesh->sharedMaterial = m_hightlightMat;
    const glm::vec4 c0 = m_hightlightMat->color;
    engine::MaterialPtr material = m_hightlightMat;
    auto getter = [material] { return material->color; };
    auto setter = [material](glm::vec4 c) { material->color = c; };
    seq = engine::Tweens::CreateSequence();
    seq.SetTarget(*this);
    seq.Append(engine::Tweens::To(this, getter, setter, BallHighlightColor, kFlashHalfSeconds)
                   .SetEase(engine::Ease::Linear));
    seq.Append(engine::Tweens::To(this, getter, setter, c0, kFlashHalfSeconds).SetEase(engine::Ease::Linear));
    seq.OnComplete([this] { OnHightLightEnd(); });
}

void BallController::OnHightLightEnd() {
    seq = engine::Sequence{};
    if (mesh) mesh->sharedMaterial = m_normalMat;
}

void BallController::ReturnBallToBoard(float delay) {
    Invoke(kReturnInvokeName, delay, [this] { ReturnBallToBoardCo(); });
}

void BallController::ReturnBallToBoardCo() {
    if (gameManager) gameManager->MoveEscapedBallBackToBoard(*this);
}

void BallController::PreventSurfaceCollisionForNSeconds(float seconds) {
    Invoke(kSetKinematicInvokeName, seconds, [this] { SetKinematic(); });
}

void BallController::SetKinematic() {
    if (body) body->SetIsKinematic(true);
}

void BallController::SetObjectLayer(int layer) {
    engine::GameObject& go = gameObject();
    go.layer = layer;
    for (int i = 0; i < go.childCount(); ++i) go.childObject(i)->layer = layer;
}

void BallController::SetDefaultGravity() {
    CancelInvoke(kSetKinematicInvokeName);
    if (customGravity) return;
    customGravity = true;
    if (body) body->SetUseGravity(false);
    gravityScale = ManagerDefaultGravity();
}

void BallController::SetLightGravity() {
    CancelInvoke(kSetKinematicInvokeName);
    if (!customGravity) return;
    customGravity = false;
    if (body) body->SetUseGravity(true);
    gravityScale = ManagerDefaultGravity();
}

void BallController::ResetRunState(bool templateCustomGravity, float templateGravityScale) {
    UseSkin = false;
    skinObject = SkinObject::NonSkinObject;
    ballColor = BallColor::Blue;
    capturedByHome = nullptr;
    captured = false;
    isHome = false;
    isInAHomeCompartment = false;
    BallHighlightColor = glm::vec4(1.0f);
    gameManager = nullptr;
    LastPos = glm::vec3(0.0f);
    seq = engine::Sequence{};
    customGravity = templateCustomGravity;
    gravityScale = templateGravityScale;
    m_normalMat = nullptr;
    m_hightlightMat = nullptr;
}

float BallController::ManagerDefaultGravity() const {
    return gameManager ? gameManager->defaultGravity : gravityScale;
}

BallController* BallController::FromCollider(const engine::Collider& collider) {
    const engine::GameObject& go = collider.gameObject();
    if (!go.CompareTag(kBallTag)) return nullptr;
    engine::GameObject* parent = go.parentObject();
    return parent ? parent->GetComponent<BallController>() : nullptr;
}

BallController* BallController::FromCollider(const engine::Collider& collider, BallColor color) {
    BallController* ball = FromCollider(collider);
    return (ball && ball->ballColor == color) ? ball : nullptr;
}

BallController* BallController::FromCollider(const engine::Collider& collider, SkinObject object) {
    BallController* ball = FromCollider(collider);
    return (ball && ball->skinObject == object) ? ball : nullptr;
}
