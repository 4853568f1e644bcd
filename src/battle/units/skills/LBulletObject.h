/// A projectile. It shares its shooter's attributes and skills, flies to a unit or a point, and announces its
/// landing. What the hit does, and the bullet's removal, are up to its script.
#pragma once

#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/ILBulletObject.h"
#include "script/values/LROArray.h"

namespace Zorlo {

class LBulletObject final : public LFightObject, public ILBulletObject {
public:
    explicit LBulletObject(LHolder& holder);

    /// False, and logged, if there is no such row. A speed of 0 takes the row's, and a parabola with a
    /// `timeoutMS` of 0 takes as long as its speed asks for. Without a shooter the bullet is its own owner.
    bool Init(LFightObject* srcObj, int32_t bulletId, int32_t skillId, XVector3 startPos,
              LDirectionType directionType, int32_t bulletSpeed, Config::ECAttachId attachPoint,
              int32_t timeoutMS, int32_t riseHeight);
    void Destroy() override;
    void CutLinks() override;

    /// `targetPos` counts only without a unit.
    void SetTarget(LFightObject* targetObj, XVector3 targetPos);
    /// Where the line from the bullet meets the edge of the unit's body.
    XVector3 GetRadiusTargetPos(const LFightObject& chiefObj) const;
    /// The script's arguments: the target, the hit point, the skill, the landing effect, and then `baseVals`.
    void CreateLaunchData(LRVSpan baseVals);
    /// The delay counts from the bullet's creation. False, and logged, if its script fails or it is in
    /// flight.
    bool Launch(int32_t delayTime);
    /// Has its view show the muzzle flash and the trail.
    void PlayLaunchBullet();
    void OnRunMove(int32_t deltaTimeMS) override;

    /// Null once it is destroyed.
    const std::shared_ptr<LFightObject>& GetOwner() const { return m_owner; }
    const Config::RowPtr<Config::CfgBattleBullet>& GetCfgBullet() const override { return m_cfgBullet; }
    LDirectionType GetDirectionType() const override { return m_directionType; }

private:
    /// A straight flight ends this near its mark, in centimetres.
    static constexpr int32_t kLandingDistance = 10;
    /// The target, the hit point, the skill and the landing effect lead its script's arguments.
    static constexpr size_t kOwnLaunchValues = 4;

    std::shared_ptr<ILFightObject> OwnerShadow() const override { return m_owner; }
    const Config::CfgBattleBullet& Row() const;
    void InheritFrom(LFightObject& shooter);
    bool StartBulletScript();
    void StartFlight();
    void StartParabola();
    void Land();

    std::shared_ptr<LFightObject> m_owner;
    std::shared_ptr<LFightObject> m_attackTargetObj;
    Config::RowPtr<Config::CfgBattleBullet> m_cfgBullet;
    PooledValues m_initArgs;  ///< What its script is started with.
    XVector3 m_targetAttackPos;
    LDirectionType m_directionType = LDirectionType::FORWARD;
    TimeAxis m_initTimeAxis = TimeAxis::StrictAxis;
    int32_t m_skillId = 0;
    int32_t m_speed = 0;            ///< Centimetres a second.
    int32_t m_parabolaHeight = 0;   ///< Centimetres.
    int32_t m_timeout = 0;          ///< The milliseconds that a curved flight takes.
    int32_t m_delayTimeLaunch = 0;  ///< In lived time.
    bool m_bHasLaunched = false;
};

}  // namespace Zorlo
