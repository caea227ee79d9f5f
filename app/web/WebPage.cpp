/*
 * Calls the page's script through optional hooks on Module; a hook the page has not defined is
 * skipped without an error.
 */
#include "app/web/WebPage.h"

#include <emscripten.h>

namespace homeward {

void WebPage::FirstFrameDrawn() {
    EM_ASM({ if (Module.homewardFirstFrame) Module.homewardFirstFrame(); });
}

void WebPage::FrameEnded() {
    EM_ASM({ if (Module.homewardFrameEnded) Module.homewardFrameEnded(); });
}

void WebPage::RunEnded(int status) {
    EM_ASM({ if (Module.homewardRunEnded) Module.homewardRunEnded($0); }, status);
}

}  // namespace homeward
