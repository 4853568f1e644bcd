/// A plain record of a hero's soldier, for the hot-update layer. It is not on the battlefield.
#pragma once

#include <memory>

#include "battle/flow/LBattleSide.h"
#include "math/XVector3.h"

namespace Zorlo {

class LArmyObject;
class LHeroObject;
class LHolder;
namespace Config {
enum ECUnitType : int;
}

class ILSoldierObject {
public:
    virtual ~ILSoldierObject() = default;
};

class LSoldierObject final : public ILSoldierObject {
public:
    /// A monster of no battle, which can neither log nor tell the time: where it would, it throws NullError.
    LSoldierObject();
    explicit LSoldierObject(LHolder& holder) : m_holder(&holder) {}

    /// False, and logged, if the unit has no row for that level.
    bool Init(int32_t unitId, XVector3 position, LBattleSide battleSide, int32_t level, LHeroObject* owner,
              int32_t clothID);
    /// On the battle's clock.
    int32_t CalcuDeathEndTime() const;
    void DoDeath(bool /*bKilled*/) {}
    void Destroy();

    Config::ECUnitType unitType() const { return m_unitType; }
    const std::shared_ptr<LHeroObject>& GetOwner() const { return m_owner; }
    const std::shared_ptr<LArmyObject>& GetArmyObject() const { return m_armyObject; }

private:
    LHolder& Holder() const;

    LHolder* m_holder = nullptr;
    std::shared_ptr<LHeroObject> m_owner;
    std::shared_ptr<LArmyObject> m_armyObject;
    Config::ECUnitType m_unitType{};
};

}  // namespace Zorlo
