/*
 * Copies a tree of scene objects in two passes. The first builds every object and component of the
 * copy and records which original each one stands for; the second copies the fields, with that
 * record at hand to redirect references. Only then does the tree get its parent or join the scene.
 */
#include "engine/resources/Instantiate.h"

#include "engine/resources/References.h"

namespace Zorlo::Engine {

namespace {

class TreeCopier {
public:
    /// The copy waits outside the scene.
    SceneObject& Copy(SceneObject& original) {
        SceneObject& copy = CopyShape(original);
        // Waits for the whole shape, since a field may refer to a part that comes later in the
        // tree, such as a sibling's component.
        for (const auto& [from, to] : m_components)
            CopyFields(*from, *to, m_copies);
        return copy;
    }

private:
    SceneObject& CopyShape(SceneObject& original) {
        Object* blank = original.GetTransform().CreateBlank();
        // A transform type that cannot make a blank of itself is replaced by a plain Transform.
        Transform& transform = blank ? static_cast<Transform&>(*blank) : Object::Create<Transform>();
        SceneObject& copy = SceneObject::CreateAround(transform, original.Name(), SceneObject::Home::Outside);
        copy.SetActive(original.IsActiveSelf());
        copy.SetLayer(original.Layer());
        copy.SetTag(original.Tag());
        m_copies.emplace(original.Id(), copy);
        Pair(original.GetTransform(), transform);

        for (Component* component : original.Components()) {
            // The transform is already paired above. The qualified call asks Object's own HasName,
            // whatever Component declares under that name.
            if (component != &original.GetTransform() && component->Object::HasName())
                CopyComponent(*component, copy);
        }
        for (size_t i = 0; i < original.ChildCount(); ++i) {
            // Skipping a child skips everything below it. The root's own name is not tested.
            if (SceneObject& child = original.Child(i); child.HasName())
                CopyShape(child).GetTransform().SetParent(transform, Transform::Keep::LocalPlacement);
        }
        return copy;
    }

    void CopyComponent(Component& original, SceneObject& owner) {
        auto* copy = static_cast<Component*>(original.CreateBlank());
        // Left out of the copy and of m_copies as well.
        if (!copy)
            return;
        copy->SetEnabled(original.IsEnabled());
        owner.Attach(*copy);
        Pair(original, *copy);
    }

    void Pair(Component& original, Component& copy) {
        m_copies.emplace(original.Id(), copy);
        m_components.emplace_back(&original, &copy);
    }

    // From an original's id to its copy, for scene objects, transforms and components alike.
    Replacements m_copies;
    std::vector<std::pair<Component*, Component*>> m_components;
};

}  // namespace

SceneObject& Instantiate(SceneObject& original, Handle<Transform> parent) {
    // Checked before anything is created, so a refusal leaves no half-made copy.
    if (original.IsDying() || (parent && parent->Owner().IsDying()))
        throw NullError("A destroyed scene object cannot be copied or be given a copy.");
    SceneObject& copy = TreeCopier().Copy(original);
    if (parent)
        copy.GetTransform().SetParent(parent, Transform::Keep::LocalPlacement);
    else
        copy.SetHome(SceneObject::Home::Scene);
    return copy;
}

}  // namespace Zorlo::Engine
