/// The battle's facade: it owns every battle instance of the process.
///
/// Any thread may create a logic-only holder, and find, hand back and unregister holders. Everything else,
/// the first use included, belongs to the main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/flow/LPathFindType.h"

namespace Zorlo {

class IUIHolder;
class LScriptHandlerMgr;
class RootHolder;
class XScriptTable;
struct CPushBeginWar;
enum class LScriptRunningType : int32_t;

namespace LInterface {

inline constexpr int32_t DEFAULT_HOLDER_KEY = 0;
inline constexpr LPathFindType GROUND_PATH_FIND = LPathFindType::STRAIGHT;

/// The displayed battle's holder, which is never replaced, and its view holder if the program has views.
RootHolder& DefaultBattle();
IUIHolder* DefaultUIHolder();

/// Empty until its Init, and again after a logout that reloads.
LScriptHandlerMgr& ScriptHandlerMgr();
XScriptTable& ScriptTable();

/// The kind of script manager that new holders get.
LScriptRunningType ScriptRunning();
void SetScriptRunning(LScriptRunningType scriptRunning);

/// One rendered frame of the displayed battle.
void OnRun(int32_t deltaTimes);

/// A holder that has been begun and waits for StartBattle: for mode AttackLand one under a new key, and for
/// any other the displayed one, whatever it was doing. Null for a record without a hero on side A.
std::shared_ptr<RootHolder> CreateHolder(const std::shared_ptr<CPushBeginWar>& res);
/// An unknown key is logged and gives the displayed holder.
std::shared_ptr<RootHolder> FindHolder(int32_t holderKey);

/// Whoever created a logic-only holder calls these two, in this order, after it has ended.
void RemoveBattleKey(int32_t holderKey);
void PutHolder(std::shared_ptr<RootHolder> holder);

/// For the logout: ends every battle. The holders stay registered.
void Destroy();

}  // namespace LInterface

}  // namespace Zorlo
