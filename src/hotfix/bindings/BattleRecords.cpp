// The plain records of a battle, as the hot-update layer fills them before a battle and reads them after it:
// the start record with its heroes, the result record with its hero lines, and the small records that a
// holder keeps of its stage, its player, its cards and its heroes. Every field is a property that reads and
// writes; a list reads as a new sequence table and is written whole from one.
#include <fmt/core.h>
#include <google/protobuf/message.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/BattleMode.h"
#include "battle/flow/field/LBattleHeroData.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/ChiefSkillInfo.h"
#include "battle/flow/records/EquipAttr.h"
#include "battle/flow/records/HeroData.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/flow/records/HeroKDA.h"
#include "battle/flow/records/LCardInfo.h"
#include "battle/flow/records/PlayerData.h"
#include "battle/flow/records/StageInfo.h"
#include "config/proto/Cards.pb.h"
#include "engine/base/Errors.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo::Bindings {

namespace {

using Message = google::protobuf::Message;

/// A list field as the layer sees it: a sequence table. Shared records go as themselves, so that a hero of
/// the start record is changed where it stands; records held by value go as copies that are read only, since
/// a change to one would reach nothing: such a list is changed by writing it whole.
template <class Element>
struct Seq {
    // Held by value, so a Seq is a snapshot of the field: getters copy the vector in, and setters
    // move it out into the record.
    std::vector<Element> items;
};

}  // namespace

}  // namespace Zorlo::Bindings

namespace Zorlo::HotBind {

namespace Detail {

// How one element type crosses between a Lua stack slot and C++. The general template is only
// declared, so a list of an element type with no specialization below fails to compile instead of
// converting in some default way.
template <class T>
struct SeqItem;

// Whole numbers are checked strictly here, because a list item has no argument position of its own
// to report; `place`, counted from 1, names it in the message.
template <>
struct SeqItem<int32_t> {
    static int32_t Read(lua_State* L, int index, lua_Integer place) {
        int isInteger = 0;
        // lua_tointegerx accepts a float with a whole value, so 3.0 reads as 3, while 3.5 leaves
        // isInteger at 0.
        const lua_Integer value = lua_tointegerx(L, index, &isInteger);
        // The type test is needed as well, since lua_tointegerx also converts numeric text: "12"
        // would pass as 12 without it. The bounds keep the cast below from wrapping, so 2147483647
        // is accepted and 2147483648 is refused.
        if (!isInteger || lua_type(L, index) != LUA_TNUMBER || value < INT32_MIN || value > INT32_MAX)
            throw std::invalid_argument(fmt::format(
                "item {} of the list is {}, not a 32-bit whole number", place,
                lua_type(L, index) == LUA_TNUMBER ? "a number out of range" : luaL_typename(L, index)));
        return static_cast<int32_t>(value);
    }
    static void Push(lua_State* L, int32_t value) { lua_pushinteger(L, value); }
};

/// The object of a declared class at `index`, or a failure that names the item.
inline std::pair<std::shared_ptr<void>, void*> SeqObject(lua_State* L, int index, lua_Integer place,
                                                         const ClassInfo& target, bool forWrite) {
    // BoxAt gives null for a value that is not a bound object, Resolve gives null for one whose
    // object is gone, and CastTo gives null for an object of an unrelated class. Each step runs
    // only if the one before it succeeded, so a single test of `cast` covers all three.
    const Box* box = BoxAt(L, index);
    void* object = box ? box->Resolve() : nullptr;
    void* cast = object ? box->cls->CastTo(object, target) : nullptr;
    if (!cast) {
        // The box's class name if there is a box, otherwise the plain Lua type, such as "string"
        // or "table".
        const std::string got = box ? box->cls->name : luaL_typename(L, index);
        // The words "a destroyed" are added only when there is a box but no object. With a live
        // object of the wrong class, or no box at all, the bare name is enough.
        throw std::invalid_argument(fmt::format("item {} of the list is {}, not a {}", place,
                                                object || !box ? got : "a destroyed " + got, target.name));
    }
    // Asked only by readers that keep the object itself. A record that shared a read-only object
    // would hand out a way to change it, so such an item is refused; readers that copy pass false
    // and accept it.
    if (forWrite && box->readOnly)
        throw std::invalid_argument(fmt::format(
            "item {} of the list is a read-only {}, which the record would change", place, box->cls->name));
    // The owner goes along with the cast pointer, because the two need not be the same address:
    // the cast may point at a base part of the owned object, and the owner is what keeps it alive.
    return {box->owner, cast};
}

// Items that the record shares with the layer: no copy is made in either direction, so both sides
// see each other's changes.
template <class T>
struct SeqItem<std::shared_ptr<T>> {
    static std::shared_ptr<T> Read(lua_State* L, int index, lua_Integer place) {
        auto [owner, object] = SeqObject(L, index, place, ClassInfo::Of<T>(), true);
        // The aliasing constructor: the new pointer shares the owner's count but points at the
        // cast object. Building a shared_ptr from the raw pointer alone would start a second count
        // and free the object twice.
        return std::shared_ptr<T>(std::move(owner), static_cast<T*>(object));
    }
    static void Push(lua_State* L, const std::shared_ptr<T>& value) {
        Stack<std::shared_ptr<T>>::Push(L, value);
    }
};

/// A recorded input: a copy of the wrapper, which the record keeps read only.
template <>
struct SeqItem<std::shared_ptr<const ZProto::PvpMsgWrapper>> {
    using Input = std::shared_ptr<const ZProto::PvpMsgWrapper>;
    static Input Read(lua_State* L, int index, lua_Integer place) {
        // The item is looked up as a general protobuf Message, and the cast below narrows it to
        // the wrapper. A read-only message is accepted, as the record takes a copy and never
        // touches the original.
        auto [owner, object] = SeqObject(L, index, place, ClassInfo::Of<google::protobuf::Message>(), false);
        const auto* input =
            dynamic_cast<const ZProto::PvpMsgWrapper*>(static_cast<const google::protobuf::Message*>(object));
        // A message of another kind passes the lookup above and is caught here; its protobuf type
        // name goes into the failure, which says more than the class of the box would.
        if (!input)
            throw std::invalid_argument(
                fmt::format("item {} of the list is a {}, not a ZProto.PvpMsgWrapper", place,
                            static_cast<const google::protobuf::Message*>(object)->GetTypeName()));
        // The copy cuts the tie to the layer's own message: filling that message again for the
        // next input does not alter the one already recorded.
        return std::make_shared<const ZProto::PvpMsgWrapper>(*input);
    }
    static void Push(lua_State* L, const Input& value) {
        // Crosses as a pointer to a const Message, the type its reader looks up, so an item taken
        // from one list can be put into another.
        Stack<std::shared_ptr<const google::protobuf::Message>>::Push(
            L, std::shared_ptr<const google::protobuf::Message>(value));
    }
};

// Records held by value. The constraint keeps plain numbers out; a shared pointer is a class too,
// but its own specialization above is the more specialized one and wins.
template <class T>
requires std::is_class_v<T>
struct SeqItem<T> {
    static T Read(lua_State* L, int index, lua_Integer place) {
        // The pair that SeqObject returns lives until the end of the full expression, so the owner
        // still holds the object while it is being copied out.
        return *static_cast<const T*>(SeqObject(L, index, place, ClassInfo::Of<T>(), false).second);
    }
    static void Push(lua_State* L, const T& value) {
        // Each push allocates a new object, so reading the same list twice gives items that are
        // equal but not identical. The box needs an owner of its own, because the Seq it came from
        // is gone once the call returns.
        auto copy = std::make_shared<T>(value);
        // The last argument marks the box read only, which is what SeqObject tests when an item is
        // offered to a list of shared objects. Lists held by value still accept such an item,
        // since they copy it.
        PushShared(L, ClassInfo::Of<T>(), copy, copy.get(), true);
    }
};

}  // namespace Detail

// Joins Seq to the binder's argument and result conversion, so that getters and setters can name a
// Seq in their signatures. The conversion of each item is left to SeqItem.
template <class Element>
struct Stack<Bindings::Seq<Element>> {
    // Builds the whole list before the setter is called. If the third of five items is refused,
    // the throw comes before SetList runs, and the record keeps its old list.
    static Bindings::Seq<Element> Get(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TTABLE)
            ArgError(L, index, "table");
        // A relative index would shift as soon as an item is pushed: -1 is the table now, but the
        // item itself after lua_rawgeti.
        index = lua_absindex(L, index);
        Bindings::Seq<Element> list;
        const lua_Integer count = SequenceLength(L, index);
        list.items.reserve(static_cast<size_t>(count));
        for (lua_Integer place = 1; place <= count; ++place) {
            // Raw access, so an __index metamethod on the table is not asked for items.
            lua_rawgeti(L, index, place);
            // The item just pushed is at the top, so lua_gettop gives its absolute index.
            list.items.push_back(Detail::SeqItem<Element>::Read(L, lua_gettop(L), place));
            // Keeps the stack level from one item to the next; otherwise a long list would use up
            // a slot for each item.
            lua_pop(L, 1);
        }
        return list;
    }
    // Leaves one new table on the stack. It has no tie to the field, so adding to it or removing
    // from it changes nothing in the record until it is written back.
    static void Push(lua_State* L, const Bindings::Seq<Element>& list) {
        lua_createtable(L, static_cast<int>(list.items.size()), 0);
        lua_Integer place = 0;
        for (const Element& each : list.items) {
            Detail::SeqItem<Element>::Push(L, each);
            // The value is at the top and the table just below it, hence -2; lua_rawseti pops the
            // value. The place moves on whatever was pushed, so an element keeps its position: the
            // element at vector index 2 is at 3 in Lua.
            lua_rawseti(L, -2, ++place);
        }
    }
};

}  // namespace Zorlo::HotBind

namespace Zorlo::Bindings {

namespace {

using HotBind::ClassBinder;

// A field of a record, read and written as it is.
template <class Record, class T, T Record::*field>
T FieldOf(const Record& record) {
    // Returned by value: a plain field gives a copy, and a shared pointer gives another hold on
    // the same object. A struct member that must be changed in place needs a getter such as
    // SoldierOf instead.
    return record.*field;
}
template <class Record, class T, T Record::*field>
void SetField(Record& record, T value) {
    // The value was already made for this call, so moving it saves a second copy of texts and
    // other large fields.
    record.*field = std::move(value);
}

// A list field of a record, through a sequence table.
template <class Record, class T, std::vector<T> Record::*field>
Seq<T> ListOf(const Record& record) {
    // Copies the vector. For shared elements that copies only the pointers, while elements held by
    // value are copied here and once more when they are pushed.
    return {record.*field};
}
template <class Record, class T, std::vector<T> Record::*field>
void SetList(Record& record, Seq<T> list) {
    // Replaces the old contents without merging: an empty table clears the list, and items left
    // out of the table are dropped from it.
    record.*field = std::move(list.items);
}

// A fixed-point sum, as a number.
template <Fix64 EquipAttr::*field>
double SumOf(const EquipAttr& attr) {
    // The layer sees a double, though the field stays fixed-point in the record, so arithmetic
    // done on the Lua side is floating-point arithmetic.
    return (attr.*field).ToDouble();
}
template <Fix64 EquipAttr::*field>
void SetSum(EquipAttr& attr, double value) {
    // The double is converted to what the fixed-point type can hold, so a fraction may read back
    // slightly different from what was written.
    attr.*field = Fix64::FromDouble(value);
}

// Stands behind each "New" below except LCardInfo's, which needs a row and uses NewCard. The
// record must have a default constructor.
template <class Record>
std::shared_ptr<Record> NewRecord() {
    return std::make_shared<Record>();
}

// The getter and the setter of a field, of a list field, and of a fixed-point sum.
#define ZORLO_FIELD(Record, name)                            \
    &FieldOf<Record, decltype(Record::name), &Record::name>, \
        &SetField<Record, decltype(Record::name), &Record::name>
// Takes the element type from the vector with value_type, so the field has to be a std::vector;
// SeqItem must also have a specialization for that element. Like ZORLO_FIELD, it expands to two
// template arguments, the getter and then the setter, to fit inside Property<...>.
#define ZORLO_LIST(Record, name)                                        \
    &ListOf<Record, decltype(Record::name)::value_type, &Record::name>, \
        &SetList<Record, decltype(Record::name)::value_type, &Record::name>
#define ZORLO_SUM(name) &SumOf<&EquipAttr::name>, &SetSum<&EquipAttr::name>

// A mode is a set of flags, which the layer combines as a number.
int32_t SyncModeOf(const CPushBeginWar& record) { return static_cast<int32_t>(record.SyncMode); }
// The cast does not check that the number names a single enumerator, and it must not: a
// combination such as 1 | 4 = 5 need not have a name of its own.
void SetSyncMode(CPushBeginWar& record, int32_t mode) { record.SyncMode = static_cast<BattleMode>(mode); }

/// The hero's own soldiers, changed where they stand: the box keeps the hero alive.
std::shared_ptr<SoldierInfo> SoldierOf(const std::shared_ptr<HeroInfo>& hero) {
    // An aliasing pointer: it shares the hero's count but points at the member inside it. Setting
    // a field of the result therefore changes the hero, which a copy from FieldOf would not do.
    return std::shared_ptr<SoldierInfo>(hero, &hero->Soldier);
}
// Copies the values into the hero's member. The member stays at the same address, so a box taken
// earlier through SoldierOf shows the new values, while the soldiers passed in remain separate.
void SetSoldier(HeroInfo& hero, const SoldierInfo& soldier) { hero.Soldier = soldier; }

// A hero line's two lists are the start record's own, shared: writing one gives the line a list of its own
// and leaves the start record's alone.
Seq<SkillInfo> SkillListOf(const CWarHero& hero) { return {*hero.SkillList}; }
void SetSkillList(CWarHero& hero, Seq<SkillInfo> list) {
    // A new vector is put behind the pointer. Assigning through the old pointer would rewrite the
    // list for everyone who shares it.
    hero.SkillList = std::make_shared<std::vector<SkillInfo>>(std::move(list.items));
}
Seq<EquipInfo> EquipListOf(const CWarHero& hero) { return {*hero.EquipList}; }
void SetEquipList(CWarHero& hero, Seq<EquipInfo> list) {
    hero.EquipList = std::make_shared<std::vector<EquipInfo>>(std::move(list.items));
}

/// The binary forms cross as strings of their bytes.
template <class Record>
std::string BytesOf(const Record& record) {
    ByteArray buffer;
    record.Serialize(buffer);
    const Bytes bytes = buffer.ToBytes();
    // Built from a range and not from a C string, so zero bytes in the middle of the data are
    // kept.
    return std::string(bytes.begin(), bytes.end());
}

/// The record from the first `size` bytes of `bytes`. The reader answers 0 past the end, so a short text is
/// refused rather than read as a record of zeros; a refused text leaves the record as it was.
template <class Record, size_t size>
void ReadBytes(Record& record, std::string_view bytes) {
    // Tested before anything is read. A longer text is accepted, and what follows the record's own
    // bytes is ignored.
    if (bytes.size() < size)
        throw std::invalid_argument(
            fmt::format("the binary form is {} bytes long, and {} are read", size, bytes.size()));
    ByteArrayReadOnly reader(bytes);
    // Read into a fresh record and then assigned whole, so a failure halfway cannot leave a mix of
    // old and new fields. It also means that a field which Deserialize does not set gets its
    // default value, not the one the record had before.
    Record read;
    read.Deserialize(reader);
    record = read;
}

// Must equal the number of bytes that HeroData::Deserialize reads, and has to change along with
// it. A text of 36 bytes is refused and one of 37 is read. It also counts towards the size of a
// hero entry, 4 + 37 = 41.
constexpr size_t kHeroDataBytes = 37;
// The same rule for ChiefSkillInfo: 7 bytes are refused, 8 are read.
constexpr size_t kChiefSkillBytes = 8;

std::shared_ptr<HeroData> CloneHeroData(const HeroData& data) {
    // The result of Clone is moved into an object with its own count, so the layer can change it
    // without touching the source.
    return std::make_shared<HeroData>(data.Clone());
}

// A card's row is one of the card table.
std::shared_ptr<const Config::CfgBattleCard> CardRowAt(const std::shared_ptr<const Message>& row) {
    // No row is a valid value, not an error: it passes through as null, so a card can be made
    // without a row or have its row taken away.
    if (!row)
        return nullptr;
    // The cast pointer shares ownership with the one passed in, so the card keeps the row alive.
    // It gives null for a message of another type, which is then named in the failure.
    auto card = std::dynamic_pointer_cast<const Config::CfgBattleCard>(row);
    if (!card)
        throw CastError("A card's row is a CfgBattleCard, not a " + row->GetTypeName() + ".");
    return card;
}
/// The row is only looked at: whoever deals the card fills in its fields.
std::shared_ptr<LCardInfo> NewCard(const std::shared_ptr<const Message>& cfgCard) {
    return std::make_shared<LCardInfo>(CardRowAt(cfgCard));
}
// Widened to Message, the same type that NewCard and SetCardRow take, so a row read from one card
// can be given straight to another.
std::shared_ptr<const Message> CardRowOf(const LCardInfo& card) { return card.m_cfgCard; }
void SetCardRow(LCardInfo& card, const std::shared_ptr<const Message>& row) {
    // CardRowAt throws before the assignment takes place, so a refused row leaves the card with
    // the one it had.
    card.m_cfgCard = CardRowAt(row);
}

// An unset name reads nil, and nil unsets it.
std::any UserNameOf(const PlayerData& player) {
    // An empty std::any stands for nil. An empty text is a different thing: it counts as a name
    // that is set, and reads as "".
    return player.m_userName ? std::any(*player.m_userName) : std::any();
}
void SetUserName(PlayerData& player, const std::any& name) {
    if (!name.has_value()) {
        player.m_userName.reset();
        return;
    }
    // The pointer form of any_cast gives null on a mismatch instead of throwing bad_any_cast, so
    // the failure can say what is expected. The name is still unchanged at that point.
    const auto* text = std::any_cast<std::string>(&name);
    if (!text)
        throw CastError("A player's name is a text or nil.");
    player.m_userName = *text;
}

// A battle player's name: nil when it has none.
std::any PlayerNameOf(const LBattlePlayer& player) {
    // The counterpart of UserNameOf for a battle player; it is bound without a setter, so the name
    // is read only there.
    return player.m_userName ? std::any(*player.m_userName) : std::any();
}

/// The entry's own hero data, changed where it stands: the box keeps the entry alive.
std::shared_ptr<HeroData> HeroDataOf(const std::shared_ptr<LBattleHeroData>& hero) {
    // The same aliasing as SoldierOf: writing hero.m_heroData.level from the layer reaches the
    // entry itself.
    return std::shared_ptr<HeroData>(hero, &hero->m_heroData);
}
// Replaces the values but not the object, so data read earlier from this entry follows the change,
// and the source stays independent.
void SetHeroData(LBattleHeroData& hero, const HeroData& data) { hero.m_heroData = data; }

// A hero entry's binary form: its hero id, then the hero data's.
constexpr size_t kBattleHeroBytes = 4 + kHeroDataBytes;

/// A player's binary form: a text that ends before its last field is refused, and the player stays as it was.
void ReadPlayer(LBattlePlayer& player, std::string_view bytes) {
    // The length of a player's form is not fixed, so it cannot be tested in advance as ReadBytes
    // does. A full read into a copy shows whether the text is long enough, and the player itself
    // is not read into until that is known.
    LBattlePlayer trial(player);
    ByteArrayReadOnly trialReader(bytes);
    trial.Deserialize(trialReader);
    // Asked after the read, because a reader past its end answers 0 and goes on without failing;
    // this flag is the only sign that the zeros were not in the text.
    if (trialReader.HasOverrun())
        throw std::invalid_argument(fmt::format("the binary form ends too soon ({} bytes)", bytes.size()));
    // A second reader, since the first has already moved through the text. It reads the same bytes
    // that the trial has just shown to be enough.
    ByteArrayReadOnly reader(bytes);
    player.Deserialize(reader);
}

/// A player not added leaves its place empty.
Seq<std::shared_ptr<LBattlePlayer>> AllPlayersOf(const StageInfo& stage) { return {stage.GetAllPlayers()}; }

// Makes the enum values available to the layer by name, for fields that hold them.
void BindEnums(lua_State* L) {
    HotBind::BindEnum<BattleMode>(L, "BattleMode");
    HotBind::BindEnum<BattleResultType>(L, "BattleResultType");
    HotBind::BindEnum<LCardType>(L, "LCardType");
}

// The order goes from the parts to the whole: units, skills, equipment and soldiers, then the hero
// built from them, then the record that holds the heroes of both sides.
void BindStartRecord(lua_State* L) {
    // Holds the Id that SoldierInfo and HeroInfo get through Base, which is why neither binds one
    // itself. It has no "New", so the layer makes one of the derived classes instead.
    ClassBinder<AUnitInfo>(L, "AUnitInfo").Property<ZORLO_FIELD(AUnitInfo, Id)>("Id");
    ClassBinder<SkillInfo>(L, "SkillInfo")
        .Static<&NewRecord<SkillInfo>>("New")
        .Property<ZORLO_FIELD(SkillInfo, Id)>("Id")
        .Property<ZORLO_FIELD(SkillInfo, Level)>("Level")
        .Property<ZORLO_FIELD(SkillInfo, Lock)>("Lock")
        .Method<&SkillInfo::ToString>("ToString");
    ClassBinder<EquipInfo>(L, "EquipInfo")
        .Static<&NewRecord<EquipInfo>>("New")
        .Property<ZORLO_FIELD(EquipInfo, Id)>("Id")
        .Property<ZORLO_FIELD(EquipInfo, Pos)>("Pos")
        .Method<&EquipInfo::ToString>("ToString");
    ClassBinder<SoldierInfo>(L, "SoldierInfo")
        .Base<AUnitInfo>()
        .Static<&NewRecord<SoldierInfo>>("New")
        .Property<ZORLO_FIELD(SoldierInfo, SoldierNum)>("SoldierNum")
        .Property<ZORLO_FIELD(SoldierInfo, Dmg)>("Dmg")
        .Property<ZORLO_FIELD(SoldierInfo, Def)>("Def")
        .Property<ZORLO_FIELD(SoldierInfo, Res)>("Res")
        .Property<ZORLO_FIELD(SoldierInfo, Hp)>("Hp")
        .Method<&SoldierInfo::ToString>("ToString");
    // Soldier is the one property here with its own pair of functions: through ZORLO_FIELD a read
    // would give a copy, and hero.Soldier.Hp = 5 would be lost.
    ClassBinder<HeroInfo>(L, "HeroInfo")
        .Base<AUnitInfo>()
        .Static<&NewRecord<HeroInfo>>("New")
        .Property<ZORLO_FIELD(HeroInfo, UserId)>("UserId")
        .Property<ZORLO_FIELD(HeroInfo, Star)>("Star")
        .Property<ZORLO_FIELD(HeroInfo, Grade)>("Grade")
        .Property<ZORLO_FIELD(HeroInfo, Level)>("Level")
        .Property<ZORLO_FIELD(HeroInfo, ArmyPos)>("ArmyPos")
        .Property<ZORLO_FIELD(HeroInfo, DmgReduce)>("DmgReduce")
        .Property<ZORLO_LIST(HeroInfo, EquipInfos)>("EquipInfos")
        .Property<ZORLO_LIST(HeroInfo, SkillInfos)>("SkillInfos")
        .Property<&SoldierOf, &SetSoldier>("Soldier")
        .Method<&HeroInfo::ToString>("ToString");
    // The names in quotes are what scripts use, so they follow the C++ fields exactly, odd
    // spellings and the lower-case "result" included. Changing one breaks the scripts that use it
    // without any compile error.
    ClassBinder<CPushBeginWar>(L, "CPushBeginWar")
        .Static<&NewRecord<CPushBeginWar>>("New")
        .Property<ZORLO_FIELD(CPushBeginWar, AUserId)>("AUserId")
        .Property<ZORLO_FIELD(CPushBeginWar, BUserId)>("BUserId")
        .Property<ZORLO_FIELD(CPushBeginWar, ACheifId)>("ACheifId")
        .Property<ZORLO_FIELD(CPushBeginWar, BCheifId)>("BCheifId")
        .Property<ZORLO_FIELD(CPushBeginWar, APlayerName)>("APlayerName")
        .Property<ZORLO_FIELD(CPushBeginWar, BPlayerName)>("BPlayerName")
        .Property<ZORLO_FIELD(CPushBeginWar, AarmyId)>("AarmyId")
        .Property<ZORLO_FIELD(CPushBeginWar, BarmyId)>("BarmyId")
        .Property<ZORLO_LIST(CPushBeginWar, AHeroList)>("AHeroList")
        .Property<ZORLO_LIST(CPushBeginWar, BHeroList)>("BHeroList")
        .Property<ZORLO_FIELD(CPushBeginWar, ASoldierNum)>("ASoldierNum")
        .Property<ZORLO_FIELD(CPushBeginWar, BSoldierNum)>("BSoldierNum")
        .Property<ZORLO_FIELD(CPushBeginWar, Index)>("Index")
        .Property<&SyncModeOf, &SetSyncMode>("SyncMode")
        .Property<ZORLO_FIELD(CPushBeginWar, RandSeed)>("RandSeed")
        .Property<ZORLO_FIELD(CPushBeginWar, MailId)>("MailId")
        .Property<ZORLO_FIELD(CPushBeginWar, StageId)>("StageId")
        .Property<ZORLO_FIELD(CPushBeginWar, SectionId)>("SectionId")
        .Property<ZORLO_FIELD(CPushBeginWar, BattleType)>("BattleType")
        .Property<ZORLO_FIELD(CPushBeginWar, MailSeries)>("MailSeries")
        .Property<ZORLO_FIELD(CPushBeginWar, AtkReferId)>("AtkReferId")
        .Property<ZORLO_FIELD(CPushBeginWar, DefReferId)>("DefReferId")
        .Property<ZORLO_FIELD(CPushBeginWar, EqualTimes)>("EqualTimes")
        .Property<ZORLO_LIST(CPushBeginWar, APlayerSkillList)>("APlayerSkillList")
        .Property<ZORLO_LIST(CPushBeginWar, BPlayerSkillList)>("BPlayerSkillList")
        .Property<ZORLO_LIST(CPushBeginWar, BattleMsg)>("BattleMsg")
        .Property<ZORLO_FIELD(CPushBeginWar, result)>("result")
        .Method<&CPushBeginWar::ToString>("ToString");
}

void BindResultRecord(lua_State* L) {
    // The two lists sit behind shared pointers, which ZORLO_LIST cannot bind because it expects a
    // vector as the member; hence their own getters and setters.
    ClassBinder<CWarHero>(L, "CWarHero")
        .Static<&NewRecord<CWarHero>>("New")
        .Property<ZORLO_FIELD(CWarHero, Id)>("Id")
        .Property<ZORLO_FIELD(CWarHero, Level)>("Level")
        .Property<ZORLO_FIELD(CWarHero, Star)>("Star")
        .Property<ZORLO_FIELD(CWarHero, AddExp)>("AddExp")
        .Property<ZORLO_FIELD(CWarHero, Grade)>("Grade")
        .Property<&SkillListOf, &SetSkillList>("SkillList")
        .Property<&EquipListOf, &SetEquipList>("EquipList")
        .Property<ZORLO_FIELD(CWarHero, KillSoldierNum)>("KillSoldierNum")
        .Property<ZORLO_FIELD(CWarHero, PreSoldierNum)>("PreSoldierNum")
        .Property<ZORLO_FIELD(CWarHero, LeftSoldierNum)>("LeftSoldierNum")
        .Property<ZORLO_FIELD(CWarHero, HurtSoldierNum)>("HurtSoldierNum")
        .Property<ZORLO_FIELD(CWarHero, ArmyPos)>("ArmyPos")
        .Property<ZORLO_FIELD(CWarHero, NormalAtkKillNum)>("NormalAtkKillNum")
        .Property<ZORLO_FIELD(CWarHero, SkillAtkKillNum)>("SkillAtkKillNum")
        .Property<ZORLO_FIELD(CWarHero, CureNum)>("CureNum")
        .Property<ZORLO_FIELD(CWarHero, SoldierId)>("SoldierId")
        .Property<ZORLO_FIELD(CWarHero, SoldierDmg)>("SoldierDmg")
        .Property<ZORLO_FIELD(CWarHero, SoldierDef)>("SoldierDef")
        .Property<ZORLO_FIELD(CWarHero, SoldierRes)>("SoldierRes")
        .Property<ZORLO_FIELD(CWarHero, SoldierHp)>("SoldierHp")
        .Property<ZORLO_FIELD(CWarHero, PosWeight)>("PosWeight")
        .Method<&CWarHero::ToString>("ToString");
    ClassBinder<CBattleResultProto>(L, "CBattleResultProto")
        .Static<&NewRecord<CBattleResultProto>>("New")
        .Property<ZORLO_FIELD(CBattleResultProto, Index)>("Index")
        .Property<ZORLO_FIELD(CBattleResultProto, AUserId)>("AUserId")
        .Property<ZORLO_FIELD(CBattleResultProto, BUserId)>("BUserId")
        .Property<ZORLO_FIELD(CBattleResultProto, ASoldierSum)>("ASoldierSum")
        .Property<ZORLO_FIELD(CBattleResultProto, BSoldierSum)>("BSoldierSum")
        .Property<ZORLO_FIELD(CBattleResultProto, LeftSoldierNum)>("LeftSoldierNum")
        .Property<ZORLO_FIELD(CBattleResultProto, LeftEnemySoldierNum)>("LeftEnemySoldierNum")
        .Property<ZORLO_FIELD(CBattleResultProto, Result)>("Result")
        .Property<ZORLO_FIELD(CBattleResultProto, MaxFrame)>("MaxFrame")
        .Property<ZORLO_FIELD(CBattleResultProto, RandSeed)>("RandSeed")
        .Property<ZORLO_FIELD(CBattleResultProto, BattleType)>("BattleType")
        .Property<ZORLO_FIELD(CBattleResultProto, SectionId)>("SectionId")
        .Property<ZORLO_FIELD(CBattleResultProto, MailSeries)>("MailSeries")
        .Property<ZORLO_FIELD(CBattleResultProto, AtkReferId)>("AtkReferId")
        .Property<ZORLO_FIELD(CBattleResultProto, DefReferId)>("DefReferId")
        .Property<ZORLO_FIELD(CBattleResultProto, EqualTimes)>("EqualTimes")
        .Property<ZORLO_FIELD(CBattleResultProto, AarmyId)>("AarmyId")
        .Property<ZORLO_FIELD(CBattleResultProto, BarmyId)>("BarmyId")
        .Property<ZORLO_LIST(CBattleResultProto, AHeroList)>("AHeroList")
        .Property<ZORLO_LIST(CBattleResultProto, BHeroList)>("BHeroList")
        .Property<ZORLO_LIST(CBattleResultProto, MsgList)>("MsgList")
        .Method<&CBattleResultProto::ToString>("ToString");
    ClassBinder<HeroKDA>(L, "HeroKDA")
        .Static<&NewRecord<HeroKDA>>("New")
        .Property<ZORLO_FIELD(HeroKDA, HeroId)>("HeroId")
        .Property<ZORLO_FIELD(HeroKDA, KillSNum)>("KillSNum")
        .Property<ZORLO_FIELD(HeroKDA, PreSNum)>("PreSNum")
        .Property<ZORLO_FIELD(HeroKDA, LeftSNum)>("LeftSNum")
        .Property<ZORLO_FIELD(HeroKDA, HurtSNum)>("HurtSNum")
        .Property<ZORLO_FIELD(HeroKDA, PosWeight)>("PosWeight")
        .Property<ZORLO_FIELD(HeroKDA, NormalAtkKillNum)>("NormalAtkKillNum")
        .Property<ZORLO_FIELD(HeroKDA, SkillAtkKillNum)>("SkillAtkKillNum")
        .Property<ZORLO_FIELD(HeroKDA, CureNum)>("CureNum");
}

void BindHolderRecords(lua_State* L) {
    // Each property goes through ZORLO_SUM because the members are Fix64; ZORLO_FIELD would hand
    // the fixed-point type itself to the layer.
    ClassBinder<EquipAttr>(L, "EquipAttr")
        .Static<&NewRecord<EquipAttr>>("New")
        .Property<ZORLO_SUM(LeaderShip)>("LeaderShip")
        .Property<ZORLO_SUM(Strength)>("Strength")
        .Property<ZORLO_SUM(Magic)>("Magic")
        .Property<ZORLO_SUM(Stamina)>("Stamina")
        .Property<ZORLO_SUM(Agile)>("Agile")
        .Property<ZORLO_SUM(Siege)>("Siege")
        .Property<ZORLO_SUM(TroopsReply)>("TroopsReply")
        .Property<ZORLO_SUM(AngerReply)>("AngerReply")
        .Property<ZORLO_SUM(PhyCrit)>("PhyCrit")
        .Property<ZORLO_SUM(MagicCrit)>("MagicCrit")
        .Property<ZORLO_SUM(IgnorePhydef)>("IgnorePhydef")
        .Property<ZORLO_SUM(IgnoreMagdef)>("IgnoreMagdef")
        .Property<ZORLO_SUM(DrainLife)>("DrainLife")
        .Property<ZORLO_SUM(TreatEffect)>("TreatEffect")
        .Property<ZORLO_SUM(Dodge)>("Dodge")
        .Property<ZORLO_SUM(Accuracy)>("Accuracy");
    // Serialize and Deserialize are bound as statics, since the functions behind them are free
    // templates that take the record as their first argument. What Serialize returns can be passed
    // to Deserialize of another record to copy it.
    ClassBinder<ChiefSkillInfo>(L, "ChiefSkillInfo")
        .Static<&NewRecord<ChiefSkillInfo>>("New")
        .Property<ZORLO_FIELD(ChiefSkillInfo, skillID)>("skillID")
        .Property<ZORLO_FIELD(ChiefSkillInfo, skillLevel)>("skillLevel")
        .Static<&BytesOf<ChiefSkillInfo>>("Serialize")
        .Static<&ReadBytes<ChiefSkillInfo, kChiefSkillBytes>>("Deserialize");
    // Clone goes through CloneHeroData, so the layer gets a shared object of its own and not a
    // value.
    ClassBinder<HeroData>(L, "HeroData")
        .Static<&NewRecord<HeroData>>("New")
        .Property<ZORLO_FIELD(HeroData, baseID)>("baseID")
        .Property<ZORLO_FIELD(HeroData, level)>("level")
        .Property<ZORLO_FIELD(HeroData, heroQuality)>("heroQuality")
        .Property<ZORLO_FIELD(HeroData, heroGrade)>("heroGrade")
        .Property<ZORLO_FIELD(HeroData, heroStar)>("heroStar")
        .Property<ZORLO_FIELD(HeroData, skillPoint)>("skillPoint")
        .Property<ZORLO_FIELD(HeroData, generateTime)>("generateTime")
        .Property<ZORLO_FIELD(HeroData, heroExp)>("heroExp")
        .Property<ZORLO_FIELD(HeroData, power)>("power")
        .Property<ZORLO_FIELD(HeroData, soldierID)>("soldierID")
        .Property<ZORLO_FIELD(HeroData, soldierCount)>("soldierCount")
        .Property<ZORLO_FIELD(HeroData, soldierLv)>("soldierLv")
        .Property<ZORLO_FIELD(HeroData, clothID)>("clothID")
        .Static<&BytesOf<HeroData>>("Serialize")
        .Static<&ReadBytes<HeroData, kHeroDataBytes>>("Deserialize")
        .Static<&CloneHeroData>("Clone");
    // "New" wants the card's row, or nil for none; the other fields are set afterwards through the
    // properties. Setting m_cfgCard later passes the same type check as "New".
    ClassBinder<LCardInfo>(L, "LCardInfo")
        .Static<&NewCard>("New")
        .Property<ZORLO_FIELD(LCardInfo, m_cardId)>("m_cardId")
        .Property<ZORLO_FIELD(LCardInfo, m_cardType)>("m_cardType")
        .Property<ZORLO_FIELD(LCardInfo, m_CurCD)>("m_CurCD")
        .Property<ZORLO_FIELD(LCardInfo, m_CurCharge)>("m_CurCharge")
        .Property<ZORLO_FIELD(LCardInfo, m_skillId)>("m_skillId")
        .Property<&CardRowOf, &SetCardRow>("m_cfgCard")
        .Property<ZORLO_FIELD(LCardInfo, m_power)>("m_power")
        .Method<&LCardInfo::Destroy>("Destroy");
    // Bound without a "New": these bindings let the layer change a player's record that it is
    // given, but not make one.
    ClassBinder<PlayerData>(L, "PlayerData")
        .Property<ZORLO_FIELD(PlayerData, m_userId)>("m_userId")
        .Property<&UserNameOf, &SetUserName>("m_userName")
        .Property<ZORLO_FIELD(PlayerData, m_userLevel)>("m_userLevel")
        .Property<ZORLO_FIELD(PlayerData, m_AIcount)>("m_AIcount");
    // The methods are bound directly, except GetAllPlayers, which goes through AllPlayersOf so
    // that its result crosses as a sequence table. Like PlayerData, it has no "New".
    ClassBinder<StageInfo>(L, "StageInfo")
        .Property<ZORLO_FIELD(StageInfo, m_stageId)>("m_stageId")
        .Property<ZORLO_FIELD(StageInfo, m_battleType)>("m_battleType")
        .Property<ZORLO_FIELD(StageInfo, m_selfMaster)>("m_selfMaster")
        .Property<ZORLO_FIELD(StageInfo, m_oppMaster)>("m_oppMaster")
        .Property<ZORLO_FIELD(StageInfo, m_attackAI)>("m_attackAI")
        .Method<&StageInfo::AddPlayer>("AddPlayer")
        .Method<&StageInfo::GetPlayer>("GetPlayer")
        .Method<&StageInfo::GetRoleSide>("GetRoleSide")
        .Method<&StageInfo::GetOpponentSide>("GetOpponentSide")
        .Method<&StageInfo::GetRoleMaster>("GetRoleMaster")
        .Method<&StageInfo::GetOpponentMaster>("GetOpponentMaster")
        .Method<&StageInfo::GetMasterBySide>("GetMasterBySide")
        .Static<&AllPlayersOf>("GetAllPlayers")
        .Method<&StageInfo::GetUnitMaxLvInCfg>("GetUnitMaxLvInCfg");
    // The byte forms cover the id and the nested hero data together, so a text made by HeroData's
    // own Serialize, 37 bytes long, is too short here and is refused.
    ClassBinder<LBattleHeroData>(L, "LBattleHeroData")
        .Static<&NewRecord<LBattleHeroData>>("New")
        .Property<ZORLO_FIELD(LBattleHeroData, m_heroID)>("m_heroID")
        .Property<&HeroDataOf, &SetHeroData>("m_heroData")
        .Static<&BytesOf<LBattleHeroData>>("Serialize")
        .Static<&ReadBytes<LBattleHeroData, kBattleHeroBytes>>("Deserialize");
    // Who plays a side is settled when the battle starts; only the hand is the layer's to deal.
    ClassBinder<LBattlePlayer>(L, "LBattlePlayer")
        .Property<&FieldOf<LBattlePlayer, int32_t, &LBattlePlayer::m_aiId>>("m_aiId")
        .Property<&FieldOf<LBattlePlayer, int32_t, &LBattlePlayer::m_userID>>("m_userID")
        .Property<&PlayerNameOf>("m_userName")
        .Property<&FieldOf<LBattlePlayer, LBattleSide, &LBattlePlayer::m_battleSide>>("m_battleSide")
        .Property<&FieldOf<LBattlePlayer, int32_t, &LBattlePlayer::m_chiefObjectKey>>("m_chiefObjectKey")
        .Property<ZORLO_LIST(LBattlePlayer, m_CurCardData)>("m_CurCardData")
        .Static<&BytesOf<LBattlePlayer>>("Serialize")
        .Static<&ReadPlayer>("Deserialize");
}

#undef ZORLO_FIELD
#undef ZORLO_LIST
#undef ZORLO_SUM

}  // namespace

// The one function of this namespace here that can be called from outside. A class added to these
// records must be bound in one of the four steps, or the layer will not get it from here.
void BindBattleRecords(lua_State* L) {
    BindEnums(L);
    BindStartRecord(L);
    BindResultRecord(L);
    BindHolderRecords(L);
}

}  // namespace Zorlo::Bindings
