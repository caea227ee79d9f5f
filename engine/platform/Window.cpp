#include "engine/platform/Window.h"
#include "engine/platform/WindowLibraryPreload.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/loop/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/GamepadMapping.h"
#include "engine/platform/KeyMapping.h"
#include "engine/display/Screen.h"
#include "engine/render/GlApi.h"
#include "engine/render/PngWriter.h"
#include "engine/core/MediaCalls.h"  // last: SDL calls by name

namespace engine {
namespace {

struct ContextAttempt {
    int major, minor, profile;
    const char* label;
};

// Desktop: core 3.3 first; some offscreen/EGL stacks only hand out what they default to.
constexpr ContextAttempt kDesktopAttempts[] = {
    {3, 3, SDL_GL_CONTEXT_PROFILE_CORE, "core 3.3"},
    {3, 3, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, "compatibility 3.3"},
    {0, 0, 0, "driver default"},
};
constexpr ContextAttempt kEsAttempts[] = {
    {3, 0, SDL_GL_CONTEXT_PROFILE_ES, "ES 3.0"},
};

void set_attempt(const ContextAttempt& a) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (a.major) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    }
}

// The kind asked for: the options', else HOMEWARD_GL's ("desktop" or "es3"), else the default.
GlKind requested_kind(const WindowOptions& options) {
    if (options.gl) return *options.gl;
    const char* named = std::getenv("HOMEWARD_GL");
    if (!named || !*named) return kDefaultGlKind;
    if (std::optional<GlKind> kind = GlDialect::KindNamed(named)) return *kind;
    Debug::LogError(fmt::format("Window: HOMEWARD_GL={} names no GL kind (desktop or es3); using {}", named,
                                GlDialect(kDefaultGlKind).name()));
    return kDefaultGlKind;
}

// Why the current context does not do for `dialect`, or nothing when it does.
std::optional<std::string> unfit_context(const GlDialect& dialect) {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::optional<GlVersion> v = GlDialect::ParseVersion(text ? text : "");
    if (v && dialect.Accepts(*v)) return std::nullopt;
    return fmt::format("got {}", text ? text : "no GL version");
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](std::string message) -> std::unique_ptr<Window> {
        Debug::LogError(message);
        if (error) *error = std::move(message);
        return nullptr;
    };
    WindowLibraryPreload::Wait();
    std::string library;
    if (!media::Load(media::Library::Sdl, &library)) return fail("Window: " + library);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(fmt::format("Window: cannot start SDL video ({}): {}", SDL_GetHint(SDL_HINT_VIDEODRIVER) ? SDL_GetHint(SDL_HINT_VIDEODRIVER) : "default driver", SDL_GetError()));

    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.position && OnSomeDisplay(*options.position)) {
        x = options.position->x;
        y = options.position->y;
    }
    const GlDialect dialect(requested_kind(options));
    std::span<const ContextAttempt> attempts(kDesktopAttempts);
    if (dialect.kind() == GlKind::Es) attempts = kEsAttempts;
    std::string attemptErrors;
    const ContextAttempt* used = nullptr;
    for (const auto& attempt : attempts) {
        set_attempt(attempt);
        w->m_window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
        if (!w->m_window) {
            attemptErrors += fmt::format(" {}: window: {};", attempt.label, SDL_GetError());
            continue;
        }
        w->m_context = SDL_GL_CreateContext(w->m_window);
        const std::optional<std::string> unfit =
            w->m_context ? unfit_context(dialect) : std::optional<std::string>(SDL_GetError());
        if (!unfit) {
            used = &attempt;
            break;
        }
        attemptErrors += fmt::format(" {}: {};", attempt.label, *unfit);
        if (w->m_context) SDL_GL_DeleteContext(w->m_context);
        w->m_context = nullptr;
        SDL_DestroyWindow(w->m_window);
        w->m_window = nullptr;
    }
    if (!used) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(fmt::format("Window: no {} context ({} driver):{}", dialect.name(), SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no", attemptErrors));
    }
    w->m_glKind = dialect.kind();
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    if (options.vsync) w->m_vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else SDL_GL_SetSwapInterval(0);
    w->m_glDescription = fmt::format("{}, {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Debug::Log(fmt::format("Window: {} video, GL {} ({} requested), vsync {}", SDL_GetCurrentVideoDriver(), w->m_glDescription,
                           used->label, w->m_vsync ? "on" : "off"));
    w->UpdateScreen();
    w->m_windowedSize = {options.width, options.height};
    w->m_windowedPosition = w->position();
    w->NoteWindowedPlace();
    // A pad is a bonus: without the subsystem the window works as before.
    w->m_gamepadSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!w->m_gamepadSubsystem) Debug::LogWarning(fmt::format("Window: no gamepad support: {}", SDL_GetError()));
    Input::AddSource(w.get());
    return w;
}

Window::~Window() {
    Input::RemoveSource(this);
    if (m_pad) SDL_GameControllerClose(m_pad);
    if (m_gamepadSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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

void Window::SetWindowSize(glm::ivec2 size) {
    SDL_SetWindowSize(m_window, std::max(1, size.x), std::max(1, size.y));
    UpdateScreen();
}

glm::ivec2 Window::position() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    return {x, y};
}

void Window::SetPosition(glm::ivec2 position) { SDL_SetWindowPosition(m_window, position.x, position.y); }

void Window::NoteWindowedPlace() {
    if (fullscreen()) return;
    m_windowedSize = windowSize();
    m_windowedPosition = position();
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::LogWarning(fmt::format("Window: cannot {} full screen: {}", on ? "enter" : "leave", SDL_GetError()));
    UpdateScreen();
}

bool Window::OnSomeDisplay(glm::ivec2 point) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (point.x >= r.x && point.x < r.x + r.w && point.y >= r.y && point.y < r.y + r.h) return true;
    }
    return false;
}

void Window::Rumble(float strength, int milliseconds) {
    if (!m_pad || milliseconds <= 0) return;
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    SDL_GameControllerRumble(m_pad, level, level, static_cast<Uint32>(milliseconds));
}

void Window::OpenGamepad(int deviceIndex) {
    if (m_pad || !SDL_IsGameController(deviceIndex)) return;
    m_pad = SDL_GameControllerOpen(deviceIndex);
    if (!m_pad) {
        Debug::LogWarning(fmt::format("Window: cannot open gamepad {}: {}", deviceIndex, SDL_GetError()));
        return;
    }
    m_padInstance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_pad));
    const char* name = SDL_GameControllerName(m_pad);
    Debug::Log(fmt::format("Window: gamepad connected: {}", name ? name : "unnamed"));
    Input::QueueGamepadConnected(true);
}

void Window::CloseGamepad(int instanceId) {
    if (!m_pad || instanceId != m_padInstance) return;
    SDL_GameControllerClose(m_pad);
    m_pad = nullptr;
    m_padInstance = -1;
    Debug::Log("Window: gamepad disconnected");
    Input::QueueGamepadConnected(false);
    // Another pad still plugged in takes over.
    for (int i = 0; i < SDL_NumJoysticks() && !m_pad; ++i) OpenGamepad(i);
}

void Window::HandleGamepad(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        OpenGamepad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseGamepad(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.which != m_padInstance) break;
        if (GamepadButton b = GamepadButtonFromSdl(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            b != GamepadButton::None)
            Input::QueueGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.which != m_padInstance || !m_pad) break;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            // SDL's y grows downwards; ours grows upwards like the screen's.
            Input::QueueGamepadStick({GamepadAxisFromSdl(SDL_GameControllerGetAxis(m_pad, SDL_CONTROLLER_AXIS_LEFTX)),
                                      -GamepadAxisFromSdl(SDL_GameControllerGetAxis(m_pad, SDL_CONTROLLER_AXIS_LEFTY))});
        }
        break;
    default:
        break;
    }
}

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
            NoteWindowedPlace();
            break;
        case SDL_WINDOWEVENT_MOVED:
            NoteWindowedPlace();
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
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        HandleGamepad(e);
        break;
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
