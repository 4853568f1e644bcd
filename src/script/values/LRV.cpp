/*
 * Parses, compares and prints values whose referents sit in the thread's pool.
 */
#include "script/values/LRV.h"

#include "engine/base/Errors.h"
#include "script/values/BoxedLRObj.h"

namespace Zorlo {

LRV LRV::ParseFrom_Dangerous(const IXData& data) {
    // An undefined value object passes in silence, where LRObj would complain of it.
    if (data.GetDataType() == XDataType::Undefined && typeid(data) != typeid(BoxedLRObj))
        return {};
    // The slot takes its own share of the object, so it stays alive after the temporary LRObj is
    // gone.
    return LRV(data.ToLRObj());
}

bool LRV::IsSame(const ObjectRef& object) const {
    if (As<IXData>(object.get()))
        throw NotImplementedError();
    return object == GetObject();
}

std::string LRV::ToString() const {
    if (IsUndefined())
        return "LRV.Undefined";
    // Prints the slot number without reading the pool, so logging a stale value of this kind
    // causes no pool error.
    if (rvType == XDataType::XDObject)
        return "LRV.XDObject,value:" + NumberText::General(value);
    if (!IsInline() && !IsReferenceKind(rvType))
        return "LRV.ERROR";
    return "LRV." + TextOf(GetObject().get());
}

}  // namespace Zorlo
