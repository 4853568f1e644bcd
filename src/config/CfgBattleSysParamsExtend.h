/// The battle parameters by name: `CfgBattleSysParamsExtend::MaxAngerValue().valueint()`.
/// sample/tables/config/battle_sys_params.textproto says what they mean.
#pragma once

#include "config/PBData.h"
#include "config/proto/Params.pb.h"

// X(id, Name).
// clang-format off
#define ZORLO_BATTLE_SYS_PARAMS(X) \
    X(1, ArmyTransCoe) \
    X(2, ArmyAtteCoe) \
    X(3, DamageTransCoe) \
    X(4, DefTransCoe) \
    X(5, ResTransCoe) \
    X(6, PhyCritCoe) \
    X(7, PhyCritCorCoe) \
    X(8, MagCritCoe) \
    X(9, MagCritCorCoe) \
    X(10, PhyReliefCoe) \
    X(11, MagReliefCoe) \
    X(12, ArmyResCoe) \
    X(13, CritMul) \
    X(14, ActAngerGet) \
    X(15, KillAngerGet) \
    X(16, MaxAngerValue) \
    X(17, KnightRunEndPosZ) \
    X(18, HurtSoldierB) \
    X(19, skillTimeInterval) \
    X(20, BtleWinSoundId) \
    X(21, BtleLoseSoundId) \
    X(22, BtleDogfallSoundId) \
    X(23, BtleKChargeSoundId) \
    X(24, BtleSChargeSoundId) \
    X(25, BtleShoutSoundId) \
    X(26, BtleDmgFloatMin) \
    X(27, BtleDmgFloatMax) \
    X(28, BtleCalcuDodgeDeno) \
    X(29, BtleKnightAccSpeed) \
    X(30, BtleKnightTurnDirectTime) \
    X(31, BtleInitHeroZ) \
    X(32, BtleHeroTargetPosX) \
    X(33, BtleBigSkillShowTime) \
    X(34, BtleBigSkillEffectId) \
    X(35, BtleFlyTextNameId) \
    X(36, SoldierBackTime) \
    X(37, KnightTurnWaitTime) \
    X(38, BtleArcherAtkCD) \
    X(39, BtleVehicularAtkCD) \
    X(40, BtleKnightFirstRunTime) \
    X(41, BtleArmyGroupPosZ) \
    X(42, BtleHpBarNameId) \
    X(43, BtleCameraMovePosZ) \
    X(44, BtleCameraViewMax) \
    X(45, BtleCameraViewMin) \
    X(46, BtleCameraViewDiff) \
    X(47, BtleCameraViewScore) \
    X(48, BtleFlyTextNorTime) \
    X(49, BtleFlyTextAffectTime) \
    X(50, BtleFlyTextCritTime) \
    X(51, BtleFlyTextNorSpeed) \
    X(52, BtleFlyTextCureTime) \
    X(53, BtleFlyTextCureSpeed) \
    X(54, BtleFlyTextCritSpeed) \
    X(55, BtleASideHeroLayers) \
    X(56, BtleBSideHeroLayers) \
    X(57, BtleInfantryAtkCD) \
    X(58, BtleCavalryAtkCD) \
    X(59, BtleVehicularAtkRate) \
    X(60, DeadHurtRate) \
    X(61, InfantryIconId) \
    X(62, CavalryIconId) \
    X(63, ArcherIconId) \
    X(64, VehicularIconId) \
    X(65, HpBarPosDiffY) \
    X(66, ArmyIconBgASideId) \
    X(67, ArmyIconBgBSideId) \
    X(68, MapAttrId) \
    X(69, CommonCharacterResId) \
    X(70, BtleHeroTargetEvenPosX) \
    X(71, BtleCameraMovePosX) \
    X(72, BtleCameraHeroPosZ) \
    X(73, FlyTextInitDiffY) \
    X(74, FlyTextDiffY) \
    X(75, SoldierShadowResId) \
    X(76, HeroShadowResId) \
    X(77, BuffFailedIconId)
// clang-format on

/// Each looks its row up anew, and throws std::out_of_range when the table lacks it. The reference lasts
/// until the store is cleared.
namespace Zorlo::Config::CfgBattleSysParamsExtend {

// Turns one entry of the list into an accessor: X(16, MaxAngerValue) becomes a function
// MaxAngerValue() that returns the row with key 16. Only the id picks the row. The name is not
// compared with anything in the table, so a wrong id still compiles and quietly reads another
// parameter, and two entries with the same id read the same row. The functions are inline because
// this header may be included by several source files, which would otherwise each define them and
// fail to link.
#define ZORLO_DEFINE_PARAM(id, Name) \
    inline const CfgBattleSysParams& Name() { return *PBData::BattleSysParamsDic()[id]; }
// Passes the macro above as X, so the list yields one function per entry; a name entered twice
// fails to compile as a redefinition. The helper can be dropped right after this line, since its
// expansions are done, while the list itself stays defined for other uses.
ZORLO_BATTLE_SYS_PARAMS(ZORLO_DEFINE_PARAM)
#undef ZORLO_DEFINE_PARAM

}  // namespace Zorlo::Config::CfgBattleSysParamsExtend
