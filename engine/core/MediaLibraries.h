#pragma once
// The window's media libraries: SDL2 (window, events, GL context, gamepads),
// SDL2_mixer (sound) and SDL2_ttf (fonts, with FreeType and HarfBuzz).
//
// The one place that decides how they are reached. Built with
// HOMEWARD_MEDIA_AT_RUN_TIME (the desktop default) the program does not link
// them: each is opened with dlopen the first time a window, the sound device
// or a font asks for it, so a headless run never maps them nor what they pull
// in (X11, Wayland, PulseAudio, ALSA, the codecs, FreeType, HarfBuzz ...).
// Built without it (the web build, linked statically) the functions are
// called directly and Load always succeeds.
//
// Users: the .cpp files that call the libraries include MediaCalls.h after
// every other header and call the functions by their usual names; an entry
// point calls Load first and reports the error when it fails.

#include <string>

namespace engine::media {

enum class Library { Sdl, Mixer, Ttf };

// Opens the library (and SDL2 under the other two) once; false with `error`
// naming the file and the loader's reason when it cannot.
bool Load(Library library, std::string* error = nullptr);
// Whether it has been opened in this process (always true when linked).
bool IsLoaded(Library library);
// The file Load opens.
const char* FileName(Library library);

}  // namespace engine::media
