/*
 * Draws a frame's DrawList with OpenGL ES and keeps device copies of the textures and meshes it
 * needs. Draw uploads the list's vertices and indices, Take copies each pass with its batches
 * resolved to device objects, and DrawTaken sends those passes through RunPass. A pass into a
 * texture is run at once, while passes for the screen can wait until CopyToWindow or ReadPixels
 * asks for the picture. Device copies are keyed by object id, and ForgetDestroyed drops those
 * whose object is gone. All of it needs the renderer's context to be current.
 */
#include "engine/sdl/GlRenderer.h"

#include <GLES3/gl3.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/sdl/DriverAllocations.h"
#include "engine/sdl/GlPrograms.h"

namespace Zorlo::Engine::Sdl {

namespace {

// Pixels are sent and read here as GL_RGBA with GL_UNSIGNED_BYTE, so buffer sizes agree with the
// device only if this is 4.
constexpr int32_t kBytesPerPixel = Texture::kBytesPerPixel;
/// Beyond this the picture is all black or all white anyway.
constexpr float kMaxExposureStops = 16;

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

// The cut compares v before anything is read: with u_cutTop at 0.25, the part where v is below
// 0.25 is left out. Grey is the plain mean of the channels, so (0.9, 0.3, 0) becomes 0.4 in each.
// It is taken before the vertex colour and the tint, which can therefore still colour a grey
// picture.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 u_tint;
uniform float u_cutTop;
uniform bool u_grey;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    if (v_uv.y < u_cutTop)
        discard;
    vec4 picture = texture(_MainTex, v_uv);
    if (u_grey)
        picture.rgb = vec3((picture.r + picture.g + picture.b) / 3.0);
    fragColor = picture * v_color * u_tint;
}
)";

// One triangle that covers the target; v_uv runs from 0 to 1 across it, from the target's first row.
constexpr const char* kFinalVertexShader = R"(#version 300 es
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// u_grading: exposure factor, contrast factor, saturation factor, 1 to grade at all. u_vignette: centre,
// where the darkening starts and how wide it is, in half-heights of the picture. u_picture: width over
// height, 1 when the target's first row is the picture's top.
constexpr const char* kFinalFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_source;
uniform vec4 u_grading;
uniform vec4 u_filter;
uniform vec4 u_vignetteColor;
uniform vec4 u_vignette;
uniform vec2 u_picture;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 source = texture(u_source, v_uv);
    vec3 color = source.rgb;
    if (u_grading.w > 0.5) {
        color *= u_grading.x * u_filter.rgb;
        color = (color - 0.5) * u_grading.y + 0.5;
        float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
        color = clamp(mix(vec3(luminance), color, u_grading.z), 0.0, 1.0);
    }
    if (u_vignette.w > 0.0) {
        vec2 at = vec2(v_uv.x, u_picture.y > 0.5 ? 1.0 - v_uv.y : v_uv.y);
        float away = length((at - u_vignette.xy) * vec2(u_picture.x, 1.0) * 2.0);
        float dark = smoothstep(u_vignette.z, u_vignette.z + u_vignette.w, away);
        color = mix(color, u_vignetteColor.rgb, dark * u_vignetteColor.a);
    }
    fragColor = vec4(color, source.a);
}
)";

// A bound sampler overrides the texture's own settings. The textures made here have no smaller
// levels and keep OpenGL's default filter, which expects them, so without a sampler on the unit
// they would count as incomplete and read as black.
GLuint MakeSampler(GLint wrap) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

// Null pixels reserve storage with undefined contents, as for a target that is cleared or copied
// into later. The texture stays bound to the active unit.
GLuint MakeTexture(int32_t width, int32_t height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

/// Pixels that fill the texture's size, as the device will read them.
bool HasWholePixels(const Texture& texture) {
    // The sides are checked first, so that a negative one is not turned into a huge unsigned
    // number by the product below. The size must match exactly because the device reads width
    // times height pixels from the pointer, whatever the vector holds.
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

// The new framebuffer stays bound, so whoever draws next has to bind the one that is meant.
GLuint MakeFramebuffer(GLuint colorTexture, GLuint depth) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return framebuffer;
}

}  // namespace

GlRenderer::GlRenderer(bool drawsScreenWhenRead) : m_drawsScreenWhenRead(drawsScreenWhenRead) {
    m_program = LinkProgram(kVertexShader, kFragmentShader);
    m_tintLocation = glGetUniformLocation(m_program, "u_tint");
    m_cutTopLocation = glGetUniformLocation(m_program, "u_cutTop");
    m_greyLocation = glGetUniformLocation(m_program, "u_grey");
    glUseProgram(m_program);
    // The sampler uniform holds a unit number and not a texture: UseBatchState binds each batch's
    // texture to unit 0.
    glUniform1i(glGetUniformLocation(m_program, "_MainTex"), 0);

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // The index buffer's binding is part of the vertex array, so it has to be made while
    // m_vertexArray is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(DrawVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment. Upload may
    // later give the buffer new storage under the same name, and these pointers still hold.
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
    // Stands in where a batch has no usable texture: a factor of 1 in every channel leaves just
    // the vertex colour times the tint.
    m_white = MakeTexture(1, 1, kWhitePixel);
    glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);

    m_finalProgram = LinkProgram(kFinalVertexShader, kFinalFragmentShader);
    glUseProgram(m_finalProgram);
    glUniform1i(glGetUniformLocation(m_finalProgram, "u_source"), 0);
    m_gradingLocation = glGetUniformLocation(m_finalProgram, "u_grading");
    m_filterLocation = glGetUniformLocation(m_finalProgram, "u_filter");
    m_vignetteColorLocation = glGetUniformLocation(m_finalProgram, "u_vignetteColor");
    m_vignetteLocation = glGetUniformLocation(m_finalProgram, "u_vignette");
    m_pictureLocation = glGetUniformLocation(m_finalProgram, "u_picture");
    // Without attributes, so that it reads no vertex buffer.
    glGenVertexArrays(1, &m_finalVertexArray);
    m_meshPrograms = MakeMeshPrograms();
    // MakeMeshPrograms leaves another program in use.
    glUseProgram(m_program);
    // At equal depth the later fragment passes, so batches in the same plane show in the order in
    // which they are drawn.
    glDepthFunc(GL_LEQUAL);
    // Alpha has factors of its own so that a target collects coverage: half-transparent paint over
    // an empty target leaves alpha 0.5, where the colour's factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The objects belong to the context that made them, so it has to be current still.
GlRenderer::~GlRenderer() {
    for (auto& [id, texture] : m_textures)
        Release(texture);
    for (auto& [id, mesh] : m_meshes)
        Release(mesh);
    for (const MeshProgram& program : m_meshPrograms)
        glDeleteProgram(program.program);
    Release(m_screen);
    Release(m_multisampled);
    Release(m_finalPassSource);
    glDeleteVertexArrays(1, &m_finalVertexArray);
    glDeleteProgram(m_finalProgram);
    glDeleteTextures(1, &m_white);
    glDeleteSamplers(1, &m_clampSampler);
    glDeleteSamplers(1, &m_repeatSampler);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteProgram(m_program);
}

// Resetting the entry to zeros makes a second call do nothing and leaves it ready to be filled
// anew.
void GlRenderer::Release(DeviceTexture& texture) {
    if (texture.framebuffer)
        glDeleteFramebuffers(1, &texture.framebuffer);
    if (texture.depth)
        glDeleteRenderbuffers(1, &texture.depth);
    if (texture.colorBuffer)
        glDeleteRenderbuffers(1, &texture.colorBuffer);
    if (texture.texture)
        glDeleteTextures(1, &texture.texture);
    texture = {};
}

// The maps hold ids and device names, not the objects, so a destroyed texture or mesh is noticed
// only by a failed lookup here. erase returns the next entry, so the loop steps on only past
// entries that it keeps.
void GlRenderer::ForgetDestroyed() {
    for (auto entry = m_textures.begin(); entry != m_textures.end();) {
        if (Object::Find(entry->first)) {
            ++entry;
            continue;
        }
        Release(entry->second);
        entry = m_textures.erase(entry);
    }
    for (auto entry = m_meshes.begin(); entry != m_meshes.end();) {
        if (Object::Find(entry->first)) {
            ++entry;
            continue;
        }
        Release(entry->second);
        entry = m_meshes.erase(entry);
    }
}

// The buffers only grow, so that a frame like the last one sends its data into the space it had.
void GlRenderer::Upload(const DrawList& list) {
    // The vertex array is bound first because it carries the index buffer's binding, which the
    // index upload below writes through.
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    const size_t vertexBytes = list.vertices.size() * sizeof(DrawVertex);
    // After a frame of 600 vertices, one of 400 overwrites just the front of the buffer and leaves
    // the old tail, to which the new list's indices do not refer.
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
bool GlRenderer::Draw(const DrawList& list) {
    // Nothing is touched in this case: the device keeps the last picture, and passes that still
    // wait to be drawn go on waiting.
    if (DrawsAsBefore(list))
        return false;
    m_hasDrawn = true;
    // What the last frame left undrawn nobody read, and it may name textures that are gone.
    m_takenPasses.clear();
    m_takenBatches.clear();
    m_takenMeshes.clear();
    ForgetDestroyed();
    // One sample a pixel is no antialiasing, the same as none.
    const int32_t samples = std::clamp(Settings().antiAliasing, 0, m_maxSamples);
    // A setting of 8 on a device that allows 4 gives 4 here, and a setting of 1 gives 0.
    m_samples = samples > 1 ? samples : 0;
    const ScreenSize& screen = Screen();
    const bool hasScreen = screen.width > 0 && screen.height > 0;
    // The screen's pictures, 40 MB at 1334 x 750 with 4 samples, are made when it is first drawn:
    // an offscreen client that no one reads from never needs them.
    m_takenScreen = screen;
    if (hasScreen && !m_drawsScreenWhenRead)
        ResizeScreen(screen.width, screen.height);
    // Only noted here: DrawTaken does the clearing, just before the first pass that it runs.
    m_clearsScreen = hasScreen;
    m_resolvesScreen = hasScreen && m_samples > 1;
    // Taken batches refer to these buffers by index and may be drawn long after the list is gone,
    // so the data has to reach the device now.
    Upload(list);
    for (const DrawPass& pass : list.passes) {
        if (pass.width <= 0 || pass.height <= 0)
            continue;
        Take(list, pass);
        // Later frames draw with what a camera drew into its texture, and so may this frame's next passes.
        if (pass.target)
            DrawTaken();
    }
    if (!m_drawsScreenWhenRead)
        DrawScreen();
    return true;
}

// Copies a pass so that it can be drawn without the list, and renumbers its batches to their
// places in m_takenBatches. If five batches are already held and the pass brings four, one of them
// empty, the copy gets firstBatch 5 and batchCount 3.
void GlRenderer::Take(const DrawList& list, const DrawPass& pass) {
    // The target is made before the pass's textures are looked up, as when each pass was drawn as it came:
    // a batch may draw with the target's own texture.
    if (pass.target)
        TargetOf(*pass.target, pass.width, pass.height);
    // The reference holds only until something else is added to m_takenPasses, so the count has to
    // be filled in before the next pass is taken.
    DrawPass& taken = m_takenPasses.emplace_back(pass);
    taken.firstBatch = static_cast<uint32_t>(m_takenBatches.size());
    for (uint32_t i = 0; i < pass.batchCount; ++i) {
        const DrawBatch& batch = list.batches[pass.firstBatch + i];
        if (batch.indexCount == 0)
            continue;
        if (batch.meshDraw < 0) {
            // The device texture is settled now, with the pixels of this moment. By the time the
            // batch is drawn, the Texture may have changed or be gone.
            m_takenBatches.push_back({batch, TextureOf(batch)});
            continue;
        }
        // A negative answer drops the batch, and the count below leaves it out.
        if (const int32_t mesh = TakeMesh(list, batch); mesh >= 0)
            m_takenBatches.push_back({batch, 0, mesh});
    }
    taken.batchCount = static_cast<uint32_t>(m_takenBatches.size()) - taken.firstBatch;
}

// Runs what has been taken so far, in the order of the list, and empties the lists so that a
// second call draws nothing. A pass into a texture brings this on early, and screen passes waiting
// ahead of it are then drawn too.
void GlRenderer::DrawTaken() {
    glUseProgram(m_program);
    if (m_clearsScreen) {
        // Lowered at once, since one frame may come through here several times and a second clear
        // would wipe the screen passes already drawn.
        m_clearsScreen = false;
        // Takes the size noted by Draw, as the screen may have changed its size since. It comes
        // before the clear because new storage has undefined contents.
        ResizeScreen(m_takenScreen.width, m_takenScreen.height);
        glBindFramebuffer(GL_FRAMEBUFFER, ScreenTarget().framebuffer);
        // The mask governs clears too, and the last batch drawn may have switched it off.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const DrawPass& pass : m_takenPasses)
        RunPass(pass);
    m_takenPasses.clear();
    m_takenBatches.clear();
    m_takenMeshes.clear();
}

void GlRenderer::DrawScreen() {
    DrawTaken();
    if (!m_resolvesScreen)
        return;
    m_resolvesScreen = false;
    // glReadPixels cannot read a picture of several samples, and a blit from one cannot scale.
    // Merging it into m_screen gives ReadPixels and CopyToWindow a plain picture to work from.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_multisampled.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_screen.framebuffer);
    glBlitFramebuffer(0, 0, m_screen.width, m_screen.height, 0, 0, m_screen.width, m_screen.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlRenderer::ResizeScreen(int32_t width, int32_t height) {
    // New storage loses the old picture, so it is made only when the size really differs.
    if (!m_screen.framebuffer || m_screen.width != width || m_screen.height != height) {
        Release(m_screen);
        m_screen.width = width;
        m_screen.height = height;
        m_screen.texture = MakeTexture(width, height, nullptr);
        m_screen.depth = MakeDepth(width, height);
        m_screen.framebuffer = MakeFramebuffer(m_screen.texture, m_screen.depth);
    }
    const bool fits = m_multisampled.framebuffer && m_multisampled.width == width &&
                      m_multisampled.height == height && m_multisampled.samples == m_samples;
    // Without antialiasing an earlier multisampled picture is left in place and goes unused; it is
    // replaced once several samples are wanted at another size or count.
    if (m_samples <= 1 || fits)
        return;
    Release(m_multisampled);
    m_multisampled.width = width;
    m_multisampled.height = height;
    m_multisampled.samples = m_samples;
    // Renderbuffers, because textures in OpenGL ES 3.0 cannot hold several samples. Colour and
    // depth must have the same number of samples, or the framebuffer is incomplete.
    glGenRenderbuffers(1, &m_multisampled.colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_multisampled.colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &m_multisampled.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_multisampled.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &m_multisampled.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_multisampled.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              m_multisampled.colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_multisampled.depth);
}

// Gives the texture a device picture that can be drawn into. A plain copy uploaded earlier has no
// framebuffer and is replaced. When the size still fits, the former picture is kept, and a pass
// that clears nothing draws on top of it.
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
    const DeviceTexture& target = pass.target ? m_textures[pass.targetId] : ScreenTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, pass.width, pass.height);

    // A clear, like a blit, keeps inside the scissor rectangle while its test is on.
    glDisable(GL_SCISSOR_TEST);
    // Without this a clear would leave the depth alone after a batch that does not write it.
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

void GlRenderer::RunPass(const DrawPass& pass) {
    BindTarget(pass);
    glBindVertexArray(m_vertexArray);
    for (uint32_t i = 0; i < pass.batchCount; ++i) {
        const PassBatch& taken = m_takenBatches[pass.firstBatch + i];
        const DrawBatch& batch = taken.batch;
        UseClip(batch, pass);
        if (taken.takenMesh >= 0) {
            DrawTakenMesh(m_takenMeshes[static_cast<size_t>(taken.takenMesh)], batch);
            continue;
        }
        UseBatchState(batch, taken.texture);
        // The last argument is an offset in bytes into the bound index buffer: firstIndex 6
        // becomes 24.
        glDrawElements(
            batch.primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES,
            static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
    }
    // The last batch may have left its clip on, which would also limit the blits that follow and
    // the clear of the next frame.
    glDisable(GL_SCISSOR_TEST);
    if (pass.hasFinalPass)
        RunFinalPass(pass, pass.target ? m_textures[pass.targetId].framebuffer : ScreenTarget().framebuffer);
    // Comes after the final pass, so that the texture's pixels hold the graded picture.
    if (pass.target)
        ReadTargetBack(*pass.target, m_textures[pass.targetId]);
}

// Grades and darkens the finished picture in place. A shader may not read the texture that it is
// drawing into, so the picture is first copied to m_finalPassSource and then drawn back over the
// target from there.
void GlRenderer::RunFinalPass(const DrawPass& pass, uint32_t targetFramebuffer) {
    DeviceTexture& source = m_finalPassSource;
    // One source serves all passes and is made anew whenever the size differs from that of the
    // pass before. It needs no depth, as only colour is copied.
    if (!source.framebuffer || source.width != pass.width || source.height != pass.height) {
        Release(source);
        source.width = pass.width;
        source.height = pass.height;
        source.texture = MakeTexture(pass.width, pass.height, nullptr);
        glGenFramebuffers(1, &source.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, source.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source.texture, 0);
    }
    // A blit also resolves a picture of several samples.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, source.framebuffer);
    glBlitFramebuffer(0, 0, pass.width, pass.height, 0, 0, pass.width, pass.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);

    const ColorGrading& grading = pass.finalPass.colorGrading;
    const Vignette& vignette = pass.finalPass.vignette;
    const float aspect = static_cast<float>(pass.width) / static_cast<float>(pass.height);
    // From the centre to the farthest corner, in half-heights.
    const glm::vec2 center = glm::clamp(vignette.center, glm::vec2(0), glm::vec2(1));
    // For a picture twice as wide as high, with the centre in the middle, the corner is (2, 1) and
    // the reach about 2.24. Intensity 0.4 then starts the darkening at 1.34, and a smoothness of
    // 0.5 spreads it over 1.12.
    const glm::vec2 corner = glm::max(center, glm::vec2(1) - center) * glm::vec2(aspect, 1) * 2.0f;
    const float reach = glm::length(corner);
    const float intensity = std::clamp(vignette.intensity, 0.0f, 1.0f);
    // The shader takes a width of zero as no vignette at all, so one that darkens needs a
    // smoothness above zero.
    const float smoothness = std::clamp(vignette.smoothness, Vignette::kMinSmoothness, 1.0f);
    const bool darkens = vignette.enabled && intensity > 0;

    glUseProgram(m_finalProgram);
    // An exposure of 1 stop doubles the light. Contrast and saturation become factors from 0 to 2,
    // with 1 for no change: the lowest contrast turns everything to middle grey, and the lowest
    // saturation leaves only luminance.
    glUniform4f(
        m_gradingLocation, std::exp2(std::clamp(grading.postExposure, -kMaxExposureStops, kMaxExposureStops)),
        1 + std::clamp(grading.contrast, -ColorGrading::kMaxContrast, ColorGrading::kMaxContrast) /
                ColorGrading::kMaxContrast,
        1 + std::clamp(grading.saturation, -ColorGrading::kMaxSaturation, ColorGrading::kMaxSaturation) /
                ColorGrading::kMaxSaturation,
        grading.enabled ? 1.0f : 0.0f);
    glUniform4f(m_filterLocation, grading.colorFilter.r, grading.colorFilter.g, grading.colorFilter.b, 1);
    glUniform4f(m_vignetteColorLocation, vignette.color.r, vignette.color.g, vignette.color.b,
                std::clamp(vignette.color.a, 0.0f, 1.0f));
    glUniform4f(m_vignetteLocation, center.x, center.y, reach * (1 - intensity),
                darkens ? reach * smoothness : 0.0f);
    // A texture target is drawn upside down, so its v runs from the top. The flag makes the shader
    // turn v round, and the vignette's centre counts up from the bottom on both kinds of target.
    glUniform2f(m_pictureLocation, aspect, pass.target ? 1.0f : 0.0f);
    // The result has to replace the picture, not blend with it, and must neither be rejected by
    // the depth left there nor change it.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.texture);
    glBindSampler(0, m_clampSampler);
    glBindVertexArray(m_finalVertexArray);
    // The vertices come from gl_VertexID alone: 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3) in
    // clip space. The part outside the target is cut off, and v_uv runs from 0 to 1 over the rest.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The next pass's batches expect the shared vertex array and m_program.
    glBindVertexArray(m_vertexArray);
    glUseProgram(m_program);
}

void GlRenderer::UseDrawState(const DrawBatch& batch) {
    if (batch.blend == BlendMode::Alpha)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    if (batch.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // The device writes depth only while the depth test is on, so a batch that asks for writing
    // without testing leaves the depth as it was.
    glDepthMask(batch.depthWrite ? GL_TRUE : GL_FALSE);
}

// Clip space runs from -1 to 1 across the target with y up, as the device's pixels count from its bottom row.
void GlRenderer::UseClip(const DrawBatch& batch, const DrawPass& pass) {
    // The batch before may have switched clipping on.
    if (!batch.clips) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // In a target 200 wide, clip -0.5 becomes pixel 50. Two rectangles that share an edge round it
    // to the same pixel, so they neither overlap nor leave a gap. The clamp comes before the cast,
    // which could not hold a very large float.
    const auto toPixels = [](float clip, int32_t size) {
        const float pixel = std::round((clip + 1) * 0.5f * static_cast<float>(size));
        return static_cast<GLint>(std::clamp(pixel, 0.0f, static_cast<float>(size)));
    };
    const GLint left = toPixels(batch.clipLow.x, pass.width);
    const GLint bottom = toPixels(batch.clipLow.y, pass.height);
    // glScissor refuses a negative size and would keep the former rectangle. Holding the far edge
    // at the near one turns an inverted clip into an empty one that lets nothing through.
    const GLint right = std::max(left, toPixels(batch.clipHigh.x, pass.width));
    const GLint top = std::max(bottom, toPixels(batch.clipHigh.y, pass.height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
}

// glUniform calls write to the program in use, which has to be m_program here. Wrapping is chosen
// by the sampler, so one texture can repeat in one batch and be clamped in the next.
void GlRenderer::UseBatchState(const DrawBatch& batch, uint32_t texture) {
    UseDrawState(batch);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, batch.repeat ? m_repeatSampler : m_clampSampler);
    glUniform4f(m_tintLocation, batch.tint.r, batch.tint.g, batch.tint.b, batch.tint.a);
    glUniform1f(m_cutTopLocation, batch.cutTop);
    glUniform1i(m_greyLocation, batch.grey ? 1 : 0);
}

uint32_t GlRenderer::TextureOf(const DrawBatch& batch) {
    // The id decides: with an id of 0 the pointer is not looked at.
    return TextureOf(batch.textureId == 0 ? nullptr : batch.texture);
}

// Returns the device's copy of a texture, first bringing it up to date if its size or revision has
// moved on. Changed pixels are therefore noticed only if the revision or the size changes with
// them. A null texture, or one whose pixels do not fill its size, is drawn as white.
uint32_t GlRenderer::TextureOf(const Texture* texture) {
    if (!texture)
        return m_white;
    if (const auto found = m_textures.find(texture->Id()); found != m_textures.end()) {
        DeviceTexture& copy = found->second;
        // A camera's target holds what the camera drew, whatever its pixels say.
        if (copy.framebuffer)
            return copy.texture;
        if (copy.width == texture->width && copy.height == texture->height &&
            copy.revision == texture->revision)
            return copy.texture;
        // The old copy stays with its old revision, so the next lookup tries again.
        if (!HasWholePixels(*texture))
            return m_white;
        glBindTexture(GL_TEXTURE_2D, copy.texture);
        // At the same size the pixels go into the storage that is already there; another size
        // needs new storage under the same name.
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
    // The entry is made only after the check, so a texture without whole pixels leaves no empty
    // one behind.
    DeviceTexture& copy = m_textures[texture->Id()];
    copy.texture = MakeTexture(texture->width, texture->height, texture->pixels.data());
    copy.width = texture->width;
    copy.height = texture->height;
    copy.revision = texture->revision;
    return copy.texture;
}

// The picture was drawn upside down, so the device's first row is the texture's top one.
void GlRenderer::ReadTargetBack(Texture& texture, const DeviceTexture& target) {
    // The revision is left alone: TextureOf returns a camera target's device texture without
    // comparing it, so these pixels are not sent back to the device.
    texture.pixels.resize(static_cast<size_t>(target.width) * target.height * kBytesPerPixel);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    // The call waits until the device has finished drawing the target, a cost that each pass into
    // a texture bears.
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels.data());
}

// Draws the screen first if it still waits, then stretches it over the window, smoothing where the
// sizes differ. If no screen has been made yet, the window is left as it is.
void GlRenderer::CopyToWindow(int32_t windowWidth, int32_t windowHeight) {
    DrawScreen();
    if (!m_screen.framebuffer)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screen.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_screen.width, m_screen.height, 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the rectangle as RGBA rows from the top down, while x and y count from the screen's
// lower left corner. A negative width or height counts as 0 and gives an empty picture, though
// waiting passes are drawn all the same.
Bytes GlRenderer::ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height) {
    const size_t rowBytes = static_cast<size_t>(std::max(width, 0)) * kBytesPerPixel;
    Bytes picture(rowBytes * std::max(height, 0), 0);
    {
        const DriverAllocations driver;
        DrawScreen();
    }
    // Before the first frame the screen is black.
    if (m_screen.framebuffer && !picture.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screen.framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        Bytes bottomUp(picture.size());
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        // The device hands over the bottom row first, so the rows are turned round: with a height
        // of 3, row 0 of the result comes from row 2.
        for (int32_t row = 0; row < height; ++row)
            std::memcpy(&picture[row * rowBytes], &bottomUp[(height - 1 - row) * rowBytes], rowBytes);
    }
    // The screen shows no transparency, whatever blending left in its alpha.
    for (size_t alpha = 3; alpha < picture.size(); alpha += kBytesPerPixel)
        picture[alpha] = 255;
    return picture;
}

}  // namespace Zorlo::Engine::Sdl
