#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/display/Screen.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;

class CameraTest : public testsupport::EngineFixture {
protected:
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, const char* tag = "MainCamera") {
        auto& go = scene().CreateGameObject("Camera");
        go.tag = tag;
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
};

void expect_near(glm::vec3 a, glm::vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, WorldToScreenAndBackAtTheSameDepthIsExact) {
    Camera& cam = MakeCamera({0.0f, 14.0f, -9.0f}, {55.0f, 0.0f, 0.0f});
    const glm::ivec2 sizes[] = {{540, 960}, {1080, 2400}, {800, 600}, {1, 1}};
    const glm::vec3 points[] = {{0, 0, 0}, {3, 0.5f, 2}, {-4, 0, -1}, {0.1f, -2, 6}, {5, 3, 8}};
    for (glm::ivec2 size : sizes) {
        cam.SetTargetSize(size);
        for (glm::vec3 p : points) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << " point " << p.x << "," << p.y << "," << p.z);
            glm::vec3 s = cam.WorldToScreenPoint(p);
            expect_near(cam.ScreenToWorldPoint(s), p, 1e-3f);
            // The ray through the pixel passes through the point.
            engine::Ray ray = cam.ScreenPointToRay(s);
            glm::vec3 toPoint = p - ray.origin;
            expect_near(glm::normalize(toPoint), ray.direction, 1e-4f);
        }
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheCameraRightAndUpWithDepthAlongTheView) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam.SetTargetSize({540, 960});
    glm::vec3 centre = cam.WorldToScreenPoint({0, 0, 0});
    expect_near(centre, {270.0f, 480.0f, 10.0f}, 1e-3f);
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, 270.0f);  // +X is to the right
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}).y, 480.0f);  // +Y is up, origin bottom-left
    // The top edge of the view at depth d lies at d * tan(fov / 2).
    float top = 10.0f * std::tan(glm::radians(cam.fieldOfView * 0.5f));
    EXPECT_NEAR(cam.WorldToScreenPoint({0, top, 0}).y, 960.0f, 1e-2f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessATargetSizeIsSet) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
    EXPECT_FLOAT_EQ(cam.aspect(), 720.0f / 1280.0f);
    cam.SetTargetSize({1000, 500});
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    engine::Screen::width = 540;
    engine::Screen::height = 960;
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    EXPECT_EQ(Camera::main(), &other);
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &other);
    other.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
