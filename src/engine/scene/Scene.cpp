/*
 * Keeps the scene's name, its roots and the objects that outlast a change of scene, in one
 * process-wide state. SceneObject enters and removes roots through Detail as objects change their
 * home. Find walks the active branches depth first, Destroy leaves the work to Schedule, and
 * Replace destroys at once.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/base/ProcessWide.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Schedule.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

namespace {

struct RunningScene {
    std::string name;
    std::vector<Handle<SceneObject>> roots;
    std::vector<Handle<SceneObject>> keptAlive;
};

RunningScene& State() { return ProcessWide<RunningScene>(); }

bool IsKeptAlive(Handle<SceneObject> object) {
    return std::ranges::find(State().keptAlive, object) != State().keptAlive.end();
}

Handle<SceneObject> FindFrom(SceneObject& object, std::string_view path) {
    if (!object.IsActiveInHierarchy())
        return {};
    // A path may begin at any depth. For "Canvas/Title" the slash is at 6: an object named
    // "Canvas" is asked for "Title" below it, and if that is missing or inactive the search goes
    // on among the children with the full path.
    const size_t slash = path.find('/');
    if (object.HasName() && object.Name() == path.substr(0, slash)) {
        if (slash == std::string_view::npos)
            return object;
        const Handle<Transform> below = object.GetTransform().Find(path.substr(slash + 1));
        if (below && below->Owner().IsActiveInHierarchy())
            return below->Owner();
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (const Handle<SceneObject> found = FindFrom(object.Child(i), path))
            return found;
    }
    return {};
}

}  // namespace

void Destroy(Handle<Object> object, float delaySeconds) {
    if (object)
        Schedule::Instance().DestroyAfter(object, delaySeconds);
}

const std::string& Scene::Name() { return State().name; }

std::vector<Handle<SceneObject>> Scene::Roots() { return State().roots; }

Handle<SceneObject> Scene::Find(std::string_view path) {
    for (const Handle<SceneObject> root : State().roots) {
        if (const Handle<SceneObject> found = FindFrom(*root, path))
            return found;
    }
    return {};
}

void Scene::KeepAlive(SceneObject& object) {
    // Handles of destroyed objects are dropped here, so the list does not grow from scene to
    // scene.
    std::erase_if(State().keptAlive, [](Handle<SceneObject> kept) { return !kept; });
    if (!IsKeptAlive(object))
        State().keptAlive.emplace_back(object);
}

void Scene::Replace(std::string name) {
    // Roots returns a copy, because destroying a root changes the list. Each handle is tested when
    // its turn comes, since an earlier root's notices may have destroyed it or given it a parent.
    // Roots that such notices create are not in the copy and survive.
    for (const Handle<SceneObject> root : Roots()) {
        if (root && !root->GetTransform().Parent() && !IsKeptAlive(root))
            root->DestroyNow();
    }
    State().name = std::move(name);
}

void Scene::Detail::AddRoot(SceneObject& object) { State().roots.emplace_back(object); }

// From the back: most roots are new objects on their way to a parent.
void Scene::Detail::RemoveRoot(SceneObject& object) {
    auto& roots = State().roots;
    const auto found = std::find(roots.rbegin(), roots.rend(), Handle<SceneObject>(object));
    // A reverse iterator's base is the element after it. With roots A, B, C and B found,
    // found.base() is C and std::next(found).base() is B.
    if (found != roots.rend())
        roots.erase(std::next(found).base());
}

}  // namespace Zorlo::Engine
