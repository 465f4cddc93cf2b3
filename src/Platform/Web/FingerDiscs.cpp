/*
 * Renders touches as smooth-edged circles with one shader program and no vertex data: each circle
 * is a four-vertex strip whose corners the vertex stage computes and whose rim the fragment stage
 * fades. Create builds the program and looks up the uniform locations, which Draw then fills in
 * for each touch. Both need the same GL context current. Until Create has succeeded, Draw still
 * clears the buffer but draws no circles.
 */
#include "Platform/Web/FingerDiscs.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Core/Math.hpp"

#include <array>
#include <string>

namespace Platform::Web {

namespace {
// A quad around the disc from gl_VertexID alone, so no vertex buffer is needed; positions are pixels from the top left.
constexpr const char* VertexShader = R"(#version 300 es
uniform vec2 uViewport;
uniform vec3 uDisc;
out vec2 vOffset;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vOffset = corner * (uDisc.z + 1.0);
    vec2 pixel = uDisc.xy + vOffset;
    gl_Position = vec4(pixel.x / uViewport.x * 2.0 - 1.0, 1.0 - pixel.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";
// One pixel of smooth edge. High precision, as uDisc is shared with the vertex stage and must be declared alike.
constexpr const char* FragmentShader = R"(#version 300 es
precision highp float;
uniform vec3 uDisc;
uniform vec4 uColour;
in vec2 vOffset;
out vec4 oColour;
void main() {
    float cover = clamp(uDisc.z - length(vOffset) + 0.5, 0.0, 1.0);
    oColour = vec4(uColour.rgb, uColour.a * cover);
}
)";

const Engine::Color Ground = Engine::Color::Hex("#35306E");
const std::array<Engine::Color, 4> PlayerColours = {Engine::Color::Hex("#2F8CFF"), Engine::Color::Hex("#FF4D5E"),
                                                    Engine::Color::Hex("#2FC56F"), Engine::Color::Hex("#FFC22E")};

// Returns 0 on failure, a name GL never gives a real shader, so the caller can test the result
// alone. A nonzero result is the caller's to delete.
GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log(1024, '\0');
        GLsizei length = 0;
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), &length, log.data());
        // GL reports the length without its terminator, so this trims the unused zeros; a message
        // too long for the buffer arrives cut short.
        log.resize(static_cast<size_t>(length));
        Engine::Log::Error("The disc shader did not compile: {}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

bool FingerDiscs::Create() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShader);
    if (!vertex || !fragment)
        return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here and goes when the program does, so
    // deleting the program is enough later.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log(1024, '\0');
        GLsizei length = 0;
        glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), &length, log.data());
        log.resize(static_cast<size_t>(length));
        Engine::Log::Error("The disc shader did not link: {}", log);
        glDeleteProgram(program_);
        // Draw tests this for zero, so a deleted name must not stay behind.
        program_ = 0;
        return false;
    }
    viewport_ = glGetUniformLocation(program_, "uViewport");
    disc_ = glGetUniformLocation(program_, "uDisc");
    colour_ = glGetUniformLocation(program_, "uColour");
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

void FingerDiscs::Draw(const std::vector<Engine::Touch>& touches, int width, int height, float radius) const {
    glViewport(0, 0, width, height);
    glClearColor(Ground.R, Ground.G, Ground.B, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!program_)
        return;
    glEnable(GL_BLEND);
    // Blending lets the faded rim mix with the ground. At radius 40, cover is 1 up to 39.5 pixels
    // from the centre, 0.5 at 40 and 0 from 40.5, inside the quad's half-width of 41.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glUniform2f(viewport_, static_cast<float>(width), static_cast<float>(height));
    for (const Engine::Touch& touch : touches) {
        if (touch.IsEnding())
            continue;
        const bool player = touch.FingerId < static_cast<int>(PlayerColours.size());
        const Engine::Color colour =
            player ? PlayerColours[static_cast<size_t>(touch.FingerId)] : Engine::Colors::White;
        glUniform3f(disc_, touch.Position.x, touch.Position.y, radius);
        glUniform4f(colour_, colour.R, colour.G, colour.B, colour.A);
        // Vertices 0 to 3 give the corners (-1,-1), (1,-1), (-1,1) and (1,1), the order in which a
        // strip's two triangles fill the square.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
}

} // namespace Platform::Web
