#pragma once
// The one place the renderer includes GL: OpenGL ES 3.0 core, which is also WebGL 2. Only files in this folder
// include it; nothing above the engine sees a GL type.

#include <GLES3/gl3.h>
