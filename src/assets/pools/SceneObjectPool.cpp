/*
 * Hands out copies of one template and takes them back, so that a new one is instantiated only
 * when no idle one is left. MakeCopy ties each copy to the pool through its tag and to the asset
 * as a user. The constructor's hold on the asset is given up in Clear, either directly or at the
 * end of the task that Destroy starts. A process-wide count of pools per path tells that task
 * whether a newer pool has come to rely on the asset.
 */
#include "assets/pools/SceneObjectPool.h"

#include <algorithm>

#include "assets/ABMgr.h"
#include "assets/pools/SceneObjectPoolTag.h"
#include "engine/base/ProcessWide.h"
#include "engine/graphics/Renderers.h"
#include "engine/resources/Instantiate.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/facades/XObject.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/SceneSearch.h"

namespace Zorlo {

using Engine::SceneObject;
using Engine::Transform;

namespace {

constexpr size_t kDestroyedPerFrame = 3;

struct PoolCensus {
    XMap<std::string, int64_t> madeByPath;
};

// The count only goes up, so a changed value shows that another pool was made for the path in
// between.
int64_t& PoolsMadeFor(const std::string& path) { return ProcessWide<PoolCensus>().madeByPath.GetOrAdd(path); }

}  // namespace

SceneObjectPool::SceneObjectPool(std::string path, Handle<SceneObject> original)
    : m_template(original), m_templatePath(std::move(path)) {
    if (!m_template)
        m_template = ABMgr::instance().LoadAsset<SceneObject>(m_templatePath);
    if (!m_template)
        XLog::LogError("SceneObjectPool无法加载" + m_templatePath);
    ABMgr::instance().KeepAssetPersistant(m_templatePath);
    ++PoolsMadeFor(m_templatePath);
}

Handle<SceneObject> SceneObjectPool::Queue() {
    // An idle copy can be destroyed from outside, for instance along with its parent, so dead
    // handles are dropped until a live one turns up.
    while (!m_pool.empty()) {
        const Handle<SceneObject> idle = m_pool.front();
        m_pool.pop_front();
        if (!XObject::IsDestroyed(idle))
            return idle;
    }
    return MakeCopy(nullptr);
}

Handle<SceneObject> SceneObjectPool::MakeCopy(Handle<Transform> parent) {
    if (!m_template) {
        XLog::LogError("Template is null, path: " + m_templatePath);
        return nullptr;
    }
    SceneObject& copy = Engine::Instantiate(*m_template, parent);
    // The pool must already be owned by a shared_ptr here, so no copy can be made from within the
    // constructor.
    copy.GetOrAddComponent<SceneObjectPoolTag>().Pool = shared_from_this();
    ++m_insCount;
    ABMgr::instance().RequireAsset(m_templatePath, copy);
    return copy;
}

void SceneObjectPool::Return(Handle<SceneObject> obj) {
    if (XObject::IsDestroyed(obj))
        return;
    // A copy that its user has already deactivated still counts its trail.
    if (m_isRetired || obj->GetComponentInChildren<Engine::TrailRenderer>(true))
        XObject::Destroy(obj);
    else
        m_pool.push_back(obj);
}

bool SceneObjectPool::Contain(Handle<SceneObject> obj) const {
    return !XObject::IsDestroyed(obj) && std::ranges::find(m_pool, obj) != m_pool.end();
}

void SceneObjectPool::PreAlloc(int32_t count, Handle<Transform> parent) { Fill(count, parent, false); }
void SceneObjectPool::PreAllocnNotActive(int32_t count, Handle<Transform> parent) {
    Fill(count, parent, true);
}

void SceneObjectPool::Fill(int32_t count, Handle<Transform> parent, bool deactivate) {
    for (int32_t i = 0; i < count; ++i) {
        const Handle<SceneObject> copy = MakeCopy(parent);
        // The template will not come back within this loop, so one logged error is enough.
        if (!copy)
            return;
        if (deactivate)
            copy->SetActive(false);
        m_pool.push_back(copy);
    }
}

void SceneObjectPool::Clear() {
    DestroyIdle(m_pool.size());
    ABMgr::instance().ReleaseAsset(m_templatePath);
}

void SceneObjectPool::Destroy() { XInterface::StartTask(ClearGradually(shared_from_this())); }

// The task takes the pool by value and so keeps it alive after the registry has forgotten it. With
// 7 idle copies it destroys 3, 3 and 1 in successive frames.
Task SceneObjectPool::ClearGradually(std::shared_ptr<SceneObjectPool> pool) {
    const int64_t poolsBefore = PoolsMadeFor(pool->m_templatePath);
    while (!pool->m_pool.empty()) {
        pool->DestroyIdle(kDestroyedPerFrame);
        co_yield Wait::NextFrame();
    }
    pool->m_template = nullptr;
    // A pool that has taken this one's place meanwhile still needs the asset, and releases it in its turn.
    if (PoolsMadeFor(pool->m_templatePath) == poolsBefore)
        pool->Clear();
}

void SceneObjectPool::DestroyIdle(size_t most) {
    for (; most > 0 && !m_pool.empty(); --most, m_pool.pop_front())
        XObject::Destroy(m_pool.front());
}

void SceneObjectPool::StripHighDetail() {
    if (!m_template)
        return;
    // This has to happen at once, since TakeObjInstance copies the template right afterwards.
    for (const Handle<Transform> part : XUtils::FindChildren(m_template->GetTransform(), "[high]"))
        XObject::DestroyImmediate(part->Owner());
}

}  // namespace Zorlo
