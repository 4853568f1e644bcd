/*
 * Searches below a transform by whole name or by the beginning of a name, going deeper than its
 * direct children only on request. The given transform itself is not tested.
 */
#include "framework/scene/TransformE.h"

namespace Zorlo::TransformE {

namespace {

void CollectWithStart(const Engine::Transform& transform, std::string_view start, bool recursive,
                      std::vector<Handle<Engine::Transform>>& found) {
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        Engine::Transform& child = transform.Child(i);
        if (child.Name().starts_with(start))
            found.emplace_back(&child);
        // A child that matched is searched as well, so it stands in the list before its own
        // descendants.
        if (recursive && child.ChildCount() > 0)
            CollectWithStart(child, start, recursive, found);
    }
}

}  // namespace

// Direct children are all compared before any subtree is entered: with children A, which holds an
// X, and X, the direct X is returned. Deeper down, the first child's whole subtree comes before
// the second's.
Handle<Engine::Transform> Find(const Engine::Transform& transform, std::string_view name, bool recursive) {
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        if (transform.Child(i).Name() == name)
            return &transform.Child(i);
    }
    if (!recursive)
        return {};
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        if (const Handle<Engine::Transform> found = Find(transform.Child(i), name, true))
            return found;
    }
    return {};
}

std::vector<Handle<Engine::Transform>> FindWithStart(const Engine::Transform& transform,
                                                     std::string_view start, bool recursive) {
    std::vector<Handle<Engine::Transform>> found;
    CollectWithStart(transform, start, recursive, found);
    return found;
}

}  // namespace Zorlo::TransformE
