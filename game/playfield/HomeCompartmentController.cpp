#include "game/playfield/HomeCompartmentController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/GamePlay.h"
#include "game/foundation/Vibrator.h"
#include "game/playfield/BallController.h"
#include "game/playfield/GameManager.h"

void HomeCompartmentController::InitHomeCompartment(GameManager& gm, BallColor color) {
    UseSkin = false;
    ballColor = color;
    if (const BallColorScheme* scheme = gm.GetBallColorScheme(color)) {
        ShowText(true);
        if (TextCount) TextCount->color = scheme->UIColor;
        for (const auto& renderer : colorMeshes)
            if (renderer) renderer->sharedMaterial = scheme->FloorMaterial ? scheme->FloorMaterial : scheme->BallColorMaterial;
    }
    if (TextCount) TextCount->text = "0%";
    ballList = BallColorList{};
    ballList.ballColor = color;
    gameManager = gm;
}

void HomeCompartmentController::InitHomeCompartment(GameManager& gm, ::SkinObject color) {
    UseSkin = true;
    SkinObject = color;
    if (const SkinObjectData* data = gm.GetSkinObjectData(color)) {
        ShowText(true);
        if (TextCount) TextCount->color = data->UIColor;
        for (const auto& renderer : colorMeshes)
            if (renderer) renderer->sharedMaterial = data->BoardMat;
    }
    if (TextCount) TextCount->text = "0%";
    ballList = BallColorList{};
    ballList.SkinObject = color;
    ballList.UseSkin = true;
    gameManager = gm;
}

void HomeCompartmentController::UpdateCountText() {
    if (TextCount) TextCount->text = fmt::format("{0}%", static_cast<int>(Progress() * 100.0f));
    if (gameManager) gameManager->UpdateProgress();
}

void HomeCompartmentController::DisableHomeCompartment() { ShowText(false); }

bool HomeCompartmentController::IsComplete() const {
    return static_cast<int>(ballList.balls.size()) == ballsHomeCount;
}

float HomeCompartmentController::Progress() const {
    const float count = static_cast<float>(ballList.balls.size());
    return std::clamp(count / static_cast<float>(std::max(ballsHomeCount, 1)), 0.0f, 1.0f);
}

void HomeCompartmentController::OnTriggerEnter(engine::Collider& other) {
    BallController* ball = BallController::FromCollider(other);
    if (!ball) return;
    engine::Ref<BallController> keep(ball);
    ball->transform().SetParent(&transform(), true);
    ball->capturedByHome = this;
    ball->isInAHomeCompartment = true;
    const bool match = UseSkin ? ball->skinObject == SkinObject : ball->ballColor == ballColor;
    ball->isHome = match;
    if (match) {
        if (!Contains(*ball)) {
            ballList.balls.emplace_back(ball);
            UpdateCountText();
            ball->HighlightBall();
            if (gameManager) gameManager->CheckGameComplete();
        }
        if (GamePlay::Instance) GamePlay::Instance->CheckShowGuide(*this);
    }
    // The calls above may reach far (a won level); only touch a ball still alive.
    if (!keep) return;
    keep->SetDefaultGravity();
    Vibrator::VibratorLight();
}

void HomeCompartmentController::OnTriggerExit(engine::Collider& other) {
    BallController* ball = BallController::FromCollider(other);
    if (!ball) return;
    if (ball->capturedByHome == this) {
        ball->capturedByHome = nullptr;
        ball->isHome = false;
        ball->isInAHomeCompartment = false;
    } else if (ball->isHome) {
        return;
    }
    auto& list = ballList.balls;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [ball](const engine::Ref<BallController>& b) { return b.Get() == ball; }),
               list.end());
    UpdateCountText();
}

void HomeCompartmentController::ShowText(bool shown) {
    if (!TextCount) return;
    TextCount->SetEnabled(shown);
    // The plate behind the percentage goes with it.
    for (engine::MeshRenderer* plate : TextCount->GetComponentsInChildren<engine::MeshRenderer>()) plate->SetEnabled(shown);
}

bool HomeCompartmentController::Contains(const BallController& ball) const {
    return std::any_of(ballList.balls.begin(), ballList.balls.end(),
                       [&ball](const engine::Ref<BallController>& b) { return b.Get() == &ball; });
}
