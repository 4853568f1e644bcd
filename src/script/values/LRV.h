/// The script value in which arguments travel: 16 bytes that copy freely and own nothing. What it refers to
/// is parked in a slot of the thread's LRVHeap, whose number is the double. Whoever makes such a value gives
/// the slot back with Reset, or lets an LRVRun or an LRVCallRun do it; all copies are stale from then on.
#pragma once

#include "script/values/LRObj.h"
#include "script/values/LRVHeap.h"

namespace Zorlo {

class LRV : public TaggedValue<LRV> {
public:
    constexpr LRV() : TaggedValue(XDataType::Undefined, 0) {}
    /// From anything that makes an LRObj. Takes a slot for all but booleans and numbers.
    explicit LRV(const LRObj& source)
        : TaggedValue(source.rvType, source.IsValueType() ? source.value : LRVHeap::share().Add(source.obj)) {
    }

    static LRV CreateNumberRO(double number) { return LRV(number); }
    static LRV CreateBoolRO(bool flag) { return LRV(flag); }
    static LRV CreateStringRO_Dangerous(std::optional<std::string> text) { return LRV(std::move(text)); }
    static LRV CreateVector3RO_Dangerous(const XVector3& vector) { return LRV(vector); }
    static LRV CreateXFVector3RO_Dangerous(const XFVector3& vector) { return LRV(vector); }
    static LRV CreateSelectorRO_Dangerous(ObjectRef selector) {
        return LRV(LRObj::CreateSelectorRO(std::move(selector)));
    }
    static LRV CreateTableRO_Dangerous(std::shared_ptr<XTableBase> table) { return LRV(std::move(table)); }
    static LRV CreateObjRO_Dangerous(ObjectRef object) { return LRV(std::move(object)); }
    static LRV ParseFrom_Dangerous(const LRObj& source) { return LRV(source); }
    static LRV ParseFrom_Dangerous(const IXData& data);

    /// Gives the slot back, and leaves the value as it is.
    void Reset() const {
        if (IsReferenceKind(rvType))
            LRVHeap::share().Remove(Slot());
    }

    ObjectRef obj() const { return GetObject(); }
    /// Whether it refers to that very object. Throws NotImplementedError for an IXData.
    bool IsSame(const ObjectRef& object) const;
    std::string ToString() const;

private:
    friend TaggedValue;
    friend class LRVCallRun;

    constexpr LRV(XDataType kind, double payload) : TaggedValue(kind, payload) {}

    static constexpr WrongKindTexts kWrongKind{
        .undefined = "LRV.rvType is undefined!",
        .notBool = "LRV is not bool type",
        .notNumber = "LRV is not number type",
        .notVector = "LRV is not XDVector3 type",
        .notString = "LRV is not XDString type",
        .notTable = "LRV is not XDTable type",
    };

    int32_t Slot() const { return SaturatingCast<int32_t>(value); }
    const ObjectRef& Held() const { return LRVHeap::share().GetObj(Slot()); }
};

static_assert(sizeof(LRV) == 16 && std::is_trivially_copyable_v<LRV>);

}  // namespace Zorlo
