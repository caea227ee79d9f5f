#pragma once
// The libraries a window's GL context needs, loaded ahead on a helper
// thread while the program starts its store, services and content: SDL2,
// the GL and EGL loaders SDL opens for the context, Mesa's EGL library and,
// when software GL is asked for, Mesa's software driver (which brings LLVM),
// then the font library.
// Loading and relocating them costs tens of milliseconds; the window then
// finds them loaded. A library that is not there is skipped: the window
// reports what it cannot open as it always does. Window::Create waits for
// the loading to end first (Wait), so nothing of a library is used before
// its constructors have run on the helper. The handles stay open for
// the process, as the window's own do. The browser build has no threads and
// links its libraries: there the preload does nothing.

#include <mutex>
#include <thread>

namespace engine {

class WindowLibraryPreload {
public:
    WindowLibraryPreload();   // starts loading (one at a time in the process)
    ~WindowLibraryPreload();  // waits for the loading to end

    // Waits for the loading started by the live preload, if any.
    static void Wait();
    WindowLibraryPreload(const WindowLibraryPreload&) = delete;
    WindowLibraryPreload& operator=(const WindowLibraryPreload&) = delete;

    // Loads them on the calling thread (what the helper runs).
    static void LoadAll();

private:
    void Join();

    std::mutex m_joining;
    std::thread m_thread;
};

}  // namespace engine
