#pragma once
// An engine on the virtual clock that draws through the real GL back end in
// an offscreen window: render and UI systems installed, a main camera whose
// background is one flat blue, so pieces drawn over it stand out.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"
#include "support/OffscreenWindow.h"

namespace testsupport {

class UiRenderFixture : public EngineFixture {
protected:
    explicit UiRenderFixture(std::string title) : m_title(std::move(title)) {}

    void SetUp() override {
        std::string error;
        window = engine::Window::Create(OffscreenWindowOptions(m_title), &error);
        ASSERT_TRUE(window) << "no offscreen GL window: " << error;
        backend = std::make_unique<engine::GlRenderBackend>(*window);
        ASSERT_TRUE(backend->ok());
        engine::RenderSystem::Install(*app, *backend);
        engine::UISystem::Install(*app);
        auto& camGo = scene().CreateGameObject("Main Camera");
        camGo.tag = "MainCamera";
        auto& camera = camGo.AddComponent<engine::Camera>();
        camera.backgroundTop = camera.backgroundBottom = {0.2f, 0.4f, 0.9f, 1};
    }
    void TearDown() override {
        app.reset();
        backend.reset();
        window.reset();
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderBackend> backend;

private:
    std::string m_title;
};

}  // namespace testsupport
