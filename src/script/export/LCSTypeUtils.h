/// The types that the script exporter writes into generated source, and how generated code builds and reads
/// values of each. C++ has no run-time type information that could list a built-in's parameters, so
/// LRealType describes the few types that the exporter meets, and the built-in table names them by their
/// C++ spelling (see LRealType::FromCode).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Enum.h"
#include "script/LCSType.h"

namespace Zorlo {

/// A type of the program, as far as the exporter needs one. Two types are the same when they are written the
/// same way.
struct LRealType {
    enum class Kind : uint8_t {
        None,  ///< No value: a void result.
        Bool,
        Int16,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        Decimal,  ///< No C++ type is one; kept so that IsNumeric can say no to it.
        Enumeration,
        Text,     ///< std::string, or the optional text that workers take.
        Vector,   ///< XVector3.
        Value,    ///< A script value of any kind (LRObj, LRV, IXData).
        Object,   ///< A shared pointer to a class; `base` names what it derives from.
        Task,     ///< A resumable task.
        Span,     ///< LRVSpan, a run of arguments.
        Array,    ///< LROArray, kept arguments.
        Generic,  ///< A template instance; `arguments` holds its type arguments.
    };

    /// As generated C++ writes a value of it: "int32_t", "std::shared_ptr<LFightObject>".
    std::string code;
    Kind kind = Kind::None;
    /// The class's own name ("LFightObject"), the enumeration's, or the template's ("XTable").
    std::string name;
    /// For an enumeration, the C++ qualification its members need ("Config::" or "").
    std::string scope;
    /// For a class, the classes it derives from, nearest first; "ScriptReferent" stands for any object.
    std::vector<std::string> bases;
    /// For a template instance, its arguments.
    std::vector<LRealType> arguments;
    /// For an enumeration: its members with their values, in declaration order.
    std::vector<EnumMember> members;

    bool operator==(const LRealType& other) const { return code == other.code; }

    /// The type that a parameter of a built-in's worker has, from the type text of the built-in table (the
    /// scripts' name for it, such as "int", "LFightObject", "XTable<LFightObject>", "LBattleSide").
    static LRealType FromScriptType(std::string_view scriptType);
    /// The type that values of that code have at run time in a compiled script.
    static LRealType FromCode(LCSType csType);
    /// A type that C++ writes as `code` and that is named so too.
    static LRealType Plain(std::string code, Kind kind);

    /// A source of type `source` can be passed where this type is wanted without a conversion.
    bool Accepts(const LRealType& source) const;
    bool IsEnum() const { return kind == Kind::Enumeration; }
    bool IsClass() const { return kind == Kind::Object || kind == Kind::Generic; }
};

ZORLO_ENUM(LCSAttr, None = 0, DynamicObject = 1);

class LCSTypeUtils {
public:
    using LCSAttr = Zorlo::LCSAttr;

    /// One row of the table; fixed once built.
    struct LCTDesc {
        LCSType csType;
        /// The name in scripts; GetCSType matches it exactly.
        std::string typeName;
        /// One slot, {0}: the variable. Builds the IXData that holds the variable's value.
        std::string typeInstCode;
        /// Two slots: {0} the IXData (or script value) expression, {1} an extra argument or nothing.
        std::string typeMethodCode;
        LRealType realType;
        LCSAttr csAttr = LCSAttr::None;

        /// The nearest thing C++ has: the type as generated source spells it.
        const std::string& assemblyQualifiedName() const { return realType.code; }
    };

    /// Throws std::out_of_range for a code without a row.
    static const std::string& GetTypeName(LCSType csType);
    /// How generated C++ declares a variable, field or result of that code. Throws std::out_of_range.
    static const std::string& GetCodeTypeName(LCSType csType);
    /// Void unless a row has exactly that name.
    static LCSType GetCSType(std::string_view typeName);
    /// Void unless a row has that real type; the first row wins.
    static LCSType GetCSType(const LRealType& realType);
    static const LCTDesc* GetTypeDesc(std::string_view typeName);
    static const LCTDesc* GetTypeDesc(LCSType csType);
    /// Throws std::out_of_range for a code without a row.
    static const LRealType& GetRealType(LCSType csType);

    /// The reader of that code applied to `value`; an absent `extra` leaves its slot empty.
    static std::string GenTypeMethod(LCSType csType, std::string_view value,
                                     std::optional<std::string_view> extra = std::nullopt);
    /// The IXData that holds variable `varName` of that code; a code without a row is written as an object.
    static std::string GenTypeInstCode(LCSType csType, std::string_view varName);

    /// Only the plain signed and unsigned 32- and 64-bit integers, float and double.
    static bool IsNumeric(const LRealType& type);

    /// The statements that end a built-in's wrapper: after a good call, and after a failed one.
    static std::string GenCSTypeReturnCode_Wrapper(LCSType csType);
    static std::string GenCSTypeErrorReturnCode_Wrapper(LCSType csType);

    /// Every row, in code order.
    static const std::vector<LCTDesc>& Rows();
};

}  // namespace Zorlo
