#pragma once
// The one place the GL API is included. Core 3.3 functions are called directly: libGL (GLVND on
// Linux) exports every core entry point, so no loader table is needed, and a browser build swaps
// this include for <GLES3/gl3.h>. Everything drawn keeps to the subset OpenGL ES 3.0 also has.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
