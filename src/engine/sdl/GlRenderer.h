/// Draws a frame's draw list with OpenGL ES 3 in the context that is current, and reads back what it drew.
/// The screen's picture is drawn into a framebuffer of its own and copied to the window when presented, so
/// that the last frame can be read at any time, also after it was shown. Textures go to the device on first
/// use and again when their size or revision changes; a texture that a camera draws into gets the picture
/// back in its pixels after each pass. The screen is drawn with as many samples a pixel as the engine's
/// settings ask for and the device allows, and resolved at the frame's end.
///
/// A renderer whose screen is shown nowhere may draw the screen only when it is read: the frame's textures
/// and vertices still go to the device as the frame is handed over, and passes into textures are drawn at
/// once, but the screen's own passes wait for a read of the last frame and are dropped by the next one. The
/// picture read is the one that drawing at once would have made.
///
/// A frame that would draw what the last one drew is not drawn again: the same passes, batches, vertices and
/// meshes, with their textures, the meshes and the values of the materials that the device reads at the same
/// revisions, on a screen of the same size and samples. A frame that draws into a camera's texture counts as
/// settled one frame later, as later passes may read that texture; one into a texture that it does not
/// clear is always drawn.
///
/// A mesh drawn with one of the world map's shaders (DeviceShaders.h) is drawn from a copy that the device
/// keeps, sent on first use and again when the mesh's revision changes, into the space that the copy had
/// when it has as many vertices and triangles as before.
#pragma once

#include <glm/mat4x4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Screen.h"
#include "engine/sdl/GlPrograms.h"

namespace Zorlo::Engine::Sdl {

class GlRenderer final : public ScreenSource {
public:
    /// Throws when the context cannot build the renderer's shader.
    explicit GlRenderer(bool drawsScreenWhenRead = false);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// False when the list would draw the picture of the last one, which then stays.
    bool Draw(const DrawList& list);
    /// Copies the screen's picture to the window's framebuffer, whose size is in pixels.
    void CopyToWindow(int32_t windowWidth, int32_t windowHeight);

    Bytes ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height) override;

private:
    struct DeviceTexture {
        uint32_t texture = 0;
        int32_t width = 0;
        int32_t height = 0;
        uint32_t revision = 0;
        // Set for a texture that cameras draw into.
        uint32_t framebuffer = 0;
        uint32_t depth = 0;
        // In place of the texture, for a picture of several samples a pixel.
        uint32_t colorBuffer = 0;
        int32_t samples = 0;
    };

    /// A mesh's copy on the device: one buffer of its corners, then each channel of texture coordinates that
    /// it has, then its colours if it has them; one of its indices.
    struct DeviceMesh {
        uint32_t vertexArray = 0;
        uint32_t vertexBuffer = 0;
        uint32_t indexBuffer = 0;
        size_t vertexBytes = 0;
        size_t indexBytes = 0;
        uint32_t revision = 0;
        size_t vertexCount = 0;
        size_t indexCount = 0;
        /// Bit c for channel c.
        uint32_t channels = 0;
        bool hasColors = false;
        /// Least u, least v, greatest u and greatest v of each channel's coordinates; zero without them.
        std::array<glm::vec4, Mesh::kUvChannels> spans{};
    };

    /// What drawing a mesh from its copy needs, taken as the frame is handed over, so that it may be drawn
    /// later as it was then.
    struct TakenMesh {
        const MeshProgram* program = nullptr;
        uint32_t vertexArray = 0;
        int32_t indexCount = 0;
        uint32_t channels = 0;
        bool hasColors = false;
        glm::mat4 toClip{1};
        float time = 0;
        std::array<glm::vec4, MeshProgram::kSpans> spans{};
        std::array<glm::vec4, MeshProgram::kMaxProperties> values{};
        std::array<uint32_t, MeshProgram::kMaxTextures> textures{};
    };

    /// A batch as the device will draw it, its texture already sent.
    struct PassBatch {
        DrawBatch batch;
        uint32_t texture = 0;
        /// The entry of the taken meshes that it draws, or -1.
        int32_t takenMesh = -1;
    };

    /// Whether the list would draw the last frame's picture once more; remembers what it draws.
    bool DrawsAsBefore(const DrawList& list);
    /// Sends the pass's textures and keeps it with its batches to be drawn.
    void Take(const DrawList& list, const DrawPass& pass);
    /// Draws what has been taken of the frame, in order, starting with the screen's clearing if that
    /// waits too.
    void DrawTaken();
    /// Draws what the screen still waits for, and resolves its samples.
    void DrawScreen();
    void RunPass(const DrawPass& pass);
    void BindTarget(const DrawPass& pass);
    void UseBatchState(const DrawBatch& batch, uint32_t texture);
    /// Keeps the batch inside its clip, if it has one.
    static void UseClip(const DrawBatch& batch, const DrawPass& pass);
    /// Blending and depth as the batch says.
    static void UseDrawState(const DrawBatch& batch);
    /// Sends the mesh of the list's draw when its copy is missing or old, and takes what drawing it needs;
    /// -1 when no program draws its shader.
    int32_t TakeMesh(const DrawList& list, const DrawBatch& batch);
    void SendMesh(const Mesh& mesh, DeviceMesh& copy);
    void DrawTakenMesh(const TakenMesh& taken, const DrawBatch& batch);
    static void Release(DeviceMesh& mesh);
    /// Draws the pass's final pass over what its batches drew into the target.
    void RunFinalPass(const DrawPass& pass, uint32_t targetFramebuffer);
    /// The device's copy of a batch's texture, sent or refreshed as needed; the white one for none.
    uint32_t TextureOf(const DrawBatch& batch);
    uint32_t TextureOf(const Texture* texture);
    DeviceTexture& TargetOf(Texture& texture, int32_t width, int32_t height);
    void ResizeScreen(int32_t width, int32_t height);
    /// Where the screen's passes draw: the picture of several samples, or the screen's own.
    const DeviceTexture& ScreenTarget() const { return m_samples > 1 ? m_multisampled : m_screen; }
    void ReadTargetBack(Texture& texture, const DeviceTexture& target);
    /// Lets go of the copies of textures and meshes that have been destroyed.
    void ForgetDestroyed();
    static void Release(DeviceTexture& texture);
    void Upload(const DrawList& list);

    uint32_t m_program = 0;
    int32_t m_tintLocation = -1;
    int32_t m_cutTopLocation = -1;
    int32_t m_greyLocation = -1;
    // The final pass reads a copy of the picture, as a target cannot be read while it is drawn into.
    uint32_t m_finalProgram = 0;
    uint32_t m_finalVertexArray = 0;
    int32_t m_gradingLocation = -1;
    int32_t m_filterLocation = -1;
    int32_t m_vignetteColorLocation = -1;
    int32_t m_vignetteLocation = -1;
    int32_t m_pictureLocation = -1;
    DeviceTexture m_finalPassSource;
    uint32_t m_vertexArray = 0;
    uint32_t m_vertexBuffer = 0;
    uint32_t m_indexBuffer = 0;
    size_t m_vertexCapacity = 0;
    size_t m_indexCapacity = 0;
    uint32_t m_clampSampler = 0;
    uint32_t m_repeatSampler = 0;
    uint32_t m_white = 0;
    DeviceTexture m_screen;
    DeviceTexture m_multisampled;
    int32_t m_samples = 0;
    int32_t m_maxSamples = 0;
    // Looked up by the texture's object; a walk only frees what is gone, in no order that matters.
    std::unordered_map<ObjectId, DeviceTexture> m_textures;
    std::vector<MeshProgram> m_meshPrograms;
    std::unordered_map<ObjectId, DeviceMesh> m_meshes;

    bool m_drawsScreenWhenRead = false;
    // What the frame has yet to draw; the lists keep their space from frame to frame.
    std::vector<DrawPass> m_takenPasses;
    std::vector<PassBatch> m_takenBatches;
    std::vector<TakenMesh> m_takenMeshes;
    bool m_clearsScreen = false;
    bool m_resolvesScreen = false;
    /// The size of the screen that the taken frame draws.
    ScreenSize m_takenScreen;

    // What the picture of this frame and of the last drawn one depend on, as bytes.
    std::vector<std::byte> m_key;
    std::vector<std::byte> m_lastKey;
    bool m_hasDrawn = false;
    int32_t m_framesAsBefore = 0;
};

}  // namespace Zorlo::Engine::Sdl
