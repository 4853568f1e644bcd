#include "engine/physics/BoxCollider.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <limits>
#include <utility>

#include "engine/graphics/Mesh.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

namespace {

/// Where a ray runs inside the box, as distances along it, and the axes of the faces it crosses there.
struct Span {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    int exitAxis = -1;
};

/// The slab test: the box is the overlap of three slabs, one per axis, and the ray is inside the box where it
/// is inside all three at once. The local direction need not be of unit length: the distances come out in
/// whatever measure it carries.
std::optional<Span> SpanInBox(Vector3 origin, Vector3 direction, Vector3 low, Vector3 high) {
    Span span;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            // Parallel to the slab: inside it for ever, or never.
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return std::nullopt;
            continue;
        }
        float near = (low[axis] - origin[axis]) / direction[axis];
        float far = (high[axis] - origin[axis]) / direction[axis];
        if (near > far)
            std::swap(near, far);
        if (near > span.enter) {
            span.enter = near;
            span.enterAxis = axis;
        }
        if (far < span.exit) {
            span.exit = far;
            span.exitAxis = axis;
        }
    }
    if (span.enter > span.exit)
        return std::nullopt;
    return span;
}

}  // namespace

void BoxCollider::FitTo(const Mesh& mesh) {
    if (mesh.vertices.empty()) {
        center = Vector3(0);
        size = Vector3(0);
        return;
    }
    Vector3 low = mesh.vertices.front();
    Vector3 high = low;
    for (const glm::vec3& vertex : mesh.vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    center = (low + high) * 0.5f;
    size = high - low;
}

void BoxCollider::VisitFields(FieldVisitor& visit) {
    visit("center", center);
    visit("size", size);
}

// The test runs in the box's own space. Because the map from world to local space is affine, the local ray
// origin + t * localDirection lies at world distance t along the world ray, whose direction has unit length.
std::optional<RaycastHit> BoxCollider::Intersect(const Ray& ray) const {
    const Matrix& localToWorld = GetTransform().LocalToWorld();
    const glm::mat3 linear(localToWorld);
    if (glm::determinant(linear) == 0)
        return std::nullopt;
    const Matrix worldToLocal = glm::inverse(localToWorld);
    const Vector3 origin = worldToLocal * glm::vec4(ray.Origin(), 1);
    const Vector3 direction = glm::mat3(worldToLocal) * ray.Direction();

    const Vector3 half = glm::abs(size) * 0.5f;
    const std::optional<Span> span = SpanInBox(origin, direction, center - half, center + half);
    if (!span || span->exit < 0)
        return std::nullopt;

    // From outside the ray meets the face where it enters; from inside, the one where it leaves.
    const bool isInside = span->enter < 0;
    const float distance = isInside ? span->exit : span->enter;
    const int axis = isInside ? span->exitAxis : span->enterAxis;

    // The face's normal faces the ray, and a normal goes to world space by the inverse transpose.
    Vector3 localNormal(0);
    localNormal[axis] = direction[axis] > 0 ? -1.0f : 1.0f;
    RaycastHit hit;
    hit.distance = distance;
    hit.point = ray.PointAt(distance);
    hit.normal = glm::normalize(glm::transpose(glm::mat3(worldToLocal)) * localNormal);
    return hit;
}

}  // namespace Zorlo::Engine
