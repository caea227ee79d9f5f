#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, or an OpenGL
// ES 3.0 one when asked (libepoxy loads the functions of either). It is the input source of windowed runs: its event pump
// turns mouse, touch, keyboard and window events into Input's raw changes,
// and the surface the GL back end draws on.
//
// Pixels: Input and Screen use drawable pixels (real pixels on high-DPI
// displays), origin bottom-left; SDL's window coordinates are converted.
// Works with SDL_VIDEODRIVER=offscreen (Mesa software GL through EGL), which
// tests and CI use to draw real frames without a display.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"
#include "engine/render/GlDialect.h"
#include "engine/render/RenderSurface.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Homeward";
    int width = 540;   // window units (points)
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    // Top-left corner on the desktop, window units; unset: centred. A corner
    // that lies on no display is ignored (the window is centred).
    std::optional<glm::ivec2> position;
    bool fullscreen = false;  // full-screen desktop mode from the start
    // The kind of GL context; unset: HOMEWARD_GL ("desktop" or "es3", the
    // browser's kind, which Mesa gives on the desktop too), else desktop GL.
    std::optional<GlKind> gl;
};

class Window : public InputSource, public RenderSurface {
public:
    // Opens the window and its GL context of the kind asked for (no other kind
    // stands in); null with `error` set when that is impossible.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pumps SDL's events into Input (registered with Input as a source on creation).
    void Poll() override;
    glm::ivec2 drawableSize() const override;
    // Swaps the back buffer to the screen.
    void Present() override;
    bool waitsForDisplay() const override { return m_vsync; }

    glm::ivec2 windowSize() const;
    // Size in window units (the drawable follows; Screen is updated at once).
    void SetWindowSize(glm::ivec2 size);
    // Top-left corner on the desktop, window units.
    glm::ivec2 position() const;
    void SetPosition(glm::ivec2 position);
    // Full-screen desktop mode (no video mode change); size and position of
    // the windowed mode are kept by SDL and come back when it ends.
    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    // Size and corner of the window out of full screen: the current ones, or
    // the ones it goes back to when full screen ends (what to remember).
    glm::ivec2 windowedSize() const { return m_windowedSize; }
    glm::ivec2 windowedPosition() const { return m_windowedPosition; }
    // Whether some display contains this point (desktop coordinates).
    static bool OnSomeDisplay(glm::ivec2 point);

    // The first game controller connected (SDL's mapping); Input hears its
    // left stick and buttons. Rumble does nothing without one.
    bool gamepadConnected() const { return m_pad != nullptr; }
    void Rumble(float strength, int milliseconds);
    // Reads the default framebuffer's back buffer to a PNG. Valid after a
    // frame was drawn and before Present; prefer RenderBackend::ReadPixels,
    // which keeps the last whole frame.
    bool SaveScreenshot(const std::string& path);

    // Called with false when the window loses focus or is minimised, true when it is back.
    void SetFocusHandler(std::function<void(bool focused)> handler) { m_onFocus = std::move(handler); }
    // Called when the window is closed; by default the running Application quits.
    void SetCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }

    // The context's "GL_VERSION, GL_RENDERER" text.
    const std::string& glDescription() const { return m_glDescription; }
    GlKind glKind() const { return m_glKind; }
    bool vsync() const { return m_vsync; }

private:
    Window() = default;
    void Handle(const SDL_Event& e);
    void SetFocused(bool focused);
    void UpdateScreen();
    void NoteWindowedPlace();
    glm::vec2 FromWindow(float x, float y) const;
    int FingerId(long long sdlFinger, bool create);
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(int instanceId);
    void HandleGamepad(const SDL_Event& e);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::string m_glDescription;
    GlKind m_glKind = GlKind::Desktop;
    bool m_vsync = false;
    bool m_focused = true;
    bool m_mouseDown = false;
    std::map<long long, int> m_fingers;  // SDL finger id -> our pointer id
    _SDL_GameController* m_pad = nullptr;
    int m_padInstance = -1;
    bool m_gamepadSubsystem = false;
    glm::ivec2 m_windowedSize{0};
    glm::ivec2 m_windowedPosition{0};
    std::function<void(bool)> m_onFocus;
    std::function<void()> m_onClose;
};

}  // namespace engine
