/// The ids of the fixed layer's events, on the event bus and on the hubs alike.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

// clang-format off
ZORLO_ENUM(ColdEventId,
    // Start-up.
    GameSetupFinish = -1,
    EVENT_UNDEFINED = 0,

    // Touches on the scene.
    SceneTouch_Press = 1,
    SceneTouch_Release = 2,
    SceneTouch_Click = 3,
    SceneTouch_PressHold = 4,
    SceneTouch_StartDrag = 5,
    SceneTouch_Drag = 6,
    SceneTouch_EndDrag = 7,
    SceneTouch_Scroll = 8,
    SceneTouch_TouchBegin = 9,

    // Loading and the update.
    LoadingComplete = 10,
    ShowUpdateUI = 11,
    NoNeedToDownload = 12,
    SetVersionText = 13,
    DownloadComplete = 14,
    DownloadFail = 15,

    // Voice and chat.
    OnSendMessageStatus = 50,
    OnRecvMessage = 51,
    OnSendAudioMessageStatus = 52,
    OnVoiceChatLogin = 53,
    OnRecordVolumeChange = 54,
    OnQueryHistoryMessage = 55,
    OnGetContact = 56,

    // From a battle's logic to its view.
    Battle_AddSceneObj = 100,
    Battle_InitBattleView = 101,
    HeroObj_OnHeroBirth = 102,
    HeroObj_OnSoldierBirth = 103,
    Battle_OnSoldierBirthSuccess = 104,
    Battle_SelectCard = 105,
    Battle_AddArmyObj = 106,
    Battle_AddSpecSoldier = 107,
    HeroObj_OnHeroRebirth = 108,
    Battle_ActionOnTrigger = 109,
    Battle_RemoveObject = 110,
    Battle_SkillAddPoint = 111,
    Battle_SkillToggleMask = 112,
    Battle_MidwayExitBattle = 113,
    Battle_end = 114,
    Battle_AutoFight = 115,
    ShakeCamera = 116,
    ShowCircleEffectiveRange = 117,
    ShowBirthPlace = 118,
    ChangeChiefHp = 119,
    BaseObject_ShowHpMp = 120,
    BaseObject_ShowSkin = 121,
    BaseObject_LookAt = 122,
    BaseObject_LookTo = 123,
    BaseObject_SetPosition = 124,
    BaseObject_SetSmoothMove = 125,
    BaseObject_SetSize = 126,
    FightObj_InitHud = 127,
    FightObj_UpdateHp = 128,
    FightObj_ShowShield = 129,
    FightObj_DoDeath = 130,
    FightObj_ShowFlyText = 131,
    FightObj_UpdateBaseState = 132,
    FightObj_UpdateColor = 133,
    FightObj_OpenTowerLine = 134,
    FightObj_CloseTowerLine = 135,
    FightObj_UpdateModelScale = 136,
    FightObj_UpdateAnimSpeed = 137,
    FightObj_AddBuffEffect = 138,
    FightObj_RemoveBuffEffect = 139,
    FightObj_ShowSkillCastIcon = 140,
    FightObj_CastSkillTo = 141,
    HeroObj_ShoeEnergyOnUI = 142,
    HeroObj_ShowHpOnUI = 143,
    HeroObj_SummonerPointChange = 144,
    SpecSoldier_DoDeath = 145,
    SpecSoldier_Stop = 146,
    ArmyObj_ChangeState = 147,
    ArmyObj_SoldierAffect = 148,
    EffectObj_UpdateEndTime = 149,
    Bullet_SetParabolanMove = 150,
    Unit_CreateReadyShow = 151,
    LaunchBullet = 152,
    DestroySkillRange = 153,
    ShowBeAttackEffect = 154,
    ShowDeadHeroCountTime = 155,
    ShowOppRebirthTime = 156,
    ShowBattleWave = 157,
    UnitItemBtnClick = 158,
    BattleChatTransfer = 159,
    BattleLoadArmysRes = 160,
    Effect_PlayCommonEffect = 161,
    BattleClient_ObjAdd = 162,
    BattleClient_ObjSmoothMove = 163,
    BattleClient_ObjSetPosition = 164,
    BattleClient_DoDeath = 165,
    BattleClient_MapSize = 166,
    BattleClient_CameraDrag = 167,
    BattleClient_ClickMinimap = 168,
    SubStateChanged = 169,
    EmbattleInited = 170,
    EmbattleBegin = 171,
    EmbattleEnd = 172,
    BattleScene_SetProgress = 173,
    BattleScene_InitBattleClient = 174,
    BattleKillInfo = 175,
    BattleKillInfoTip = 176,
    DestroyLoseFlagView = 177,
    DisableBattleCamera = 178,
    EnableBattleCamera = 179,
    TrgFinish = 180,
    BattlePreLoadSkill = 181,

    // The battle's interface.
    BattleInitArmysInfo = 1000,
    BattleUpdateArmyUiInfo = 1001,
    BattleUpdatePlayerInfo = 1002,

    // The loading screen.
    OnSetLoadingProgress = 2001,

    // The world map.
    MapUIUpdatePos = 9001,
    AttackEnemy = 9002,
    MapSendUpdateView = 9005,
    MapCellClick = 9007,
    MapSceneLoadFinish = 9008,
    MapMarchLineClick = 9010,
    QuitCurrentLookAtMarch = 9011,
    SetOpenWorldGlLine = 9012,
    SetMamCameraField = 9014,
    ResetMapCameraSize = 9100);
// clang-format on

/// Compares and hashes event ids by their numbers.
struct GameEventIdCompare {
    // Two ids are equal when their numbers are, whatever name or cast they came from:
    // GameSetupFinish, -1, differs from EVENT_UNDEFINED, 0, and a number that has no name here,
    // such as 9003, equals only itself. The numbers above are all different, so two named ids
    // never count as one; a new id with a number already taken would become the same key, and a
    // hub, which files listeners under the plain number, would call the listeners of one for the
    // other. This must agree with GetHashCode: a hash table needs equal ids to give equal hashes.
    static constexpr bool Equals(ColdEventId left, ColdEventId right) { return left == right; }
    // The hash is the number itself: Battle_AddSceneObj gives 100 and GameSetupFinish gives -1, so
    // a caller that turns it into a bucket index must allow for a negative value. Equal ids give
    // equal hashes, and the ids listed above, being all different, do not collide before the
    // reduction to a bucket. The same cast picks the key in XEventDispatcher, whose overloads for
    // ColdEventId pass the number on to those for int32_t, so a listener registered on a hub under
    // plain 100 also hears Battle_AddSceneObj. Renumbering an id therefore changes its hash and
    // its key together.
    static constexpr int32_t GetHashCode(ColdEventId eventId) { return static_cast<int32_t>(eventId); }
};

}  // namespace Zorlo
