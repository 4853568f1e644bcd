/// The displayed battle's views, as its logic sees them. Nothing that they answer may change the battle.
#pragma once

#include <cstdint>
#include <memory>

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
