#include "engine/sdl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"

namespace Zorlo::Engine::Sdl {

namespace {

constexpr int32_t kBytesPerPixel = Texture::kBytesPerPixel;

// One shader serves every material: the main texture times the vertex colour times the material's tint.
// Texture scale and offset are applied to the coordinates before they get here.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = a_position;
    v_uv = a_uv;
    v_color = a_color;
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 u_tint;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color * u_tint;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("the graphics device refused the shader: ") + log);
}

GLuint Link() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("the graphics device refused the shader program: ") + log);
}

GLuint MakeSampler(GLint wrap) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

GLuint MakeTexture(int32_t width, int32_t height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

/// Pixels that fill the texture's size, as the device will read them.
bool HasWholePixels(const Texture& texture) {
    return texture.width > 0 && texture.height > 0 && texture.width <= Texture::kMaxSide &&
           texture.height <= Texture::kMaxSide &&
           texture.pixels.size() == static_cast<size_t>(texture.width) * texture.height * kBytesPerPixel;
}

GLuint MakeDepth(int32_t width, int32_t height) {
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    return depth;
}

GLuint MakeFramebuffer(GLuint colorTexture, GLuint depth) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return framebuffer;
}

}  // namespace

GlRenderer::GlRenderer() {
    m_program = Link();
    m_tintLocation = glGetUniformLocation(m_program, "u_tint");
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "_MainTex"), 0);

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(DrawVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));

    m_clampSampler = MakeSampler(GL_CLAMP_TO_EDGE);
    m_repeatSampler = MakeSampler(GL_REPEAT);
    constexpr uint8_t kWhitePixel[kBytesPerPixel] = {255, 255, 255, 255};
    m_white = MakeTexture(1, 1, kWhitePixel);
    glDepthFunc(GL_LEQUAL);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

GlRenderer::~GlRenderer() {
    for (auto& [id, texture] : m_textures)
        Release(texture);
    Release(m_screen);
    glDeleteTextures(1, &m_white);
    glDeleteSamplers(1, &m_clampSampler);
    glDeleteSamplers(1, &m_repeatSampler);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteProgram(m_program);
}

void GlRenderer::Release(DeviceTexture& texture) {
    if (texture.framebuffer)
        glDeleteFramebuffers(1, &texture.framebuffer);
    if (texture.depth)
        glDeleteRenderbuffers(1, &texture.depth);
    if (texture.texture)
        glDeleteTextures(1, &texture.texture);
    texture = {};
}

void GlRenderer::ForgetDestroyed() {
    for (auto entry = m_textures.begin(); entry != m_textures.end();) {
        if (Object::Find(entry->first)) {
            ++entry;
            continue;
        }
        Release(entry->second);
        entry = m_textures.erase(entry);
    }
}

// The buffers only grow, so that a frame like the last one sends its data into the space it had.
void GlRenderer::Upload(const DrawList& list) {
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    const size_t vertexBytes = list.vertices.size() * sizeof(DrawVertex);
    if (vertexBytes > m_vertexCapacity) {
        m_vertexCapacity = vertexBytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), list.vertices.data(),
                     GL_STREAM_DRAW);
    } else if (vertexBytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.vertices.data());
    }
    const size_t indexBytes = list.indices.size() * sizeof(uint32_t);
    if (indexBytes > m_indexCapacity) {
        m_indexCapacity = indexBytes;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), list.indices.data(),
                     GL_STREAM_DRAW);
    } else if (indexBytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), list.indices.data());
    }
}

// Each frame's picture starts black, also where no camera draws.
void GlRenderer::Draw(const DrawList& list) {
    ForgetDestroyed();
    const ScreenSize& screen = Screen();
    if (screen.width > 0 && screen.height > 0) {
        ResizeScreen(screen.width, screen.height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_screen.framebuffer);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    Upload(list);
    glUseProgram(m_program);
    for (const DrawPass& pass : list.passes)
        RunPass(list, pass);
}

void GlRenderer::ResizeScreen(int32_t width, int32_t height) {
    if (m_screen.framebuffer && m_screen.width == width && m_screen.height == height)
        return;
    Release(m_screen);
    m_screen.width = width;
    m_screen.height = height;
    m_screen.texture = MakeTexture(width, height, nullptr);
    m_screen.depth = MakeDepth(width, height);
    m_screen.framebuffer = MakeFramebuffer(m_screen.texture, m_screen.depth);
}

GlRenderer::DeviceTexture& GlRenderer::TargetOf(Texture& texture, int32_t width, int32_t height) {
    DeviceTexture& target = m_textures[texture.Id()];
    if (target.framebuffer && target.width == width && target.height == height)
        return target;
    Release(target);
    target.width = width;
    target.height = height;
    target.revision = texture.revision;
    target.texture = MakeTexture(width, height, nullptr);
    target.depth = MakeDepth(width, height);
    target.framebuffer = MakeFramebuffer(target.texture, target.depth);
    return target;
}

void GlRenderer::BindTarget(const DrawPass& pass) {
    if (pass.target)
        TargetOf(*pass.target, pass.width, pass.height);
    else
        ResizeScreen(pass.width, pass.height);
    const DeviceTexture& target = pass.target ? m_textures[pass.targetId] : m_screen;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, pass.width, pass.height);

    glDepthMask(GL_TRUE);
    switch (pass.clear) {
        case CameraClear::Color:
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }
}

void GlRenderer::RunPass(const DrawList& list, const DrawPass& pass) {
    if (pass.width <= 0 || pass.height <= 0)
        return;
    BindTarget(pass);
    glBindVertexArray(m_vertexArray);
    for (uint32_t i = 0; i < pass.batchCount; ++i) {
        const DrawBatch& batch = list.batches[pass.firstBatch + i];
        if (batch.indexCount == 0)
            continue;
        UseBatchState(batch);
        glDrawElements(
            batch.primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES,
            static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
    }
    if (pass.target)
        ReadTargetBack(*pass.target, m_textures[pass.targetId]);
}

void GlRenderer::UseBatchState(const DrawBatch& batch) {
    if (batch.blend == BlendMode::Alpha)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    if (batch.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(batch.depthWrite ? GL_TRUE : GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOf(batch));
    glBindSampler(0, batch.repeat ? m_repeatSampler : m_clampSampler);
    glUniform4f(m_tintLocation, batch.tint.r, batch.tint.g, batch.tint.b, batch.tint.a);
}

uint32_t GlRenderer::TextureOf(const DrawBatch& batch) {
    const Texture* texture = batch.texture;
    if (!texture || batch.textureId == 0)
        return m_white;
    if (const auto found = m_textures.find(batch.textureId); found != m_textures.end()) {
        DeviceTexture& copy = found->second;
        // A camera's target holds what the camera drew, whatever its pixels say.
        if (copy.framebuffer)
            return copy.texture;
        if (copy.width == texture->width && copy.height == texture->height &&
            copy.revision == texture->revision)
            return copy.texture;
        if (!HasWholePixels(*texture))
            return m_white;
        glBindTexture(GL_TEXTURE_2D, copy.texture);
        if (copy.width == texture->width && copy.height == texture->height)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width, texture->height, GL_RGBA,
                            GL_UNSIGNED_BYTE, texture->pixels.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->pixels.data());
        copy.width = texture->width;
        copy.height = texture->height;
        copy.revision = texture->revision;
        return copy.texture;
    }
    if (!HasWholePixels(*texture))
        return m_white;
    DeviceTexture& copy = m_textures[batch.textureId];
    copy.texture = MakeTexture(texture->width, texture->height, texture->pixels.data());
    copy.width = texture->width;
    copy.height = texture->height;
    copy.revision = texture->revision;
    return copy.texture;
}

// The picture was drawn upside down, so the device's first row is the texture's top one.
void GlRenderer::ReadTargetBack(Texture& texture, const DeviceTexture& target) {
    texture.pixels.resize(static_cast<size_t>(target.width) * target.height * kBytesPerPixel);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels.data());
}

void GlRenderer::CopyToWindow(int32_t windowWidth, int32_t windowHeight) {
    if (!m_screen.framebuffer)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screen.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_screen.width, m_screen.height, 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Bytes GlRenderer::ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height) {
    const size_t rowBytes = static_cast<size_t>(std::max(width, 0)) * kBytesPerPixel;
    Bytes picture(rowBytes * std::max(height, 0), 0);
    // Before the first frame the screen is black.
    if (m_screen.framebuffer && !picture.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screen.framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        Bytes bottomUp(picture.size());
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        for (int32_t row = 0; row < height; ++row)
            std::memcpy(&picture[row * rowBytes], &bottomUp[(height - 1 - row) * rowBytes], rowBytes);
    }
    // The screen shows no transparency, whatever blending left in its alpha.
    for (size_t alpha = 3; alpha < picture.size(); alpha += kBytesPerPixel)
        picture[alpha] = 255;
    return picture;
}

}  // namespace Zorlo::Engine::Sdl
