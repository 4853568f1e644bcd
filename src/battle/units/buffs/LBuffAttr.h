/// A buff that changes one value of one attribute, and at its end takes back exactly what it added.
#pragma once

#include "battle/units/buffs/LBuff.h"
#include "math/Fix64.h"

namespace Zorlo {

namespace Config {
enum ECAttrChangeType : int;
}

class LBuffAttr final : public LBuff {
public:
    explicit LBuffAttr(LHolder& holder);

    /// Makes the change: `val`, and `valLvUp` for each level above the first. A change made before holds as
    /// well, until the buff ends. False, doing nothing, for a buff that its group refused.
    bool SetData(int32_t skillLevel, int32_t subAttrType, Config::ECAttrChangeType valType, Fix64 val,
                 Fix64 valLvUp);

    int32_t GetId() const override { return m_attrId; }
    int32_t GetAttrType() const { return m_attrId; }
    int32_t GetSubAttrType() const { return m_subAttrType; }
    /// The configured change of the first level.
    int32_t GetVal() const { return m_val.ToInt(); }

    void Serialize(ByteArray& bytes) const override;
    void Deserialize(ByteArrayReadOnly& bytes) override;

private:
    void Undo(LFightObject& carrier) override;

    int32_t m_attrId = 0;
    int32_t m_subAttrType = 0;
    Fix64 m_val;
    /// The change that was last made.
    Fix64 m_addVal;
    /// Each change that SetData has made to the carrier, in order.
    struct Change {
        int32_t subAttrType;
        Fix64 addVal;
    };
    std::vector<Change, ScriptPool::Allocator<Change>> m_changes;  ///< In the holder's pool.
};

}  // namespace Zorlo
