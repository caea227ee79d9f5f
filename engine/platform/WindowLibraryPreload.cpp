#include "engine/platform/WindowLibraryPreload.h"

#include "engine/core/MediaLibraries.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#endif

namespace engine {

#ifndef __EMSCRIPTEN__

namespace {

// What SDL opens for a GL context (desktop GL and EGL), with the flags it
// opens them with, and what the EGL loader opens for Mesa.
constexpr const char* kContextLibraries[] = {"libGL.so.1", "libEGL.so.1"};
constexpr const char* kMesaEgl = "libEGL_mesa.so.0";
constexpr const char* kSoftwareDriver = "swrast_dri.so";

bool software_gl_asked() {
    const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return v && *v && std::string_view(v) != "0" && std::string_view(v) != "false";
}

// The folders Mesa looks for its drivers in: LIBGL_DRIVERS_PATH's when set,
// else "dri" beside its EGL library.
std::string driver_folders(void* mesaEgl) {
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) return path;
    char origin[PATH_MAX] = {};
    if (dlinfo(mesaEgl, RTLD_DI_ORIGIN, origin) != 0) return {};
    return std::string(origin) + "/dri";
}

// Mesa opens its driver with every symbol bound and global.
void load_software_driver(void* mesaEgl) {
    const std::string folders = driver_folders(mesaEgl);
    std::string_view rest = folders;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (folder.empty()) continue;
        if (dlopen((folder + "/" + kSoftwareDriver).c_str(), RTLD_NOW | RTLD_GLOBAL)) return;
    }
}

}  // namespace

void WindowLibraryPreload::LoadAll() {
    if (!media::Load(media::Library::Sdl)) return;
    for (const char* library : kContextLibraries) dlopen(library, RTLD_NOW | RTLD_LOCAL);
    void* mesaEgl = dlopen(kMesaEgl, RTLD_NOW | RTLD_LOCAL);
    if (mesaEgl && software_gl_asked()) load_software_driver(mesaEgl);
    media::Load(media::Library::Ttf);  // the first text is measured after the window opens
}

namespace {

std::mutex g_liveMutex;
WindowLibraryPreload* g_live = nullptr;

}  // namespace

WindowLibraryPreload::WindowLibraryPreload() : m_thread(LoadAll) {
    std::lock_guard lock(g_liveMutex);
    g_live = this;
}

WindowLibraryPreload::~WindowLibraryPreload() {
    {
        std::lock_guard lock(g_liveMutex);
        if (g_live == this) g_live = nullptr;
    }
    Join();
}

void WindowLibraryPreload::Wait() {
    std::lock_guard lock(g_liveMutex);
    if (g_live) g_live->Join();
}

void WindowLibraryPreload::Join() {
    std::lock_guard lock(m_joining);
    if (m_thread.joinable()) m_thread.join();
}

#else

void WindowLibraryPreload::LoadAll() {}
WindowLibraryPreload::WindowLibraryPreload() = default;
WindowLibraryPreload::~WindowLibraryPreload() = default;
void WindowLibraryPreload::Wait() {}
void WindowLibraryPreload::Join() {}

#endif

}  // namespace engine
