/*
 * Answers a script's question for one field of a buff parameter record. Each record class has a
 * table from script names to getters, and TryAnswer joins a class with its table. The handler goes
 * through kAnswers until one entry recognises the object's class; that entry alone settles the
 * result, even when the name is unknown. A further record class needs both a table and an entry in
 * kAnswers.
 */
#include "script/builtins/LScriptHldDynamicObj.h"

#include <algorithm>

#include "config/Decimals.h"
#include "config/proto/BuffParams.pb.h"
#include "script/values/ConfigRecord.h"

namespace Zorlo::LScriptHldDynamicObj {

using namespace Config;

namespace {

// One row of a table. The getters are lambdas without captures, which convert to plain function
// pointers, so the tables can be constexpr.
template <class Record>
struct Field {
    std::string_view name;
    LRObj (*read)(const Record&);
};

// The names are the scripts', which are spelt with a small first letter.

constexpr Field<CfgBuffParamThreaten> kThreaten[] = {
    {"dmgReduce", [](const CfgBuffParamThreaten& r) { return LRObj(PBData::Value(r.dmgreduce())); }},
    {"dmgReduceLvUp", [](const CfgBuffParamThreaten& r) { return LRObj(PBData::Value(r.dmgreducelvup())); }},
    {"attrAdd", [](const CfgBuffParamThreaten& r) { return LRObj(PBData::Value(r.attradd())); }},
    {"attrAddLvUp", [](const CfgBuffParamThreaten& r) { return LRObj(PBData::Value(r.attraddlvup())); }},
};

// The first two fields are decimals and go through PBData::Value; time and damageType are passed
// on as they are.
constexpr Field<CfgBuffParamBleeding> kBleeding[] = {
    {"damage", [](const CfgBuffParamBleeding& r) { return LRObj(PBData::Value(r.damage())); }},
    {"dmgLvUp", [](const CfgBuffParamBleeding& r) { return LRObj(PBData::Value(r.dmglvup())); }},
    {"time", [](const CfgBuffParamBleeding& r) { return LRObj(r.time()); }},
    {"damageType", [](const CfgBuffParamBleeding& r) { return LRObj(r.damagetype()); }},
};

// dmgLvUp is also a name in kBleeding. That is no clash, since a name is looked up only in the
// table of the object's own class.
constexpr Field<CfgBuffParamCleave> kCleave[] = {
    {"dmgPercent", [](const CfgBuffParamCleave& r) { return LRObj(PBData::Value(r.dmgpercent())); }},
    {"dmgLvUp", [](const CfgBuffParamCleave& r) { return LRObj(PBData::Value(r.dmglvup())); }},
    {"range", [](const CfgBuffParamCleave& r) { return LRObj(r.range()); }},
    {"armyType", [](const CfgBuffParamCleave& r) { return LRObj(r.armytype()); }},
};

constexpr Field<CfgBuffParamNormal> kNormal[] = {
    {"baseValue", [](const CfgBuffParamNormal& r) { return LRObj(PBData::Value(r.basevalue())); }},
    {"valueLvUp", [](const CfgBuffParamNormal& r) { return LRObj(PBData::Value(r.valuelvup())); }},
};

// Repeats the names of kNormal because it serves another class; nothing falls back from one table
// to another.
constexpr Field<CfgBuffParamNormalEx> kNormalEx[] = {
    {"baseValue", [](const CfgBuffParamNormalEx& r) { return LRObj(PBData::Value(r.basevalue())); }},
    {"valueLvUp", [](const CfgBuffParamNormalEx& r) { return LRObj(PBData::Value(r.valuelvup())); }},
    {"baseValue2", [](const CfgBuffParamNormalEx& r) { return LRObj(PBData::Value(r.basevalue2())); }},
    {"valueLvUp2", [](const CfgBuffParamNormalEx& r) { return LRObj(PBData::Value(r.valuelvup2())); }},
};

constexpr Field<CfgBuffParamNormalThird> kNormalThird[] = {
    {"baseValue", [](const CfgBuffParamNormalThird& r) { return LRObj(PBData::Value(r.basevalue())); }},
    {"valueLvUp", [](const CfgBuffParamNormalThird& r) { return LRObj(PBData::Value(r.valuelvup())); }},
    {"baseValue2", [](const CfgBuffParamNormalThird& r) { return LRObj(PBData::Value(r.basevalue2())); }},
    {"valueLvUp2", [](const CfgBuffParamNormalThird& r) { return LRObj(PBData::Value(r.valuelvup2())); }},
    {"baseValue3", [](const CfgBuffParamNormalThird& r) { return LRObj(PBData::Value(r.basevalue3())); }},
    {"valueLvUp3", [](const CfgBuffParamNormalThird& r) { return LRObj(PBData::Value(r.valuelvup3())); }},
};

/// False when the object is no record of that class.
template <class Record, const auto& fields>
bool TryAnswer(const ScriptReferent& param, const ScriptText& name, LScriptExecResult& rc) {
    // Null here means another class, and the false lets the handler try the next entry.
    const Record* const record = UnboxRecord<Record>(&param);
    if (!record)
        return false;
    // The match is exact, case included: "dmgReduce" is found, "DmgReduce" is not.
    const auto field = std::ranges::find_if(fields, [&](const Field<Record>& f) { return f.name == name; });
    if (field == std::end(fields))
        rc.Finish();
    else
        rc.Finish(field->read(*record));
    // True for an unknown name as well: the class was right, so the search must stop with the
    // empty result that was set.
    return true;
}

using Answer = bool (*)(const ScriptReferent& param, const ScriptText& name, LScriptExecResult& rc);

// A class paired with another class's table does not compile, as the lookup in TryAnswer takes
// rows of Field<Record> only.
constexpr Answer kAnswers[] = {
    TryAnswer<CfgBuffParamThreaten, kThreaten>, TryAnswer<CfgBuffParamBleeding, kBleeding>,
    TryAnswer<CfgBuffParamCleave, kCleave>,     TryAnswer<CfgBuffParamNormal, kNormal>,
    TryAnswer<CfgBuffParamNormalEx, kNormalEx>, TryAnswer<CfgBuffParamNormalThird, kNormalThird>,
};

}  // namespace

void Handle_get_field_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                           const ObjectRef& param, const ScriptText& filed) {
    if (!param)
        return;
    // For a CfgBuffParamNormalEx and "baseValue2", the first four entries return false and the
    // fifth finishes with the value. If no entry knows the object, rc is left untouched.
    for (const Answer answer : kAnswers) {
        if (answer(*param, filed, rc))
            return;
    }
}

}  // namespace Zorlo::LScriptHldDynamicObj
