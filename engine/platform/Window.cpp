#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyMapping.h"
#include "engine/platform/Screen.h"
#include "engine/render/PngWriter.h"

namespace engine {
namespace {

struct ContextAttempt {
    int major, minor, profile;
    const char* label;
};

// Core 3.3 first; some offscreen/EGL stacks only hand out what they default to.
constexpr ContextAttempt kAttempts[] = {
    {3, 3, SDL_GL_CONTEXT_PROFILE_CORE, "core 3.3"},
    {3, 3, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, "compatibility 3.3"},
    {0, 0, 0, "driver default"},
};

void SetAttempt(const ContextAttempt& a) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (a.major) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    }
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](std::string message) -> std::unique_ptr<Window> {
        Debug::LogError(message);
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(fmt::format("Window: cannot start SDL video ({}): {}", SDL_GetHint(SDL_HINT_VIDEODRIVER) ? SDL_GetHint(SDL_HINT_VIDEODRIVER) : "default driver", SDL_GetError()));

    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    std::string attemptErrors;
    const ContextAttempt* used = nullptr;
    for (const auto& attempt : kAttempts) {
        SetAttempt(attempt);
        w->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
        if (!w->m_window) {
            attemptErrors += fmt::format(" {}: window: {};", attempt.label, SDL_GetError());
            continue;
        }
        w->m_context = SDL_GL_CreateContext(w->m_window);
        if (w->m_context && epoxy_gl_version() >= 33) {
            used = &attempt;
            break;
        }
        attemptErrors += fmt::format(" {}: {};", attempt.label, w->m_context ? fmt::format("only GL {}", epoxy_gl_version()) : SDL_GetError());
        if (w->m_context) SDL_GL_DeleteContext(w->m_context);
        w->m_context = nullptr;
        SDL_DestroyWindow(w->m_window);
        w->m_window = nullptr;
    }
    if (!used) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(fmt::format("Window: no OpenGL 3.3 context ({} driver):{}", SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no", attemptErrors));
    }
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    if (options.vsync) w->m_vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else SDL_GL_SetSwapInterval(0);
    w->m_glDescription = fmt::format("{}, {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Debug::Log(fmt::format("Window: {} video, GL {} ({} requested), vsync {}", SDL_GetCurrentVideoDriver(), w->m_glDescription,
                           used->label, w->m_vsync ? "on" : "off"));
    w->UpdateScreen();
    Input::AddSource(w.get());
    return w;
}

Window::~Window() {
    Input::RemoveSource(this);
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {w, h};
}

void Window::Present() { SDL_GL_SwapWindow(m_window); }

void Window::UpdateScreen() {
    glm::ivec2 d = drawableSize();
    glm::ivec2 w = windowSize();
    Screen::width = std::max(1, d.x);
    Screen::height = std::max(1, d.y);
    Screen::pixelRatio = w.x > 0 ? static_cast<float>(d.x) / static_cast<float>(w.x) : 1.0f;
}

glm::vec2 Window::FromWindow(float x, float y) const {
    float ratio = Screen::pixelRatio;
    return {x * ratio, static_cast<float>(Screen::height) - y * ratio};
}

bool Window::SaveScreenshot(const std::string& path) {
    glm::ivec2 size = drawableSize();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y)
        std::copy_n(pixels.data() + static_cast<std::size_t>(size.y - 1 - y) * row, row, flipped.data() + static_cast<std::size_t>(y) * row);
    return PngWriter::Write(Texture(size.x, size.y, std::move(flipped)), path);
}

void Window::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void Window::SetFocused(bool focused) {
    if (focused == m_focused) return;
    m_focused = focused;
    if (m_onFocus) m_onFocus(focused);
}

int Window::FingerId(long long sdlFinger, bool create) {
    if (auto it = m_fingers.find(sdlFinger); it != m_fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest id no other finger (nor the pressed mouse, id 0) holds.
    for (int id = 0;; ++id) {
        bool taken = (id == 0 && m_mouseDown);
        for (auto& [k, v] : m_fingers) taken = taken || v == id;
        if (!taken) return m_fingers[sdlFinger] = id;
    }
}

void Window::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        if (m_onClose) m_onClose();
        else if (Application* app = Application::Current()) app->Quit();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            SetFocused(true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreen();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
        if (m_mouseDown) Input::QueuePointer({PointerEvent::Type::Move, 0, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        else Input::QueueHover(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        glm::vec2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.button.button == SDL_BUTTON_LEFT) {
            if (down == m_mouseDown) break;
            m_mouseDown = down;
            Input::QueuePointer({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0, p});
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            Input::QueueMouseButton(1, down);
        } else if (e.button.button == SDL_BUTTON_MIDDLE) {
            Input::QueueMouseButton(2, down);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        glm::vec2 p{e.tfinger.x * static_cast<float>(Screen::width), (1.0f - e.tfinger.y) * static_cast<float>(Screen::height)};
        int id = FingerId(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down : e.type == SDL_FINGERUP ? PointerEvent::Type::Up : PointerEvent::Type::Move;
        Input::QueuePointer({type, id, p});
        if (e.type == SDL_FINGERUP) m_fingers.erase(static_cast<long long>(e.tfinger.fingerId));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) break;
        if (KeyCode k = KeyFromScancode(e.key.keysym.scancode); k != KeyCode::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
        break;
    default:
        break;
    }
}

}  // namespace engine
