/*
 * Turns the page's visibility changes into input focus changes. Focus is queued before the frame
 * runs, so that frame can see it; the callable is static because the browser keeps its address.
 */
#include "app/web/WebVisibility.h"

#include <emscripten/html5.h>

#include "engine/input/Input.h"

namespace homeward {

namespace {

EM_BOOL on_visibility_change(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    engine::Input::QueueFocus(!event->hidden);
    if (auto* runFrame = static_cast<std::function<void()>*>(user); runFrame && *runFrame) (*runFrame)();
    return EM_FALSE;
}

}  // namespace

void WebVisibility::Follow(std::function<void()> runFrame) {
    s_runFrame = std::move(runFrame);
    emscripten_set_visibilitychange_callback(&s_runFrame, EM_FALSE, on_visibility_change);
}

}  // namespace homeward
