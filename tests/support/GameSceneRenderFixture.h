#pragma once
// The real game scene drawn through GL on SDL's offscreen driver, with every
// engine system installed as the program does and the services stand-ins
// current, on an in-memory store a test may fill before the scene is built.

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/display/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/Game.h"
#include "game/playfield/GameManager.h"
#include "game/scene/GameScene.h"
#include "services/Services.h"
#include "support/DrawGate.h"
#include "support/EngineFixture.h"
#include "support/OffscreenWindow.h"
#include "support/Pixels.h"

namespace testsupport {

class GameSceneRenderFixture : public EngineFixture {
protected:
    // Builds the scene; `title` names the window, `gl` picks its kind of GL
    // context (unset: the window's default), `samples` the back end's.
    void BuildScene(const std::string& title, std::optional<engine::GlKind> gl = std::nullopt, int samples = 1) {
        engine::PlayerPrefs::SetStore(store);
        GGame::Game::Reset();
        hub = std::make_unique<services::Services>(services::ServicesConfig(), "", 7);
        services::Services::SetCurrent(hub.get());
        std::string error;
        engine::WindowOptions options = OffscreenWindowOptions(title);
        options.gl = gl;
        window = engine::Window::Create(options, &error);
        ASSERT_TRUE(window) << "no offscreen GL window: " << error;
        backend = std::make_unique<engine::GlRenderBackend>(*window, samples);
        ASSERT_TRUE(backend->ok());
        gate = std::make_unique<DrawGate>(*backend);
        engine::Input::Install(*app);
        engine::UISystem::Install(*app);
        engine::PhysicsWorld::Install(*app);
        engine::TweenManager::Install(*app);
        engine::AnimationSystem::Install(*app);
        engine::RenderSystem::Install(*app, *gate);
        engine::AudioSystem::Install(*app, std::make_unique<engine::NullAudioBackend>());
        homeward::BuildGameScene(scene());
    }

    // The drop over, the first tap made (the colour buttons show), the balls settled.
    void PlayUntilSettled() {
        Frames(1);
        GameManager& gm = *GameManager::Instance;
        for (int i = 0; i < 900 && !gm.CanMoveMagTube(); ++i) Frames(1);
        ASSERT_TRUE(gm.CanMoveMagTube());
        const glm::vec2 board(270.0f, 520.0f);
        engine::Input::QueuePointer({engine::PointerEvent::Type::Down, 0, board});
        Frames(2);
        engine::Input::QueuePointer({engine::PointerEvent::Type::Up, 0, board});
        Seconds(1.5f);
    }

    // The window's size in pixels.
    glm::vec2 WindowPixels() const {
        return {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    }

    // A tap in the middle of the window: the first one starts play.
    void TapTheMiddle() {
        const glm::vec2 centre = WindowPixels() * 0.5f;
        engine::Input::QueuePointer({engine::PointerEvent::Type::Down, 0, centre});
        Frames(2);
        engine::Input::QueuePointer({engine::PointerEvent::Type::Up, 0, centre});
        Seconds(1.0f);
    }

    void TearDown() override {
        app.reset();
        gate.reset();
        backend.reset();
        window.reset();
        services::Services::SetCurrent(nullptr);
        hub.reset();
        GGame::Game::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Input::Reset();
    }

    std::shared_ptr<engine::MemoryKeyValueStore> store = std::make_shared<engine::MemoryKeyValueStore>();
    std::unique_ptr<services::Services> hub;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderBackend> backend;
    // Every frame is drawn unless a test closes it (DrawGate.h).
    std::unique_ptr<DrawGate> gate;
};

}  // namespace testsupport
