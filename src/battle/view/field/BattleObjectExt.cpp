#include "battle/view/field/BattleObjectExt.h"

#include <typeinfo>
#include <vector>

#include "assets/ABMgr.h"
#include "assets/pools/SceneObjectPool.h"
#include "assets/pools/SceneObjectPoolTag.h"
#include "battle/view/field/UIHolder.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/PBData.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Language.pb.h"
#include "engine/base/ProcessWide.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/facades/XObject.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/timers/XTimerMgr.h"
#include "framework/core/utils/DeviceMemory.h"
#include "framework/core/utils/SceneSearch.h"
#include "math/MathX.h"

namespace Zorlo::BattleObjectExt {

namespace {

using Engine::SceneObject;
using Engine::Transform;

struct UnitPools {
    Handle<Transform> s_poolRoot;
    XMap<std::string, std::shared_ptr<SceneObjectPool>> s_dictUnitPool;
};

UnitPools& State() { return ProcessWide<UnitPools>(); }

/// Counts the takes of one pooled instance, so that a return which was due before the last take knows
/// that the instance has found a new user.
struct PoolTakeCount final : Engine::Component {
    uint32_t takes = 0;
};

/// The counter's class is final, so a component is the counter exactly when its class is the counter's:
/// the shadows ask every frame, and a failed cast of each component before it would compare class names.
uint32_t TakesOf(const SceneObject& obj) {
    for (Engine::Component* component : obj.Components()) {
        if (typeid(*component) == typeid(PoolTakeCount)) {
            const Handle<PoolTakeCount> count = static_cast<PoolTakeCount*>(component);
            return count ? count->takes : 0;
        }
    }
    return 0;
}

/// The instance as a new user gets it: active, and counted.
Handle<SceneObject> HandOut(Handle<SceneObject> obj) {
    if (!obj)
        return nullptr;
    ++obj->GetOrAddComponent<PoolTakeCount>().takes;
    // The pool's root stands so far away that a child's place would be kept to millimetres only: a popup
    // that rises slowly would not move at all. What is handed out stands in the scene itself, still out of
    // sight until its user places it.
    Engine::Transform& transform = obj->GetTransform();
    if (transform.Parent() && transform.Parent() == State().s_poolRoot)
        transform.SetParent(nullptr);
    obj->SetActive(true);
    return obj;
}

void Register(const std::string& key, std::shared_ptr<SceneObjectPool> pool) {
    State().s_dictUnitPool.Set(key, std::move(pool));
}

/// False when the object already waits in its pool, which must not hold it twice. What moved it stops.
bool ReturnToPool(SceneObject& obj, SceneObjectPool& pool) {
    if (!obj.IsActiveInHierarchy() && pool.Contain(obj))
        return false;
    Engine::KillTweensOf(obj.GetTransform());
    obj.GetTransform().SetParent(State().s_poolRoot);
    obj.SetActive(false);
    pool.Return(obj);
    return true;
}

/// The pool that made the object, or null for one of no pool.
std::shared_ptr<SceneObjectPool> PoolOf(const SceneObject& obj) {
    const Handle<SceneObjectPoolTag> tag = obj.GetComponent<SceneObjectPoolTag>();
    return tag ? tag->Pool : nullptr;
}

/// The pooled parts that a composite object gives back, each with its pool.
struct PooledPart {
    Handle<SceneObject> obj;
    std::shared_ptr<SceneObjectPool> pool;
    uint32_t takes = 0;
};

std::vector<PooledPart> PooledPartsOf(const SceneObject& obj) {
    std::vector<PooledPart> parts;
    for (const Handle<SceneObjectPoolTag>& tag : obj.GetComponentsInChildren<SceneObjectPoolTag>()) {
        if (tag->Pool)
            parts.push_back({tag->Owner(), tag->Pool, TakesOf(tag->Owner())});
    }
    return parts;
}

// A part that is already back in its pool ends the whole return: the parent and the rest stay as they are.
void ReturnParts(Handle<SceneObject> parent, const std::vector<PooledPart>& parts) {
    for (const PooledPart& part : parts) {
        if (!part.obj || TakesOf(*part.obj) != part.takes)
            continue;
        if (!ReturnToPool(*part.obj, *part.pool))
            return;
    }
    XObject::Destroy(parent);
}

/// On the framework's timer, in whole milliseconds.
void After(float delaySeconds, Action action) {
    const int32_t delayMS = MathX::FixToInt(delaySeconds * 1000);
    XInterface::TimerMgr().StartTimeDelay(static_cast<float>(delayMS) / 1000, std::move(action));
}

/// A device with little memory leaves out the high-detail parts of a template before its first copy.
void StripHighDetail(SceneObject& original) {
    for (const Handle<Transform>& part : XUtils::FindChildren(original.GetTransform(), kHighDetailName))
        XObject::DestroyImmediate(part->Owner());
}

Handle<SceneObject> LoadTemplate(const std::string& key) {
    return ABMgr::instance().LoadAsset<SceneObject>(key, {}, true, false);
}

/// The pool of the common character, for a hero whose own model is missing; null when there is none.
std::shared_ptr<SceneObjectPool> CommonCharacterPool(const UIHolder& holder, LBattleSide side) {
    const Config::RowPtr<Config::CfgResource>& row = Config::PBData::ResourceDic().TryGetValue(
        Config::CfgBattleSysParamsExtend::CommonCharacterResId().valueint());
    if (!row)
        return nullptr;
    const std::string key = GetCacheUnitTemplate(holder, side, Config::UtHero, row->name());
    const Handle<SceneObject> original = LoadTemplate(key);
    if (!original) {
        XLog::LogError("Common DefaultCharacter Template is Null!");
        return nullptr;
    }
    return std::make_shared<SceneObjectPool>(key, original);
}

}  // namespace

void EnterBattleScene() {
    UnitPools& state = State();
    if (state.s_poolRoot && !XObject::IsDestroyed(state.s_poolRoot))
        return;
    SceneObject& root = SceneObject::Create(std::string(kPoolRootName));
    state.s_poolRoot = root.GetTransform();
    root.GetTransform().SetPosition(Engine::Vector3(kPoolRootPosition));
}

void ExitBattleScene() {
    UnitPools& state = State();
    // An instance that a view still holds, say a body that has yet to sink, may come back after this: its
    // forgotten pool would keep it out of sight for good.
    for (const std::shared_ptr<SceneObjectPool>& pool : state.s_dictUnitPool.Values()) {
        pool->Retire();
        pool->Clear();
    }
    state.s_dictUnitPool.Clear();
    if (state.s_poolRoot)
        XObject::Destroy(state.s_poolRoot->Owner());
    state.s_poolRoot = nullptr;
}

Handle<Transform> PoolRoot() { return State().s_poolRoot; }

std::shared_ptr<SceneObjectPool> FindPool(std::string_view key) {
    const std::shared_ptr<SceneObjectPool>* pool = State().s_dictUnitPool.Find(std::string(key));
    return pool ? *pool : nullptr;
}

void AddPool(const std::string& key, Handle<SceneObject> original) {
    Register(key, std::make_shared<SceneObjectPool>(key, original));
}

uint32_t TakeCount(Handle<SceneObject> obj) { return obj ? TakesOf(*obj) : 0; }

void CreateSceneObjectToPool(const UIHolder& holder, LBattleSide side, Config::ECUnitType unitType,
                             std::string_view modelName, int32_t count, std::string_view /*path*/) {
    const std::string key = GetCacheUnitTemplate(holder, side, unitType, modelName);
    if (const std::shared_ptr<SceneObjectPool> pool = FindPool(key)) {
        pool->PreAllocnNotActive(count, State().s_poolRoot);
        return;
    }
    std::shared_ptr<SceneObjectPool> pool;
    if (const Handle<SceneObject> original = LoadTemplate(key)) {
        if (XUtils::IsLowMemoryDevice())
            StripHighDetail(*original);
        original->SetActive(false);
        pool = std::make_shared<SceneObjectPool>(key, original);
    } else if (unitType != Config::UtHero) {
        holder.Logger().LogError("asset is null ! ModelName:" + key);
        return;
    } else {
        // Later requests for the missing model get the common character without another load.
        pool = CommonCharacterPool(holder, side);
        if (!pool)
            return;
    }
    pool->PreAllocnNotActive(count, State().s_poolRoot);
    Register(key, std::move(pool));
}

void CreateSceneObjectToPool(const UIHolder& /*holder*/, std::string_view modelName, int32_t count) {
    const std::string name(modelName);
    if (const std::shared_ptr<SceneObjectPool> pool = FindPool(name)) {
        pool->PreAllocnNotActive(count, State().s_poolRoot);
        return;
    }
    ABMgr::instance().LoadAssetAsync<SceneObject>(name, [name, count](Handle<SceneObject> original) {
        if (!original) {
            XLog::LogError("CreateSceneObjectToPool Error!  Asset is null ! " + name);
            return;
        }
        // A pool that was registered under the name meanwhile gets the instances.
        std::shared_ptr<SceneObjectPool> pool = FindPool(name);
        if (!pool) {
            pool = std::make_shared<SceneObjectPool>(name, original);
            Register(name, pool);
        }
        pool->PreAllocnNotActive(count, State().s_poolRoot);
    });
}

Handle<SceneObject> TakeObjInstance(const UIHolder& holder, LBattleSide side, Config::ECUnitType unitType,
                                    std::string_view modelName, std::string_view path) {
    if (modelName.empty())
        return nullptr;
    return TakeObjInstance(GetCacheUnitTemplate(holder, side, unitType, modelName, path));
}

Handle<SceneObject> TakeObjInstance(std::string_view modelName) {
    if (modelName.empty())
        return nullptr;
    std::shared_ptr<SceneObjectPool> pool = FindPool(modelName);
    if (!pool) {
        pool = std::make_shared<SceneObjectPool>(std::string(modelName));
        Register(std::string(modelName), pool);
    }
    return HandOut(pool->Queue());
}

void Destroy(Handle<SceneObject> obj, float delay) {
    if (!obj)
        return;
    if (std::shared_ptr<SceneObjectPool> pool = PoolOf(*obj)) {
        if (delay <= 0) {
            ReturnToPool(*obj, *pool);
            return;
        }
        // The object may have been returned and handed out again before the timer fires: it then belongs
        // to its new user.
        After(delay, [obj, pool = std::move(pool), takes = TakesOf(*obj)] {
            if (obj && PoolOf(*obj) && TakesOf(*obj) == takes)
                ReturnToPool(*obj, *pool);
        });
        return;
    }
    std::vector<PooledPart> parts = PooledPartsOf(*obj);
    if (parts.empty())
        XObject::Destroy(obj, delay);
    else if (delay > 0)
        After(delay, [obj, parts = std::move(parts)] {
            if (obj)
                ReturnParts(obj, parts);
        });
    else
        ReturnParts(obj, parts);
}

void ClearChild(Handle<Transform> node) {
    if (!node)
        return;
    std::vector<Handle<SceneObject>> children;
    for (size_t i = node->ChildCount(); i > 0; --i)
        children.push_back(node->Child(i - 1).Owner());
    for (const Handle<SceneObject>& child : children)
        Destroy(child, 0);
}

}  // namespace Zorlo::BattleObjectExt
