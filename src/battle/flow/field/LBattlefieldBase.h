/// The logic's side of a battle's map. It makes every unit, bullet and timed effect, runs them once a logic
/// frame, and removes them; it writes and checks the digest of the units, and owns the stage's scripts.
///
/// The order of its two tables is the order in which objects act and are hashed.
#pragma once

#include <deque>

#include "battle/flow/IBattleSerialization.h"
#include "battle/flow/field/IBattlefieldShadow.h"
#include "battle/flow/field/LJudgerData.h"
#include "math/XAngle.h"
#include "script/LScriptObject.h"

namespace Zorlo {

namespace Config {
class CfgUnit;
enum ECAttachId : int;
enum ECUnitType : int;
}  // namespace Config

class ILScript;
class LArmyObject;
class LBaseObject;
class LBroadPhase;
class LBulletObject;
class LEffectObject;
class LHeroObject;
class LHolder;
class LMonsterObject;
struct HeroInfo;
enum class LDirectionType : int32_t;

class LBattlefieldBase : public LScriptObject, public IBattleSerialization, public IBattlefieldShadow {
public:
    /// Its key as an owner of scripts.
    static constexpr int32_t kObjectKey = 1;

    ~LBattlefieldBase() override;

    LHolder& holder() const { return m_holder; }
    int32_t GetObjectKey() const final { return kObjectKey; }
    void DoBegin() override;
    void DoEnd() override;
    void Destroy() override;

    /// One frame: the units, then bullets and effects, then the proximity sweep. What is made during a pass
    /// waits for the next pass of its kind.
    virtual void OnRun(int32_t deltaTimeMS);

    // The objects. Bullets and effects are "particles", and every other object is a unit.

    /// Throws for a key that is already there.
    void AddSceneObject(LBaseObject& obj);
    /// Destroys and forgets it. The unit type only chooses between the units and the particles.
    void RemoveObject(Config::ECUnitType unitType, int32_t objectKey);
    /// Null unless the key is a unit's.
    std::shared_ptr<LFightObject> GetObjectByKey(int32_t objectKey) const;
    bool Contains(const LBaseObject& obj) const;
    const UnitList& GetAllSceneUnits(bool forceLatest) final;
    /// There is no fog of war.
    bool IsCanVisible(const LBaseObject& /*obj*/) const { return true; }
    void ClearBulletAndEffect();
    /// Kills the side's heroes, monsters and bullets.
    void DestroyLoseFlag(LBattleSide loseSide);

    void RegisterCollider(LFightObject& fightObj);
    /// The next sweep drops the boxes of all dead units.
    void UnregisterCollider(LFightObject& fightObj);

    // The digest.

    void Serialize(ByteArray& byteArray) const final;
    /// Restores only a field that has the same living units.
    void Deserialize(ByteArrayReadOnly& byteArray) final;
    /// Of the field as it is now, in the form of LJudgerData.
    std::string Digest() const;
    /// Any record's digest in the same form: the sixteen bytes of its MD5 in upper-case hexadecimal, joined
    /// by dashes.
    static std::string DigestOf(const ByteArray& record);
    /// Keeps this client's first digest of a frame until the peer's arrives.
    void AddJudgeData(LJudgerData data);
    /// Settles the oldest of the peer's digests, unless its frame is still to come.
    void OnRunJudge(int32_t curFrame);
    /// Compares with the field as it is now.
    void CheckJudge(const LJudgerData& judge);
    /// Ends the battle as out of step.
    void ShowJudgeResult();

    // Factories. A failure is logged and answered with null; a missing row of a card, of a monster or of a
    // mirror throws. What a script makes during its solo joins that solo.

    std::shared_ptr<LHeroObject> CreateHero(int32_t userId, XVector3 birthPos, LBattleSide battleSide,
                                            LArmyObject& armyObject);
    std::shared_ptr<LMonsterObject> CreateMonster(int32_t userId, int32_t unitId, XVector3 position,
                                                  LBattleSide battleSide, int32_t level, LHeroObject* owner,
                                                  int32_t clothID);
    virtual std::shared_ptr<LChiefObject> CreateChief(LHolder& holder, const HeroInfo& heroInfo,
                                                      LBattleSide battleSide, XVector3 birthPos);
    /// Without a shooter the bullet is its own owner.
    std::shared_ptr<LBulletObject> CreateBullet(ILScript* script, LFightObject* srcObj, int32_t bulletId,
                                                int32_t skillId, XVector3 startPos,
                                                LDirectionType directionType, int32_t bulletSpeed,
                                                Config::ECAttachId attachPoint, int32_t timeoutMS,
                                                int32_t riseHeight);
    std::shared_ptr<LEffectObject> CreateEffect(ILScript* script, const LBaseObject& srcObj, int32_t effectId,
                                                XVector3 effectPos, int32_t timeoutMS, LBattleSide battleSide,
                                                LBaseObject* targetObj);
    /// A copy of the unit that has no army, and vanishes in a puff.
    std::shared_ptr<LHeroObject> CreateMirror(ILScript* script, XVector3 birthPos, LFightObject& fightObj,
                                              int32_t inHP, int32_t survivalTimeMS, std::string aiScriptName,
                                              int32_t star, int32_t grade);
    /// The army's hero, sharing the attributes of `srcObj`. Without a survival time the answer is null, but
    /// the mirror stays on the field.
    std::shared_ptr<LHeroObject> CreateHeroMirrorByArmy(LHeroObject& srcObj, LArmyObject& armyObj,
                                                        int32_t survivalTimeMS);

    std::shared_ptr<LArmyObject> CreateArmyObject(int32_t userId, std::shared_ptr<HeroInfo> heroInfo,
                                                  LBattleSide battleSide);
    /// On failure the army stays without a hero.
    void CreateHeroByArmyObject(LArmyObject& armyObj);
    /// Tells the view.
    void AddArmyObj(LArmyObject* armyObj);

    /// Applies the layout's unit of that key to a hero that a script asks for. True if it chose the unit id.
    bool ResetMapUnitData(int32_t mapunitKey, int32_t unitId, int32_t level, int32_t star,
                          int32_t& trueUnitId, int32_t& trueLv, int32_t& trueStar) const;

    // Cards. A card's items appear one after another, and so do an item's soldiers. `interval` is the time
    // between them, in logic frames. The two Try operations always answer true.

    bool TryCreateCard(int32_t userId, LBattleSide heroSide, XAngle turnAangle, int32_t cardId,
                       int32_t cardLevel, XVector3 clickedPos, bool isNoHurt);
    bool TryCreateUnit(const Config::CfgUnit& unit, int32_t soldierCount, int32_t userId,
                       LBattleSide heroSide, XAngle turnAangle, XVector3 clickedPos, bool isNoHurt,
                       int32_t interval, const std::vector<int32_t>& aiType);
    void CreateUnitLater(XVector3 targetPos, int32_t userId, int32_t unitId, LBattleSide heroSide,
                         int32_t unitLevel, XAngle turnAangle, bool isNoHurt, int32_t intervalMs,
                         Config::ECUnitType unitType, const std::vector<int32_t>& aiType);
    void CreateOneUnit(XVector3 targetPos, int32_t userId, int32_t unitId, LBattleSide heroSide,
                       int32_t unitLevel, XAngle turnAangle, bool isNoHurt, Config::ECUnitType unitType,
                       const std::vector<int32_t>& aiType);

protected:
    explicit LBattlefieldBase(LHolder& holder);

    /// The units in the table's order, in a list that stays as it is while they come and go.
    std::shared_ptr<const UnitList> UnitsInTableOrder();
    /// After a change of the table.
    void ForgetTableOrder();
    /// Queues a digest of the peer for OnRunJudge.
    void AddPeerJudgeData(LJudgerData data) { m_judgeList.push_back(std::move(data)); }

    LHolder& m_holder;

private:
    using ParticleList = std::vector<std::shared_ptr<LBaseObject>>;

    void ClearSelf();
    void RefreshUnitList();
    void RunParticles(int32_t deltaTimeMS);
    void DiscardHero(LHeroObject& hero, int32_t unitId);
    bool CheckSurvivalTime(int32_t survivalTimeMS) const;
    void EnterParticle(const ILScript* script, LBaseObject& particle);
    void EndMirror(LHeroObject& mirror);
    void StartDeploying(LFightObject& unit, int32_t deployTimeMS);
    /// Runs the action once, that much later on the strict axis.
    void RunLater(int32_t delayMS, Action action);

    std::unique_ptr<LBroadPhase> m_broadPhase;
    std::deque<LJudgerData> m_judgeList;        ///< The peer's, oldest first.
    XMap<int32_t, LJudgerData> m_dicSelfJudge;  ///< By battle frame.
    XMap<int32_t, std::shared_ptr<LBaseObject>> m_particleObjs;
    XMap<int32_t, std::shared_ptr<LFightObject>> m_sceneUnits;
    UnitList m_sceneUnitsCache;
    bool m_cacheInTableOrder = true;
    /// Empty or null whenever the table has changed since. Emptied rather than dropped while nothing else
    /// holds it, so that its storage serves the next.
    std::shared_ptr<UnitList> m_tableOrder;
    ParticleList m_particlePass;  ///< Empty between frames: only its room is kept.
};

}  // namespace Zorlo
