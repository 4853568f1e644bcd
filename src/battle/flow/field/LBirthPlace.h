/// A side's zone: the rectangle of the layout in which it may place units, and from which it aims skills.
/// Told of the side's units, the zone stretches forward to the foremost of them. Lengths are in centimetres.
#pragma once

#include <memory>
#include <optional>

#include "battle/flow/LBattleSide.h"
#include "framework/core/pools/IHolderWidget.h"
#include "math/XVector3.h"

namespace Zorlo {

class LFightObject;
class LHolder;
class LLinearTween;
struct MapScopeData;
enum class LObjFrontActionType : int32_t;

class LBirthPlace final : public IHolderWidget {
public:
    LBirthPlace(LHolder& holder, LBattleSide battleSide);
    ~LBirthPlace() override;

    /// Whether the current layout has a zone for both sides. DoBegin throws NullError without.
    static bool IsInLayout(const LHolder& holder);

    void DoBegin() override;
    void DoEnd() override {}
    void Destroy();
    void OnRun(int32_t deltaTimeMS);

    bool InBirthScope(XVector3 pos) const;
    /// The same for a zone that is `skillDist` deeper.
    bool InSkillScope(XVector3 pos, int32_t skillDist) const;
    int32_t GetSkillFarthestZSize() const { return m_skillFarthesetZSize; }
    const std::shared_ptr<LFightObject>& GetForeFrontObject() const { return m_ffObj; }

    // The front line.

    void ResetFront(LFightObject& targetObj, LObjFrontActionType actionType);
    void OnDead(const LFightObject& deadObj);
    /// The side's foremost living unit but that one and the chief, or null.
    std::shared_ptr<LFightObject> GetFrontObject(const LFightObject* deadObj) const;
    /// Whether z1 is nearer to the enemy.
    bool IsFrontThan(int32_t z1, int32_t z2) const;
    /// Moves the front line to that unit. False if the line was there already.
    bool RefresForefrontZ(int32_t nPosZ, LFightObject* ffObj);
    /// Lets the zone's edge glide to the new front line, which only a death moves back.
    void RefreshBirthScopeSmooth(int32_t nPosZ, bool bDead, LFightObject* ffObj);
    /// Puts the zone's front edge there at once, as far as its limits allow.
    void RefreshBirthScope(int32_t zz);
    /// One step of the glide.
    void OnRefreshBirthScope(int32_t zz);

private:
    /// The z of one centimetre toward the enemy.
    int32_t Forward() const { return m_battleSide == LBattleSide::ASide ? 1 : -1; }
    MapScopeData& Scope() const;
    int32_t FrontEdgeZ() const;
    int32_t DepthUpTo(int32_t zz) const;

    LHolder& m_holder;
    const LBattleSide m_battleSide;
    int32_t m_initBackZ = 0;
    int32_t m_initFrontZ = 0;
    int32_t m_farthestZ = 0;      ///< The front edge goes no further.
    int32_t m_farthestZSize = 0;  ///< The zone's depth there.
    int32_t m_skillFarthesetZSize = 0;
    std::shared_ptr<LFightObject> m_ffObj;
    int32_t m_forefrontZ = 0;
    /// Among the layout's scopes. The zone changes that very record, so that all its readers see it grow.
    std::optional<size_t> m_scopeIndex;
    std::unique_ptr<LLinearTween> m_ltwSmoothMove;
};

}  // namespace Zorlo
