#include "game/playfield/CameraShake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

namespace {

float signed_degrees(float degrees) { return std::remainder(degrees, 360.0f); }

class CameraShakeTest : public testsupport::EngineFixture {
protected:
    CameraShakeTest() {
        engine::TweenManager::Install(*app);
        camera = &scene().CreateGameObject("Main Camera");
        camera->transform().SetEulerAngles({30, 0, 0});
        camera->AddComponent<engine::Camera>();
        flashObject = &scene().CreateGameObject("Flash", &camera->transform());
        flash = &flashObject->AddComponent<engine::SpriteRenderer>();
        flashObject->SetActive(false);
        shake = &camera->AddComponent<CameraShake>();
        shake->Flash = flash;
        shake->shakeAmount = 3.0f;
        shake->shakeDuration = 1.0f;
    }
    glm::vec3 Euler() const { return camera->transform().localEulerAngles(); }

    engine::GameObject* camera;
    engine::GameObject* flashObject;
    engine::SpriteRenderer* flash;
    CameraShake* shake;
};

TEST_F(CameraShakeTest, AuthoredStrengthAndDurationBecomeTheDefaults) {
    Frames(1);
    EXPECT_FALSE(shake->isRunning);
    EXPECT_FLOAT_EQ(shake->defaultShake, 3.0f);
    EXPECT_FLOAT_EQ(shake->defaultDuration, 1.0f);
    EXPECT_NEAR(shake->cameraXRot, 30.0f, 1e-3f);
}

TEST_F(CameraShakeTest, ShakeItYawsWithinAFadingStrengthFlashesAndSettles) {
    Frames(1);
    shake->shakeAmount = 0.7f;  // left over from somewhere: ShakeIt starts afresh
    shake->ShakeIt();
    EXPECT_TRUE(shake->isRunning);
    EXPECT_FLOAT_EQ(shake->startAmount, 3.0f);
    EXPECT_FLOAT_EQ(shake->startDuration, 1.0f);
    EXPECT_TRUE(flashObject->activeSelf());
    EXPECT_EQ(flash->color, glm::vec4(1, 1, 1, 1));

    float maxYaw = 0.0f, lastAmount = shake->shakeAmount;
    for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
        float allowed = shake->shakeAmount;
        Frames(1);
        EXPECT_LE(std::abs(signed_degrees(Euler().y)), allowed + 1e-4f);
        EXPECT_NEAR(signed_degrees(Euler().x), 30.0f, 1e-3f);
        EXPECT_NEAR(signed_degrees(Euler().z), 0.0f, 1e-3f);
        EXPECT_LE(shake->shakeAmount, lastAmount);
        lastAmount = shake->shakeAmount;
        maxYaw = std::max(maxYaw, std::abs(signed_degrees(Euler().y)));
    }
    EXPECT_GT(maxYaw, 0.0f);
    EXPECT_GT(flash->color.a, 0.5f);
    EXPECT_LT(flash->color.a, 1.0f);

    Seconds(0.35f);  // the flash has faded to half and is hidden
    EXPECT_FALSE(flashObject->activeSelf());
    EXPECT_FLOAT_EQ(flash->color.a, 0.5f);

    Seconds(1.0f);
    EXPECT_FALSE(shake->isRunning);
    EXPECT_LE(shake->shakeDuration, 0.01f);
    const glm::vec3 settled = Euler();
    Frames(5);  // the camera keeps its last shaken rotation
    EXPECT_EQ(Euler(), settled);
}

// The flash fades in game time: a paused game holds it opaque, and at half
// speed it is still fading 0.6 s of real time later.
TEST_F(CameraShakeTest, TheFlashFadesInGameTime) {
    Frames(1);
    engine::Time::timeScale = 0.0f;
    shake->ShakeIt();
    Seconds(2.0f);
    EXPECT_TRUE(flashObject->activeSelf());
    EXPECT_EQ(flash->color, glm::vec4(1, 1, 1, 1));

    engine::Time::timeScale = 0.5f;
    Seconds(0.6f);
    EXPECT_TRUE(flashObject->activeSelf());
    EXPECT_GT(flash->color.a, 0.5f);
    Seconds(0.7f);
    EXPECT_FALSE(flashObject->activeSelf());
    EXPECT_FLOAT_EQ(flash->color.a, 0.5f);
    engine::Time::timeScale = 1.0f;
}

TEST_F(CameraShakeTest, ShakingDuringAShakeAddsToItWithoutASecondRoutine) {
    Frames(1);
    shake->ShakeIt();
    Frames(5);
    const float amount = shake->shakeAmount, duration = shake->shakeDuration;
    shake->ShakeCamera(1.0f, 2.0f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, amount + 1.0f);
    EXPECT_FLOAT_EQ(shake->shakeDuration, duration + 2.0f);  // no first step of a new routine ran
    EXPECT_FLOAT_EQ(shake->startAmount, amount + 1.0f);
    EXPECT_FLOAT_EQ(shake->startDuration, duration + 2.0f);
    Frames(1);
    EXPECT_NEAR(shake->shakeDuration, (duration + 2.0f) * (1.0f - 5.5f / 60.0f), 1e-5f);  // decayed once
}

TEST_F(CameraShakeTest, DebugModeShakesAtStartAndAFinishedShakeCanRestart) {
    shake->debugMode = true;
    Frames(1);
    EXPECT_TRUE(shake->isRunning);
    Seconds(2.0f);
    EXPECT_FALSE(shake->isRunning);
    shake->ShakeCamera(2.0f, 0.5f);
    EXPECT_TRUE(shake->isRunning);
    EXPECT_TRUE(flashObject->activeSelf());
}

TEST_F(CameraShakeTest, AFlashOnTheCameraItselfIsHiddenWithoutSwitchingTheCameraOff) {
    auto& own = camera->AddComponent<engine::SpriteRenderer>();
    shake->Flash = own;
    Frames(1);
    shake->ShakeIt();
    EXPECT_TRUE(own.enabled());
    Seconds(2.0f);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(own.enabled());
    EXPECT_FALSE(shake->isRunning);
}

}  // namespace
