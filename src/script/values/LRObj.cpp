/*
 * Makes LRObj values from texts, vectors, pool values, IXData objects and bare objects, and
 * compares, prints and boxes them. The parses feed each other: the one for bare objects finds out
 * what it was given and hands an IXData on to the parse for those.
 */
#include "script/values/LRObj.h"

#include "engine/base/Errors.h"
#include "script/values/BoxedLRObj.h"
#include "script/values/LRV.h"

namespace Zorlo {

LRObj::LRObj(std::string text) : LRObj(Box(std::move(text))) {}

// A missing text keeps the kind of a text and holds null, so it is not the same as kNull, whose
// kind is XDObject.
LRObj::LRObj(std::optional<std::string> text) : LRObj(text ? Box(std::move(*text)) : StringRef()) {}

LRObj::LRObj(const XVector3& vector) : LRObj(XDataType::XDVector3, Box(vector)) {}

LRObj::LRObj(const XFVector3& vector) : LRObj(XDataType::XDObject, Box(vector)) {}

LRObj LRObj::ParseFrom(const LRV& rv) {
    if (rv.IsNumber())
        return rv.value;
    if (rv.rvType == XDataType::XDBool)
        return rv.GetBool();
    // The result has its own share of the object, so it outlives the slot.
    return {rv.rvType, rv.GetObject()};
}

LRObj LRObj::ParseFrom(const IXData& data) { return data.ToLRObj(); }

LRObj LRObj::ParseFromPresent(const IXData* data) {
    if (!data)
        Detail::ThrowNoValue(typeid(LRObj));
    return ParseFrom(*data);
}

// BoxedLRObj is itself an IXData, so testing it first only saves time here, while in IsSameObject
// the same order keeps it from throwing.
LRObj LRObj::ParseFromSlow(const ObjectRef& item) {
    // What a script's own tables hold, and so what nearly every round of a loop brings here.
    if (const BoxedLRObj* boxed = As<BoxedLRObj>(item.get()))
        return boxed->ToLRObj();
    if (const IXData* data = As<IXData>(item.get()))
        return ParseFrom(*data);
    // Passes on the box itself, not a copy of the text, so two reads of one item are the same
    // under IsSame.
    if (Unbox<std::string>(item.get()))
        return {XDataType::XDString, item};
    if (const bool* flag = Unbox<bool>(item.get()))
        return *flag;
    if (const XVector3* vector = Unbox<XVector3>(item.get()))
        return *vector;
    if (const double* number = Unbox<double>(item.get()))
        return *number;
    return item;
}

std::shared_ptr<IXData> LRObj::ToIXData() const { return ScriptPool::MakeInCurrent<BoxedLRObj>(*this); }

bool LRObj::IsSameObject(const ObjectRef& object) const {
    if (const BoxedLRObj* boxed = As<BoxedLRObj>(object.get()))
        return IsSame(boxed->ToLRObj());
    if (As<IXData>(object.get()))
        throw NotImplementedError();
    return object == obj;
}

std::string LRObj::ToString() const {
    if (IsUndefined())
        return "undefined";
    const ObjectRef object = GetObject();
    return object ? object->ToString() : "null";
}

}  // namespace Zorlo
