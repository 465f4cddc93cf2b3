#pragma once
// The web host's own drawing until the engine's renderer draws scenes: the ground, and a disc under each finger in
// its player's colour (fingers 0-3 are Blue, Red, Green and Yellow; the rest white). It shows that the page draws
// with WebGL 2 and hears every finger. Needs the page's GL context current; owns its GL objects.

#include "Engine/Input/Input.hpp"

#include <GLES3/gl3.h>

#include <vector>

namespace Platform::Web {

class FingerDiscs {
public:
    // Compiles the shader. False (with the reason logged) when the context refuses it.
    bool Create();
    // Clears a `width` × `height` pixel buffer to the ground and draws a disc of `radius` pixels under each held touch.
    void Draw(const std::vector<Engine::Touch>& touches, int width, int height, float radius) const;

private:
    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLint viewport_ = -1, disc_ = -1, colour_ = -1;
};

} // namespace Platform::Web
