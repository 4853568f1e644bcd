/*
 * Offers the XUtils, XStringHelpers and ConvertUtils toolboxes to Lua scripts, turning Lua values
 * into C++ ones and back around each call. A bound function either has a plain C++ signature,
 * which the binder converts, or takes the lua_State and reads its arguments from fixed stack
 * places itself. Many of the latter share a few readers: LengthOf refuses what is no table and
 * measures the rest, while IntegersAt, TextsAt and UnitsAt copy the entries out. The readers leave
 * the Lua stack as they found it, which loops such as the one in MapToString rely on.
 */
#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "config/ConfigUtils.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Texture.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/text/AmountTexts.h"
#include "framework/core/text/Characters.h"
#include "framework/core/text/HexText.h"
#include "framework/core/text/Joining.h"
#include "framework/core/text/TimeTexts.h"
#include "framework/core/text/UITexts.h"
#include "framework/core/text/XStringHelpers.h"
#include "framework/core/utils/ArrayIndices.h"
#include "framework/core/utils/Directories.h"
#include "framework/core/utils/LocalTime.h"
#include "framework/core/utils/Paths.h"
#include "framework/core/utils/RandomChoices.h"
#include "framework/scene/XUtilsTextures.h"
#include "framework/scene/XUtilsTrees.h"
#include "framework/scene/XUtilsViews.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

// Empty types that give ClassBinder a class to register each toolbox under. Scripts get no
// instances of them: everything bound to them is a static or raw function.
struct XUtilsFacade {};
struct ConvertUtilsFacade {};
struct XStringHelpersFacade {};

// Lua sequences in and out.

lua_Integer LengthOf(lua_State* L, int index, const char* expected = "table") {
    // The type is tested before measuring, so `expected` ends up in the error text in place of
    // some failure further in. Several callers ignore the result and use the call for this test
    // alone.
    if (lua_type(L, index) != LUA_TTABLE)
        HotBind::ArgError(L, index, expected);
    return HotBind::SequenceLength(L, index);
}

// Copies the sequence into C++ integers. Lua's own conversion applies, so 3, 3.0 and the string
// "3" all read as 3, while 3.5 or a word refuses the whole table.
std::vector<int32_t> IntegersAt(lua_State* L, int index) {
    const lua_Integer count = LengthOf(L, index);
    std::vector<int32_t> values;
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, index, i);
        int isInteger = 0;
        const lua_Integer value = lua_tointegerx(L, -1, &isInteger);
        // Popped before the test, so the stack is level again whichever way the test goes.
        lua_pop(L, 1);
        if (!isInteger)
            HotBind::ArgError(L, index, "table of integers");
        values.push_back(static_cast<int32_t>(value));
    }
    return values;
}

// Leaves one new table on top of the stack. With the number pushed above it, the table sits at -2,
// and the places count from 1 as Lua sequences do.
void PushIntegers(lua_State* L, const std::vector<int32_t>& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    lua_Integer place = 0;
    for (int32_t value : values) {
        lua_pushinteger(L, value);
        lua_rawseti(L, -2, ++place);
    }
}

/// A value's text form, as the joining of lists writes it: nothing for nil.
std::string TextAt(lua_State* L, int index) {
    // luaL_tolstring would write "nil" here, so nil has to be caught first.
    if (lua_isnil(L, index))
        return {};
    size_t length = 0;
    // This pushes a separate string and leaves the value itself alone. lua_tolstring would turn a
    // number into a string in place, and a key changed that way would upset lua_next in
    // MapToString. A __tostring metamethod is honoured.
    const char* text = luaL_tolstring(L, index, &length);
    // The text is copied by length before the pop, since Lua may free it once it is off the stack;
    // zero bytes inside it survive.
    std::string result(text, length);
    lua_pop(L, 1);
    return result;
}

std::vector<std::string> TextsAt(lua_State* L, int index) {
    const lua_Integer count = LengthOf(L, index);
    std::vector<std::string> texts;
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, index, i);
        // TextAt pushes a value of its own, so the element is named by its absolute place and not
        // as -1.
        texts.push_back(TextAt(L, lua_gettop(L)));
        lua_pop(L, 1);
    }
    return texts;
}

// A view and no copy: it holds only as long as the text does. Arguments stay on the Lua stack
// during a call, which is long enough for the functions below.
ByteSpan AsByteSpan(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
// Built from pointer and size, so zero bytes are carried over and do not end the text.
std::string TextOfBytes(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Times and amounts.

/// A local date and time as a table: year, month, day, hour, minute, second and millisecond.
int ConvertNumToDateTime(lua_State* L) {
    const LocalTime time = XUtils::ConvertNumToDateTime(HotBind::Get<int64_t>(L, 1));
    // Rounding down, not towards zero, keeps the time of day from going negative: one millisecond
    // before 1 January 1970 becomes 31 December 1969, 23:59:59.999.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{days};
    // What is left after whole days are taken off; anything finer than a millisecond is dropped.
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::milliseconds>(time - days)};
    lua_createtable(L, 0, 7);
    // Each call pushes a value and lets lua_setfield pop it, so the table is back on top for the
    // next one and for the return.
    const auto field = [L](const char* name, lua_Integer value) {
        lua_pushinteger(L, value);
        lua_setfield(L, -2, name);
    };
    field("year", static_cast<int>(date.year()));
    field("month", static_cast<unsigned>(date.month()));
    field("day", static_cast<unsigned>(date.day()));
    field("hour", clock.hours().count());
    field("minute", clock.minutes().count());
    field("second", clock.seconds().count());
    field("millisecond", clock.subseconds().count());
    return 1;
}

int ConvertDateTimeToNum(lua_State* L) {
    // The length is of no use for a table with named fields; the call is here to refuse anything
    // but a table.
    LengthOf(L, 1, "date table");
    // Reads one named field. An absent optional field counts as 0, but one that is present and no
    // whole number is an error even when optional.
    const auto field = [L](const char* name, bool needed) -> lua_Integer {
        lua_getfield(L, 1, name);
        int isInteger = 0;
        const lua_Integer value = lua_tointegerx(L, -1, &isInteger);
        // Noted before the pop, because afterwards -1 would be a different value.
        const bool absent = lua_isnil(L, -1);
        lua_pop(L, 1);
        if (absent && !needed)
            return 0;
        if (!isInteger)
            HotBind::ArgError(L, 1, std::string("date table with an integer ") + name);
        return value;
    };
    // The three date fields are required, so a table without a day is refused where one without an
    // hour means midnight.
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(field("year", true))),
                                           std::chrono::month(static_cast<unsigned>(field("month", true))),
                                           std::chrono::day(static_cast<unsigned>(field("day", true)))};
    // Catches dates the calendar lacks, such as 30 February, before they are turned into a day
    // count.
    if (!date.ok())
        HotBind::ArgError(L, 1, "a valid date");
    // The time fields are added as durations and so carry over: hour 24 gives midnight of the next
    // day, and minute 90 gives half past one.
    const LocalTime time = std::chrono::local_days(date) + std::chrono::hours(field("hour", false)) +
                           std::chrono::minutes(field("minute", false)) +
                           std::chrono::seconds(field("second", false)) +
                           std::chrono::milliseconds(field("millisecond", false));
    lua_pushinteger(L, XUtils::ConvertDateTimeToNum(time));
    return 1;
}

/// `JoinString(list, separator [, count])`: the separator is one character.
int JoinString(lua_State* L) {
    // A nil list is taken as an empty one; any other value that is no table is still refused by
    // TextsAt.
    const std::vector<std::string> parameters = lua_isnil(L, 1) ? std::vector<std::string>() : TextsAt(L, 1);
    const std::string_view separator = HotBind::Get<std::string_view>(L, 2);
    // The size is in bytes: "," passes, but a character that takes several bytes in UTF-8 is
    // refused.
    if (separator.size() != 1)
        HotBind::ArgError(L, 2, "one character");
    // Whether a count was given picks the overload; an explicit nil is the same as leaving it out.
    if (lua_isnoneornil(L, 3))
        HotBind::Push(L, XUtils::JoinString(parameters, separator[0]));
    else
        HotBind::Push(L, XUtils::JoinString(parameters, separator[0], HotBind::Get<int32_t>(L, 3)));
    return 1;
}

/// Shuffles the sequence in place, the same way for the same seed.
int Shuffle(lua_State* L) {
    const lua_Integer count = LengthOf(L, 1);
    const int32_t seed = HotBind::Get<int32_t>(L, 2);
    // Only the places 1 to count are shuffled in C++. The Lua values stay in Lua, so they may be
    // of any type.
    std::vector<lua_Integer> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), lua_Integer{1});
    XUtils::Shuffle(order, seed);
    // All values are put on the stack before any is written back, or an early write would
    // overwrite a value still to be read.
    for (lua_Integer place : order)
        lua_rawgeti(L, 1, place);
    // The last value pushed is the first popped, hence the count down. For {a, b, c} and the order
    // 3, 1, 2 the stack holds c, a, b; b goes to place 3, a to 2 and c to 1.
    for (lua_Integer i = count; i >= 1; --i)
        lua_rawseti(L, 1, i);
    return 0;
}

// The converters' toolbox.

std::string BinToHex(std::string_view bytes) { return ConvertUtils::BinToHex(AsByteSpan(bytes)); }
std::string HexToBin(std::string_view text) { return TextOfBytes(ConvertUtils::HexToBin(text)); }

int ListToString(lua_State* L) {
    const std::vector<std::string> items = TextsAt(L, 1);
    HotBind::Push(L, ConvertUtils::ListToString(items, HotBind::Get<std::string_view>(L, 2)));
    return 1;
}
/// A Lua sequence is both a list and an array; the two names have functions of their own for their errors.
int ArrayToString(lua_State* L) {
    const std::vector<std::string> items = TextsAt(L, 1);
    HotBind::Push(L, ConvertUtils::ArrayToString(items, HotBind::Get<std::string_view>(L, 2)));
    return 1;
}

/// The entries in the order of their keys: numbers first, by value, then texts; a Lua table keeps none.
int MapToString(lua_State* L) {
    // Called for its table test alone: the keys of a map need not run from 1, so its length says
    // nothing about the number of entries.
    LengthOf(L, 1);
    const std::string_view kvSplit = HotBind::Get<std::string_view>(L, 2);
    const std::string_view lineSplit = HotBind::Get<std::string_view>(L, 3);
    struct Entry {
        bool isNumber;
        double number;
        std::string key, value;
    };
    std::vector<Entry> entries;
    // lua_next takes the previous key from the top of the stack and starts at nil. The pop at the
    // end of the loop therefore removes the value and leaves the key.
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
        const int top = lua_gettop(L);
        const bool isNumber = lua_type(L, top - 1) == LUA_TNUMBER;
        // Keeps the number beside the text form, so that the sort can go by value: as text, "10"
        // would come before "2".
        entries.push_back(
            {isNumber, isNumber ? lua_tonumber(L, top - 1) : 0.0, TextAt(L, top - 1), TextAt(L, top)});
        lua_pop(L, 1);
    }
    // Keys 10, "b", 2 and "a" come out as 2, 10, a, b. Keys that are not numbers, booleans among
    // them, are ordered by their text.
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        if (a.isNumber != b.isNumber)
            return a.isNumber;
        return a.isNumber ? a.number < b.number : a.key < b.key;
    });
    std::vector<std::pair<std::string, std::string>> map;
    for (Entry& entry : entries)
        map.emplace_back(std::move(entry.key), std::move(entry.value));
    HotBind::Push(L, ConvertUtils::MapToString(map, kvSplit, lineSplit));
    return 1;
}

int64_t CurrentTimeMS() { return ConvertUtils::CurrentTimeMS(); }

int GetArrayRanges(lua_State* L) {
    // A nest of sequences: the length of the first one at each depth.
    LengthOf(L, 1);
    // {{1, 2, 3}, {4, 5, 6}} gives 2, 3. An empty table gives a single 0, because its first
    // element is nil and ends the walk.
    std::vector<int32_t> lengths;
    lua_pushvalue(L, 1);
    while (lua_type(L, -1) == LUA_TTABLE) {
        lengths.push_back(static_cast<int32_t>(lua_rawlen(L, -1)));
        lua_rawgeti(L, -1, 1);
        // The outer table is dropped once its first element is above it, so one value is on the
        // stack at every depth; the pop after the loop removes the one that was no table.
        lua_remove(L, -2);
    }
    lua_pop(L, 1);
    PushIntegers(L, lengths);
    return 1;
}

int GetArrayTotalIndex(lua_State* L) {
    // Both lists are read in full first, so a bad entry in either is reported before anything is
    // computed.
    const std::vector<int32_t> ranks = IntegersAt(L, 1);
    const std::vector<int32_t> indices = IntegersAt(L, 2);
    lua_pushinteger(L, ConvertUtils::GetArrayTotalIndex(ranks, indices));
    return 1;
}

/// `GetArrayIndex(lengths, indices)` gives the flat position, `GetArrayIndex(lengths, position)` the indices.
int GetArrayIndex(lua_State* L) {
    const std::vector<int32_t> lengths = IntegersAt(L, 1);
    // A table as the second argument means indices to flatten; anything else is read as a whole
    // number and goes the other way.
    if (lua_type(L, 2) == LUA_TTABLE)
        lua_pushinteger(L, ConvertUtils::GetArrayIndex(lengths, IntegersAt(L, 2)));
    else
        PushIntegers(L, ConvertUtils::GetArrayIndex(lengths, HotBind::Get<int32_t>(L, 2)));
    return 1;
}

int GetArrayRankIndex(lua_State* L) {
    // The first list is read with IntegersAt and the answer is a new sequence, so the script's own
    // table is not altered.
    const std::vector<int32_t> ranks = IntegersAt(L, 1);
    PushIntegers(L, ConvertUtils::GetArrayRankIndex(ranks, HotBind::Get<int32_t>(L, 2)));
    return 1;
}

// Sequences of any values, compared as Lua compares them.

int ArrayLink(lua_State* L) {
    // Builds a new table and leaves both inputs alone. Elements are not cloned, so a table inside
    // an input is shared with the result.
    const lua_Integer first = LengthOf(L, 1);
    const lua_Integer second = LengthOf(L, 2);
    lua_createtable(L, static_cast<int>(first + second), 0);
    for (lua_Integer i = 1; i <= first; ++i) {
        lua_rawgeti(L, 1, i);
        lua_rawseti(L, -2, i);
    }
    for (lua_Integer i = 1; i <= second; ++i) {
        lua_rawgeti(L, 2, i);
        // The second list goes on where the first stopped: after two elements, its first one lands
        // at place 3.
        lua_rawseti(L, -2, first + i);
    }
    return 1;
}

int ArrayCopy(lua_State* L) {
    // Appends the first sequence to the second, in place. The count is taken before anything is
    // written, so copying a list onto itself doubles it once: {1, 2} becomes {1, 2, 1, 2}.
    const lua_Integer count = LengthOf(L, 1);
    lua_Integer end = LengthOf(L, 2);
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, 1, i);
        lua_rawseti(L, 2, ++end);
    }
    return 0;
}

int ArraysEqual(lua_State* L) {
    // The same table twice, or nil twice, is equal with no look at the elements.
    if (lua_rawequal(L, 1, 2)) {
        lua_pushboolean(L, true);
        return 1;
    }
    // Must come before LengthOf, which would refuse nil with an error where the answer is just
    // false.
    if (lua_isnil(L, 1) || lua_isnil(L, 2)) {
        lua_pushboolean(L, false);
        return 1;
    }
    const lua_Integer count = LengthOf(L, 1);
    bool equal = count == LengthOf(L, 2);
    for (lua_Integer i = 1; equal && i <= count; ++i) {
        lua_rawgeti(L, 1, i);
        lua_rawgeti(L, 2, i);
        // Lua's == decides: 1 equals 1.0 and __eq is honoured, but two separate tables without it
        // differ even when their contents match.
        equal = lua_compare(L, -2, -1, LUA_OPEQ);
        lua_pop(L, 2);
    }
    lua_pushboolean(L, equal);
    return 1;
}

bool Contains(lua_State* L, int list, int value) {
    // `value` has to be an absolute stack place, because each element is pushed above it before
    // the comparison and a place counted from the top would shift.
    const lua_Integer count = HotBind::SequenceLength(L, list);
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, list, i);
        const bool found = lua_compare(L, -1, value, LUA_OPEQ);
        lua_pop(L, 1);
        if (found)
            return true;
    }
    return false;
}

int RemoveAll(lua_State* L) {
    // Removes from the first sequence, in place, each element that equals one in the second, and
    // returns that same table. {1, 2, 3, 2} without {2} becomes {1, 3}.
    const lua_Integer count = LengthOf(L, 1);
    LengthOf(L, 2);
    // Goes from the end, so closing a gap moves just elements that were already looked at, and
    // none is skipped.
    for (lua_Integer i = count; i >= 1; --i) {
        lua_rawgeti(L, 1, i);
        const bool remove = !lua_isnil(L, -1) && Contains(L, 2, lua_gettop(L));
        lua_pop(L, 1);
        if (!remove)
            continue;
        // Measured again for each removal, since the sequence gets one shorter every time.
        const lua_Integer last = static_cast<lua_Integer>(lua_rawlen(L, 1));
        for (lua_Integer j = i; j < last; ++j) {
            lua_rawgeti(L, 1, j + 1);
            lua_rawseti(L, 1, j);
        }
        // After the shift the last element stands twice; setting its place to nil shortens the
        // sequence. When the last one is itself removed, no shift runs and this alone does it.
        lua_pushnil(L);
        lua_rawseti(L, 1, last);
    }
    lua_pushvalue(L, 1);
    return 1;
}

/// The element at `index`, counted from 0 and held inside the sequence; nil for an empty one.
int GetMinOrMax(lua_State* L) {
    const lua_Integer count = LengthOf(L, 1);
    const lua_Integer index = HotBind::Get<int32_t>(L, 2);
    // Answered before the clamp, whose upper bound would be -1 here and lie below its lower bound,
    // which std::clamp does not allow.
    if (count == 0) {
        lua_pushnil(L);
        return 1;
    }
    // With three elements, index 5 is held to 2 and gives the third, and -1 is held to 0 and gives
    // the first; the added 1 turns it into a Lua place.
    lua_rawgeti(L, 1, std::clamp<lua_Integer>(index, 0, count - 1) + 1);
    return 1;
}

// Span adapters. Bytes come as a Lua string; a span of UTF-16 units, or an output span of bytes, is a
// sequence table of numbers, whose length is the span's.

/// The code units of the table at `index`, each a whole number that fits `Unit`.
template <class Unit>
std::basic_string<Unit> UnitsAt(lua_State* L, int index, const char* expected) {
    const lua_Integer count = LengthOf(L, index, expected);
    std::basic_string<Unit> units;
    units.reserve(static_cast<size_t>(count));
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, index, i);
        int isInteger = 0;
        const lua_Integer unit = lua_tointegerx(L, -1, &isInteger);
        // The type is tested as well because lua_tointegerx also converts strings, and "65" is no
        // unit. For char16_t the range is 0 to 65535.
        if (!isInteger || lua_type(L, -1) != LUA_TNUMBER || unit < 0 ||
            unit > std::numeric_limits<Unit>::max())
            HotBind::ArgumentError(
                L, index, std::string(expected) + " expected, element " + std::to_string(i) + " is no unit");
        units.push_back(static_cast<Unit>(unit));
        lua_pop(L, 1);
    }
    return units;
}

/// Writes the first `written` units into the table at `index`; the rest of it stays as it was.
template <class Units>
void WriteUnits(lua_State* L, int index, const Units& units, int32_t written) {
    for (int32_t i = 0; i < written; ++i) {
        // Written from place 1. With five entries in the table and three units written, entries 4
        // and 5 keep their old values.
        lua_pushinteger(L, units[static_cast<size_t>(i)]);
        lua_rawseti(L, index, i + 1);
    }
}

/// `AsString(chars)`: the text of a table of UTF-16 code units.
int AsString(lua_State* L) {
    HotBind::Push(L, XStringHelpers::AsString(UnitsAt<char16_t>(L, 1, "a table of UTF-16 units")));
    return 1;
}

/// `GetChars(encoding, bytes, chars)`: decodes into the table `chars`; answers the units written.
int GetChars(lua_State* L) {
    const auto encoding = HotBind::Get<Encoding>(L, 1);
    const std::string_view bytes = HotBind::Get<std::string_view>(L, 2);
    // The table's length is the room for the output, so the script has to fill it with
    // placeholders beforehand; an empty table offers no room at all.
    std::u16string chars(static_cast<size_t>(LengthOf(L, 3, "a table of UTF-16 units")), u'\0');
    const int32_t written = XStringHelpers::GetChars(encoding, AsByteSpan(bytes), chars);
    // Decoding goes into the buffer first and just the units reported as written reach the
    // script's table.
    WriteUnits(L, 3, chars, written);
    lua_pushinteger(L, written);
    return 1;
}

/// `GetBytes(encoding, chars, bytes)`: encodes the UTF-16 units into the table `bytes`; answers the bytes
/// written.
int GetBytes(lua_State* L) {
    const auto encoding = HotBind::Get<Encoding>(L, 1);
    const std::u16string chars = UnitsAt<char16_t>(L, 2, "a table of UTF-16 units");
    // As in GetChars, the length of the output table sets how many bytes there is room for.
    std::vector<uint8_t> bytes(static_cast<size_t>(LengthOf(L, 3, "a table of bytes")));
    const int32_t written = XStringHelpers::GetBytes(encoding, chars, bytes);
    WriteUnits(L, 3, bytes, written);
    lua_pushinteger(L, written);
    return 1;
}

std::string GetString(Encoding encoding, std::string_view bytes) {
    // Here the text is returned whole, so no output table has to be sized beforehand.
    return XStringHelpers::GetString(encoding, AsByteSpan(bytes));
}
int32_t GetCharCount(Encoding encoding, std::string_view bytes) {
    return XStringHelpers::GetCharCount(encoding, AsByteSpan(bytes));
}

// The helpers of the scene, the interface and textures.

/// Nil gives the zero vector, as a missing object does.
Engine::Vector3 GetTransformForward(const Engine::Transform* trans) {
    // Taken as a pointer and not as a reference, so that a script's nil can come through.
    return XUtils::GetTransformForward(trans);
}

/// Whether the camera's line of sight meets the collider, then the centre, the width and the depth.
int GetViewPort(lua_State* L) {
    const Engine::Collider& collider = HotBind::Get<const Engine::Collider&>(L, 1);
    const Engine::Camera& camera = HotBind::Get<const Engine::Camera&>(L, 2);
    // The centre, width and depth start at zero, and all four results are pushed whatever `hit`
    // says, so a script can always unpack the same number.
    Engine::Vector3 center{0};
    int32_t width = 0, deep = 0;
    const bool hit = XUtils::GetViewPort(collider, camera, center, width, deep);
    lua_pushboolean(L, hit);
    HotBind::Stack<Engine::Vector3>::Push(L, center);
    lua_pushinteger(L, width);
    lua_pushinteger(L, deep);
    return 4;
}

int GetHexagon(lua_State* L) {
    const std::array<Engine::Vector3, 6> corners =
        XUtils::GetHexagon(HotBind::Get<Engine::Vector3>(L, 1), HotBind::Get<float>(L, 2));
    // The corners keep the order in which GetHexagon gives them, at places 1 to 6.
    lua_createtable(L, 6, 0);
    lua_Integer place = 0;
    for (const Engine::Vector3& corner : corners) {
        HotBind::Stack<Engine::Vector3>::Push(L, corner);
        lua_rawseti(L, -2, ++place);
    }
    return 1;
}

std::vector<Engine::Color> ColorsAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE)
        HotBind::ArgError(L, index, "table of Color");
    std::vector<Engine::Color> colors;
    const lua_Integer count = HotBind::SequenceLength(L, index);
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, index, i);
        // The element's absolute place is passed, so it stays right whatever the conversion
        // pushes.
        colors.push_back(HotBind::Get<Engine::Color>(L, lua_gettop(L)));
        lua_pop(L, 1);
    }
    return colors;
}

std::vector<float> NumbersAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE)
        HotBind::ArgError(L, index, "table of numbers");
    std::vector<float> numbers;
    const lua_Integer count = HotBind::SequenceLength(L, index);
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, index, i);
        // Stricter than IntegersAt: a string that looks like a number is refused. Accepted values
        // are narrowed to float.
        if (lua_type(L, -1) != LUA_TNUMBER)
            HotBind::ArgError(L, index, "table of numbers");
        numbers.push_back(static_cast<float>(lua_tonumber(L, -1)));
        lua_pop(L, 1);
    }
    return numbers;
}

/// Of a texture's pixels, or of a table of colours.
int GetAvgColor(lua_State* L) {
    // The table is tested for first; any other argument has to be a texture, and the conversion
    // reports it if it is not.
    if (lua_type(L, 1) == LUA_TTABLE)
        HotBind::Push(L, XUtils::GetAvgColor(ColorsAt(L, 1)));
    else
        HotBind::Push(L, XUtils::GetAvgColor(HotBind::Get<const Engine::Texture&>(L, 1)));
    return 1;
}

int BlendColor(lua_State* L) {
    const std::vector<Engine::Color> colors = ColorsAt(L, 1);
    const std::vector<float> weights = NumbersAt(L, 2);
    // Spare weights are allowed and too few are not: two colours with three weights pass, three
    // colours with two are an error.
    if (weights.size() < colors.size())
        HotBind::ArgError(L, 2, "as many weights as colours");
    HotBind::Push(L, XUtils::BlendColor(colors, weights));
    return 1;
}

// XUtils hands back a reference for each of these four; taking its address makes a Handle, and
// that is what the binder passes to the script.
Handle<Engine::Texture> NewTex(Engine::Color color, bool mipmap) { return &XUtils::NewTex(color, mipmap); }
Handle<Engine::Texture> CSTex(const Engine::Texture& tex) { return &XUtils::CSTex(tex); }
Handle<Engine::Texture> CJTex(const Engine::Texture& tex1, const Engine::Texture& tex2) {
    return &XUtils::CJTex(tex1, tex2);
}
Handle<Engine::Texture> RotateTex(const Engine::Texture& texture, float eulerAngles) {
    return &XUtils::RotateTex(texture, eulerAngles);
}

}  // namespace

void BindFrameworkUtils(lua_State* L) {
    using HotBind::ClassBinder;
    // Raw entries read the Lua stack themselves, which they need for tables, for arguments of more
    // than one kind or for several results. Static entries leave the conversion to the binder, by
    // the C++ signature.
    ClassBinder<XUtilsFacade>(L, "XUtils")
        .Static<&XUtils::GetTimeShowString>("GetTimeShowString")
        .Static<&XUtils::GetCostTimesBySeconds>("GetCostTimesBySeconds")
        .Raw("ConvertNumToDateTime", &ConvertNumToDateTime)
        .Raw("ConvertDateTimeToNum", &ConvertDateTimeToNum)
        .Static<&XUtils::GetStringByFormatComma>("GetStringByFormatComma")
        .Static<&XUtils::StringReverse>("StringReverse")
        .Static<&XUtils::GetNumberWithRemoveComma>("GetNumberWithRemoveComma")
        .Static<&XUtils::ConverNumToStringFormat>("ConverNumToStringFormat")
        .Static<&XUtils::IsNumeric>("IsNumeric")
        .Static<&XUtils::IsNumber>("IsNumber")
        .Raw("JoinString", &JoinString)
        .Static<&XUtils::GetRestraintText>("GetRestraintText")
        .Static<&XUtils::GetAtkSpeedText>("GetAtkSpeedText")
        .Static<&XUtils::TimeToDiamond>("TimeToDiamond")
        .Raw("Shuffle", &Shuffle)
        .Static<&XUtils::HideAllChild>("HideAllChild")
        .Static<&XUtils::DestroyChildImmediate>("DestroyChildImmediate")
        .Static<&XUtils::ClearChild>("ClearChild")
        .Static<&XUtils::TransPosBetweenCamers>("TransPosBetweenCamers")
        .Static<&GetTransformForward>("GetTransformForward")
        .Static<&XUtils::ChangeTransBetweenCameras>("ChangeTransBetweenCameras")
        .Static<&XUtils::UIPointToWorld>("UIPointToWorld")
        .Static<&XUtils::WorldToWindow>("WorldToWindow")
        .Static<&XUtils::SetRectTransWidth>("SetRectTransWidth")
        .Static<&XUtils::SetRectTransHeight>("SetRectTransHeight")
        .Static<&XUtils::SetGray>("SetGray")
        .Static<&XUtils::ResetGray>("ResetGray")
        .Static<&XUtils::ClickEnlarge>("ClickEnlarge")
        .Raw("GetViewPort", &GetViewPort)
        .Raw("GetHexagon", &GetHexagon)
        .Static<&NewTex>("NewTex")
        .Static<&CSTex>("CSTex")
        .Static<&CJTex>("CJTex")
        .Static<&RotateTex>("RotateTex")
        .Raw("GetAvgColor", &GetAvgColor)
        .Raw("BlendColor", &BlendColor)
        .Static<&XUtils::RoundColor>("RoundColor");
    // The type of the first argument to GetString, GetCharCount, GetChars and GetBytes below.
    HotBind::BindEnum<Encoding>(L, "Encoding");
    ClassBinder<XStringHelpersFacade>(L, "XStringHelpers")
        .Static<&GetString>("GetString")
        .Static<&GetCharCount>("GetCharCount")
        .Raw("AsString", &AsString)
        .Raw("GetChars", &GetChars)
        .Raw("GetBytes", &GetBytes);
    // Scripts find these functions by the quoted names, so the spelling has to stay as it is even
    // where the C++ side is renamed.
    ClassBinder<ConvertUtilsFacade>(L, "ConvertUtils")
        .Static<&BinToHex>("BinToHex")
        .Static<&HexToBin>("HexToBin")
        .Static<&ConvertUtils::URLEncode>("URLEncode")
        .Raw("ListToString", &ListToString)
        .Raw("ArrayToString", &ArrayToString)
        .Raw("MapToString", &MapToString)
        .Static<&ConvertUtils::FormatTime>("FormatTime")
        .Static<&CurrentTimeMS>("CurrentTimeMS")
        .Static<&ConvertUtils::TrimPath>("TrimPath")
        .Static<&ConvertUtils::CreateDir>("CreateDir")
        .Static<&ConvertUtils::RemoteEmptyDir>("RemoteEmptyDir")
        .Raw("ArrayLink", &ArrayLink)
        .Raw("ArrayCopy", &ArrayCopy)
        .Raw("ArraysEqual", &ArraysEqual)
        .Raw("RemoveAll", &RemoveAll)
        .Raw("GetMinOrMax", &GetMinOrMax)
        .Raw("GetArrayRanges", &GetArrayRanges)
        .Raw("GetArrayTotalIndex", &GetArrayTotalIndex)
        .Raw("GetArrayIndex", &GetArrayIndex)
        .Raw("GetArrayRankIndex", &GetArrayRankIndex);
}

}  // namespace Zorlo::Bindings
