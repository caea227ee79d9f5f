#pragma once
// The one include of the GL API for the engine's GL code (the back end, its
// programs, the window's context checks). On the desktop libepoxy loads the
// functions of whichever context is current, desktop GL or OpenGL ES; the
// web build links WebGL 2 through the OpenGL ES 3.0 header. Include only in
// .cpp files.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
