/*
 * Walks a transform tree depth first, in child order, looking for a name. FindChild stops at its
 * first match, while FindChildren gathers matches and does not descend into them.
 */
#include "framework/core/utils/SceneSearch.h"

namespace Zorlo::XUtils {

namespace {

// Tests only the children, so `root` itself is never reported even if it bears the name.
void CollectChildren(const Engine::Transform& root, std::string_view subnode,
                     std::vector<Handle<Engine::Transform>>& found) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        if (Engine::Transform& child = root.Child(i); child.Name() == subnode)
            found.emplace_back(child);
        else
            CollectChildren(child, subnode, found);
    }
}

}  // namespace

// Asks `root` before descending, so a match there beats a deeper one under an earlier child. The
// handle stays empty when the whole subtree has no match.
Handle<Engine::Transform> FindChild(const Engine::Transform& root, std::string_view subnode) {
    Handle<Engine::Transform> found = root.Find(subnode);
    for (size_t i = 0; !found && i < root.ChildCount(); ++i)
        found = FindChild(root.Child(i), subnode);
    return found;
}

std::vector<Handle<Engine::Transform>> FindChildren(const Engine::Transform& root, std::string_view subnode) {
    std::vector<Handle<Engine::Transform>> found;
    CollectChildren(root, subnode, found);
    return found;
}

}  // namespace Zorlo::XUtils
