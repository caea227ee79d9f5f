#include "engine/core/MediaLibraries.h"

#define HOMEWARD_MEDIA_FILLS_TABLE
#include "engine/core/MediaCalls.h"

#if HOMEWARD_MEDIA_AT_RUN_TIME
#include <dlfcn.h>

#include <mutex>
#endif

namespace engine::media {

const char* FileName(Library library) {
    switch (library) {
        case Library::Sdl: return "libSDL2-2.0.so.0";
        case Library::Mixer: return "libSDL2_mixer-2.0.so.0";
        case Library::Ttf: return "libSDL2_ttf-2.0.so.0";
    }
    return "";
}

#if HOMEWARD_MEDIA_AT_RUN_TIME

namespace {

struct Loaded {
    std::mutex mutex;
    Functions table;
    // Per library: not tried yet, opened, or the reason it could not be.
    bool tried[3] = {false, false, false};
    bool ok[3] = {false, false, false};
    std::string error[3];
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

int index_of(Library library) { return static_cast<int>(library); }

// Opens one library and looks up its functions; the handle stays open for the process.
bool open_library(Library library, std::string& error) {
    // Lazy binding, as the loader binds linked libraries at start-up.
    void* handle = dlopen(FileName(library), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot load ") + FileName(library) + ": " + (why ? why : "unknown reason");
        return false;
    }
    Functions& t = loaded().table;
    bool complete = true;
    auto find = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        if (!slot && complete) {
            complete = false;
            error = std::string(FileName(library)) + " has no function " + name;
        }
    };
#define HOMEWARD_MEDIA_FIND(f) find(t.f, #f);
    switch (library) {
        case Library::Sdl: HOMEWARD_SDL_FUNCTIONS(HOMEWARD_MEDIA_FIND) break;
        case Library::Mixer: HOMEWARD_MIXER_FUNCTIONS(HOMEWARD_MEDIA_FIND) break;
        case Library::Ttf: HOMEWARD_TTF_FUNCTIONS(HOMEWARD_MEDIA_FIND) break;
    }
#undef HOMEWARD_MEDIA_FIND
    return complete;
}

bool load_one(Library library, std::string& error) {
    Loaded& l = loaded();
    const int i = index_of(library);
    if (!l.tried[i]) {
        l.tried[i] = true;
        l.ok[i] = open_library(library, l.error[i]);
    }
    if (!l.ok[i]) error = l.error[i];
    return l.ok[i];
}

}  // namespace

const Functions& Table() { return loaded().table; }

bool Load(Library library, std::string* error) {
    Loaded& l = loaded();
    std::lock_guard lock(l.mutex);
    std::string why;
    // The mixer and the font library call into SDL2: it comes first.
    const bool ok = load_one(Library::Sdl, why) && (library == Library::Sdl || load_one(library, why));
    if (!ok && error) *error = why;
    return ok;
}

bool IsLoaded(Library library) {
    Loaded& l = loaded();
    std::lock_guard lock(l.mutex);
    return l.ok[index_of(library)];
}

#else

bool Load(Library, std::string*) { return true; }
bool IsLoaded(Library) { return true; }

#endif

}  // namespace engine::media
