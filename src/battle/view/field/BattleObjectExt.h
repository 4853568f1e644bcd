/// The battle's pools of scene objects: unit models, bullets, effects, health bars, floating texts and
/// shadows. The battle scene fills them behind the loading window, views take instances and give them back.
/// A unit model's pool key carries the device's memory class and the side, so that each side may have its
/// own coloured variant and a small device its light one.
///
/// Process-wide state; main thread only. The pools live from their first fill or take until
/// ExitBattleScene.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/flow/LBattleSide.h"
#include "engine/base/Handle.h"

namespace Zorlo {

namespace Config {
enum ECUnitType : int;
}
namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

class SceneObjectPool;
class UIHolder;

namespace BattleObjectExt {

/// The name and place of the root under which idle instances wait, so far away that nothing there is seen.
inline constexpr std::string_view kPoolRootName = "[BattlePool]";
inline constexpr float kPoolRootPosition = 99999;
/// The parts of a template that a device with little memory leaves out.
inline constexpr std::string_view kHighDetailName = "[high]";

/// Makes the pool root, unless there is one.
void EnterBattleScene();
/// Clears and forgets every pool and destroys the root. Instances that views still hold are left to them,
/// and destroyed when they are given back.
void ExitBattleScene();
/// Empty before EnterBattleScene.
Handle<Engine::Transform> PoolRoot();

/// The pool key of a model: the name itself for bullets, effects and unit type 0; otherwise the file name
/// without folder and extension, "_L" or "_H" for the memory class, "_A" or "_B" for the side (nothing for
/// None), and the extension. The holder and the path are not read.
std::string GetCacheUnitTemplate(const UIHolder& holder, LBattleSide side, Config::ECUnitType unitType,
                                 std::string_view modelName, std::string_view path = {});

/// Creates `count` inactive instances in the key's pool, which is made and registered at first use. A
/// missing hero model falls back to the common character template, registered under the hero's key.
void CreateSceneObjectToPool(const UIHolder& holder, LBattleSide side, Config::ECUnitType unitType,
                             std::string_view modelName, int32_t count, std::string_view path = {});
/// The same under the plain name, with the template of a new pool loaded in the background.
void CreateSceneObjectToPool(const UIHolder& holder, std::string_view modelName, int32_t count);

/// An active instance from the pool of the model's key; empty for an empty name or a pool without template.
Handle<Engine::SceneObject> TakeObjInstance(const UIHolder& holder, LBattleSide side,
                                            Config::ECUnitType unitType, std::string_view modelName,
                                            std::string_view path = {});
/// An active instance from the pool of exactly that name.
Handle<Engine::SceneObject> TakeObjInstance(std::string_view modelName);

/// Gives a pooled object back to its pool, at once or after `delay` seconds on the framework timer. An
/// object of no pool gives back its active pooled descendants and is then destroyed. A return finds an
/// object that is already back in its pool, or was taken again meanwhile, and leaves it alone.
void Destroy(Handle<Engine::SceneObject> obj, float delay = 0);
/// Destroy with delay 0 for every child, last first.
void ClearChild(Handle<Engine::Transform> node);

/// The registered pool of that key, or null.
std::shared_ptr<SceneObjectPool> FindPool(std::string_view key);
/// Registers a pool of copies of a template that is already at hand, under that key, in place of one that
/// would load its template by the key.
void AddPool(const std::string& key, Handle<Engine::SceneObject> original);
/// How often the pool has handed the object out: a user that remembers the count knows, by a change, that
/// the object went back and has another user now.
uint32_t TakeCount(Handle<Engine::SceneObject> obj);

}  // namespace BattleObjectExt

}  // namespace Zorlo
