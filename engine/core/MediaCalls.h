#pragma once
// Calls into the media libraries by their usual names (SDL_CreateWindow,
// Mix_PlayChannel, TTF_OpenFont ...), for the few .cpp files that use them.
// Include it after every other header. With HOMEWARD_MEDIA_AT_RUN_TIME each
// name becomes a call through the table MediaLibraries.cpp fills when the
// library is loaded (engine::media::Load must have succeeded first); without
// it the names are the libraries' own functions, linked.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "engine/core/MediaLibraries.h"

// The functions the engine calls, per library (macros of the libraries'
// headers, such as Mix_PlayChannel or TTF_GetError, expand to these).
#define HOMEWARD_SDL_FUNCTIONS(X)                                                                              \
    X(SDL_BuildAudioCVT) X(SDL_ConvertAudio) X(SDL_ConvertSurfaceFormat) X(SDL_CreateWindow)                    \
    X(SDL_DestroyWindow) X(SDL_FreeSurface) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext)                    \
    X(SDL_GL_GetDrawableSize) X(SDL_GL_MakeCurrent) X(SDL_GL_ResetAttributes) X(SDL_GL_SetAttribute)           \
    X(SDL_GL_SetSwapInterval) X(SDL_GL_SwapWindow) X(SDL_GameControllerClose) X(SDL_GameControllerGetAxis)     \
    X(SDL_GameControllerGetJoystick) X(SDL_GameControllerName) X(SDL_GameControllerOpen)                       \
    X(SDL_GameControllerRumble) X(SDL_GetCurrentVideoDriver) X(SDL_GetDisplayBounds) X(SDL_GetError)           \
    X(SDL_GetHint) X(SDL_GetNumVideoDisplays) X(SDL_GetWindowFlags) X(SDL_GetWindowPosition)                   \
    X(SDL_GetWindowSize) X(SDL_InitSubSystem) X(SDL_IsGameController) X(SDL_JoystickInstanceID)                \
    X(SDL_NumJoysticks) X(SDL_PollEvent) X(SDL_QuitSubSystem) X(SDL_SetWindowFullscreen)                       \
    X(SDL_SetWindowPosition) X(SDL_SetWindowSize) X(SDL_free) X(SDL_malloc)
#define HOMEWARD_MIXER_FUNCTIONS(X)                                                                            \
    X(Mix_AllocateChannels) X(Mix_CloseAudio) X(Mix_FreeChunk) X(Mix_HaltChannel) X(Mix_OpenAudio)             \
    X(Mix_Pause) X(Mix_PlayChannel) X(Mix_Playing) X(Mix_QuerySpec) X(Mix_QuickLoad_RAW) X(Mix_Resume)    \
    X(Mix_Volume)
#define HOMEWARD_TTF_FUNCTIONS(X)                                                                              \
    X(TTF_CloseFont) X(TTF_FontLineSkip) X(TTF_Init) X(TTF_OpenFont) X(TTF_Quit)                               \
    X(TTF_RenderUTF8_Blended_Wrapped) X(TTF_SizeUTF8)

#if HOMEWARD_MEDIA_AT_RUN_TIME

namespace engine::media {

#define HOMEWARD_MEDIA_MEMBER(f) decltype(&::f) f = nullptr;
struct Functions {
    HOMEWARD_SDL_FUNCTIONS(HOMEWARD_MEDIA_MEMBER)
    HOMEWARD_MIXER_FUNCTIONS(HOMEWARD_MEDIA_MEMBER)
    HOMEWARD_TTF_FUNCTIONS(HOMEWARD_MEDIA_MEMBER)
};
#undef HOMEWARD_MEDIA_MEMBER

// Filled by Load, library by library.
const Functions& Table();

}  // namespace engine::media

// Each name, from here on, calls through the table (not in the file that fills it).
#ifndef HOMEWARD_MEDIA_FILLS_TABLE
#define SDL_BuildAudioCVT (::engine::media::Table().SDL_BuildAudioCVT)
#define SDL_ConvertAudio (::engine::media::Table().SDL_ConvertAudio)
#define SDL_ConvertSurfaceFormat (::engine::media::Table().SDL_ConvertSurfaceFormat)
#define SDL_CreateWindow (::engine::media::Table().SDL_CreateWindow)
#define SDL_DestroyWindow (::engine::media::Table().SDL_DestroyWindow)
#define SDL_FreeSurface (::engine::media::Table().SDL_FreeSurface)
#define SDL_GL_CreateContext (::engine::media::Table().SDL_GL_CreateContext)
#define SDL_GL_DeleteContext (::engine::media::Table().SDL_GL_DeleteContext)
#define SDL_GL_GetDrawableSize (::engine::media::Table().SDL_GL_GetDrawableSize)
#define SDL_GL_MakeCurrent (::engine::media::Table().SDL_GL_MakeCurrent)
#define SDL_GL_ResetAttributes (::engine::media::Table().SDL_GL_ResetAttributes)
#define SDL_GL_SetAttribute (::engine::media::Table().SDL_GL_SetAttribute)
#define SDL_GL_SetSwapInterval (::engine::media::Table().SDL_GL_SetSwapInterval)
#define SDL_GL_SwapWindow (::engine::media::Table().SDL_GL_SwapWindow)
#define SDL_GameControllerClose (::engine::media::Table().SDL_GameControllerClose)
#define SDL_GameControllerGetAxis (::engine::media::Table().SDL_GameControllerGetAxis)
#define SDL_GameControllerGetJoystick (::engine::media::Table().SDL_GameControllerGetJoystick)
#define SDL_GameControllerName (::engine::media::Table().SDL_GameControllerName)
#define SDL_GameControllerOpen (::engine::media::Table().SDL_GameControllerOpen)
#define SDL_GameControllerRumble (::engine::media::Table().SDL_GameControllerRumble)
#define SDL_GetCurrentVideoDriver (::engine::media::Table().SDL_GetCurrentVideoDriver)
#define SDL_GetDisplayBounds (::engine::media::Table().SDL_GetDisplayBounds)
#define SDL_GetError (::engine::media::Table().SDL_GetError)
#define SDL_GetHint (::engine::media::Table().SDL_GetHint)
#define SDL_GetNumVideoDisplays (::engine::media::Table().SDL_GetNumVideoDisplays)
#define SDL_GetWindowFlags (::engine::media::Table().SDL_GetWindowFlags)
#define SDL_GetWindowPosition (::engine::media::Table().SDL_GetWindowPosition)
#define SDL_GetWindowSize (::engine::media::Table().SDL_GetWindowSize)
#define SDL_InitSubSystem (::engine::media::Table().SDL_InitSubSystem)
#define SDL_IsGameController (::engine::media::Table().SDL_IsGameController)
#define SDL_JoystickInstanceID (::engine::media::Table().SDL_JoystickInstanceID)
#define SDL_NumJoysticks (::engine::media::Table().SDL_NumJoysticks)
#define SDL_PollEvent (::engine::media::Table().SDL_PollEvent)
#define SDL_QuitSubSystem (::engine::media::Table().SDL_QuitSubSystem)
#define SDL_SetWindowFullscreen (::engine::media::Table().SDL_SetWindowFullscreen)
#define SDL_SetWindowPosition (::engine::media::Table().SDL_SetWindowPosition)
#define SDL_SetWindowSize (::engine::media::Table().SDL_SetWindowSize)
#define SDL_free (::engine::media::Table().SDL_free)
#define SDL_malloc (::engine::media::Table().SDL_malloc)
#define Mix_AllocateChannels (::engine::media::Table().Mix_AllocateChannels)
#define Mix_CloseAudio (::engine::media::Table().Mix_CloseAudio)
#define Mix_FreeChunk (::engine::media::Table().Mix_FreeChunk)
#define Mix_HaltChannel (::engine::media::Table().Mix_HaltChannel)
#define Mix_OpenAudio (::engine::media::Table().Mix_OpenAudio)
#define Mix_Pause (::engine::media::Table().Mix_Pause)
#define Mix_PlayChannel (::engine::media::Table().Mix_PlayChannel)
#define Mix_Playing (::engine::media::Table().Mix_Playing)
#define Mix_QuerySpec (::engine::media::Table().Mix_QuerySpec)
#define Mix_QuickLoad_RAW (::engine::media::Table().Mix_QuickLoad_RAW)
#define Mix_Resume (::engine::media::Table().Mix_Resume)
#define Mix_Volume (::engine::media::Table().Mix_Volume)
#define TTF_CloseFont (::engine::media::Table().TTF_CloseFont)
#define TTF_FontLineSkip (::engine::media::Table().TTF_FontLineSkip)
#define TTF_Init (::engine::media::Table().TTF_Init)
#define TTF_OpenFont (::engine::media::Table().TTF_OpenFont)
#define TTF_Quit (::engine::media::Table().TTF_Quit)
#define TTF_RenderUTF8_Blended_Wrapped (::engine::media::Table().TTF_RenderUTF8_Blended_Wrapped)
#define TTF_SizeUTF8 (::engine::media::Table().TTF_SizeUTF8)
#endif

#endif
