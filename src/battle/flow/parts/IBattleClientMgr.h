/// The displayed battle's views, as its logic sees them. Nothing that they answer may change the battle.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace Zorlo {

namespace Config {
enum ECUnitType : int;
}

class IUIBaseObject {
public:
    virtual ~IUIBaseObject() = default;

    virtual bool IsDestroyed() const = 0;
    virtual Config::ECUnitType GetUnitType() const = 0;
    /// The key of the logic object that it shows.
    virtual int32_t GetObjectKey() const = 0;

    // What skill scripts have the view show, and nothing else sees.

    /// Plays the animator state of that hash, blending into it for `transitionDuration` seconds.
    virtual void PlayAnimation(float speed, int32_t stateName, float transitionDuration) = 0;
    /// Draws a tower's attack line from `scrObj` to `targetObj`.
    virtual void SetTowerAtkLine(IUIBaseObject& scrObj, IUIBaseObject& targetObj) = 0;
    virtual void CloseTowerAtkLine() = 0;
    /// Shows or hides the named part of the model of `scrObj`.
    virtual void SetModelPart(bool value, IUIBaseObject& scrObj, std::string_view partName) = 0;
};

/// The view of a timed effect.
class IUIEffectObject : public IUIBaseObject {
public:
    /// Sets it up as the effect of that row, at that scale, for a skill of that level. A non-zero `inRotate`
    /// turns it to that yaw, in degrees.
    virtual void InitOther(int32_t effectId, float size, int32_t inSkillID, int32_t inSkillLevel,
                           int32_t inRotate) = 0;
};

class IBattleClientMgr {
public:
    virtual ~IBattleClientMgr() = default;

    /// Before the view holder's DoBegin.
    virtual void PrepareClientField() = 0;
    /// At the end of each logic frame.
    virtual void OnRun(int32_t deltaTimeMS) = 0;

    /// Null when the object has no view.
    virtual std::shared_ptr<IUIBaseObject> GetObjectByKey(int32_t objectKey) = 0;

    virtual void ResumeObj(int32_t objectKey, bool bFightObj) = 0;
    /// Lifts a view above the solo's mask, and pauses it unless its solo is the running one.
    virtual void AddSoloObjToShow(int32_t objkey, bool bFightObj, bool bSoloObj) = 0;
};

}  // namespace Zorlo
