#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/graphics/DrawMath.h"
#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextMesh.h"

// Which renderers a camera's pass can leave out: those whose drawing lies wholly beyond a side of its view
// volume. The boxes here hold everything that the drawing puts out, so what is left out would have added no
// pixel.
namespace Zorlo::Engine {

// Clip space is a linear image of the world, so over a box each of the six sides' tests (x, y or z beyond w
// on either side) is least at a corner: at the centre's value less the half edges' reach. The box is out
// when that least value still lies beyond the side, by a margin that rounding cannot cross.
bool FrameDrawer::BoxMayShow(Vector3 centre, Vector3 edgeX, Vector3 edgeY, Vector3 edgeZ) const {
    const glm::vec4 middle = Apply(m_viewProjection, glm::vec4(centre, 1));
    const glm::vec4 edges[3] = {Apply(m_viewProjection, glm::vec4(edgeX, 0)),
                                Apply(m_viewProjection, glm::vec4(edgeY, 0)),
                                Apply(m_viewProjection, glm::vec4(edgeZ, 0))};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            float least = side * middle[axis] - middle.w;
            float size = std::abs(middle[axis]) + std::abs(middle.w);
            for (const glm::vec4& edge : edges) {
                least -= std::abs(side * edge[axis] - edge.w);
                size += std::abs(edge[axis]) + std::abs(edge.w);
            }
            if (least > kCullMargin * size)
                return false;
        }
    }
    return true;
}

bool FrameDrawer::LocalBoxMayShow(const glm::mat4& toWorld, Vector3 low, Vector3 high) const {
    const Vector3 half = (high - low) * 0.5f;
    return BoxMayShow(ToWorld(toWorld, (low + high) * 0.5f), Vector3(toWorld[0]) * half.x,
                      Vector3(toWorld[1]) * half.y, Vector3(toWorld[2]) * half.z);
}

bool FrameDrawer::TextMayShow(const std::vector<TextVertex>& verts, Vector2 shift, float metresPerPixel,
                              const glm::mat4& toWorld) const {
    if (verts.empty())
        return true;
    Vector2 low = verts.front().position, high = low;
    for (const TextVertex& vertex : verts) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    const Vector2 first = (low + shift) * metresPerPixel, second = (high + shift) * metresPerPixel;
    return LocalBoxMayShow(toWorld, {glm::min(first, second), 0}, {glm::max(first, second), 0});
}

bool FrameDrawer::WorldBoxMayShow(Vector3 low, Vector3 high) const {
    if (!(low.x <= high.x && low.y <= high.y && low.z <= high.z))
        return true;
    const Vector3 half = (high - low) * 0.5f;
    return BoxMayShow((low + high) * 0.5f, {half.x, 0, 0}, {0, half.y, 0}, {0, 0, half.z});
}

// Each kind's box holds everything that its drawing below puts out. What draws nothing anyway, or what
// has no box that holds it for sure, may show.
bool FrameDrawer::MayShow(const Renderer& renderer) const {
    const glm::mat4& toWorld = renderer.GetTransform().LocalToWorld();
    switch (renderer.Kind()) {
        case RendererKind::Sprite: {
            const auto& sprite = static_cast<const SpriteRenderer&>(renderer);
            const Sprite* shown = sprite.sprite.Get();
            if (!shown)
                return true;
            const glm::vec2 drawn = sprite.DrawnSize();
            glm::vec2 low = -shown->pivot * drawn;
            glm::vec2 high = low + drawn;
            // Mirrored through the pivot.
            if (sprite.flipX)
                std::tie(low.x, high.x) = std::pair(-high.x, -low.x);
            if (sprite.flipY)
                std::tie(low.y, high.y) = std::pair(-high.y, -low.y);
            return LocalBoxMayShow(toWorld, {low, 0}, {high, 0});
        }
        case RendererKind::Mesh:
        case RendererKind::SkinnedMesh: {
            const Mesh* mesh = renderer.Kind() == RendererKind::Mesh
                                   ? MeshOf(static_cast<const MeshRenderer&>(renderer))
                                   : static_cast<const SkinnedMeshRenderer&>(renderer).sharedMesh.Get();
            if (!mesh || mesh->vertices.empty())
                return true;
            Vector3 low = mesh->vertices.front(), high = low;
            for (const Vector3& vertex : mesh->vertices) {
                low = glm::min(low, vertex);
                high = glm::max(high, vertex);
            }
            return LocalBoxMayShow(toWorld, low, high);
        }
        // A text is laid out as it is drawn: the glyphs that a layout adds to its font's atlas take their
        // places there in drawing order.
        case RendererKind::Text: return true;
        case RendererKind::Particles: {
            const auto& particles = static_cast<const ParticleRenderer&>(renderer);
            const Handle<ParticleSystem> system = renderer.Owner().GetComponent<ParticleSystem>();
            if (!system || system->Particles().empty())
                return true;
            // A billboard's corners lie half its size along two square directions from its centre, a
            // mesh's vertices no farther from it than the mesh's farthest from its origin, times its size.
            float reach = 1.5f * 0.5f;
            if (particles.renderMode == ParticleRenderMode::Mesh) {
                const Mesh* mesh = particles.mesh.Get();
                if (!mesh)
                    return true;
                reach = 0;
                for (const Vector3& vertex : mesh->vertices)
                    reach = std::max(reach, std::abs(vertex.x) + std::abs(vertex.y) + std::abs(vertex.z));
            }
            const bool isLocal = system->simulationSpace == ParticleSpace::Local;
            Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            for (const Particle& particle : system->Particles()) {
                const Vector3 centre = isLocal ? ToWorld(toWorld, particle.position) : particle.position;
                const float size = std::abs(system->SizeOf(particle)) * reach;
                low = glm::min(low, centre - size);
                high = glm::max(high, centre + size);
            }
            return WorldBoxMayShow(low, high);
        }
        case RendererKind::Trail: {
            const auto& trail = static_cast<const TrailRenderer&>(renderer);
            const float half = std::max(std::abs(trail.startWidth), std::abs(trail.endWidth)) * 0.5f;
            Vector3 low = renderer.GetTransform().Position(), high = low;
            for (const TrailRenderer::Point& point : trail.m_points) {
                low = glm::min(low, point.position);
                high = glm::max(high, point.position);
            }
            return WorldBoxMayShow(low - half, high + half);
        }
        case RendererKind::Line: {
            const auto& line = static_cast<const LineRenderer&>(renderer);
            if (line.positions.empty())
                return true;
            const float half = std::max(std::abs(line.startWidth), std::abs(line.endWidth)) * 0.5f;
            Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            for (const Vector3& position : line.positions) {
                const Vector3 world = line.useWorldSpace ? position : ToWorld(toWorld, position);
                low = glm::min(low, world);
                high = glm::max(high, world);
            }
            return WorldBoxMayShow(low - half, high + half);
        }
    }
    return true;
}

}  // namespace Zorlo::Engine
