/*
 * Turns JSON into a start record and a result record into JSON text, both driven by one set of
 * VisitFields overloads that pair each key with its field. For reading, the visitor is a JsonIn,
 * which picks a Read overload by the field's type and descends with a new JsonIn for each nested
 * record. For writing, it is a JsonOut, and the nested writers append to one shared string.
 * Reading stops at the first fault with a RecordJsonError that names the place, while writing
 * applies no such checks.
 */
#include "battle/flow/server/RecordJson.h"

#include <fmt/core.h>
#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

#include "battle/flow/records/CBattleResultProto.h"
#include "engine/base/Errors.h"
#include "engine/base/JsonText.h"
#include "framework/core/proto/ProtoExtensions.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

namespace {

using Json = nlohmann::ordered_json;
using Input = std::shared_ptr<const ZProto::PvpMsgWrapper>;

// Dropping const lets one field list serve both ways: reading binds a record that can be changed,
// writing a const one.
template <class Record, class T>
concept RecordOf = std::same_as<std::remove_const_t<Record>, T>;

// Each record's fields, once for reading and writing alike, in the record's order.

void VisitFields(auto& visit, RecordOf<SkillInfo> auto& skill) {
    visit("Id", skill.Id);
    visit("Level", skill.Level);
    visit("Lock", skill.Lock);
}

void VisitFields(auto& visit, RecordOf<EquipInfo> auto& equipment) {
    visit("Id", equipment.Id);
    visit("Pos", equipment.Pos);
}

void VisitFields(auto& visit, RecordOf<SoldierInfo> auto& soldier) {
    visit("Id", soldier.Id);
    visit("SoldierNum", soldier.SoldierNum);
    visit("Dmg", soldier.Dmg);
    visit("Def", soldier.Def);
    visit("Res", soldier.Res);
    visit("Hp", soldier.Hp);
}

void VisitFields(auto& visit, RecordOf<HeroInfo> auto& hero) {
    visit("Id", hero.Id);
    visit("UserId", hero.UserId);
    visit("Star", hero.Star);
    visit("Grade", hero.Grade);
    visit("Level", hero.Level);
    visit("ArmyPos", hero.ArmyPos);
    visit("DmgReduce", hero.DmgReduce);
    visit("EquipInfos", hero.EquipInfos);
    visit("SkillInfos", hero.SkillInfos);
    visit("Soldier", hero.Soldier);
}

// The quoted names are the keys of the JSON, case included, so renaming one changes which files
// can be read. A field left out here is refused as unknown when a file holds it.
void VisitFields(auto& visit, RecordOf<CPushBeginWar> auto& start) {
    visit("AUserId", start.AUserId);
    visit("BUserId", start.BUserId);
    visit("ACheifId", start.ACheifId);
    visit("BCheifId", start.BCheifId);
    visit("APlayerName", start.APlayerName);
    visit("BPlayerName", start.BPlayerName);
    visit("AarmyId", start.AarmyId);
    visit("BarmyId", start.BarmyId);
    visit("AHeroList", start.AHeroList);
    visit("BHeroList", start.BHeroList);
    visit("ASoldierNum", start.ASoldierNum);
    visit("BSoldierNum", start.BSoldierNum);
    visit("Index", start.Index);
    visit("SyncMode", start.SyncMode);
    visit("RandSeed", start.RandSeed);
    visit("MailId", start.MailId);
    visit("StageId", start.StageId);
    visit("SectionId", start.SectionId);
    visit("BattleType", start.BattleType);
    visit("MailSeries", start.MailSeries);
    visit("AtkReferId", start.AtkReferId);
    visit("DefReferId", start.DefReferId);
    visit("EqualTimes", start.EqualTimes);
    visit("APlayerSkillList", start.APlayerSkillList);
    visit("BPlayerSkillList", start.BPlayerSkillList);
    visit("BattleMsg", start.BattleMsg);
    visit("result", start.result);
}

void VisitFields(auto& visit, RecordOf<CWarHero> auto& hero) {
    visit("Id", hero.Id);
    visit("Level", hero.Level);
    visit("Star", hero.Star);
    visit("AddExp", hero.AddExp);
    visit("Grade", hero.Grade);
    // Both lists are dereferenced before the visitor sees them, so each must be there when a hero
    // is visited. They appear in the text as plain lists.
    visit("SkillList", *hero.SkillList);
    visit("EquipList", *hero.EquipList);
    visit("KillSoldierNum", hero.KillSoldierNum);
    visit("PreSoldierNum", hero.PreSoldierNum);
    visit("LeftSoldierNum", hero.LeftSoldierNum);
    visit("HurtSoldierNum", hero.HurtSoldierNum);
    visit("ArmyPos", hero.ArmyPos);
    visit("NormalAtkKillNum", hero.NormalAtkKillNum);
    visit("SkillAtkKillNum", hero.SkillAtkKillNum);
    visit("CureNum", hero.CureNum);
    visit("SoldierId", hero.SoldierId);
    visit("SoldierDmg", hero.SoldierDmg);
    visit("SoldierDef", hero.SoldierDef);
    visit("SoldierRes", hero.SoldierRes);
    visit("SoldierHp", hero.SoldierHp);
    visit("PosWeight", hero.PosWeight);
}

void VisitFields(auto& visit, RecordOf<CBattleResultProto> auto& result) {
    visit("Index", result.Index);
    visit("AUserId", result.AUserId);
    visit("BUserId", result.BUserId);
    visit("ASoldierSum", result.ASoldierSum);
    visit("BSoldierSum", result.BSoldierSum);
    visit("LeftSoldierNum", result.LeftSoldierNum);
    visit("LeftEnemySoldierNum", result.LeftEnemySoldierNum);
    visit("Result", result.Result);
    visit("MaxFrame", result.MaxFrame);
    visit("RandSeed", result.RandSeed);
    visit("BattleType", result.BattleType);
    visit("SectionId", result.SectionId);
    visit("MailSeries", result.MailSeries);
    visit("AtkReferId", result.AtkReferId);
    visit("DefReferId", result.DefReferId);
    visit("EqualTimes", result.EqualTimes);
    visit("AarmyId", result.AarmyId);
    visit("BarmyId", result.BarmyId);
    visit("AHeroList", result.AHeroList);
    visit("BHeroList", result.BHeroList);
    visit("MsgList", result.MsgList);
}

template <class T>
concept Enumeration = std::is_enum_v<T>;

/// The most bytes of a fault's own text. A fault may quote a key or a text of the record, which can be of any
/// length and hold line breaks, and it is answered in one line.
constexpr size_t kLongestFault = 240;

/// Reads the members of one object, each at most once, and refuses those that it was not asked for.
class JsonIn {
public:
    JsonIn(const Json& node, std::string place) : m_node(node), m_place(std::move(place)) {
        if (!node.is_object())
            Fail(m_place, "expected an object, not " + Describe(node));
    }

    template <class T>
    void operator()(std::string_view name, T& field) {
        const std::string key(name);
        // An absent key is no fault: the field keeps the value that the new record gave it.
        if (!m_node.contains(key))
            return;
        m_taken.push_back(key);
        Read(m_node[key], Within(name), field);
    }

    /// A whole record, from the top of the text.
    template <class Record>
    static void ReadRecord(const Json& node, Record& record) {
        // The empty place makes paths begin with the first key. From there Within adds ".name" and
        // a list adds "[index]", which gives places such as AHeroList[0].Soldier.SoldierNum.
        Read(node, "", record);
    }

    // Has to run after the fields were visited, since until then m_taken lacks keys that the
    // record does have, and they would be refused.
    void Finish() const {
        for (const auto& [key, value] : m_node.items()) {
            if (std::ranges::find(m_taken, key) == m_taken.end())
                Fail(Within(key), "the record has no such field");
        }
    }

private:
    [[noreturn]] static void Fail(const std::string& place, std::string_view fault) {
        throw RecordJsonError(
            OneLine(place.empty() ? std::string(fault) : fmt::format("{}: {}", place, fault), kLongestFault));
    }

    static std::string Describe(const Json& node) {
        // A short value is quoted as it stands, a longer one gives just its type: true is told as
        // "true", but a text of 60 letters as "string".
        const std::string text = node.dump();
        constexpr size_t kLongest = 40;
        return text.size() <= kLongest ? text : std::string(node.type_name());
    }

    std::string Within(std::string_view name) const {
        return m_place.empty() ? std::string(name) : fmt::format("{}.{}", m_place, name);
    }

    template <std::integral T>
    static void Read(const Json& node, const std::string& place, T& field) {
        using Limits = std::numeric_limits<T>;
        // The library counts neither true nor 3.0 as an integer, so both are refused rather than
        // converted.
        if (!node.is_number_integer())
            Fail(place, "expected a whole number, not " + Describe(node));
        // The parser stores a number without a minus sign as unsigned and a negative one as
        // signed, and each is compared in the form it is stored in. For an int32_t field,
        // 3000000000 is unsigned and above 2147483647, so it is refused, while -5 takes the signed
        // branch and fits. The check must come before get, which would cut a number that is too
        // large without a word.
        const bool fits = node.is_number_unsigned()
                              ? node.get<uint64_t>() <= static_cast<uint64_t>(Limits::max())
                              : node.get<int64_t>() >= Limits::min() && node.get<int64_t>() <= Limits::max();
        if (!fits)
            Fail(place, fmt::format("{} is out of range", node.dump()));
        field = node.get<T>();
    }

    static void Read(const Json& node, const std::string& place, Enumeration auto& field) {
        // Read as its underlying integer, which brings the same checks of kind and range. Whether
        // the number has an enumerator is not asked here.
        std::underlying_type_t<std::remove_reference_t<decltype(field)>> value{};
        Read(node, place, value);
        field = static_cast<std::remove_reference_t<decltype(field)>>(value);
    }

    static void Read(const Json& node, const std::string& place, std::string& field) {
        if (!node.is_string())
            Fail(place, "expected a text, not " + Describe(node));
        field = node.get<std::string>();
    }

    template <class T>
    static void Read(const Json& node, const std::string& place, std::vector<T>& list) {
        if (!node.is_array())
            Fail(place, "expected a list, not " + Describe(node));
        // Sized once before the elements are read, so that the list does not move while one is
        // being filled. An empty array leaves an empty list.
        list.resize(node.size());
        for (size_t index = 0; index < node.size(); ++index)
            Read(node[index], fmt::format("{}[{}]", place, index), list[index]);
    }

    template <class T>
    static void Read(const Json& node, const std::string& place, std::shared_ptr<T>& record) {
        // The field is set after the whole value was read, so a fault further down leaves it as it
        // was. A null does not clear the pointer, because the inner Read refuses it.
        auto made = std::make_shared<T>();
        Read(node, place, *made);
        record = std::move(made);
    }

    // Being no template, this overload wins over the one for shared pointers, which would look for
    // a VisitFields that the protobuf message does not have.
    static void Read(const Json& node, const std::string& place, Input& input) {
        if (!node.is_object())
            Fail(place, "expected an object, not " + Describe(node));
        auto message = std::make_shared<ZProto::PvpMsgWrapper>();
        // The protobuf parser takes text, so the node is written out again for it. With its
        // default options it refuses unknown fields too, in keeping with Finish.
        const auto status = google::protobuf::util::JsonStringToMessage(node.dump(), message.get());
        if (!status.ok())
            Fail(place, std::string(status.message()));
        input = std::move(message);
    }

    template <class Record>
    requires std::is_class_v<Record>
    static void Read(const Json& node, const std::string& place, Record& record) {
        // Each nested object gets a reader of its own, so keys are checked against the record they
        // belong to. The same key may thus appear in a hero and in its soldier.
        JsonIn in(node, place);
        VisitFields(in, record);
        in.Finish();
    }

    const Json& m_node;
    std::string m_place;
    std::vector<std::string> m_taken;
};

/// Writes the fields of one record as the text of an object, in the order in which they come, each value as
/// the JSON library writes it. A result echoes every skill, piece of equipment and input of its record, and
/// a tree of the library's values takes some 450 bytes for a skill, against 12 in the record.
class JsonOut {
public:
    explicit JsonOut(std::string& text) : m_text(text) {}

    template <class T>
    void operator()(std::string_view name, const T& field) {
        // The comma goes before each field but the first, so none trails at the end: an EquipInfo
        // with Id 7 and Pos 2 becomes {"Id":7,"Pos":2}.
        if (!m_isFirst)
            m_text += ',';
        m_isFirst = false;
        m_text += Json(name).dump();
        m_text += ':';
        Write(m_text, field);
    }

    template <class Record>
    static void Write(std::string& text, const Record& record) {
        if constexpr (std::is_arithmetic_v<Record> || std::same_as<Record, std::string>) {
            // The library quotes and escapes a text here, and by default throws when it is not
            // valid UTF-8.
            text += Json(record).dump();
        } else if constexpr (std::is_enum_v<Record>) {
            // Written as a number, the form in which JsonIn reads an enumeration.
            text += Json(static_cast<std::underlying_type_t<Record>>(record)).dump();
        } else {
            text += '{';
            // A new writer for each record starts with its own first-field flag, while the text is
            // shared, so a nested object does not disturb the commas of the one around it.
            JsonOut out(text);
            VisitFields(out, record);
            text += '}';
        }
    }

    template <class T>
    static void Write(std::string& text, const std::vector<T>& list) {
        text += '[';
        for (size_t index = 0; index < list.size(); ++index) {
            if (index > 0)
                text += ',';
            Write(text, list[index]);
        }
        text += ']';
    }

    static void Write(std::string& text, const Input& input) {
        // Parsing the printed message and dumping it again gives it the same compact form as the
        // rest, without line breaks. An input that is not there is written as null, which keeps
        // the places of those after it in a list.
        text += input ? JsonText::Parse<Json>(XExtensions::PrintToJson(*input)).dump() : Json().dump();
    }

private:
    std::string& m_text;
    bool m_isFirst = true;
};

}  // namespace

// Throws RecordJsonError at the first fault, so a caller gets a whole record or none. Beyond the
// JSON form, values are checked for type and integer range alone.
std::shared_ptr<CPushBeginWar> StartRecordFromJson(const Json& text) {
    auto record = std::make_shared<CPushBeginWar>();
    JsonIn::ReadRecord(text, *record);
    return record;
}

// The text comes out as a single line without spaces between its parts, so it can stand inside a
// line of output.
std::string ResultRecordToJson(const CBattleResultProto& record) {
    std::string text;
    JsonOut::Write(text, record);
    return text;
}

}  // namespace Zorlo
