/// A scene object's place in the hierarchy and in space. x points right, y up and z forward; lengths are in
/// metres.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace Zorlo::Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;
using Matrix = glm::mat4;

inline constexpr Quaternion kNoRotation{1, 0, 0, 0};

/// Turns about z, then x, then y.
Quaternion FromEulerDegrees(Vector3 degrees);
/// The reverse; each angle lies in [0, 360).
Vector3 ToEulerDegrees(Quaternion rotation);

class Transform : public Component {
public:
    /// What stays the same when the parent changes.
    enum class Keep { WorldPlacement, LocalPlacement };

    Handle<Transform> Parent() const { return m_parent; }
    /// No parent makes it a root. Throws when the parent is the transform itself or lies below it.
    void SetParent(Handle<Transform> parent, Keep keep = Keep::WorldPlacement);
    const Transform& Root() const;
    /// True for the transform itself too.
    bool IsWithin(const Transform& ancestor) const;

    size_t ChildCount() const { return m_children.size(); }
    Transform& Child(size_t index) const { return *m_children.at(index); }
    /// The descendant at a path of names such as "Panel/Title", active or not.
    Handle<Transform> Find(std::string_view path) const;

    /// Roots all have the index 0.
    size_t SiblingIndex() const;
    /// An index beyond the end makes it the last.
    void SetSiblingIndex(size_t index);

    Vector3 LocalPosition() const { return m_localPosition; }
    Quaternion LocalRotation() const { return m_localRotation; }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return LocalToWorld()[3]; }
    Quaternion Rotation() const;
    /// The product of the scales down from the root: exact unless a stretched parent has a turned child.
    Vector3 Scale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);

    /// Where the local z, x and y axes point in the world, each of unit length whatever the scale.
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }

    const Matrix& LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const;
    /// An axis that is scaled to nothing gives 0.
    Vector3 InverseTransformPoint(Vector3 world) const;

    void VisitFields(FieldVisitor& visit) override;

private:
    friend class SceneObject;

    /// A scene object cannot outlive its transform.
    void OnDispose() final;
    void Unlink();
    void InvalidateWorld();

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0};
    Quaternion m_localRotation = kNoRotation;
    Vector3 m_localScale{1};
    mutable Matrix m_localToWorld{1};
    mutable bool m_isWorldStale = true;  ///< When set, it is set on every descendant too.
};

}  // namespace Zorlo::Engine
