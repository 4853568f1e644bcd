/// The shared scene-object pools, by the asset path of their template. A logout clears them all.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "assets/pools/SceneObjectPool.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/modules/Singleton.h"

namespace Zorlo {

class SceneObjectPoolRegistry final : public Singleton<SceneObjectPoolRegistry> {
public:
    SceneObjectPoolRegistry();

    /// A copy from the path's pool. On a low-memory device a pool that this makes leaves out the high detail.
    static Handle<Engine::SceneObject> TakeObjInstance(std::string_view path);
    /// The path's pool, made if there is none.
    static std::shared_ptr<SceneObjectPool> AddPool(std::string_view path);
    static void PreAlloc(std::string_view path, int32_t count);

    /// Hands a copy back. Any other object is destroyed, after its active pooled parts have been handed back.
    static void Destroy(Handle<Engine::SceneObject> obj);
    /// The same after `delay` seconds, except that parts go back at once and a copy stays where it is.
    static void Destroy(Handle<Engine::SceneObject> obj, float delay);

    static void RemovePool(std::string_view path);
    /// Spreads the destruction of the idle copies over frames.
    static void SoftRemovePool(std::string_view path);
    static void Clear();

    void OnLogout() override { Clear(); }

private:
    /// Null when the path has no pool.
    std::shared_ptr<SceneObjectPool> Forget(std::string_view path);
    void ReturnUnderRoot(Engine::SceneObject& copy, SceneObjectPool& pool) const;
    void DestroyComposite(Engine::SceneObject& obj, float delay) const;

    /// Where returned copies wait: so far away that they can stay active without being seen.
    Handle<Engine::Transform> m_dontDestroyRoot;
    XMap<std::string, std::shared_ptr<SceneObjectPool>> m_dicCommObjPool;
};

}  // namespace Zorlo
