// The web build's GL header: the browser's WebGL 2 is OpenGL ES 3.0, whose
// functions emscripten links directly, so no loader is needed. The renderer
// includes the desktop loader's header; this stands in for it on the web.
#pragma once

#include <GLES3/gl3.h>

#include <stdio.h>

// The current context's version as major * 10 + minor ("OpenGL ES 3.0 ..." is 30).
static inline int epoxy_gl_version(void) {
    const char* version = (const char*)glGetString(GL_VERSION);
    int major = 0, minor = 0;
    if (!version || sscanf(version, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}
