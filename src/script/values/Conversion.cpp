#include "script/values/Conversion.h"

#include "engine/base/Errors.h"
#include "script/values/XDReferences.h"
#include "script/values/XDScalars.h"
#include "script/values/XTable.h"

namespace Zorlo {

namespace {

bool IsSelector(const ObjectRef& object) {
    const IXData* const data = As<IXData>(object.get());
    return data && data->GetDataType() == XDataType::XDSelector;
}

ObjectRef DataTableOf(ScriptReferent& source) {
    const auto table = ScriptPool::MakeInCurrent<XTable<IXData>>();
    // Builds a new table, so values added to it later do not show up in the source.
    for (XTableEnumerator elements = source.GetEnumerator(); elements.MoveNext();)
        table->AddValue(LStmtUtils::ConvertToIXData(elements.Current()));
    return table;
}

}  // namespace

void Detail::ThrowBadCast(const ScriptReferent& source, const std::type_info& target) {
    throw CastError(TypeName(typeid(source)) + " cannot be read as " + TypeName(target) + ".");
}

void Detail::ThrowNoValue(const std::type_info& target) {
    throw NullError("An empty value cannot be read as " + TypeName(target) + ".");
}

std::optional<std::string> Detail::ConvertToText(const ScriptReferent* source) {
    if (!source)
        return std::nullopt;
    // Only a text, a number or a bool reads as text; a boxed vector throws.
    if (!Unbox<std::string>(source) && !Unbox<double>(source) && !Unbox<bool>(source))
        ThrowBadCast(*source, typeid(std::string));
    return source->ToString();
}

std::shared_ptr<IXData> LStmtUtils::ConvertToIXData(const ObjectRef& obj) {
    // Comes first so that a value object is not wrapped a second time.
    if (std::shared_ptr<IXData> data = As<IXData>(obj))
        return data;
    if (const double* number = Unbox<double>(obj.get()))
        return ScriptPool::MakeInCurrent<XDNumber>(*number);
    // Shares the existing box, which keeps the text's identity; numbers, vectors and bools are
    // copied out of theirs.
    if (StringRef text = As<Boxed<std::string>>(obj))
        return ScriptPool::MakeInCurrent<XDString>(std::move(text));
    if (const XVector3* vector = Unbox<XVector3>(obj.get()))
        return ScriptPool::MakeInCurrent<XDVector3>(*vector);
    if (const bool* flag = Unbox<bool>(obj.get()))
        return ScriptPool::MakeInCurrent<XDBool>(*flag);
    // Whatever matched nothing above ends up here, such as a config record or null.
    return ScriptPool::MakeInCurrent<XDObject>(obj);
}

ObjectRef LStmtUtils::ConvertToType(const ObjectRef& srcObject, const TargetType& conversionType) {
    using enum TargetType::Family;
    switch (conversionType.family) {
        case ScriptObject: return srcObject;
        case ObjectTable:
            // A selector has a table of its own to give; wrapping it would make a table with the
            // selector as its one element. For this family `wrap` must be set.
            return IsSelector(srcObject) ? srcObject->ToType(conversionType) : conversionType.wrap(srcObject);
        case DataTable: return srcObject && srcObject->IsEnumerable() ? DataTableOf(*srcObject) : nullptr;
        case Data: return ConvertToIXData(srcObject);
        // Selector and OtherTable land here too, and get null.
        default: return conversionType.info == typeid(ScriptReferent) ? srcObject : nullptr;
    }
}

}  // namespace Zorlo
