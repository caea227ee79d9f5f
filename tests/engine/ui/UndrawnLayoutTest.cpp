// A UI nobody draws (a renderer that reads no UI, as in the headless game) is
// not laid out every frame, yet what is read of it is the same as in a drawn
// one: named objects' centres, hit tests and world corners, also under a
// ReferenceAreaFitter, after moves and a resized window.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Clock.h"
#include "engine/ui/ReferenceAreaFitter.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using namespace uitest;

// What a scripted tap and the game read of the UI in one frame.
struct Read {
    std::optional<glm::vec2> buttonCentre;
    std::string hitAtCentre;
    glm::vec3 cornerOfBadge{0.0f};
    bool operator==(const Read&) const = default;
};

class UiRun {
public:
    explicit UiRun(bool drawn)
        : backend({1280, 720}, drawn),
          app(std::make_unique<engine::Application>(
              std::make_unique<engine::VirtualClock>(engine::LocalDateTime::FromParts(2026, 12, 23, 9, 30)))) {
        engine::RenderSystem::Install(*app, backend);
        engine::GameObject& canvas = MakeCanvas(*app, {1280, 720});
        auto& ui = *app->scene().GetSystem<engine::UISystem>();
        ui.AttachToRenderer(app->scene());
        // A portrait popup in the landscape window, its button near its bottom.
        popup = &MakeRect(app->scene(), "Popup", &canvas.transform(), {0, 0}, {1, 1}, {0, 0});
        popup->AddComponent<engine::ReferenceAreaFitter>();
        button = &MakeImage(app->scene(), "Button", &popup->transform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {300, 120},
                            {0, 200});
        badge = &MakeImage(app->scene(), "Badge", &button->transform(), {1, 1}, {1, 1}, {40, 40});
    }

    Read Frame() {
        app->RunFrames(1);
        auto& ui = *app->scene().GetSystem<engine::UISystem>();
        Read r;
        r.buttonCentre = ui.FindObjectCenter("Button");
        if (r.buttonCentre)
            if (engine::GameObject* hit = ui.Raycast(*r.buttonCentre)) r.hitAtCentre = hit->name;
        r.cornerOfBadge = Rect(badge->gameObject()).GetWorldCorners()[2];
        return r;
    }

    engine::NullRenderBackend backend;
    std::unique_ptr<engine::Application> app;
    engine::GameObject* popup = nullptr;
    engine::Image* button = nullptr;
    engine::Image* badge = nullptr;
};

TEST(UndrawnLayout, ReadsTheSameAsADrawnUiAfterMovesAndAResize) {
    UiRun drawn(true), undrawn(false);
    std::vector<std::function<void(UiRun&)>> steps = {
        [](UiRun&) {},
        [](UiRun& run) { Rect(run.button->gameObject()).SetAnchoredPosition({120, 260}); },
        [](UiRun& run) { Rect(*run.popup).SetSizeDelta({-100, -40}); },
        [](UiRun& run) { run.app->scene().GetSystem<engine::UISystem>()->SetScreenSize({800, 800}); },
        [](UiRun& run) { run.button->transform().SetLocalPosition({-50, -30, 0}); },  // a move by a tween
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i](drawn);
        steps[i](undrawn);
        const Read a = drawn.Frame(), b = undrawn.Frame();
        ASSERT_TRUE(a.buttonCentre);
        EXPECT_EQ(a.hitAtCentre, "Button");
        EXPECT_EQ(a, b);
    }
    EXPECT_GT(drawn.backend.lastFrameStats().uiQuads, 0);
    EXPECT_EQ(undrawn.backend.lastFrameStats().uiQuads, 0) << "nothing was laid out for drawing";
}

}  // namespace
