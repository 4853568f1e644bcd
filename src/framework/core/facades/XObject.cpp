/*
 * Destroys engine objects and records which ones are kept alive. Both ways of destroying clear the
 * name first, which is what IsDestroyed looks at, so the object counts as gone even while a delay
 * still runs. The record holds ids, not handles, and is shared by the whole process.
 */
#include "framework/core/facades/XObject.h"

#include <unordered_set>

#include "engine/base/ProcessWide.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::XObject {

namespace {

struct KeepAliveSet {
    std::unordered_set<Engine::ObjectId> ids;
};

std::unordered_set<Engine::ObjectId>& KeptAlive() { return ProcessWide<KeepAliveSet>().ids; }

}  // namespace

void Destroy(Handle<Engine::Object> obj, float delaySeconds) {
    if (IsDestroyed(obj))
        return;
    obj->ClearName();
    Engine::Destroy(obj, delaySeconds);
}

void DestroyImmediate(Handle<Engine::Object> obj) {
    if (IsDestroyed(obj))
        return;
    obj->ClearName();
    obj->DestroyNow();
}

void DontDestroyOnLoad(Engine::SceneObject& go) {
    // Drops the ids of objects that no longer exist, so the set does not grow with each scene.
    std::erase_if(KeptAlive(), [](Engine::ObjectId id) { return !Engine::Object::Find(id); });
    // An id already in the set is not handed to the engine again.
    if (KeptAlive().insert(go.Id()).second)
        Engine::Scene::KeepAlive(go);
}

void RemoveDontDestroyOnLoadObj(Handle<Engine::SceneObject> go) { KeptAlive().erase(go.Id()); }
bool IsDontDestroyOnLoad(Handle<Engine::Object> obj) { return KeptAlive().contains(obj.Id()); }

}  // namespace Zorlo::XObject
