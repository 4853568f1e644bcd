/// The script value that owns what it refers to: the form of variables, return values and kept arguments.
/// Booleans and numbers never allocate. A text or a vector gets its identity when the value is made, and
/// copies keep it.
#pragma once

#include "script/values/TaggedValue.h"

namespace Zorlo {

class LRV;

class LRObj : public TaggedValue<LRObj> {
public:
    /// The script's null is an object value that holds nothing, which is not the same as Undefined.
    static const LRObj kNull, kTrue, kFalse;

    constexpr LRObj() : LRObj(XDataType::Undefined) {}
    constexpr explicit LRObj(XDataType kind) : TaggedValue(kind, kNoNumber) {}
    LRObj(XDataType kind, ObjectRef object) : TaggedValue(kind, kNoNumber), obj(std::move(object)) {}

    // Anything that a script can hold converts by itself, to the kind that its type implies.

    template <class Number>
    requires std::is_arithmetic_v<Number> ||
        (std::is_enum_v<Number> && !std::same_as<Number, XDataType>)constexpr LRObj(Number number)
        : TaggedValue(std::same_as<Number, bool> ? XDataType::XDBool : XDataType::XDNumber,
                      static_cast<double>(number)) {}
    LRObj(const char* text) : LRObj(std::string(text)) {}
    LRObj(std::string_view text) : LRObj(std::string(text)) {}
    LRObj(std::string text);
    LRObj(std::optional<std::string> text);
    LRObj(const XVector3& vector);
    LRObj(const XFVector3& vector);
    /// An IXData is unwrapped as by ParseFrom, except that an LSelector keeps its own kind.
    template <Referent T>
    LRObj(std::shared_ptr<T> object) : LRObj(FromReferent(std::move(object))) {}
    LRObj(const IXData& data) : LRObj(ParseFrom(data)) {}

    static LRObj CreateNumberRO(double number) { return number; }
    static LRObj CreateBoolRO(bool flag) { return flag; }
    static LRObj CreateStringRO(std::optional<std::string> text) { return text; }
    static LRObj CreateVector3RO(const XVector3& vector) { return vector; }
    static LRObj CreateXFVector3RO(const XFVector3& vector) { return vector; }
    static LRObj CreateSelectorRO(ObjectRef selector) { return {XDataType::XDSelector, std::move(selector)}; }
    static LRObj CreateTableRO(std::shared_ptr<XTableBase> table) { return table; }
    static LRObj CreateObjRO(ObjectRef object) { return object; }

    /// The slot is not given back.
    static LRObj ParseFrom(const LRV& rv);
    static LRObj ParseFrom(const IXData& data);
    /// By what the object turns out to be, as for a table's element. Null gives kNull.
    static LRObj ParseFromSlow(const ObjectRef& item);

    /// The value on the heap, as a script's table holds it.
    std::shared_ptr<IXData> ToIXData() const;

    /// The script's "==" for everything but numbers: equal texts or vectors of different origin differ.
    bool IsSame(const LRObj& right) const {
        return rvType == right.rvType && value == right.value && obj == right.obj;
    }
    /// Whether it refers to that very object, or is the same as the LRObj that the object wraps. Throws
    /// NotImplementedError for any other IXData.
    bool IsSame(const std::same_as<ObjectRef> auto& object) const { return IsSameObject(object); }

    std::string ToString() const;

    /// Null for booleans and numbers.
    ObjectRef obj;

private:
    friend TaggedValue;

    static constexpr double kNoNumber = -1;
    static constexpr WrongKindTexts kWrongKind{
        .undefined = "LRObj rvType is undefined!",
        .notBool = "LRObj is not bool type",
        .notNumber = "LRObj is not number type",
        .notVector = "LRObj is not vector3 type",
        .notString = "LRObj is not string type",
        .notTable = "LRObj is not table type",
    };

    template <class T>
    static LRObj FromReferent(std::shared_ptr<T> object) {
        if constexpr (std::same_as<T, LSelector>)
            return {XDataType::XDSelector, std::move(object)};
        else if constexpr (std::is_base_of_v<IXData, T>)
            return ParseFromPresent(object.get());
        else if constexpr (std::is_base_of_v<XTableBase, T>)
            return {XDataType::XDTable, std::move(object)};
        else if constexpr (std::same_as<T, Boxed<std::string>>)
            return {XDataType::XDString, std::move(object)};
        else
            return {XDataType::XDObject, std::move(object)};
    }
    static LRObj ParseFromPresent(const IXData* data);

    const ObjectRef& Held() const { return obj; }
    bool IsSameObject(const ObjectRef& object) const;
};

inline constinit const LRObj LRObj::kNull(XDataType::XDObject);
inline constinit const LRObj LRObj::kTrue(true);
inline constinit const LRObj LRObj::kFalse(false);

}  // namespace Zorlo
