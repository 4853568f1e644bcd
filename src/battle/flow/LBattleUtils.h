/// Operations that the whole battle shares. MoveTo is in framework/core/containers/MoveTo.h.
#pragma once

#include <memory>
#include <span>

#include "battle/flow/BattleMode.h"
#include "battle/flow/LBattleSide.h"
#include "battle/flow/Parabola.h"
#include "battle/units/objects/LStateCan.h"
#include "framework/core/events/TimeAxis.h"

namespace ZProto {
class PTVector3;
class PvpEndBoth;
class PvpPlayer;
enum BattleEndType : int;
enum BattleType : int;
}  // namespace ZProto

namespace Zorlo {

namespace Config {
class CfgUnit;
}

class GHolder;
class IXData;
class LBattlePlayer;
class LFightObject;
class LFightScope;
class LHolder;
struct HeroInfo;
struct LCardInfo;
enum class BattleResultType : int32_t;
enum class LDeployType : int32_t;
enum class LObjectType : int32_t;
enum class PathNodeState : int32_t;

ZORLO_ENUM(SOLDIER_STANCE, NONE = 0, FRONT = 1, BACK = 2, AROUND = 3);

}  // namespace Zorlo

namespace Zorlo::LBattleUtils {

// Axes and modes.

/// Every axis contains RootAxis.
constexpr bool ContainsAxis(TimeAxis srcAxis, TimeAxis targetAxis) { return HasFlags(srcAxis, targetAxis); }

/// Changes nothing unless `srcAxis` has all the bits of `removeAxis`.
constexpr TimeAxis RemoveAxis(TimeAxis srcAxis, TimeAxis removeAxis) {
    return ContainsAxis(srcAxis, removeAxis) ? WithoutFlags(srcAxis, removeAxis) : srcAxis;
}

/// Every mode contains Undefined.
constexpr bool ContainsMode(BattleMode srcMode, BattleMode targetMode) {
    return HasFlags(srcMode, targetMode);
}
constexpr BattleMode AddMode(BattleMode srcMode, BattleMode targetMode) { return srcMode | targetMode; }
constexpr BattleMode RemoveMode(BattleMode srcMode, BattleMode targetMode) {
    return WithoutFlags(srcMode, targetMode);
}

// Sides and results.

constexpr LBattleSide GetOpponentSide(LBattleSide side) {
    if (side == LBattleSide::ASide)
        return LBattleSide::BSide;
    return side == LBattleSide::BSide ? LBattleSide::ASide : LBattleSide::None;
}

/// A draw stays, a win becomes a loss, and anything else a win.
ZProto::BattleEndType GetOpponentEndType(ZProto::BattleEndType endType);
BattleResultType GetOpponentEndType(BattleResultType endType);
/// The local player's ZProto::BattleEndType.
int32_t GetSelfBattleResult(const LHolder& holder, const ZProto::PvpEndBoth& proto);
/// The end message for that result of the local player's, without its sequence number and reason. Any result
/// but NotSame throws NullError when there is no local player.
std::shared_ptr<ZProto::PvpEndBoth> CreateBattleReportProto(const LHolder& holder, int32_t result);

/// A replay's participant. The opponent in a battle of type Ai costs a random draw.
std::shared_ptr<LBattlePlayer> CreateBattlePlayer(LHolder& holder, ZProto::BattleType battleType,
                                                  const ZProto::PvpPlayer& item, LBattleSide battleSide,
                                                  std::string_view strMap, int32_t takeTroop);

// Units.

/// One bit for each type, modulo 32.
int32_t GenUnitMask(std::span<const int32_t> unitTypes);
int32_t GenUnitMask(std::span<const std::shared_ptr<IXData>> unitTypes);
bool IsMoveableFightObject(LObjectType objType);
/// What the state's row says. A missing row or column is logged, and forbids.
bool StateCanCheck(const LHolder& holder, LStateCan stateCan, int32_t stateId);
/// The living ones whose circles reach into the area, in their order.
std::vector<std::shared_ptr<LFightObject>> GetFightObjsByScope(
    const LFightScope& scope, std::span<const std::shared_ptr<LFightObject>> fightObjs);

// The records of heroes that are made during a battle.

std::shared_ptr<HeroInfo> CreateHeroInfo(int32_t heroId, int32_t heroLv, int32_t star, int32_t grade,
                                         int32_t dmgReduce);
void SetSoldierInfo(HeroInfo& heroInfo, int32_t soldierId, int32_t soldierNum);
void SetHeroSkill(HeroInfo& heroInfo, int32_t skillId, int32_t skillLevel, int32_t isLock);
void SetHeroEquip(HeroInfo& heroInfo, int32_t equipId, int32_t pos);

// Positions.

/// Where soldiers of radius `collision` stand around their centre: `count` offsets for 1 to 6, else twenty.
std::vector<XVector3> GetTeamShape(const LHolder& holder, int32_t count, SOLDIER_STANCE soldierStance,
                                   LBattleSide battleSide, int32_t collision);

inline Parabola GetParalobaMoveCallback(const XVector3& currPos, const XVector3& targetPos,
                                        int32_t riseHeight, int32_t timeoutMS) {
    return {currPos, targetPos, riseHeight, timeoutMS};
}

/// The ends of one edge of the side's first target scope: the low one in z for side A, else the high one.
/// Throws NullError when the side has no such scope.
void GetMapEdge(const GHolder& holder, LBattleSide side, XVector3& edge1, XVector3& edge2);
/// The A edge is that of side B's scope, and the other way round.
void GetMapEdge(const GHolder& holder, XVector3& edgeA1, XVector3& edgeA2, XVector3& edgeB1,
                XVector3& edgeB2);

/// Any birth position is good as it is.
inline void ReviseBirthPosition(const Config::CfgUnit* /*cfgUnit*/, LBattleSide /*battleSide*/,
                                XVector3& /*position*/, PathNodeState /*forbidState*/) {}
/// Moves `position` to a free place nearby. When there is none, that is logged and it stays.
void RecheckCollisionPosition(const LHolder& holder, LDeployType deployType, int32_t radius,
                              XVector3& position, PathNodeState forbidState);
std::string ConvertPTVector3ToString(const ZProto::PTVector3& pos);

// What the card-playing robot asks. Its cards do not reach the battle, and no area holds anybody for them.

inline bool ApplyCard(GHolder& /*holder*/, const LCardInfo& /*card*/, const XVector3& /*pos*/,
                      LBattleSide /*battleSide*/) {
    return true;
}

inline std::vector<int32_t> GetBirthRectByCard(const GHolder& /*holder*/, std::span<const int32_t> arr,
                                               const LCardInfo* /*card*/, LBattleSide /*battleSide*/) {
    return {arr.begin(), arr.end()};
}

struct HurtScopeFigures {
    int32_t averageHp = 0;
    int32_t allMenace = 0;
    int32_t findCount = 0;
};

struct TreatScopeFigures {
    int32_t averageMaxHp = 0;
    int32_t averageLostHp = 0;
    int32_t allMenace = 0;
    int32_t findCount = 0;
};

inline HurtScopeFigures GetHurtSkillScopeObjsHp(const GHolder& /*holder*/, int32_t /*skillId*/,
                                                const XVector3& /*pos*/, LBattleSide /*battleSide*/) {
    return {};
}

inline TreatScopeFigures GetTreatSkillScopeObjsHp(const GHolder& /*holder*/, int32_t /*skillId*/,
                                                  const XVector3& /*pos*/, LBattleSide /*battleSide*/) {
    return {};
}

}  // namespace Zorlo::LBattleUtils
