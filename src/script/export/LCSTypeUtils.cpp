/*
 * Builds one table with a row per script type code, each holding the script name, the C++ type and
 * two code templates, and answers the exporter's questions from it. Lookups by code index the
 * table directly, while lookups by name or by C++ type search it from the front. The text methods
 * fill a row's template with an expression, so what they return is C++ source. A second list,
 * partly copied from the table, maps the type names of built-in parameters to C++ types, and
 * Accepts decides from kinds and base names whether one type can be passed for another.
 */
#include "script/export/LCSTypeUtils.h"

#include <fmt/format.h>

#include <stdexcept>

#include "battle/flow/LBattleSide.h"
#include "battle/units/movement/LDirectionType.h"
#include "battle/units/movement/LSpeedType.h"
#include "battle/units/objects/LBaseState.h"
#include "battle/units/objects/LStateCan.h"
#include "battle/units/skills/LFightSkillPhase.h"
#include "battle/units/skills/LSkillIndex.h"
#include "battle/units/targets/TargetSelection.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/LScriptType.h"

namespace Zorlo {

namespace {

using Kind = LRealType::Kind;

/// A class that scripts hold through a shared pointer.
LRealType Shared(std::string_view name, std::vector<std::string> bases = {}) {
    // ScriptReferent goes last in the bases of each class built here, which is what lets a
    // parameter of type "object" accept it in Accepts. With bases LBaseObject and LScriptObject
    // the list becomes LBaseObject, LScriptObject, ScriptReferent.
    LRealType type;
    type.code = fmt::format("std::shared_ptr<{}>", name);
    type.kind = Kind::Object;
    type.name = name;
    type.bases = std::move(bases);
    type.bases.emplace_back("ScriptReferent");
    return type;
}

template <NamedEnum E>
LRealType Enumeration(std::string_view name) {
    LRealType type = LRealType::Plain(std::string(name), Kind::Enumeration);
    type.members.assign(EnumMembers<E>().begin(), EnumMembers<E>().end());
    return type;
}

/// The members of a schema enumeration, which the descriptor lists.
LRealType SchemaEnumeration(std::string_view name, const google::protobuf::EnumDescriptor* descriptor) {
    LRealType type = LRealType::Plain("Config::" + std::string(name), Kind::Enumeration);
    type.name = name;
    type.scope = "Config::";
    for (int i = 0; i < descriptor->value_count(); ++i) {
        // The names live as long as the descriptor pool, which is for good.
        type.members.push_back({descriptor->value(i)->name(), descriptor->value(i)->number()});
    }
    return type;
}

// Shared takes its bases by value, so each row gets a copy and this list stays unchanged. The
// first call to Rows() has to come after this vector is constructed, because BuildRows reads it.
const std::vector<std::string> kUnitBases = {"LBaseObject", "LScriptObject"};

// The position of a row is its key: GetTypeDesc(LCSType) uses the numeric code as the index, so
// rows must stand in the order of the enumerators, starting at 0 and without gaps. A misplaced row
// makes lookups by code return the wrong type, with no error.
std::vector<LCSTypeUtils::LCTDesc> BuildRows() {
    using enum LCSType;
    const auto row = [](LCSType code, std::string_view typeName, std::string_view inst,
                        std::string_view reader, LRealType realType, LCSAttr attr = LCSAttr::None) {
        return LCSTypeUtils::LCTDesc{
            code, std::string(typeName), std::string(inst), std::string(reader), std::move(realType), attr};
    };
    // Generated code keeps a number, a flag, a text or a vector in a field of its own type and boxes it into
    // a script value when asked; every reader takes a script value or an IXData (ZGenSupport.h).
    constexpr std::string_view kNumber = "LRObj(static_cast<double>({0}))";
    constexpr std::string_view kPlain = "LRObj({0})";
    constexpr std::string_view kObject = "LRObj({0})";
    constexpr std::string_view kConverted = "ZGen::GetObject<{2}>({0}{1})";
    const auto converted = [&](std::string_view typeName) {
        // Slots 0 and 1 are filled with their own placeholders, so only the type name is settled
        // here and the other two survive for GenTypeMethod. converted("LBuff") gives
        // ZGen::GetObject<LBuff>({0}{1}).
        return fmt::format(fmt::runtime(kConverted), "{0}", "{1}", typeName);
    };
    LRealType anyValue = LRealType::Plain("LRObj", Kind::Value);
    LRealType dynamicValue = anyValue;
    std::vector<LCSTypeUtils::LCTDesc> rows;
    rows.push_back(
        row(Int, "int", kNumber, "ZGen::GetInt({0}{1})", LRealType::Plain("int32_t", Kind::Int32)));
    rows.push_back(
        row(Long, "long", kNumber, "ZGen::GetLong({0}{1})", LRealType::Plain("int64_t", Kind::Int64)));
    rows.push_back(
        row(Float, "float", kNumber, "ZGen::GetFloat({0}{1})", LRealType::Plain("float", Kind::Float)));
    rows.push_back(
        row(Double, "double", kNumber, "ZGen::GetDouble({0}{1})", LRealType::Plain("double", Kind::Double)));
    rows.push_back(row(Bool, "bool", kPlain, "ZGen::GetBool({0}{1})", LRealType::Plain("bool", Kind::Bool)));
    rows.push_back(row(String, "string", kPlain, "ZGen::GetString({0}{1})",
                       LRealType::Plain("std::string", Kind::Text)));
    // The using enum above makes the bare name LSkillIndex mean the type code, so the enumeration
    // itself needs its namespace. Values travel as numbers: the reader fetches an int and casts
    // it.
    rows.push_back(row(LSkillIndex, "LSkillIndex", kNumber, "static_cast<LSkillIndex>(ZGen::GetInt({0}{1}))",
                       Enumeration<Zorlo::LSkillIndex>("LSkillIndex")));
    // Object, Dynamic and the CfgBuffParam rows share the C++ type LRObj. Object has to stay the
    // first of them, because GetCSType(const LRealType&) returns the first match and so answers
    // Object for LRObj.
    rows.push_back(row(Object, "object", "{0}", "ZGen::GetValue({0}{1})", anyValue));
    rows.push_back(row(Dynamic, "dynamic", "{0}", "ZGen::GetValue({0}{1})", dynamicValue));
    rows.push_back(
        row(Void, "void", "LRObj::kNull", "ZGen::GetValue({0}{1})", LRealType::Plain("void", Kind::None)));
    rows.push_back(row(IEnumerator, "IEnumerator", "LRObj::kNull", "ZGen::GetValue({0}{1})",
                       LRealType::Plain("Task", Kind::Task)));
    LRealType table = Shared("XTableBase");
    table.name = "XTable";
    rows.push_back(row(Table, "XTable", kObject, "ZGen::GetTable({0}{1})", table));
    rows.push_back(row(XVector3, "XVector3", kPlain, "ZGen::GetVector3({0}{1})",
                       LRealType::Plain("XVector3", Kind::Vector)));
    rows.push_back(row(LBuff, "LBuff", kObject, converted("LBuff"), Shared("LBuff")));
    rows.push_back(
        row(LScriptObject, "LScriptObject", kObject, converted("LScriptObject"), Shared("LScriptObject")));
    rows.push_back(row(LBulletObject, "LBulletObject", kObject, converted("LBulletObject"),
                       Shared("LBulletObject", kUnitBases)));
    rows.push_back(row(LEffectObject, "LEffectObject", kObject, converted("LEffectObject"),
                       Shared("LEffectObject", kUnitBases)));
    rows.push_back(row(LFightObject, "LFightObject", kObject, converted("LFightObject"),
                       Shared("LFightObject", kUnitBases)));
    // Bases are listed in full, because Accepts looks only at the source's own list and does not
    // follow a base to its bases. Without LBaseObject and LScriptObject here, a hero would be
    // refused where those are wanted.
    rows.push_back(row(LHeroObject, "LHeroObject", kObject, converted("LHeroObject"),
                       Shared("LHeroObject", {"LFightObject", "LBaseObject", "LScriptObject"})));
    rows.push_back(row(LFightScope, "LFightScope", kObject, converted("LFightScope"), Shared("LFightScope")));
    rows.push_back(row(LSelector, "LSelector", kObject, "LSelector::Convert(ZGen::GetObjectRef({0}{1}))",
                       Shared("LSelector")));
    LRealType units = Shared("XTable<LFightObject>", {"XTableBase"});
    units.name = "XTable<LFightObject>";
    rows.push_back(
        row(XTable_LFightObject, "XTable<LFightObject>", kObject, converted("XTable<LFightObject>"), units));
    LRealType values = Shared("XTable<IXData>", {"XTableBase"});
    rows.push_back(row(List_IXData, "List<IXData>", kObject, converted("XTable<IXData>"), values));
    // The buff parameter records are rows of the config file that scripts hold as objects.
    rows.push_back(row(CfgBuffParamThreaten, "CfgBuffParamThreaten", kObject, "ZGen::GetValue({0}{1})",
                       anyValue, LCSAttr::DynamicObject));
    rows.push_back(row(CfgBuffParamBleeding, "CfgBuffParamBleeding", kObject, "ZGen::GetValue({0}{1})",
                       anyValue, LCSAttr::DynamicObject));
    rows.push_back(row(CfgBuffParamCleave, "CfgBuffParamCleave", kObject, "ZGen::GetValue({0}{1})", anyValue,
                       LCSAttr::DynamicObject));
    rows.push_back(row(CfgBuffParamNormal, "CfgBuffParamNormal", kObject, "ZGen::GetValue({0}{1})", anyValue,
                       LCSAttr::DynamicObject));
    rows.push_back(row(CfgBuffParamNormalEx, "CfgBuffParamNormalEx", kObject, "ZGen::GetValue({0}{1})",
                       anyValue, LCSAttr::DynamicObject));
    rows.push_back(row(CfgBuffParamNormalThird, "CfgBuffParamNormalThird", kObject, "ZGen::GetValue({0}{1})",
                       anyValue, LCSAttr::DynamicObject));
    rows.push_back(row(IXData, "IXData", kObject, converted("IXData"), Shared("IXData")));
    return rows;
}

const LCSTypeUtils::LCTDesc& Row(LCSType csType) {
    const LCSTypeUtils::LCTDesc* const desc = LCSTypeUtils::GetTypeDesc(csType);
    if (!desc)
        throw std::out_of_range("No type description for code " +
                                std::to_string(static_cast<int32_t>(csType)));
    return *desc;
}

}  // namespace

LRealType LRealType::Plain(std::string code, Kind kind) {
    LRealType type;
    // Copy first, then move: in the other order the name would be taken from a moved-from string.
    type.name = code;
    type.code = std::move(code);
    type.kind = kind;
    return type;
}

const std::vector<LCSTypeUtils::LCTDesc>& LCSTypeUtils::Rows() {
    // Built on the first call and never changed after, so the references and pointers handed out
    // by the other methods stay valid until static objects are destroyed. BuildRows must not call
    // Rows() itself, since that would re-enter the initialisation.
    static const std::vector<LCTDesc> s_types = BuildRows();
    return s_types;
}

const std::string& LCSTypeUtils::GetTypeName(LCSType csType) { return Row(csType).typeName; }

const std::string& LCSTypeUtils::GetCodeTypeName(LCSType csType) { return Row(csType).realType.code; }

LCSType LCSTypeUtils::GetCSType(std::string_view typeName) {
    const LCTDesc* const desc = GetTypeDesc(typeName);
    return desc ? desc->csType : LCSType::Void;
}

LCSType LCSTypeUtils::GetCSType(const LRealType& realType) {
    for (const LCTDesc& desc : Rows()) {
        // Equality looks at the C++ spelling alone. std::string finds String, but the
        // std::optional<std::string> that FromScriptType gives for "string" has no row and ends as
        // Void.
        if (desc.realType == realType)
            return desc.csType;
    }
    return LCSType::Void;
}

const LCSTypeUtils::LCTDesc* LCSTypeUtils::GetTypeDesc(std::string_view typeName) {
    for (const LCTDesc& desc : Rows()) {
        if (desc.typeName == typeName)
            return &desc;
    }
    return nullptr;
}

const LCSTypeUtils::LCTDesc* LCSTypeUtils::GetTypeDesc(LCSType csType) {
    // A negative code becomes a huge unsigned index and fails the range check, so it yields null
    // like a code past the end.
    const auto index = static_cast<size_t>(csType);
    return index < Rows().size() ? &Rows()[index] : nullptr;
}

const LRealType& LCSTypeUtils::GetRealType(LCSType csType) { return Row(csType).realType; }

std::string LCSTypeUtils::GenTypeMethod(LCSType csType, std::string_view value,
                                        std::optional<std::string_view> extra) {
    // The separator belongs to the slot, so leaving the extra out leaves no stray comma. For Int
    // and value x the result is ZGen::GetInt(x), and with extra 0 it is ZGen::GetInt(x, 0). An
    // extra that is present but empty still writes the comma.
    const std::string slot = extra ? fmt::format(", {}", *extra) : std::string();
    return fmt::format(fmt::runtime(Row(csType).typeMethodCode), value, slot);
}

std::string LCSTypeUtils::GenTypeInstCode(LCSType csType, std::string_view varName) {
    const LCTDesc* const desc = GetTypeDesc(csType);
    // For Int and v_hp this gives LRObj(static_cast<double>(v_hp)). A code out of range falls back
    // to the Object row, whose template is the bare variable, instead of throwing as GenTypeMethod
    // does.
    return fmt::format(fmt::runtime((desc ? *desc : Row(LCSType::Object)).typeInstCode), varName);
}

bool LCSTypeUtils::IsNumeric(const LRealType& type) {
    switch (type.kind) {
        case Kind::Int32:
        case Kind::UInt32:
        case Kind::Int64:
        case Kind::UInt64:
        case Kind::Float:
        case Kind::Double: return true;
        default: return false;
    }
}

std::string LCSTypeUtils::GenCSTypeReturnCode_Wrapper(LCSType csType) {
    using enum LCSType;
    switch (csType) {
        case Int: return "return rc.GetReturnVal().GetInt();";
        case Long: return "return rc.GetReturnVal().GetLong();";
        case Double: return "return rc.GetReturnVal().GetDouble();";
        case Bool: return "return rc.GetReturnVal().GetBool();";
        case String: return "return rc.GetReturnVal().GetString().value_or(\"\");";
        case XVector3: return "return rc.GetReturnVal().GetVector3();";
        case Object: return "return rc.GetReturnVal();";
        case Table: return "return As<XTableBase>(rc.GetReturnObj());";
        case Void: return "return;";
        case IEnumerator: return "if (rc.m_itr)\n\tco_yield LCSBase::Await(*rc.m_itr);";
        // Codes without a line above, such as Float, use their reader. LBuff gives return
        // ZGen::GetObject<LBuff>(rc.GetReturnVal()); and a code without a row throws
        // std::out_of_range from Row.
        default: return "return " + GenTypeMethod(csType, "rc.GetReturnVal()") + ";";
    }
}

std::string LCSTypeUtils::GenCSTypeErrorReturnCode_Wrapper(LCSType csType) {
    using enum LCSType;
    switch (csType) {
        case Void: return "return;";
        // A failed built-in leaves nothing worth waiting for, and its tag gives up at the next statement, so
        // the wrapper ends at once rather than on the pending wait.
        case IEnumerator: return "co_return;";
        // Value-initialises the result whatever its type: 0 for a number, false for a bool, an
        // empty pointer for an object.
        default: return "return {};";
    }
}

// --- LRealType ---

LRealType LRealType::FromCode(LCSType csType) { return LCSTypeUtils::GetRealType(csType); }

LRealType LRealType::FromScriptType(std::string_view scriptType) {
    struct Known {
        std::string scriptName;
        LRealType type;
    };
    // Filled once and then only read. A row in the type table is not enough to make a name known
    // here: LHeroObject has a row but is not added, so asking for it throws.
    static const std::vector<Known> s_known = [] {
        std::vector<Known> known;
        const auto add = [&](std::string_view scriptName, LRealType type) {
            known.push_back({std::string(scriptName), std::move(type)});
        };
        add("bool", LRealType::Plain("bool", Kind::Bool));
        add("int", LRealType::Plain("int32_t", Kind::Int32));
        // Written by hand because Accepts unwraps it: the name and the single argument let an
        // int32_t source pass, while an int64_t is refused.
        LRealType optionalInt = LRealType::Plain("std::optional<int32_t>", Kind::Generic);
        optionalInt.name = "std::optional";
        optionalInt.arguments = {LRealType::Plain("int32_t", Kind::Int32)};
        add("std::optional<int>", optionalInt);
        add("float", LRealType::Plain("float", Kind::Float));
        add("double", LRealType::Plain("double", Kind::Double));
        // A text parameter is optional here although the String row says std::string; both have
        // kind Text, so Accepts lets one stand for the other.
        LRealType text = LRealType::Plain("std::optional<std::string>", Kind::Text);
        text.name = "string";
        add("string", text);
        add("XVector3", LRealType::Plain("XVector3", Kind::Vector));
        add("IXData", LRealType::Plain("LRObj", Kind::Value));
        add("LRVSpan", LRealType::Plain("LRVSpan", Kind::Span));
        // Accepts every type built by Shared, since each lists ScriptReferent among its bases. An
        // LRObj is refused, having kind Value and no bases.
        add("object", Shared("ScriptReferent"));
        for (LCSType code : {LCSType::Table, LCSType::LBuff, LCSType::LBulletObject, LCSType::LEffectObject,
                             LCSType::LFightScope, LCSType::LScriptObject, LCSType::LFightObject,
                             LCSType::XTable_LFightObject})
            add(LCSTypeUtils::GetTypeName(code), LCSTypeUtils::GetRealType(code));
        add("XTable<IXData>", LCSTypeUtils::GetRealType(LCSType::List_IXData));
        add("LSkillHurtHpInfo", Shared("LSkillHurtHpInfo"));
        add("LBattleSide", Enumeration<LBattleSide>("LBattleSide"));
        add("LBaseState", Enumeration<LBaseState>("LBaseState"));
        add("LDirectionType", Enumeration<LDirectionType>("LDirectionType"));
        add("LUnitOrderFirst", Enumeration<LUnitOrderFirst>("LUnitOrderFirst"));
        add("LScriptType", Enumeration<LScriptType>("LScriptType"));
        add("LSkillIndex", Enumeration<LSkillIndex>("LSkillIndex"));
        add("LFightSkillPhase", Enumeration<LFightSkillPhase>("LFightSkillPhase"));
        add("LSpeedType", Enumeration<LSpeedType>("LSpeedType"));
        add("LStateCan", Enumeration<LStateCan>("LStateCan"));
        add("ECAttachId", SchemaEnumeration("ECAttachId", Config::ECAttachId_descriptor()));
        add("ECCalcPhaseType", SchemaEnumeration("ECCalcPhaseType", Config::ECCalcPhaseType_descriptor()));
        add("ECSkillCamp", SchemaEnumeration("ECSkillCamp", Config::ECSkillCamp_descriptor()));
        add("ECTargetSortType", SchemaEnumeration("ECTargetSortType", Config::ECTargetSortType_descriptor()));
        return known;
    }();
    for (const Known& known : s_known) {
        if (known.scriptName == scriptType)
            return known.type;
    }
    throw std::out_of_range("The exporter knows no type " + std::string(scriptType));
}

// This type is what is wanted and source is what is at hand, and the order matters: LFightObject
// accepts LHeroObject through its bases, but not the reverse. Numbers are not widened, so float
// refuses int32_t.
bool LRealType::Accepts(const LRealType& source) const {
    if (*this == source)
        return true;
    switch (kind) {
        // A script value can be made of anything.
        case Kind::Value: return source.kind != Kind::None && source.kind != Kind::Task;
        case Kind::Text: return source.kind == Kind::Text;
        case Kind::Generic:
            return name == "std::optional" && !arguments.empty() ? arguments.front().Accepts(source) : false;
        case Kind::Object:
            for (const std::string& base : source.bases) {
                // For a wanted Table the name is XTable and the code std::shared_ptr<XTableBase>.
                // A source XTable<LFightObject> lists the base XTableBase, which misses the name
                // but matches the code.
                if (base == name || "std::shared_ptr<" + base + ">" == code)
                    return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace Zorlo
