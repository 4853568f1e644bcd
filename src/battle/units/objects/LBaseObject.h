/// Anything that stands on the battlefield: it has a key, a side, a position, a heading and a visibility, and
/// tells its view of each change through its own event hub. Make one with LHolder::Make.
#pragma once

#include "battle/flow/IBattleSerialization.h"
#include "battle/units/objects/ILBaseObject.h"
#include "config/Rows.h"
#include "script/LScriptObject.h"

namespace Zorlo {

class LHolder;
class LLinearTween;
struct XFVector3;
enum class MotionId : int32_t;

class LBaseObject : public LScriptObject, public virtual ILBaseObject, public IBattleSerialization {
public:
    /// For LookAt: at the unit's own turning speed, or at once if it has none.
    static constexpr int32_t kOwnTurnSpeed = -1;
    /// For LookAt.
    static constexpr int32_t kTurnAtOnce = 0;

    explicit LBaseObject(LHolder& holder);
    ~LBaseObject() override;

    LHolder& holder() const { return m_holder; }
    std::string ToString() const override;

    /// Draws the object's key from the range of its unit type. Always true.
    bool Init(int32_t userId, LBattleSide battleSide, int32_t ownerKey);
    virtual bool InitSceneObject(std::string templateName, XVector3 position);
    /// One logic frame. The caller holds a share of the object.
    virtual void OnRun(int32_t deltaTimeMS);
    void Destroy() override;

    void Serialize(ByteArray& bytes) const override;
    void Deserialize(ByteArrayReadOnly& bytes) override;

    // Who it is.

    int32_t GetObjectKey() const final { return m_objectKey; }
    LObjectType GetObjectType() const final { return m_objectType; }
    Config::ECUnitType GetUnitType() const final { return m_unitType; }
    int32_t GetUnitId() const final { return m_cfgUnitId; }
    int32_t GetUserId() const { return m_userId; }
    LBattleSide GetBattleSide() const override { return m_battleSide; }
    bool IsBattleSide(LBattleSide battleSide) const { return m_battleSide == battleSide; }
    const std::string& GetTemplateName() const override { return m_templateName; }
    bool IsFightObject() const override { return false; }
    bool IsHero() const override { return false; }

    // How it is.

    LBaseState GetBaseState() const final { return m_baseState; }
    bool IsDeath() const final { return IsDestroyed() || m_baseState == LBaseState::STATE_DEATH; }
    /// Counts only the frames that it has run, so it stands still through another's solo.
    int32_t GetAddupLivedTimeMS() const { return m_addupLivedTimeMS; }
    bool IsSoloObj() const final;
    virtual bool IsMoving() const { return false; }
    virtual bool CanBeSeen(const LBaseObject* /*fromObj*/) const { return true; }
    virtual bool CanAddBuff(int32_t /*buffId*/, const Config::CfgBattleBuff& /*cfgBuff*/) { return false; }

    // Position, in centimetres, and size.

    XVector3 GetPosition() const final { return m_position; }
    XVector3 GetBirthPosition() const final { return m_birthPosition; }
    /// The view jumps there.
    void SetPosition(XVector3 newPos);
    /// The object is at `toPos` at once; only its view takes the time.
    void SetSmoothMove(XVector3 fromPos, XVector3 toPos, int32_t diffTimeMS);
    /// The view is not told.
    virtual void UpdatePosition(XVector3 newPos) { m_position = newPos; }
    void SetSize(int32_t sizePercent);

    // Heading. Zero faces along z, and a quarter turn along x.

    XAngle GetAngle() const final { return m_angle; }
    /// The heading as a vector of a metre's length: in metres, and in centimetres.
    XFVector3 HeadingVector() const;
    XVector3 forward() const;
    /// False for a place exactly beside it, and for its own.
    bool HasInFront(XVector3 pos) const {
        return XFVector3::Dot(HeadingVector().normalized(), (pos - m_position).normalized()) > 0;
    }
    void LookAt(XVector3 targetPos, int32_t speed);
    void LookTo(XAngle targetAngle);
    /// Turns the shorter way round, over the frames to come.
    void LookTo(XAngle targetAngle, int32_t speed);
    void SetAngle(XAngle targetAngle);
    void StopRotate();

    // Visibility, which only the views heed.

    bool IsVisible() const final { return m_bVisible; }
    bool CheckSelfIsCanVisible() const final;
    /// A hidden object that is shown with a time-out hides again after it, and cannot be hidden sooner.
    void SetVisible(bool bVisible, int32_t timeoutMs);
    void OnVisibleTimeOut();
    void ShowHpMp(bool bVisible);
    virtual void ShowSkin(bool bVisible);

protected:
    void ShowMotion(LBaseState state, MotionId motion, float speed);
    void LogInvalidState(LBaseState state) const;

    LHolder& m_holder;
    LObjectType m_objectType{};
    Config::ECUnitType m_unitType{};
    LBattleSide m_battleSide = LBattleSide::None;
    LBaseState m_baseState = LBaseState::STATE_NONE;
    int32_t m_cfgUnitId = 0;
    XVector3 m_position;
    XVector3 m_birthPosition;

private:
    int32_t TurnSpeed(int32_t requested) const;
    void OnTurnStep(int32_t degrees);

    int32_t m_userId = 0;
    std::string m_templateName;
    int32_t m_addupLivedTimeMS = 0;
    int32_t m_size = 0;  ///< Percent.
    XAngle m_angle;
    std::unique_ptr<LLinearTween> m_rotateTween;  ///< Made by its first turn, and used for all.
    bool m_bVisible = true;
    int32_t m_visibleEndTime = 0;  ///< On the battle's clock; 0 for none.
};

}  // namespace Zorlo
