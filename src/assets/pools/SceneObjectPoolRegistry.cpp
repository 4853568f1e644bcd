/*
 * Finds or makes the pool for an asset path, and sorts objects to be destroyed into pooled copies,
 * which go back, and others, which really go. A copy finds its pool through its tag and not
 * through the map, so it still reaches a pool that the map has dropped. Forget has retired such a
 * pool, which therefore destroys what comes back.
 */
#include "assets/pools/SceneObjectPoolRegistry.h"

#include "assets/pools/SceneObjectPoolTag.h"
#include "engine/scene/Scene.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/timers/XTimerMgr.h"
#include "framework/core/utils/DeviceMemory.h"

namespace Zorlo {

using Engine::SceneObject;

namespace {

constexpr const char* kRootName = "[GPool]";
constexpr Engine::Vector3 kOutOfSight{9999, 9999, 9999};

// An object without a tag and one whose tag has no pool both give null, and so count as ordinary
// objects.
std::shared_ptr<SceneObjectPool> PoolOf(const SceneObject& obj) {
    const auto tag = obj.GetComponent<SceneObjectPoolTag>();
    return tag ? tag->Pool : nullptr;
}

}  // namespace

// The root outlives a logout, so a later registry finds it again.
SceneObjectPoolRegistry::SceneObjectPoolRegistry() {
    const Handle<SceneObject> existing = Engine::Scene::Find(kRootName);
    SceneObject& root = existing ? *existing : SceneObject::Create(kRootName);
    m_dontDestroyRoot = root.GetTransform();
    m_dontDestroyRoot->SetPosition(kOutOfSight);
    XObject::DontDestroyOnLoad(root);
}

Handle<SceneObject> SceneObjectPoolRegistry::TakeObjInstance(std::string_view path) {
    // This is asked before AddPool, which registers the path. A pool that AddPool or PreAlloc made
    // earlier is not new here and keeps its high detail.
    const bool isNew = !instance().m_dicCommObjPool.ContainsKey(path);
    const std::shared_ptr<SceneObjectPool> pool = AddPool(path);
    if (isNew && XUtils::IsLowMemoryDevice())
        pool->StripHighDetail();
    return pool->Queue();
}

std::shared_ptr<SceneObjectPool> SceneObjectPoolRegistry::AddPool(std::string_view path) {
    auto& pools = instance().m_dicCommObjPool;
    if (const auto* existing = pools.Find(path))
        return *existing;
    return pools.Add(std::string(path), std::make_shared<SceneObjectPool>(std::string(path)));
}

void SceneObjectPoolRegistry::PreAlloc(std::string_view path, int32_t count) {
    AddPool(path)->PreAlloc(count, instance().m_dontDestroyRoot);
}

void SceneObjectPoolRegistry::Destroy(Handle<SceneObject> obj) {
    if (XObject::IsDestroyed(obj))
        return;
    if (const auto pool = PoolOf(*obj))
        instance().ReturnUnderRoot(*obj, *pool);
    else
        instance().DestroyComposite(*obj, 0);
}

void SceneObjectPoolRegistry::Destroy(Handle<SceneObject> obj, float delay) {
    if (XObject::IsDestroyed(obj))
        return;
    // The timer shares ownership of the pool, which may be removed during the delay; Return then
    // finds it retired and destroys the copy.
    if (const auto pool = PoolOf(*obj))
        XInterface::TimerMgr().StartTimeDelay(delay, [pool, obj] { pool->Return(obj); });
    else
        instance().DestroyComposite(*obj, delay);
}

void SceneObjectPoolRegistry::ReturnUnderRoot(SceneObject& copy, SceneObjectPool& pool) const {
    // The local position is kept, so a copy at local x 5 lands at x 10004 under an unrotated,
    // unscaled root. The move comes first because Return may destroy the copy.
    copy.GetTransform().SetParent(m_dontDestroyRoot, Engine::Transform::Keep::LocalPlacement);
    pool.Return(copy);
}

void SceneObjectPoolRegistry::DestroyComposite(SceneObject& obj, float delay) const {
    // Pooled parts are moved out before the object is destroyed, since its children would go with
    // it.
    for (const auto tag : obj.GetComponentsInChildren<SceneObjectPoolTag>()) {
        if (tag && tag->Pool)
            ReturnUnderRoot(tag->Owner(), *tag->Pool);
    }
    Engine::Destroy(obj, delay);
}

void SceneObjectPoolRegistry::RemovePool(std::string_view path) {
    if (const auto pool = instance().Forget(path))
        pool->Clear();
}

void SceneObjectPoolRegistry::SoftRemovePool(std::string_view path) {
    if (const auto pool = instance().Forget(path))
        pool->Destroy();
}

void SceneObjectPoolRegistry::Clear() {
    // The gradual way would not do, since a logout comes through here and would stop it.
    for (const std::string& path : instance().m_dicCommObjPool.Keys())
        RemovePool(path);
}

// Copies that are still out would otherwise wait under the root for good, and keep their asset loaded.
std::shared_ptr<SceneObjectPool> SceneObjectPoolRegistry::Forget(std::string_view path) {
    if (!m_dicCommObjPool.ContainsKey(path))
        return nullptr;
    std::shared_ptr<SceneObjectPool> pool = m_dicCommObjPool[path];
    m_dicCommObjPool.Remove(path);
    pool->Retire();
    return pool;
}

}  // namespace Zorlo
