/*
 * Walks the battle's config rows in two passes: the PreLoad methods queue assets for the loader,
 * and the Load methods later put counted objects into the unit pool. Both go from units through
 * their skills to effects, bullets and buffs, so a new kind of asset usually needs a place in
 * each. OnInitData runs the first pass and stores the names of the floating text and the bars,
 * which LoadArmyList needs in the second. OnAllLoading pools the chiefs and their skills before
 * the camera is set up and EmbattleInited is sent.
 */
#include "battle/view/field/SceneBattle.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "battle/flow/LInterface.h"
#include "battle/flow/field/IBattlefieldShadow.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/units/armies/ILArmyObject.h"
#include "battle/view/ViewListener.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIHolder.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/PBData.h"
#include "config/proto/Buffs.pb.h"
#include "config/proto/Effects.pb.h"
#include "config/proto/Language.pb.h"
#include "config/proto/Presentation.pb.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Stages.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/PostProcessProfile.h"
#include "engine/graphics/PostProcessResources.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/utils/DeviceMemory.h"
#include "ui/ColdWindow.h"
#include "ui/TextMgr.h"

namespace Zorlo {

namespace {

using Config::CfgSkill;
using Config::CfgUnit;
using Config::ECUnitType;
namespace Params = Config::CfgBattleSysParamsExtend;

/// The window that the battle scene closes for good before it loads.
constexpr int32_t kClosedWindowId = 2001;
constexpr std::string_view kCameraProfile = "MainCameraProfile.asset";
constexpr std::string_view kPostProcessResources = "PostProcessResources.asset";
/// A stage without a row takes the first camera parameters.
constexpr int32_t kDefaultCameraParaId = 1;
/// A hero takes this many bullets for each of its models.
constexpr int32_t kBulletsPerHeroModel = 4;
/// An army takes this many floating texts.
constexpr int32_t kFlyTextsPerArmy = 2;

// Throws rather than answering null, because the constructor binds the result to a reference.
// Without a displayed battle the scene script is therefore not made at all.
UIHolder& DisplayedViewHolder() {
    auto* const holder = dynamic_cast<UIHolder*>(LInterface::DefaultBattle().ClientHolder());
    if (!holder)
        throw NullError("The battle scene needs the displayed battle's view holder.");
    return *holder;
}

// These lookups answer null for an id without a row, so a caller has to test the result or pass it
// to a method that does, such as PreLoadSkillRes.
const CfgSkill* SkillRow(int32_t id) { return Config::PBData::SkillDic().TryGetValue(id).get(); }
const CfgUnit* UnitRow(int32_t id) { return Config::PBData::UnitDic().TryGetValue(id).get(); }
const Config::CfgResource* ResourceRow(int32_t id) {
    return Config::PBData::ResourceDic().TryGetValue(id).get();
}

// A hero's own skill is loaded only once the hero has it; its normal attack always is.
bool IsUnlocked(const HeroInfo& hero, int32_t skillId) {
    // A non-zero Lock means that the hero has the skill. Both a zero and a skill missing from the
    // list count as not unlocked.
    const auto entry = std::ranges::find(hero.SkillInfos, skillId, &SkillInfo::Id);
    return entry != hero.SkillInfos.end() && entry->Lock != 0;
}

bool IsGeneralAttack(const CfgSkill& skill) { return skill.skilltype() == Config::SkillGeneralAtk; }

// A chief's skill list may name a skill many times, but its art is the same each time: it is queued and
// its pools are filled once, by its first place in the list, so a long list costs no more than its skills.
std::vector<int32_t> DistinctSkills(const std::vector<int32_t>& skills) {
    std::vector<int32_t> distinct;
    std::unordered_set<int32_t> seen;
    // The first places keep their order: 7, 9, 7 gives 7, 9.
    for (const int32_t id : skills) {
        if (seen.insert(id).second)
            distinct.push_back(id);
    }
    return distinct;
}

}  // namespace

// The weak pointer is held beside the reference because the reference cannot show whether the
// battle is still there. The flag records that both listeners are registered, so that they are
// removed once.
SceneBattle::SceneBattle()
    : m_holder(DisplayedViewHolder()), m_holderLife(LInterface::DefaultBattle().ClientHolderLife()) {
    m_holder.RegisterEvent(ColdEventId::LoadingComplete, ViewListener<&SceneBattle::OnAllLoading>(*this));
    m_holder.RegisterEvent(ColdEventId::BattleLoadArmysRes, ViewListener<&SceneBattle::LoadArmyList>(*this));
    m_bListening = true;
}

// A script that is dropped without leaving its scene must not stay among the listeners of a battle that
// is still there.
SceneBattle::~SceneBattle() {
    // After OnDestroy the flag is already false and nothing is removed a second time. With the
    // battle gone, m_holder must not be touched.
    if (!m_bListening || m_holderLife.expired())
        return;
    m_holder.UnregisterEvent(ColdEventId::BattleLoadArmysRes, Bind<&SceneBattle::LoadArmyList>(*this));
    m_holder.UnregisterEvent(ColdEventId::LoadingComplete, Bind<&SceneBattle::OnAllLoading>(*this));
}

void SceneBattle::OnInitData() {
    ColdWindow::CloseWindow(kClosedWindowId, CloseFlag::Destroy);
    BattleObjectExt::EnterBattleScene();
    // These names go to the loader as the row has them, without the memory and side suffixes and
    // without the duplicate check of PreLoadSceneObjRes.
    if (const auto& row = Config::PBData::SceneDataDic().TryGetValue(static_cast<int32_t>(sceneType()))) {
        for (const Config::CfgSceneResData& res : row->linksceneres())
            AddResItem<Engine::SceneObject>(res.resname());
    }
    if (!XUtils::IsLowMemoryDevice()) {
        AddResItem<Engine::PostProcessProfile>(std::string(kCameraProfile));
        AddResItem<Engine::PostProcessResources>(std::string(kPostProcessResources));
    }
    QueueBattleAssets();
}

// Chiefs and heroes are queued for each side apart, as their keys differ by side: a model
// "knight.ab" used by both gives "knight_H_A.ab" and "knight_H_B.ab". Skill art is queued without
// a side, so the second side adds only the models that the first did not bring.
void SceneBattle::QueueBattleAssets() {
    const std::shared_ptr<CPushBeginWar>& res = m_holder.Root().Core().KdaMgr().cPushBeginWar();
    if (!res) {
        XLog::LogError("SceneBattle: Error ! CPushBeginWar is Null ! ");
        return;
    }
    if (const CfgUnit* chief = UnitRow(res->ACheifId))
        PreLoadSceneObjRes(chief->modelname(), Config::UtChief, LBattleSide::ASide);
    for (const int32_t id : DistinctSkills(res->APlayerSkillList))
        PreLoadSkillRes(SkillRow(id));
    if (const CfgUnit* chief = UnitRow(res->BCheifId))
        PreLoadSceneObjRes(chief->modelname(), Config::UtChief, LBattleSide::BSide);
    for (const int32_t id : DistinctSkills(res->BPlayerSkillList))
        PreLoadSkillRes(SkillRow(id));
    for (const std::shared_ptr<HeroInfo>& hero : res->AHeroList) {
        if (hero)
            PreLoadHeroRes(*hero, LBattleSide::ASide);
    }
    for (const std::shared_ptr<HeroInfo>& hero : res->BHeroList) {
        if (hero)
            PreLoadHeroRes(*hero, LBattleSide::BSide);
    }

    // The name is kept for LoadArmyList, which pools the texts after loading. An empty name is
    // skipped in both passes.
    m_flyTextResName = TextMgr::GetLanguageResPath(Params::BtleFlyTextNameId().valueint());
    if (!m_flyTextResName.empty())
        PreLoadSceneObjRes(m_flyTextResName, Config::UtEffect, LBattleSide::None);
    PreLoadEffectRes(Params::BtleBigSkillEffectId().valueint());

    // The first entry is side A's bar, the second side B's. A list that is too short gives id 0,
    // which goes through the same lookup and error as an unknown id.
    const auto& hpBars = Params::BtleHpBarNameId().valuesint();
    for (int index = 0; index < 2; ++index) {
        const int32_t id = hpBars.size() > index ? hpBars.Get(index) : 0;
        const Config::CfgResource* bar = ResourceRow(id);
        if (!bar) {
            m_holder.Logger().LogError("CreateHpBar Error ! Id is not Exist ! ID:" + std::to_string(id));
            // A missing bar ends the queueing here: the soldier shadow is not queued and the list
            // of keys is not emptied. A bar name stored in an earlier round stays.
            return;
        }
        (index == 0 ? m_aSideHpResName : m_bSideHpResName) = bar->name();
        PreLoadSceneObjRes(bar->name(), Config::UtEffect, LBattleSide::None);
    }
    if (const Config::CfgResource* shadow = ResourceRow(Params::SoldierShadowResId().valueint()))
        PreLoadSceneObjRes(shadow->name(), Config::UtUndefine, LBattleSide::None);
    // Within this class the list serves only to find duplicates while queueing, and each key in it
    // has already gone to AddResItem.
    m_allPreLoadObj.clear();
}

void SceneBattle::PreLoadSceneObjRes(const std::string& name, ECUnitType type, LBattleSide side) {
    if (name.empty())
        return;
    // Duplicates are judged by the finished key, not by the name. The same unit model on two sides
    // is two assets, while an effect or bullet keeps one key whatever its side.
    std::string key = BattleObjectExt::GetCacheUnitTemplate(m_holder, side, type, name);
    if (std::ranges::find(m_allPreLoadObj, key) != m_allPreLoadObj.end())
        return;
    // The list takes its copy first, since the next line moves the key away.
    m_allPreLoadObj.push_back(key);
    AddResItem<Engine::SceneObject>(std::move(key));
}

void SceneBattle::PreLoadSkillRes(const CfgSkill* skill) {
    if (!skill)
        return;
    PreLoadEffectRes(skill->startposeffect());
    PreLoadEffectRes(skill->skilleffect());
    PreLoadEffectRes(skill->hiteffect());
    PreLoadBulletRes(skill->bulletid());
    for (const Config::CfgBuffData& buff : skill->arrbuffdata())
        PreLoadBuffRes(buff.buffid());
    // The loop goes over pointers, so the four sound lists are not copied into the braced list.
    for (const auto* sounds :
         {&skill->atksound(), &skill->atkvoice(), &skill->hitsound(), &skill->beatksound()}) {
        for (const Config::CfgAudioParam& sound : *sounds)
            AddSoundToLoaderDic(sound.soundid());
    }
}

void SceneBattle::AddSoundToLoaderDic(int32_t soundId) {
    const auto& row = Config::PBData::SoundDic().TryGetValue(soundId);
    if (row && !row->audiopath().empty())
        AddResItem<Engine::AudioClip>(row->audiopath());
}

// An id below 1 stands for no effect. Side None is enough here, because GetCacheUnitTemplate
// leaves the side out of an effect's key.
void SceneBattle::PreLoadEffectRes(int32_t effectId) {
    if (effectId < 1)
        return;
    if (const auto& row = Config::PBData::EffectDic().TryGetValue(effectId))
        PreLoadSceneObjRes(row->templatename(), Config::UtEffect, LBattleSide::None);
}

// A bullet brings its model, its shadow and up to three effects of its own. LoadBulletObj walks
// the same five fields, so the two should be changed together.
void SceneBattle::PreLoadBulletRes(int32_t bulletId) {
    if (bulletId == 0)
        return;
    const auto& row = Config::PBData::BattleBulletDic().TryGetValue(bulletId);
    if (!row)
        return;
    PreLoadSceneObjRes(row->bulletmodelname(), Config::UtBullet, LBattleSide::None);
    PreLoadSceneObjRes(row->shadowmodelname(), Config::UtBullet, LBattleSide::None);
    PreLoadEffectRes(row->traileffect());
    PreLoadEffectRes(row->spreadeffect());
    PreLoadEffectRes(row->endposeffect());
}

void SceneBattle::PreLoadBuffRes(int32_t buffId) {
    if (buffId == 0)
        return;
    const auto& row = Config::PBData::BattleBuffDic().TryGetValue(buffId);
    // A buff that shows nothing is left out whole, its shield's end effect included. LoadBuffObj
    // has the same rule, which keeps the two passes in step.
    if (!row || row->affectshow().empty())
        return;
    for (const Config::CfgBehitedData& show : row->affectshow())
        PreLoadEffectRes(show.effectid());
    if (row->affectshieldid() > 0) {
        if (const auto& shield = Config::PBData::BattleShieldDic().TryGetValue(row->affectshieldid()))
            PreLoadEffectRes(shield->endeffectid());
    }
}

void SceneBattle::PreLoadHeroRes(const HeroInfo& hero, LBattleSide side) {
    const CfgUnit* unit = UnitRow(hero.Id);
    if (!unit)
        return;
    PreLoadSceneObjRes(unit->modelname(), Config::UtHero, side);
    PreLoadEffectRes(unit->deatheffectid());
    // The lock test applies only when the row itself is of the hero type; for another type each
    // skill with a row is queued. For a hero with a normal attack 11, skill 12 with Lock 1 and
    // skill 13 with Lock 0, only 11 and 12 are queued.
    const bool isHeroUnit = unit->unittype() == Config::UtHero;
    for (const int32_t id : unit->hskill()) {
        const CfgSkill* skill = SkillRow(id);
        if (!skill || (isHeroUnit && !IsGeneralAttack(*skill) && !IsUnlocked(hero, id)))
            continue;
        PreLoadSkillRes(skill);
    }
    // Soldier skills have no lock test. A soldier id without a row leaves just the hero's own
    // assets queued.
    if (const CfgUnit* soldier = UnitRow(hero.Soldier.Id)) {
        PreLoadSceneObjRes(soldier->modelname(), Config::UtSpecSoldier, side);
        PreLoadEffectRes(soldier->deatheffectid());
        for (const int32_t id : soldier->hskill())
            PreLoadSkillRes(SkillRow(id));
    }
}

void SceneBattle::OnInstanceResource() {
    Engine::Settings().screenMaySleep = false;
    XInterface::GameEngine().ResetFrameRate();
}

void SceneBattle::OnDestroy() {
    // The exchange clears the flag as it reads it, so a logout followed by leaving the scene
    // removes the listeners once, and the destructor then has nothing to do.
    if (std::exchange(m_bListening, false)) {
        m_holder.UnregisterEvent(ColdEventId::BattleLoadArmysRes, Bind<&SceneBattle::LoadArmyList>(*this));
        m_holder.UnregisterEvent(ColdEventId::LoadingComplete, Bind<&SceneBattle::OnAllLoading>(*this));
    }
    BattleObjectExt::ExitBattleScene();
}

void SceneBattle::OnLogout() { OnDestroy(); }

// The pools follow the armies: their soldier models, two floating texts and a bar each, four bullets for
// each hero model and one for each soldier model.
void SceneBattle::LoadArmyList(const EventPtr& evt) {
    // The pointer form of any_cast answers null when the data is of another type, so such an event
    // is ignored instead of throwing. The type must match exactly, down to the shared pointers in
    // the vector.
    const auto* armies =
        evt ? std::any_cast<std::vector<std::shared_ptr<ILArmyObject>>>(&evt->data()) : nullptr;
    if (!armies)
        return;
    // Keeps the side of the last army seen, which the shared objects after the loop use. This
    // relies on one event carrying the armies of one side only.
    LBattleSide side = LBattleSide::None;
    for (const std::shared_ptr<ILArmyObject>& army : *armies) {
        if (!army)
            continue;
        const HeroInfo* hero = army->GetHeroInfo().get();
        side = army->GetBattleSide();
        const Config::RowPtr<CfgUnit>& soldier = army->GetCfgSoldierUnit();
        const Config::RowPtr<CfgUnit> heroUnit = army->GetHeroCfgUnit();
        const int32_t models = army->GetModelInitNum();
        if (soldier)
            LoadUnitSkill(hero, *soldier, Config::UtSpecSoldier, side, models);
        if (heroUnit)
            LoadUnitSkill(hero, *heroUnit, Config::UtHero, side, 1);
        // Half the models, truncated: a lone model's 0 asks for the effect's own number.
        if (soldier)
            LoadEffectObj(soldier->deatheffectid(), side, models / 2);
        if (heroUnit)
            LoadEffectObj(heroUnit->deatheffectid(), side, 1);
    }
    // Null entries are counted too. Three entries give six floating texts and three bars.
    const auto count = static_cast<int32_t>(armies->size());
    LoadSceneObject(m_flyTextResName, Config::UtEffect, side, kFlyTextsPerArmy * count);
    LoadEffectObj(Params::BtleBigSkillEffectId().valueint(), side, 1);
    // A side other than A takes B's bar name. The bar was queued as an effect and is pooled as
    // undefined, but both are plain types and so share one key.
    LoadSceneObject(side == LBattleSide::ASide ? m_aSideHpResName : m_bSideHpResName, Config::UtUndefine,
                    side, count);
}

// Both kinds fill their model as a hero's: a soldier's pool key is the same, and a missing soldier model
// falls back to the common character too.
void SceneBattle::LoadUnitSkill(const HeroInfo* hero, const CfgUnit& unit, ECUnitType kind, LBattleSide side,
                                int32_t count) {
    LoadSceneObject(unit.modelname(), Config::UtHero, side, count);
    for (const int32_t id : unit.hskill()) {
        const CfgSkill* skill = SkillRow(id);
        if (!skill)
            continue;
        // Without hero info the lock test is skipped and each skill with a row is pooled. Soldier
        // skills are not tested.
        if (kind == Config::UtHero && hero && !IsGeneralAttack(*skill) && !IsUnlocked(*hero, id))
            continue;
        if (kind == Config::UtSpecSoldier) {
            // A count of 0 makes LoadEffectObj use the effect row's own maxcount.
            LoadEffectObj(skill->hiteffect(), side, 0);
            LoadBulletObj(skill->bulletid(), side, count);
            if (const Config::CfgResource* shadow = ResourceRow(Params::SoldierShadowResId().valueint()))
                LoadSceneObject(shadow->name(), Config::UtUndefine, side, count);
        } else if (kind == Config::UtHero) {
            LoadEffectObj(skill->hiteffect(), side, 0);
            for (const Config::CfgBuffData& buff : skill->arrbuffdata())
                LoadBuffObj(buff.buffid(), 0);
            // LoadArmyList passes a count of 1 for a hero, so each skill's bullet gets four
            // models, four shadows and four of each of its effects.
            LoadBulletObj(skill->bulletid(), side, kBulletsPerHeroModel * count);
        }
        LoadEffectObj(skill->startposeffect(), side, 0);
        LoadEffectObj(skill->skilleffect(), side, 0);
    }
}

void SceneBattle::LoadSceneObject(const std::string& name, ECUnitType type, LBattleSide side, int32_t count) {
    if (!name.empty())
        BattleObjectExt::CreateSceneObjectToPool(m_holder, side, type, name, count);
}

void SceneBattle::LoadEffectObj(int32_t effectId, LBattleSide side, int32_t count) {
    if (effectId < 1)
        return;
    // The number asked for wins over the row's: with a maxcount of 5, a count of 2 pools two and a
    // count of 0 pools five.
    if (const auto& row = Config::PBData::EffectDic().TryGetValue(effectId))
        LoadSceneObject(row->templatename(), Config::UtEffect, side, count == 0 ? row->maxcount() : count);
}

void SceneBattle::LoadBulletObj(int32_t bulletId, LBattleSide side, int32_t count) {
    if (bulletId == 0)
        return;
    const auto& row = Config::PBData::BattleBulletDic().TryGetValue(bulletId);
    if (!row)
        return;
    LoadSceneObject(row->bulletmodelname(), Config::UtBullet, side, count);
    LoadSceneObject(row->shadowmodelname(), Config::UtBullet, side, count);
    LoadEffectObj(row->traileffect(), side, count);
    LoadEffectObj(row->spreadeffect(), side, count);
    LoadEffectObj(row->endposeffect(), side, count);
}

// LoadUnitSkill passes 0 to get each effect's own maxcount, while LoadPlayerSkill passes its
// side's number of heroes. A side without heroes therefore also ends up with maxcount.
void SceneBattle::LoadBuffObj(int32_t buffId, int32_t count) {
    if (buffId == 0)
        return;
    const auto& row = Config::PBData::BattleBuffDic().TryGetValue(buffId);
    if (!row || row->affectshow().empty())
        return;
    for (const Config::CfgBehitedData& show : row->affectshow())
        LoadEffectObj(show.effectid(), LBattleSide::None, count);
    if (row->affectshieldid() > 0) {
        if (const auto& shield = Config::PBData::BattleShieldDic().TryGetValue(row->affectshieldid()))
            LoadEffectObj(shield->endeffectid(), LBattleSide::None, count);
    }
}

void SceneBattle::OnAllLoading(const EventPtr& /*evt*/) {
    // The chiefs' objects are pooled first, because the camera step ends by sending
    // EmbattleInited, and its listeners may start the deployment at once.
    LoadPlayerSkill();
    OnInitBattleCamera();
}

void SceneBattle::LoadPlayerSkill() {
    const std::shared_ptr<CPushBeginWar>& res = m_holder.Root().Core().KdaMgr().cPushBeginWar();
    if (!res)
        return;
    // The skills member refers to the list inside the begin-war record and copies nothing, so the
    // record has to stay in place while the loop runs.
    struct Side {
        LBattleSide side;
        int32_t chiefId;
        const std::vector<int32_t>& skills;
        int32_t heroes;
        int32_t otherHeroes;
    };
    const auto aHeroes = static_cast<int32_t>(res->AHeroList.size());
    const auto bHeroes = static_cast<int32_t>(res->BHeroList.size());
    for (const Side& entry :
         {Side{LBattleSide::ASide, res->ACheifId, res->APlayerSkillList, aHeroes, bHeroes},
          Side{LBattleSide::BSide, res->BCheifId, res->BPlayerSkillList, bHeroes, aHeroes}}) {
        if (const CfgUnit* chief = UnitRow(entry.chiefId))
            LoadSceneObject(chief->modelname(), Config::UtChief, entry.side, 1);
        for (const int32_t id : DistinctSkills(entry.skills)) {
            const CfgSkill* skill = SkillRow(id);
            if (!skill)
                continue;
            // Hit effects follow the number of opposing heroes, buff effects that of the side's
            // own. With three heroes on A and five on B, a chief skill of A pools one skill
            // effect, five hit effects and three of each buff effect.
            LoadEffectObj(skill->skilleffect(), entry.side, 1);
            LoadEffectObj(skill->hiteffect(), entry.side, entry.otherHeroes);
            for (const Config::CfgBuffData& buff : skill->arrbuffdata())
                LoadBuffObj(buff.buffid(), entry.heroes);
        }
    }
}

void SceneBattle::OnInitBattleCamera() {
    const LBattleSide roleSide = m_holder.StageInfo().GetRoleSide();
    m_holder.ClientField().InitBattleSceneCamera(roleSide);

    const int32_t stageId = m_holder.StageInfo().m_stageId;
    const auto& stage = Config::PBData::BattleStageDic().TryGetValue(stageId);
    // A missing stage row is logged but does not stop the start: the default camera parameters are
    // used instead.
    if (!stage)
        m_holder.Logger().LogError("BattleStageId is not exist ! ID:" + std::to_string(stageId));
    const int32_t cameraParaId = stage ? stage->cameraparaid() : kDefaultCameraParaId;
    const Config::RowPtr<Config::CfgBattleCameraPara>& cameraPara =
        Config::PBData::BattleCameraParaDic().TryGetValue(cameraParaId);
    // The event is sent even when this row is missing, so a listener has to be ready for an empty
    // camera row in its data.
    if (!cameraPara)
        m_holder.Logger().LogError("BattleCameraParaID is not exist ! ID:" + std::to_string(cameraParaId));

    auto inited = std::make_shared<GameEventArgs>(ColdEventId::EmbattleInited, cameraPara);
    // The first parameter is the group count of the local player's side, the second the stage id,
    // which is passed on even when it has no row.
    inited->SetParam1(m_holder.BattleServerShadow().GetGroupsCount(roleSide));
    inited->SetParam2(stageId);
    m_holder.SendEvent(ColdEventId::EmbattleInited, inited);
}

}  // namespace Zorlo
