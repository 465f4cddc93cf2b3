/*
 * Turns a built draw list into GL calls. The constructor checks the context, links one program for
 * sprites and one for lit meshes, and records the vertex layout in a single vertex array. Render
 * uploads the list's vertices and indices, then walks its camera passes. Each pass binds its
 * target, clears its own rectangle, stamps mask shapes into the stencil buffer and then draws its
 * batches in list order, so the stencil bits must be complete before the first batch that tests
 * them.
 */
#include "Engine/Render/GlRenderer.hpp"

#include "Engine/Render/DrawList.hpp"
#include "Engine/Render/Gl.hpp"
#include "Engine/Render/Texture.hpp"

#include <cstddef>
#include <stdexcept>

namespace Engine {

namespace {

// The location numbers must match the attribute arrays set up in the constructor. a_extra arrives
// as normalised bytes: x chooses the distance-field path, so a byte of 128 or more (0.502) passes
// the 0.5 test and 127 (0.498) does not, and y is the edge value.
constexpr const char* SpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_extra;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_field;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_field = a_extra.xy;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Plain sprites multiply the premultiplied texel by the vertex colour. Distance-field glyphs turn the distance
// into coverage over about one screen pixel (fwidth), so their edges stay sharp at any scale.
constexpr const char* SpriteFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaCutoff;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_field;
out vec4 o_color;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    vec4 color;
    if (v_field.x > 0.5) {
        float distance = texel.r;
        float edge = v_field.y;
        float width = max(fwidth(distance) * 0.7, 1.0 / 255.0);
        color = v_color * smoothstep(edge - width, edge + width, distance);
    } else {
        color = texel * v_color;
    }
    if (color.a < u_alphaCutoff)
        discard;
    o_color = color;
}
)";

// Lights each vertex and lets the colour interpolate across the triangle. The normal is packed
// into bytes: 0 unpacks to -1 and 255 to 1, while 128 gives about 0.004, one reason it is
// normalised again. The light direction is the way the light travels, hence the minus sign; a face
// turned away gets the ambient term alone. Positions must already be in world space, as only the
// view-projection is applied.
constexpr const char* LitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_extra;
uniform mat4 u_viewProjection;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 v_color;
void main() {
    vec3 normal = normalize(a_extra.xyz * 2.0 - 1.0);
    float diffuse = max(dot(normal, -u_lightDirection), 0.0);
    v_color = vec4(a_color.rgb * (u_ambient + u_lightColor * diffuse), a_color.a);
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Alpha passes through untouched and nothing multiplies it in here, so the vertex colour must
// already be premultiplied for the blending set in Render.
constexpr const char* LitFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Returns a shader the caller must delete. On failure the log is read before the shader is
// deleted, because the log goes with it; text beyond 1023 characters is cut off.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("renderer: shader does not compile: ") + log);
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it. The program keeps both alive until it is deleted
    // itself, so nobody has to track them after this.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("renderer: shaders do not link: ") + log);
    }
    return program;
}

} // namespace

// GL ignores a uniform set at location -1 and the deletion of program 0, so these defaults are
// harmless before the constructor fills them in.
struct GlRenderer::Programs {
    GLuint Sprite = 0, Lit = 0;
    GLint SpriteViewProjection = -1, SpriteTexture = -1, SpriteCutoff = -1;
    GLint LitViewProjection = -1, LitDirection = -1, LitColor = -1, LitAmbient = -1;
};

GlRenderer::GlRenderer() : programs_(std::make_unique<Programs>()) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version)
        throw std::runtime_error("renderer: no current GL context");
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    // A context older than 3.0 does not know GL_MAJOR_VERSION: the query raises an error and
    // leaves major at 0, so both signs are tested.
    if (glGetError() != GL_NO_ERROR || major < 3)
        throw std::runtime_error(std::string("renderer: OpenGL ES 3.0 is needed, the context offers ") + version);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ = std::string(renderer ? renderer : "unknown") + ", " + version;
    // Textures made for an earlier context must be uploaded again.
    Texture::NewContext();

    Programs& p = *programs_;
    p.Sprite = Link(SpriteVertex, SpriteFragment);
    p.SpriteViewProjection = glGetUniformLocation(p.Sprite, "u_viewProjection");
    p.SpriteTexture = glGetUniformLocation(p.Sprite, "u_texture");
    p.SpriteCutoff = glGetUniformLocation(p.Sprite, "u_alphaCutoff");
    p.Lit = Link(LitVertex, LitFragment);
    p.LitViewProjection = glGetUniformLocation(p.Lit, "u_viewProjection");
    p.LitDirection = glGetUniformLocation(p.Lit, "u_lightDirection");
    p.LitColor = glGetUniformLocation(p.Lit, "u_lightColor");
    p.LitAmbient = glGetUniformLocation(p.Lit, "u_ambient");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array must be bound first, since it records the index buffer binding and the
    // attribute pointers. Each pointer also captures the array buffer bound at that moment, so
    // vertexBuffer_ has to be bound before them.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, Uv)));
    glEnableVertexAttribArray(2);
    // Four bytes, normalised: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, Color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, Extra)));
    // Unbound so that an index buffer bound elsewhere does not replace the one recorded in this
    // array.
    glBindVertexArray(0);
}

// The names belong to the context that made them, so that context must still be current here.
GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(programs_->Sprite);
    glDeleteProgram(programs_->Lit);
}

// Sets the state it relies on rather than trusting what earlier GL code left behind. The draw
// count restarts at zero and includes the mask draws.
void GlRenderer::Render(const DrawList& list, unsigned framebuffer) {
    drawCalls_ = 0;
    const Programs& p = *programs_;
    glBindVertexArray(vao_);
    // Orphan and refill: one upload of each stream per frame.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size_bytes()), list.Vertices().data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size_bytes()), list.Indices().data(),
                 GL_STREAM_DRAW);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source colour already carries its alpha, so it is added whole: half-transparent white is
    // (0.5, 0.5, 0.5, 0.5) and gives 0.5 grey over black.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    // Starts at 0, not at whatever program GL has, so the first use in every call really sets one.
    GLuint current = 0;
    auto use = [&](GLuint program) {
        if (current != program) {
            glUseProgram(program);
            current = program;
        }
    };
    auto draw = [&](const Batch& batch) {
        // With an index buffer bound, the last argument is a byte offset. FirstIndex counts 32-bit
        // indices, so 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.FirstIndex) * 4));
        ++drawCalls_;
    };

    for (const CameraPass& pass : list.Passes()) {
        const CameraView& camera = pass.Camera;
        if (camera.Target)
            camera.Target->BindTarget();
        else
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        const glm::ivec4 vp = pass.PixelViewport;
        glViewport(vp.x, vp.y, vp.z, vp.w);
        // glClear ignores the viewport but obeys the scissor. Without it, a camera covering half
        // the target would wipe the other half as well.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.z, vp.w);
        // Stencil is cleared in every pass, so one camera's masks do not affect the next camera in
        // the same target.
        GLbitfield clear = GL_STENCIL_BUFFER_BIT;
        if (camera.ClearColor) {
            const Color& c = camera.Background;
            // The target holds premultiplied colour, so the background must too: red at alpha 0.5
            // clears to (0.5, 0, 0, 0.5).
            glClearColor(c.R * c.A, c.G * c.A, c.B * c.A, c.A);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (camera.ClearDepth)
            clear |= GL_DEPTH_BUFFER_BIT;
        // glClear obeys the write masks. A pass with masks ends with the stencil mask at 0, so
        // without these resets the next clear would leave old bits standing.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(clear);

        use(p.Sprite);
        // Uniforms stay with their program, so the sprite batches further down reuse this matrix
        // even after a lit batch.
        glUniformMatrix4fv(p.SpriteViewProjection, 1, GL_FALSE, &pass.ViewProjection[0][0]);
        glUniform1i(p.SpriteTexture, 0);
        // No alpha is below 0, so nothing is discarded outside the mask draws.
        glUniform1f(p.SpriteCutoff, 0.0f);
        glDisable(GL_DEPTH_TEST);

        // Masks write their bit where their shape is solid enough, and nothing else.
        if (!pass.Masks.empty()) {
            glEnable(GL_STENCIL_TEST);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            for (const Batch& mask : pass.Masks) {
                // The write mask limits the replacement to this mask's own bits, so masks add up:
                // with MaskBits 4, a pixel holding 1 becomes 5.
                glStencilMask(mask.Material.MaskBits);
                glStencilFunc(GL_ALWAYS, 0xFF, mask.Material.MaskBits);
                // Discarded fragments never reach the stencil, so the transparent corners of a
                // mask's texture leave no bit.
                glUniform1f(p.SpriteCutoff, mask.AlphaCutoff);
                mask.Material.Texture->Bind();
                draw(mask);
            }
            glUniform1f(p.SpriteCutoff, 0.0f);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            // Closes the stencil for writing, so the batches can test the bits but not change
            // them.
            glStencilMask(0);
        }

        // Reset for each pass because the view-projection differs between cameras.
        bool litSet = false;
        for (const Batch& batch : pass.Batches) {
            const Material& m = batch.Material;
            if (m.Mask == MaskInteraction::None) {
                glDisable(GL_STENCIL_TEST);
            } else {
                // GL applies MaskBits to both sides before comparing. With MaskBits 6 and a stored
                // 2, 0 is compared with 2: unequal, so an inside batch shows there and an outside
                // one does not.
                glEnable(GL_STENCIL_TEST);
                // Inside: some bit of its masks is set. Outside: none is.
                glStencilFunc(m.Mask == MaskInteraction::VisibleInside ? GL_NOTEQUAL : GL_EQUAL, 0, m.MaskBits);
            }
            if (m.Shader != Shader::Sprite) {
                use(p.Lit);
                if (!litSet) {
                    glUniformMatrix4fv(p.LitViewProjection, 1, GL_FALSE, &pass.ViewProjection[0][0]);
                    const Lighting& light = list.Light;
                    const Vec3 direction = glm::normalize(light.Direction);
                    glUniform3f(p.LitDirection, direction.x, direction.y, direction.z);
                    glUniform3f(p.LitColor, light.Light.R, light.Light.G, light.Light.B);
                    glUniform3f(p.LitAmbient, light.Ambient.R, light.Ambient.G, light.Ambient.B);
                    litSet = true;
                }
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
                glDepthMask(GL_TRUE);
                // See-through meshes drop their back faces, so the far side is not blended in
                // behind the near one. Other lit meshes show both sides.
                if (m.Shader == Shader::LitSeeThrough)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
                use(p.Sprite);
                // Switching the test off also stops depth writes, so sprites neither hide meshes
                // by depth nor are hidden by them; list order alone decides.
                glDisable(GL_DEPTH_TEST);
                m.Texture->Bind();
            }
            draw(batch);
        }
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    // The last pass may have left a camera's own target bound, so the caller's framebuffer is put
    // back.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

} // namespace Engine
