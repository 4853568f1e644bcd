/// The view of a unit that can be attacked: a base view with the unit's row, its attach points and bones,
/// the health bar, floating numbers and buff texts, tints, motions driven by the base state, speed and scale
/// changes, death and the battle-end pose; and the short-lived effects around it (muzzle flashes, the
/// birth effect, the ground shadow). Monster, tower, hero, chief, bullet and soldier views derive from it.
///
/// Bars and texts exist only for monsters, heroes, chiefs and special soldiers (object types 1, 2, 6, 7).
#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

#include "battle/units/skills/LAttachPoints.h"
#include "battle/view/objects/UIBaseObject.h"
#include "engine/graphics/Color.h"
#include "framework/core/containers/XMap.h"
#include "math/Fix64.h"

namespace Zorlo {

namespace Config {
class CfgUnit;
enum ECAttachId : int;
enum ECEffectType : int;
}  // namespace Config

class FlyText;
class HpBar3D;
class ILArmyObject;
class ILFightObject;

class UIFightObject : public UIBaseObject {
public:
    /// The object types that get a bar and texts, as bits over the type's number.
    static constexpr uint32_t kHudObjectTypes = 0xC6;
    /// A cast effect lives this long when its row says 0.
    static constexpr float kDefaultCastEffectSeconds = 4;
    /// A birth effect lives this long, and sits this high over its node.
    static constexpr float kBirthEffectSeconds = 2;
    static constexpr float kBirthEffectHeight = 0.1f;
    /// What the darkened copies of a dead unit's materials take for "_ShadowStrength".
    static constexpr float kDeadShadowStrength = 0.1f;

    explicit UIFightObject(UIHolder& holder);
    ~UIFightObject() override;

    void InitObject(const std::shared_ptr<ILBaseObject>& logicObject) override;
    void ShowHpMp(bool bVisible) override;
    /// The base's step, then the shadow's.
    void OnRun(int32_t deltaTimeMS) override;
    /// Safe twice: the second call only leaves the holder's battle-end event again.
    void Destroy() override;
    /// The model and the speed controller stop, or go on.
    void Pause() override;
    void Resume() override;
    std::string ToString() const override;

    // What the derived views fill in.

    /// Hides the view for the lose flag; nothing here.
    virtual void DestroyView();
    virtual void InitHpBar();
    virtual bool CheckIsShowHpMp(bool bVisible);
    /// The logic unit's attribute while it lives; 0, logged, once it is gone or dead.
    virtual Fix64 GetCurrAttr(int32_t index) const;
    virtual void UpdateHpIsShowHpBar();
    virtual void PlayBehurtEffect(const std::string& hurtEffectName);
    virtual void DoDeath(bool bShowEffect);
    /// The template of the birth effect; empty for none.
    virtual std::string GetCommonBrithEffectName() const;
    /// The trail of a bullet; nothing here.
    virtual void CreateTrailingEffect(int32_t bulletId);
    /// Turns to face the enemy's end and removes the bar.
    virtual void OnBattleEnd(const EventPtr& evt);

    const std::shared_ptr<const Config::CfgUnit>& GetCfgUnit() const { return m_cfgUnit; }
    /// The current offset of that point from the unit, in centimetres; zero when it has none.
    XVector3 GetAttachPoint(Config::ECAttachId attachId) const;
    /// The model's node of that point, or none.
    Handle<Engine::Transform> GetBoneNode(Config::ECAttachId attachId) const;
    /// In hundredths: 100 is the natural size. Scales the model and the attach offsets.
    void SetModelScale(int32_t scale);
    /// As the base-state event, with the values given.
    void UpdateBaseState(LBaseState baseState, MotionId motionId, float animatorSpeed);
    /// Dead, or destroyed.
    bool IsDeath() const { return m_bDead || m_bDestroyed; }
    /// Where the unit is on the screen; (0, -1, 0) without a main camera.
    glm::vec3 CalcuHpBarPos() const;
    const std::shared_ptr<ILArmyObject>& GetArmyObject() const { return m_armyObj; }

    // The effects around the unit.

    /// The handler of the common-effect event: clears, muzzle flashes and trails, in the list's order.
    void PlayCommonEffect(const EventPtr& evt);
    /// The cast effect of the skill at the owner's attach point, turned toward the target.
    void OnPlayBulletCastEffect(int32_t targetKey, int32_t skillId, int32_t ownerObjKey);
    /// The view's birth effect on the node, for two seconds.
    void PlayBirthEffect(Handle<Engine::Transform> node);
    /// A flat shadow at the unit's back point. The radius is not used.
    void InitShadow(int32_t radius);
    /// With the range switch on, the unit's ranges are shown beside it.
    void AddRangeGizmo();
    /// With the range switch on, the model, which goes back to the pool, stops showing this view's ranges.
    void RemoveRangeGizmo();
    /// Keeps the shadow flat whatever way the unit turns.
    void OnRunShaodw();
    /// Hands back whatever sits on the muzzle and buff points; only for gun-fire effects.
    void ClearEffect(Config::ECEffectType effectType);

protected:
    // The handlers of the object's hub.

    void OnShowInitHud(const EventPtr& evt);
    void UpdateHp(const EventPtr& evt);
    void OnShowShield(const EventPtr& evt);
    void OnDoDeath(const EventPtr& evt);
    void ShowFlyText(const EventPtr& evt);
    void UpdateBaseState(const EventPtr& evt);
    void UpdateColor(const EventPtr& evt);
    void OnUpdateModelScale(const EventPtr& evt);
    void OnUpdateAnimSpeed(const EventPtr& evt);
    void OnDestroyLoseFlagView(const EventPtr& evt);
    void OnAddBuff(const EventPtr& evt);
    void OnRemoveBuff(const EventPtr& evt);

    /// The attach offsets from the logic unit, and a bone for each: the model's own in 3D, a new empty
    /// node in 2D.
    void InitDisplayAttachPoint();
    void Init3dHpBar();
    /// Hands the bar back, hides the shadow and clears the muzzle effects.
    void DestroyHud();
    /// A buff text's end: it leaves the stack.
    void OnFlyTextTimeout(FlyText& text);
    /// After the death animation, the dead model's materials become darker copies.
    void CreateSignleMaterial();
    /// The logic unit, when the mirrored object is one.
    std::shared_ptr<ILFightObject> LogicFightObject() const;
    bool HasHud() const;
    /// The tint of that colour row; white for 0 and for an id without a row.
    static Engine::Color ModelColor(int32_t colorId);

    /// Offsets in centimetres, by attach point: scaled with the model, and at scale 1.
    std::optional<LAttachPoints::Offsets> m_dicAttachPoints;
    std::optional<LAttachPoints::Offsets> m_dicInitAttachPoints;
    /// A point that the model lacks has no entry, or an empty one.
    std::optional<LAttachPoints::Bones> m_dicBones;
    /// Tint colour ids with how many causes use each; the first in order shows when one goes.
    XMap<int32_t, int32_t> m_dicModelColor;
    Handle<HpBar3D> m_hpMpBar;
    Handle<Engine::SceneObject> m_hpMpGO;
    Handle<Engine::SceneObject> m_shadow;
    /// The skin node's local height at the set-up.
    float m_y = 0;
    float m_currTo = 1;
    bool m_bDead = false;
    std::shared_ptr<const Config::CfgUnit> m_cfgUnit;
    std::shared_ptr<ILArmyObject> m_armyObj;
    /// A buff text with the count of its pool's takes when it was shown: once the pool has it back, or has
    /// handed it out again, it is off the screen, whether or not its end was heard.
    struct AffectText {
        Handle<FlyText> text;
        uint32_t takes = 0;
    };
    /// The buff texts on screen, oldest first; only for the bar's object types.
    std::optional<std::vector<AffectText>> m_affectTextList;
    Handle<Engine::Transform> m_shadowTrans;
};

}  // namespace Zorlo
