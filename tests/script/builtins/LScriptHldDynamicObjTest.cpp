/*
 * Checks how a script reads the fields of a buff parameter record through get_field. Records are
 * written as protobuf text and reach a script in two ways: packed into a skill's rows and handed
 * to a buff's script as parameters, or put in m_record and fetched by the added call record. The
 * added call keep brings the answers back through m_kept. Decimal fields are stored as numerators
 * and read as single-precision fractions, so expected values are compared as floats widened to
 * double.
 */
#include <fmt/core.h>
#include <google/protobuf/text_format.h>

#include "config/proto/BuffParams.pb.h"
#include "framework/core/proto/ParseProto.h"
#include "script/values/ConfigRecord.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using namespace Config;

constexpr int32_t kReader = 41;

/// A number that a table holds as a float, as a script reads it.
constexpr double AsRead(float value) { return static_cast<double>(value); }

// Throws on text that does not fit the record, so that a misspelt field stops the test instead of
// leaving the field unset.
template <class Record>
std::shared_ptr<Record> Parse(const std::string& text) {
    auto record = std::make_shared<Record>();
    if (!google::protobuf::TextFormat::ParseFromString(text, record.get()))
        throw std::invalid_argument("A record does not parse: " + text);
    return record;
}

/// A skill's wrapper of the record, in the text of the tables.
template <class Record>
std::string Wrapped(const std::string& text) {
    // The serialized record is binary, so each byte is written as an octal escape that the text
    // format turns back. Three digits are always used, byte 10 giving \012, so that a digit after
    // it cannot be read as part of the escape. The unsigned type keeps bytes above 127 from
    // turning negative.
    std::string data;
    for (const unsigned char byte : SerializeProto(*Parse<Record>(text)))
        data += fmt::format("\\{:03o}", static_cast<unsigned>(byte));
    // The class goes by its bare message name, without a package. The result later enters another
    // format call as an argument, where its braces are not read again.
    return fmt::format(R"(ScriptBuff {{ ClassName: "{}" Data: "{}" }})", Record::descriptor()->name(), data);
}

class LScriptHldDynamicObjTest : public BattleTest {
protected:
    LScriptHldDynamicObjTest() {
        Define("keep", [this](const BuiltinCall& call) { m_kept.push_back(LRObj::ParseFrom(call.args[0])); });
        // Reads m_record when the script runs, so the test has to set it before playing.
        Define("record", [this](const BuiltinCall& call) { call.rc.Finish(BoxRecord(m_record)); });
    }

    /// What get_field answers for the record, read by hero A's script.
    LRObj Field(ConfigRecord record, std::string_view name) {
        // The record is stored first because the script fetches it during Play. A tag that ends
        // before keep leaves the list empty, and the answer is then a fresh LRObj. The exchange
        // clears the list for the next read.
        m_record = std::move(record);
        Play(HeroA(), {{"init", {Call("keep", {Call("get_field", {Call("record"), Text(name)})})}}});
        return m_kept.empty() ? LRObj() : std::exchange(m_kept, {}).front();
    }

    std::vector<LRObj> m_kept;
    ConfigRecord m_record;
};

// Decimals come as single-precision floats, and the rest as whole numbers.
TEST_F(LScriptHldDynamicObjTest, ABuffScriptReadsTheRecordsThatItsSkillHandsIt) {
    // The wrapped records take places 2 to 5 of the skill row, and the script receives them in
    // that order.
    ChangeRows(fmt::format(
        R"(CfgBattleBuffList {{ BuffId: {0} ScriptName: "read" }}
                              CfgSkillList {{ Id: {1} ArrBuffData {{ BuffId: {0} }} {2} {3} {4} {5} }})",
        kReader, kSkill1,
        Wrapped<CfgBuffParamBleeding>(
            "Damage { Numerator: 150 } DmgLvUp { Numerator: 25 } Time: 3000 DamageType: DamageMag"),
        Wrapped<CfgBuffParamCleave>(
            "DmgPercent { Numerator: 50 } DmgLvUp { Numerator: 5 } Range: 300 ArmyType: 4"),
        Wrapped<CfgBuffParamNormal>("BaseValue { Numerator: 12345 } ValueLvUp { Numerator: 7 }"),
        Wrapped<CfgBuffParamNormalEx>(
            "BaseValue { Numerator: 1 } ValueLvUp { Numerator: 2 } BaseValue2 { Numerator: 3 } "
            "ValueLvUp2 { Numerator: 40000 }")));
    const auto keep = [](const char* record, const char* name) {
        return Call("keep", {Call("get_field", {record, Text(name)})});
    };
    // The first four parameters come with any buff script here, and the records follow by
    // position. The names bleed to normalEx must therefore keep the order of the wrapped records
    // above.
    AddScript("read", Tags({{"init",
                             {keep("bleed", "time"), keep("bleed", "damage"), keep("bleed", "damageType"),
                              keep("cleave", "armyType"), keep("cleave", "dmgLvUp"),
                              keep("normal", "baseValue"), keep("normalEx", "valueLvUp2")},
                             {"buff", "ms", "skill", "level", "bleed", "cleave", "normal", "normalEx"}}}));
    StartFight();
    Play(HeroA(), {{"init", {Call("AddBuffTo", {"self", kSkill1, kReader})}}});
    std::vector<double> numbers;
    for (const LRObj& value : m_kept)
        numbers.push_back(value.GetDouble());
    // Bleeding and cleave count hundredths, 150 giving 1.5, and the normal kinds ten-thousandths,
    // 12345 giving 1.2345. A float holds 1.5 and 4 exactly, while 0.05 and 1.2345 are rounded and
    // need AsRead.
    EXPECT_EQ(numbers, (std::vector<double>{3000, 1.5, 2, 4, AsRead(0.05f), AsRead(1.2345f), 4}));
}

TEST_F(LScriptHldDynamicObjTest, EachRecordAnswersTheNamesOfItsOwnFields) {
    StartFight();
    // The numerators differ from field to field and from record to record, so a value taken from
    // the wrong field cannot pass unseen.
    const auto threaten = Parse<CfgBuffParamThreaten>(
        "DmgReduce { Numerator: 1 } DmgReduceLvUp { Numerator: 2 } AttrAdd { Numerator: 3 } "
        "AttrAddLvUp { Numerator: 4 }");
    const auto bleeding = Parse<CfgBuffParamBleeding>(
        "Damage { Numerator: 5 } DmgLvUp { Numerator: 6 } Time: 7 DamageType: DamageCure");
    const auto cleave = Parse<CfgBuffParamCleave>(
        "DmgPercent { Numerator: 9 } DmgLvUp { Numerator: 10 } Range: 11 ArmyType: 12");
    const auto normal = Parse<CfgBuffParamNormal>("BaseValue { Numerator: 13 } ValueLvUp { Numerator: 14 }");
    const auto normalEx = Parse<CfgBuffParamNormalEx>(
        "BaseValue { Numerator: 15 } ValueLvUp { Numerator: 16 } BaseValue2 { Numerator: 17 } "
        "ValueLvUp2 { Numerator: 18 }");
    const auto third = Parse<CfgBuffParamNormalThird>(
        "BaseValue { Numerator: 19 } ValueLvUp { Numerator: 20 } BaseValue2 { Numerator: 21 } "
        "ValueLvUp2 { Numerator: 22 } BaseValue3 { Numerator: 23 } ValueLvUp3 { Numerator: 24 }");
    // The same two scales apply: the threaten, bleeding and cleave numerators are divided by 100,
    // so 10 reads as 0.1, and those of the three normal kinds by 10000, so 20 reads as 0.002.
    // Time, range and the two types come unscaled.
    const struct {
        ConfigRecord record;
        std::string_view name;
        float answer;
    } cases[] = {
        {threaten, "dmgReduce", 0.01f},
        {threaten, "dmgReduceLvUp", 0.02f},
        {threaten, "attrAdd", 0.03f},
        {threaten, "attrAddLvUp", 0.04f},
        {bleeding, "damage", 0.05f},
        {bleeding, "dmgLvUp", 0.06f},
        {bleeding, "time", 7},
        {bleeding, "damageType", 4},
        {cleave, "dmgPercent", 0.09f},
        {cleave, "dmgLvUp", 0.1f},
        {cleave, "range", 11},
        {cleave, "armyType", 12},
        {normal, "baseValue", 0.0013f},
        {normal, "valueLvUp", 0.0014f},
        {normalEx, "baseValue", 0.0015f},
        {normalEx, "valueLvUp", 0.0016f},
        {normalEx, "baseValue2", 0.0017f},
        {normalEx, "valueLvUp2", 0.0018f},
        {third, "baseValue", 0.0019f},
        {third, "valueLvUp", 0.002f},
        {third, "baseValue2", 0.0021f},
        {third, "valueLvUp2", 0.0022f},
        {third, "baseValue3", 0.0023f},
        {third, "valueLvUp3", 0.0024f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("{} {}", test.record->GetTypeName(), test.name));
        const LRObj answer = Field(test.record, test.name);
        // Asked first, so that an answer of another kind is noticed before it is read as a number.
        EXPECT_TRUE(answer.IsNumber());
        EXPECT_EQ(answer.GetDouble(), AsRead(test.answer));
    }
    ExpectErrors({});
}

// The state is left unset, which ends the tag as an error does; an unknown name is no error.
TEST_F(LScriptHldDynamicObjTest, AnythingButAParameterRecordEndsTheTag) {
    StartFight();
    // Only Time is set, which makes damage a known name without a value.
    const ConfigRecord bleeding = Parse<CfgBuffParamBleeding>("Time: 7");
    const ConfigRecord percent = Parse<CfgBuffParamPercent>("BasePercent { Numerator: 1 }");
    // The first three hand over something that get_field does not read: null, a unit, and a
    // percent record, even under the name of its own field. The last two have a proper record but
    // no name, or a field that is unset.
    const struct {
        ConfigRecord record;
        Json call;
        std::vector<std::string> errors;
    } cases[] = {
        {bleeding, Call("get_field", {"null", Text("time")}), {"EXECUTE_RESULT_UNKNOW"}},
        {bleeding, Call("get_field", {"self", Text("time")}), {"EXECUTE_RESULT_UNKNOW"}},
        {percent, Call("get_field", {Call("record"), Text("basePercent")}), {"EXECUTE_RESULT_UNKNOW"}},
        {bleeding, Call("get_field", {Call("record")}), {"$ERR：get_field "}},
        {bleeding, Call("get_field", {Call("record"), Text("damage")}), {"$ERR：get_field "}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.call.text);
        m_record = test.record;
        Play(HeroA(), {{"init", {test.call, Call("trace", {Text("went on")})}}});
        // The word after the failing call is missing, so the tag ended there.
        EXPECT_EQ(TakeOutput(), Trace{});
        ExpectErrors(test.errors);
    }

    // Field names are the scripts' spelling, exactly.
    m_record = bleeding;
    // The same field answers 7 to "time" in the test before; with a capital it is an unknown name
    // and yields an undefined value.
    Play(HeroA(),
         {{"init", {Call("get_field", {Call("record"), Text("Time")}), Call("trace", {Text("went on")})}}});
    // The fight begins in frame 10, and playing a script takes no frame.
    EXPECT_EQ(TakeOutput(), Trace{"10: went on"});
    EXPECT_TRUE(Field(bleeding, "Time").IsUndefined());
    ExpectErrors({"LRObj rvType is undefined!"});
}

}  // namespace
}  // namespace Zorlo::Testing
