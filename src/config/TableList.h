/// Every table of the two files, in the order of their field numbers. The store's dictionaries, their
/// loading and their clearing all come from these two lists.
#pragma once

// X(Name, list, Key, key): the rows are CfgName, the root holds them in `list`, and PBData::NameDic() files
// each `row` under `key`.

// clang-format off
#define ZORLO_CONFIG_TABLES(X) \
    X(ZorloCfgMD5, cfgzorlocfgmd5list, int32_t, row.id()) \
    X(AICardDeck, cfgaicarddecklist, int32_t, row.id()) \
    X(Army, cfgarmylist, int32_t, row.armyid()) \
    X(ArmyDistribution, cfgarmydistributionlist, int64_t, GenKey(row.armyid(), row.level())) \
    X(ArmySoldierPos, cfgarmysoldierposlist, int64_t, GenKey(row.armyid(), row.indexid())) \
    X(AssetFile, cfgassetfilelist, int32_t, row.id()) \
    X(BattleAIRobot, cfgbattleairobotlist, int32_t, row.id()) \
    X(BattleBuff, cfgbattlebufflist, int32_t, row.buffid()) \
    X(BattleBullet, cfgbattlebulletlist, int32_t, row.bulletid()) \
    X(BattleCameraPara, cfgbattlecameraparalist, int32_t, row.id()) \
    X(BattleCardDeck, cfgbattlecarddecklist, int32_t, row.id()) \
    X(BattleCard, cfgbattlecardlist, int64_t, GenKey(row.cardid(), row.level())) \
    X(BattleOldUnit, cfgbattleoldunitlist, int64_t, GenKey(row.id(), row.level())) \
    X(BattleShield, cfgbattleshieldlist, int32_t, row.shieldid()) \
    X(BattleSkill, cfgbattleskilllist, int64_t, GenKey(row.skillid(), row.skilllevel())) \
    X(BattleStage, cfgbattlestagelist, int32_t, row.stageid()) \
    X(BattleState, cfgbattlestatelist, int32_t, row.stateid()) \
    X(BattleSysParams, cfgbattlesysparamslist, int32_t, row.id()) \
    X(BirthPoint, cfgbirthpointlist, int32_t, row.areaid()) \
    X(CameraParam, cfgcameraparamlist, int32_t, row.id()) \
    X(Color, cfgcolorlist, int32_t, row.id()) \
    X(Constant, cfgconstantlist, int32_t, row.id()) \
    X(Dark, cfgdarklist, int32_t, row.id()) \
    X(Effect, cfgeffectlist, int32_t, row.effectid()) \
    X(Fortress, cfgfortresslist, int32_t, row.id()) \
    X(Goods, cfggoodslist, int32_t, row.id()) \
    X(GradeUp, cfggradeuplist, int32_t, row.id()) \
    X(ItemTokens, cfgitemtokenslist, int32_t, row.id()) \
    X(MapArea, cfgmaparealist, int32_t, row.areaid()) \
    X(MapAttr, cfgmapattrlist, int32_t, row.id()) \
    X(MapBuilding, cfgmapbuildinglist, int32_t, row.id()) \
    X(MapCountry, cfgmapcountrylist, int32_t, row.countryid()) \
    X(MapLand, cfgmaplandlist, int32_t, row.referid()) \
    X(MapRelation, cfgmaprelationlist, ECRelationShip, row.id()) \
    X(RaceRestrain, cfgracerestrainlist, int32_t, row.raceid()) \
    X(ResToDiamond, cfgrestodiamondlist, int32_t, row.id()) \
    X(SceneData, cfgscenedatalist, int32_t, row.id()) \
    X(Skill, cfgskilllist, int32_t, row.id()) \
    X(SkillTarget, cfgskilltargetlist, int32_t, row.id()) \
    X(Sound, cfgsoundlist, int32_t, row.id()) \
    X(SysParams, cfgsysparamslist, int32_t, row.id()) \
    X(Trigger, cfgtriggerlist, int32_t, row.triggerid()) \
    X(Unit, cfgunitlist, int32_t, row.id()) \
    X(UnitAttaches, cfgunitattacheslist, int64_t, GenKey(row.unitid(), row.attachid())) \
    X(Version, cfgversionlist, int32_t, row.id()) \
    X(WindowData, cfgwindowdatalist, int32_t, row.id())

// The tables of the language file, apart from the config list because SetLngData and
// ClearLanguageDic fill and empty them on their own. A new entry also needs LngNum raised, or the
// static_assert in PBData.cpp stops the build. `Name` has to match the schema: SysText stands for
// the row class CfgSysText and the field CfgSysTextList, which is looked up by that spelling at
// run time, and it yields SysTextDic(). Both lists become members of one Store, so a name can't
// stand in both. The key expression must call its row `row`, the parameter name of the lambdas it
// is pasted into.
#define ZORLO_LANGUAGE_TABLES(X) \
    X(Notice, cfgnoticelist, int32_t, row.id()) \
    X(Notify, cfgnotifylist, int32_t, row.id()) \
    X(Resource, cfgresourcelist, int32_t, row.id()) \
    X(SysText, cfgsystextlist, int32_t, row.id()) \
    X(UIText, cfguitextlist, int32_t, row.id())
// clang-format on
