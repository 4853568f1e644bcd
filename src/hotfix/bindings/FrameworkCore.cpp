/*
 * Registers the framework's core services with the script layer: logging, local events, timers,
 * preferences, settings, byte streams and two dictionaries. Typed functions serve where the
 * arguments have one fixed shape. Raw functions read the Lua stack themselves where the form of
 * the call varies, where several results come back, or where keys and values have mixed types. The
 * raw functions share a few helpers, MessageText for log text and KeyAt, ValueAt, PushKey,
 * PushValue and PushList for the dictionaries, so a change to one of these reaches all its
 * callers.
 */
#include "battle/flow/holders/RootHolder.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/WarningType.h"
#include "framework/core/buffers/ChunkedMemoryStream.h"
#include "framework/core/containers/XDictionary.h"
#include "framework/core/containers/XSafeDictionary.h"
#include "framework/core/events/CmdHandler.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/LogTypes.h"
#include "framework/core/log/XLog.h"
#include "framework/core/modules/ILogout.h"
#include "framework/core/proto/IMessage.h"
#include "framework/core/timers/IXTimer.h"
#include "framework/core/timers/XTimerMgr.h"
#include "hotfix/HotfixGate.h"
#include "hotfix/bind/Box.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "net/NetworkMgr.h"

namespace Zorlo::Bindings {

namespace {

// The facades are namespaces of functions: each is a class table without objects.
struct XLogFacade {};
struct ColdEventFacade {};
struct XInterfaceFacade {};
struct HotfixGateFacade {};

// The text of a message: nil is a message without text; a table or a function has none.
std::string MessageText(lua_State* L, int index) {
    // The type decides before any conversion, so numbers and booleans become their usual text: 3
    // gives "3" and true gives "true".
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TSTRING:
        case LUA_TNUMBER:
        case LUA_TBOOLEAN: {
            size_t length = 0;
            // luaL_tolstring pushes its text onto the stack, and the pointer holds only while that
            // string is there. The copy is therefore made before the pop, which leaves the stack
            // as it was found.
            const char* text = luaL_tolstring(L, index, &length);
            std::string result(text, length);
            lua_pop(L, 1);
            return result;
        }
        // Userdata and threads end here as well as tables and functions. There is no return after
        // the call, so ArgumentError has to leave the function by itself.
        default:
            HotBind::ArgumentError(L, index, std::string("a text expected, got ") + luaL_typename(L, index));
    }
}

int LogWarning(lua_State* L) {
    // Called without an argument, this logs an empty text.
    XLog::LogWarning(MessageText(L, 1));
    return 0;
}

// `LogError(msg)`, `LogError(parts)` (joined without separator), `LogError(builder)` (called, always) and
// `LogError(channel, msg)`.
int LogError(lua_State* L) {
    // The number of arguments picks this form, not their types: LogError(channel, nil) still comes
    // here and logs an empty text for that channel.
    if (lua_gettop(L) >= 2) {
        const auto owner = HotBind::Get<Programmer>(L, 1);
        XLog::LogError(owner, MessageText(L, 2));
        return 0;
    }
    // Tested before the plain text form, since MessageText refuses a function.
    if (lua_type(L, 1) == LUA_TFUNCTION) {
        // The call uses up this copy, so the builder itself stays at index 1.
        lua_pushvalue(L, 1);
        // Exactly one result is asked for. A builder that returns nothing yields nil, which is
        // logged as an empty text, and further results are dropped.
        if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
            // A builder that raises is reported as such; the caller goes on.
            XLog::LogError(std::string("log text builder failed: ") + MessageText(L, -1));
            lua_pop(L, 1);
            return 0;
        }
        // Checked here so that the error points at argument 1, the builder; MessageText would
        // blame the stack slot of the result.
        if (lua_type(L, -1) == LUA_TTABLE || lua_type(L, -1) == LUA_TFUNCTION || lua_isuserdata(L, -1))
            HotBind::ArgumentError(L, 1, "the builder returned no text");
        XLog::LogError(MessageText(L, -1));
        lua_pop(L, 1);
        return 0;
    }
    // A table that BoxAt recognises as a bound object is not a list of parts. It falls through to
    // the last form, where MessageText refuses it.
    if (lua_type(L, 1) == LUA_TTABLE && !HotBind::BoxAt(L, 1)) {
        std::vector<std::string> parts;
        const auto count = static_cast<lua_Unsigned>(HotBind::SequenceLength(L, 1));
        for (lua_Unsigned i = 1; i <= count; ++i) {
            lua_rawgeti(L, 1, static_cast<lua_Integer>(i));
            const int type = lua_type(L, -1);
            // Refused here so that the error can name the element. A nil element passes and counts
            // as an empty part: {"a", 5, true} gives the parts "a", "5" and "true".
            if (type == LUA_TTABLE || type == LUA_TFUNCTION || type == LUA_TUSERDATA)
                HotBind::ArgumentError(L, 1, "element " + std::to_string(i) + " is no text");
            // The absolute index keeps meaning this element even while MessageText pushes a string
            // above it. The pop that follows keeps the stack from growing with the length of the
            // list.
            parts.push_back(MessageText(L, lua_gettop(L)));
            lua_pop(L, 1);
        }
        // The span only views the parts, which live until this function returns.
        XLog::LogError(std::span<const std::string>(parts));
        return 0;
    }
    XLog::LogError(MessageText(L, 1));
    return 0;
}

GameEngine& TheGameEngine() { return XInterface::GameEngine(); }
// Takes a share and passes it on, so nil is refused here, before anything is registered.
// RemoveModule needs only a reference, as it hands over no share.
void AddModule(std::shared_ptr<ILogout> module) {
    if (!module)
        throw NullError("A module is needed.");
    XInterface::AddModule(std::move(module));
}
void RemoveModule(ILogout& module) { XInterface::RemoveModule(module); }
// `StartTask(task)`, or `StartTask({task, ...})`: the tasks of the array run one after another.
int StartTask(lua_State* L) {
    // A single task is anything but a plain table; a table that BoxAt recognises as a bound object
    // counts as single too.
    if (lua_type(L, 1) != LUA_TTABLE || HotBind::BoxAt(L, 1)) {
        Task task = HotBind::Get<Task>(L, 1);
        // Reading the argument may give an empty task, which must not be started.
        if (!task)
            HotBind::ArgumentError(L, 1, "a task or an array of tasks expected, got nil");
        XInterface::StartTask(std::move(task));
        return 0;
    }
    // The whole array is collected before anything starts, so a wrong third element means that the
    // first two do not run either.
    std::vector<Task> tasks;
    const auto count = static_cast<lua_Unsigned>(HotBind::SequenceLength(L, 1));
    for (lua_Unsigned i = 1; i <= count; ++i) {
        lua_rawgeti(L, 1, static_cast<lua_Integer>(i));
        const HotBind::Box* box = HotBind::BoxAt(L, -1);
        // Two things can fail here: the element may be no bound object at all, or its box may
        // resolve to nothing. Both leave a null pointer.
        void* object = box ? box->Resolve() : nullptr;
        // Accepts any bound class that casts to ITask. Testing before Get lets the error give the
        // element's place in the array instead of a stack index.
        if (!object || !box->cls->CastTo(object, HotBind::ClassInfo::Of<ITask>()))
            HotBind::ArgumentError(L, 1, "element " + std::to_string(i) + " is no task");
        tasks.push_back(HotBind::Get<Task>(L, lua_gettop(L)));
        lua_pop(L, 1);
    }
    // An empty array gets this far and passes on an empty list.
    XInterface::StartTask(std::move(tasks));
    return 0;
}

/// The handler record of the registration.
CmdHandlerPtr RegisterEvent(int32_t eventId, const EventListener& listener) {
    // The id crosses as a plain number and is cast without a check, so one that names no member of
    // the enumeration goes through as well. Unregistering and sending cast alike, which keeps the
    // three in step.
    return ColdEvent::RegisterEvent(static_cast<ColdEventId>(eventId), listener);
}
// Takes the id and the listener, not the handler record that RegisterEvent returned.
void UnregisterEvent(int32_t eventId, const EventListener& listener) {
    ColdEvent::UnregisterEvent(static_cast<ColdEventId>(eventId), listener);
}
void SendEvent(int32_t eventId, EventPtr args) {
    ColdEvent::SendEvent(static_cast<ColdEventId>(eventId), args);
}
// `NewGameEventArgs()` (id 0, all empty) or `NewGameEventArgs(id, data)`, data optional.
int NewGameEventArgs(lua_State* L) {
    // Counts arguments, so NewGameEventArgs(nil) is not the empty form: it goes on to read nil as
    // the id.
    if (lua_gettop(L) == 0) {
        HotBind::Stack<std::shared_ptr<GameEventArgs>>::Push(L, std::make_shared<GameEventArgs>());
        return 1;
    }
    const auto eventId = HotBind::Get<int32_t>(L, 1);
    // Absent and nil data both leave the slot empty, without asking Get to convert a nil.
    std::any data = lua_isnoneornil(L, 2) ? std::any() : HotBind::Get<std::any>(L, 2);
    HotBind::Stack<std::shared_ptr<GameEventArgs>>::Push(
        L, std::make_shared<GameEventArgs>(static_cast<ColdEventId>(eventId), std::move(data)));
    return 1;
}
/// A slot's set operation, a function of its own beside the property's setter.
template <auto Setter>
void SetSlot(IEvent& args, std::any value) {
    (args.*Setter)(std::move(value));
}
// Scripts see the id as a number, the same form that RegisterEvent and SendEvent take.
int32_t EventIdOf(const IGameEvent& args) { return static_cast<int32_t>(args.eventId()); }
void SetEventIdOf(IGameEvent& args, int32_t eventId) { args.SetEventId(static_cast<ColdEventId>(eventId)); }

// The preference keys, read only.
template <const std::string_view* Key>
std::string_view PrefKey() {
    // The template holds the address of the key, so the text is looked up at each read and not
    // when the class is bound.
    return *Key;
}
// `GetInt(key)` gives 0 when absent, `GetInt(key, default)` the default.
int PrefGetInt(lua_State* L) {
    const std::string key = HotBind::Get<std::string>(L, 1);
    // Only a missing argument gives 0. A nil written out in second place counts as an argument and
    // is read as a number.
    const int32_t fallback = lua_isnone(L, 2) ? 0 : HotBind::Get<int32_t>(L, 2);
    lua_pushinteger(L, PlayerPrefUtils::GetInt(key, fallback));
    return 1;
}
// With a default, the prefixed key; without, the key itself.
int PrefGetString(lua_State* L) {
    const std::string key = HotBind::Get<std::string>(L, 1);
    // The presence of a second argument chooses the overload and, with it, the key that is looked
    // up. A caller that adds or drops the default may thus read another entry.
    const std::string value = lua_isnone(L, 2)
                                  ? PlayerPrefUtils::GetString(key)
                                  : PlayerPrefUtils::GetString(key, HotBind::Get<std::string_view>(L, 2));
    // Pushed with its length, so a zero byte inside the value does not cut it short.
    lua_pushlstring(L, value.data(), value.size());
    return 1;
}
std::string PrefGenKey(std::string_view key) { return PlayerPrefUtils::GenKey(key); }
bool PrefHasKey(std::string_view key) { return PlayerPrefUtils::HasKey(key); }
void PrefRemoveData(std::string_view key) { PlayerPrefUtils::RemoveData(key); }
void PrefSetInt(std::string_view key, int32_t value) { PlayerPrefUtils::SetInt(key, value); }
void PrefSetString(std::string_view key, std::string_view value) { PlayerPrefUtils::SetString(key, value); }
struct PlayerPrefFacade {};

XTimerMgr& TheTimerMgr() { return XInterface::TimerMgr(); }

struct GameEventIdCompareFacade {};
bool EventIdsEqual(int32_t left, int32_t right) {
    return GameEventIdCompare::Equals(static_cast<ColdEventId>(left), static_cast<ColdEventId>(right));
}
int32_t EventIdHash(int32_t eventId) {
    return GameEventIdCompare::GetHashCode(static_cast<ColdEventId>(eventId));
}

// Take and put form a pair around the use of a builder. Once it is put back, the pool may lend it
// to another caller, so a script must not go on writing to it.
std::shared_ptr<std::string> TakeBuilder() { return HotfixGate::StringBuilderPool().TakeObject(); }
void PutBuilder(std::shared_ptr<std::string> builder) {
    HotfixGate::StringBuilderPool().PutObject(std::move(builder));
}
// Borrowed for the call, so that a builder lent to a tag parser for one call serves here too.
void Append(std::string* builder, std::string_view text) {
    if (!builder)
        throw NullError("A text builder is needed.");
    // Changes the lent text in place, so whoever shares the builder sees the addition.
    builder->append(text);
}
// Unlike Append, this accepts nil and gives an empty text for it.
std::string TextOf(const std::string* builder) { return builder ? *builder : std::string(); }

// An append-only sink of bytes; a script's bytes are a string.
using IO::ChunkedMemoryStream;
std::shared_ptr<ChunkedMemoryStream> NewChunkedStream() { return std::make_shared<ChunkedMemoryStream>(); }
/// `count` bytes of `buffer` from `offset`: a buffer too short fails where it runs out, after what fitted.
void WriteChunked(ChunkedMemoryStream& stream, std::string_view buffer, int32_t offset, int32_t count) {
    stream.Write(AsBytes(buffer), offset, count);
}
std::string ChunkedToArray(const ChunkedMemoryStream& stream) {
    // Held in a local because AsText only views the bytes: they must outlive the making of the
    // string.
    const Bytes bytes = stream.ToArray();
    return std::string(AsText(bytes));
}
bool CanReadChunked(const ChunkedMemoryStream& stream) { return stream.CanRead(); }
bool CanSeekChunked(const ChunkedMemoryStream& stream) { return stream.CanSeek(); }
bool CanWriteChunked(const ChunkedMemoryStream& stream) { return stream.CanWrite(); }
int64_t LengthOfChunked(const ChunkedMemoryStream& stream) { return stream.Length(); }
void FlushChunked(ChunkedMemoryStream& stream) { stream.Flush(); }

// The dictionaries of the framework, as a script fills them: a key is a whole number or a text, a value any
// value that can cross.
using ScriptKey = std::variant<lua_Integer, std::string>;
ScriptKey KeyAt(lua_State* L, int index) {
    // Asks for Lua's integer subtype: 3 is a key, while 3.0 and 1.5 are floats and are refused
    // below. The number 3 and the text "3" are two different keys.
    if (lua_isinteger(L, index))
        return lua_tointeger(L, index);
    // lua_type and not lua_isstring, which also says yes to numbers and would let 1.5 in as a text
    // key.
    if (lua_type(L, index) == LUA_TSTRING)
        return HotBind::Get<std::string>(L, index);
    HotBind::ArgumentError(
        L, index,
        std::string("a whole number or a text expected as the key, got ") + luaL_typename(L, index));
}
// The reverse of KeyAt: a key comes back to the script in the kind it was stored in, number or
// text.
void PushKey(lua_State* L, const ScriptKey& key) {
    if (const auto* number = std::get_if<lua_Integer>(&key))
        lua_pushinteger(L, *number);
    else
        HotBind::Push(L, std::get<std::string>(key));
}
std::any ValueAt(lua_State* L, int index) { return HotBind::Get<std::any>(L, index); }
void PushValue(lua_State* L, const std::any& value) { HotBind::Push(L, value); }
// Builds a new Lua array, so a script that changes it leaves the dictionary's own list alone.
// pushOne must push exactly one value.
template <class List, class PushOne>
void PushList(lua_State* L, const List& items, PushOne pushOne) {
    // Sized ahead for the list; an empty list gives an empty table and not nil.
    lua_createtable(L, static_cast<int>(items.size()), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        pushOne(L, items[i]);
        // Lua counts from 1, so items[0] goes to slot 1. The call pops the value and leaves the
        // table on top for the next round. An empty value is stored as nil and leaves a gap, so
        // the length operator may not match the dictionary's count.
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
}

using ScriptDictionary = XDictionary<ScriptKey, std::any>;
/// Keeps its dictionary while a script walks it.
struct ScriptDictEnumerator {
    // Declared before the walk so that it is destroyed after it: the walk comes from this
    // dictionary.
    std::shared_ptr<ScriptDictionary> dictionary;
    ScriptDictionary::XDictEnumerator walk;
};
// The dictionary functions share one layout: the dictionary at index 1, the key at 2 and the value
// at 3.
ScriptDictionary& DictionaryAt(lua_State* L) { return HotBind::Get<ScriptDictionary&>(L, 1); }
std::shared_ptr<ScriptDictionary> NewDictionary() { return std::make_shared<ScriptDictionary>(); }
int32_t DictionaryCount(const ScriptDictionary& dictionary) { return dictionary.Count(); }
int DictionaryKeys(lua_State* L) {
    PushList(L, DictionaryAt(L).Keys(), &PushKey);
    return 1;
}
int DictionaryValues(lua_State* L) {
    PushList(L, DictionaryAt(L).Values(), &PushValue);
    return 1;
}
int DictionaryGet(lua_State* L) {
    ScriptDictionary& dictionary = DictionaryAt(L);
    // What a missing key does is up to XDictionary::Get; TryGetValue is the form that reports it
    // with a flag.
    PushValue(L, dictionary.Get(KeyAt(L, 2)));
    return 1;
}
int DictionarySet(lua_State* L) {
    ScriptDictionary& dictionary = DictionaryAt(L);
    // Set and Add read their arguments alike; how they treat a key that is already there is
    // decided in XDictionary.
    dictionary.Set(KeyAt(L, 2), ValueAt(L, 3));
    return 0;
}
int DictionaryAdd(lua_State* L) {
    ScriptDictionary& dictionary = DictionaryAt(L);
    dictionary.Add(KeyAt(L, 2), ValueAt(L, 3));
    return 0;
}
int DictionaryContainsKey(lua_State* L) {
    ScriptDictionary& dictionary = DictionaryAt(L);
    lua_pushboolean(L, dictionary.ContainsKey(KeyAt(L, 2)));
    return 1;
}
int DictionaryRemove(lua_State* L) {
    ScriptDictionary& dictionary = DictionaryAt(L);
    // Hands the script the dictionary's own answer, as a boolean.
    lua_pushboolean(L, dictionary.Remove(KeyAt(L, 2)));
    return 1;
}
/// Whether the key is there, and its value (nil when it is not).
int DictionaryTryGetValue(lua_State* L) {
    ScriptDictionary& dictionary = DictionaryAt(L);
    std::any value;
    const bool found = dictionary.TryGetValue(KeyAt(L, 2), value);
    lua_pushboolean(L, found);
    // Pushed after the flag, so a script writes: local found, value = d:TryGetValue(key). When
    // nothing was found the value is still empty. The flag also tells a missing key from one
    // stored with an empty value.
    PushValue(L, value);
    return 2;
}
void DictionaryClear(ScriptDictionary& dictionary) { dictionary.Clear(); }
void DictionaryDispose(ScriptDictionary& dictionary) { dictionary.Dispose(); }
// Takes the shared pointer and not a reference, because the enumerator must keep a share of its
// own.
std::shared_ptr<ScriptDictEnumerator> DictionaryEnumerator(
    const std::shared_ptr<ScriptDictionary>& dictionary) {
    if (!dictionary)
        throw NullError("A dictionary is needed.");
    return std::make_shared<ScriptDictEnumerator>(
        ScriptDictEnumerator{dictionary, dictionary->GetEnumerator()});
}
bool EnumeratorMoveNext(ScriptDictEnumerator& enumerator) { return enumerator.walk.MoveNext(); }
void EnumeratorReset(ScriptDictEnumerator& enumerator) { enumerator.walk.Reset(); }
/// The key and the value it stands on.
int EnumeratorCurrent(lua_State* L) {
    // An entry holds more than the bare value, so only its m_value goes to the script. The
    // reference points into the walk, so both results are pushed before anything moves it on.
    const auto& entry = HotBind::Get<ScriptDictEnumerator&>(L, 1).walk.Current();
    PushKey(L, entry.first);
    PushValue(L, entry.second.m_value);
    return 2;
}

/// Its list nodes come from the pool of the battle root that it was made with, which it keeps.
struct ScriptSafeDictionary {
    // The list is built from *root, so root must be set first. C++ sets members in the order of
    // their declaration, whatever order is written here.
    explicit ScriptSafeDictionary(std::shared_ptr<RootHolder> holder)
        : root(std::move(holder)), items(*root) {}
    // Must stay above items: it is then made first and destroyed last, and the pool outlives the
    // nodes taken from it.
    std::shared_ptr<RootHolder> root;
    XSafeDictionary<ScriptKey, std::any> items;
};
ScriptSafeDictionary& SafeAt(lua_State* L) { return HotBind::Get<ScriptSafeDictionary&>(L, 1); }
std::shared_ptr<ScriptSafeDictionary> NewSafeDictionary(std::shared_ptr<RootHolder> root) {
    // Checked before construction, because the constructor dereferences the root at once.
    if (!root)
        throw NullError("A battle root is needed.");
    return std::make_shared<ScriptSafeDictionary>(std::move(root));
}
int32_t SafeCount(const ScriptSafeDictionary& dictionary) { return dictionary.items.Count(); }
void SafeClear(ScriptSafeDictionary& dictionary) { dictionary.items.Clear(); }
int SafeRegisterItem(lua_State* L) {
    ScriptSafeDictionary& dictionary = SafeAt(L);
    dictionary.items.RegisterItem(KeyAt(L, 2), ValueAt(L, 3));
    return 0;
}
int SafeUnregisterItem(lua_State* L) {
    ScriptSafeDictionary& dictionary = SafeAt(L);
    lua_pushboolean(L, dictionary.items.UnregisterItem(KeyAt(L, 2)));
    return 1;
}
int SafeGetItem(lua_State* L) {
    ScriptSafeDictionary& dictionary = SafeAt(L);
    PushValue(L, dictionary.items.GetItem(KeyAt(L, 2)));
    return 1;
}
int SafeGetKeys(lua_State* L) {
    // Gives a table even without keys, whereas GetValues can give nil; a script has to treat the
    // two differently.
    PushList(L, SafeAt(L).items.GetKeys(), &PushKey);
    return 1;
}
/// Nil when there are none.
int SafeGetValues(lua_State* L) {
    const auto values = SafeAt(L).items.GetValues();
    if (values)
        PushList(L, *values, &PushValue);
    else
        lua_pushnil(L);
    return 1;
}
void SafeMoveToNormalHolder(ScriptSafeDictionary& dictionary, ScriptSafeDictionary& target) {
    // Compares addresses, so two different dictionaries with equal contents may still be moved one
    // into the other.
    if (&dictionary == &target)
        throw std::invalid_argument("A dictionary cannot move into itself.");
    dictionary.items.MoveToNormalHolder(target.items);
}
/// `onLoop(key, value)` for every entry; one that raises is logged and the loop goes on.
int SafeDoLoop(lua_State* L) {
    ScriptSafeDictionary& dictionary = SafeAt(L);
    // Checked once before the loop; otherwise a wrong argument would show up as one logged failure
    // per entry, and not at all for an empty dictionary.
    luaL_checktype(L, 2, LUA_TFUNCTION);
    const bool changed = dictionary.items.DoLoop([L](const ScriptKey& key, const std::any& value) {
        // The callback stays at index 2, and a copy is pushed for each entry. The call uses up
        // copy, key and value and asks for no result, so the stack is level again after every
        // round.
        lua_pushvalue(L, 2);
        PushKey(L, key);
        PushValue(L, value);
        // The protected call stops a Lua error here, so it does not jump out through DoLoop while
        // that is still walking its entries.
        if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
            XLog::LogError("XSafeDictionary.DoLoop: " + MessageText(L, -1));
            lua_pop(L, 1);
        }
    });
    // Passes on what DoLoop reports; the callback's own results play no part in it.
    lua_pushboolean(L, changed);
    return 1;
}

GameConst& CurrentConst() { return GameConst::Current(); }
const std::string& LoginIp(const GameConst& settings) { return settings.LOGIN_SERVER_IP; }
const std::string& GameIp(const GameConst& settings) { return settings.GAME_SERVER_IP; }
const std::string& ChatIp(const GameConst& settings) { return settings.CHAT_SERVER_IP; }
int32_t LoginPort(const GameConst& settings) { return settings.LOGIN_SERVER_PORT; }
int32_t GamePort(const GameConst& settings) { return settings.GAME_SERVER_PORT; }
int32_t ChatPort(const GameConst& settings) { return settings.CHAT_SERVER_PORT; }
/// Pauses battle logic, and every script with it, until it is resumed, or for so many milliseconds.
void SetPause(GameEngine& engine, bool isPause) { engine.SetPause(isPause); }
// Named apart from SetPause so that the binder can be given each form without an overload to
// resolve. A script sees both as SetPause: true pauses until resumed, 500 pauses for 500
// milliseconds.
void SetPauseFor(GameEngine& engine, int32_t pauseTimeMS) { engine.SetPause(pauseTimeMS); }

bool EnterMainUI(const GameConst& settings) { return settings.EnterMainUI; }
void SetEnterMainUI(GameConst& settings, bool entered) { settings.EnterMainUI = entered; }

}  // namespace

void BindFrameworkCore(lua_State* L) {
    using HotBind::ClassBinder;
    HotBind::BindEnum<WarningType>(L, "WarningType");
    // Every reason: the layer logs out for most of them, and reads the reason of the logout in progress.
    HotBind::BindEnum<LogoutReason>(L, "LogoutReason");
    // The ids of the local channel, among them the update window's events.
    HotBind::BindEnum<ColdEventId>(L, "ColdEventId");
    HotBind::BindEnum<WarningResult>(L, "WarningResult");
    // The builder class is std::string itself, the type that the pool hands out. Its two functions
    // are bound as statics because they accept a pointer that may be null.
    ClassBinder<std::string>(L, "StringBuilder").Static<&Append>("Append").Static<&TextOf>("ToString");
    // NumberOr receives both pause forms and the position 2, where the pause argument stands after
    // the engine.
    ClassBinder<GameEngine>(L, "GameEngine")
        .Method<&GameEngine::DidHotfixDataComplete>("DidHotfixDataComplete")
        .Method<&GameEngine::GetServerTimeNow>("GetServerTimeNow")
        .Raw("SetPause", &HotBind::NumberOr<&SetPauseFor, &SetPause, 2>);
    ClassBinder<ILogout>(L, "ILogout")
        .Method<&ILogout::OnPreload>("OnPreload")
        .Method<&ILogout::OnLogout>("OnLogout")
        .Method<&ILogout::KillInstance>("KillInstance")
        .Method<&ILogout::OnBackstage>("OnBackstage");
    // Without members: scripts can hold and pass a message by this type but read nothing of it
    // through here.
    ClassBinder<IMessage>(L, "IMessage");
    // Every slot is bound twice, as a property and as a function, so a new slot needs a line in
    // both groups.
    ClassBinder<IEvent>(L, "IEvent")
        .Property<&IEvent::sender, &IEvent::SetSender>("sender")
        .Property<&IEvent::data, &IEvent::SetData>("data")
        .Property<&IEvent::param1, &IEvent::SetParam1>("param1")
        .Property<&IEvent::param2, &IEvent::SetParam2>("param2")
        .Property<&IEvent::param3, &IEvent::SetParam3>("param3")
        .Property<&IEvent::param4, &IEvent::SetParam4>("param4")
        .Property<&IEvent::param5, &IEvent::SetParam5>("param5")
        .Property<&IEvent::param6, &IEvent::SetParam6>("param6")
        .Property<&IEvent::param7, &IEvent::SetParam7>("param7")
        .Property<&IEvent::param8, &IEvent::SetParam8>("param8")
        .Property<&IEvent::param9, &IEvent::SetParam9>("param9")
        .Static<&SetSlot<&IEvent::SetSender>>("SetSender")
        .Static<&SetSlot<&IEvent::SetData>>("SetData")
        .Static<&SetSlot<&IEvent::SetParam1>>("SetParam1")
        .Static<&SetSlot<&IEvent::SetParam2>>("SetParam2")
        .Static<&SetSlot<&IEvent::SetParam3>>("SetParam3")
        .Static<&SetSlot<&IEvent::SetParam4>>("SetParam4")
        .Static<&SetSlot<&IEvent::SetParam5>>("SetParam5")
        .Static<&SetSlot<&IEvent::SetParam6>>("SetParam6")
        .Static<&SetSlot<&IEvent::SetParam7>>("SetParam7")
        .Static<&SetSlot<&IEvent::SetParam8>>("SetParam8")
        .Static<&SetSlot<&IEvent::SetParam9>>("SetParam9");
    // The id belongs to IGameEvent and not to IEvent; GameEventArgs gets it, along with the slots,
    // through its chain of bases.
    ClassBinder<IGameEvent>(L, "IGameEvent").Base<IEvent>().Property<&EventIdOf, &SetEventIdOf>("eventId");
    ClassBinder<GameEventArgs>(L, "GameEventArgs").Base<IGameEvent>();
    ClassBinder<IXTimer>(L, "IXTimer")
        .Method<&IXTimer::Stop>("Stop")
        .Method<&IXTimer::Pause>("Pause")
        .Method<&IXTimer::Resume>("Resume")
        .Method<&IXTimer::Reset>("Reset");
    ClassBinder<XTimerMgr>(L, "XTimerMgr")
        .Method<&XTimerMgr::AddTimer>("AddTimer")
        .Method<&XTimerMgr::StartTimeDelay>("StartTimeDelay");
    // An append-only view of the stream: there are no read or seek functions here, and ToArray is
    // how a script gets the bytes back.
    ClassBinder<ChunkedMemoryStream>(L, "ChunkedMemoryStream")
        .Static<&NewChunkedStream>("New")
        .Property<&CanReadChunked>("CanRead")
        .Property<&CanSeekChunked>("CanSeek")
        .Property<&CanWriteChunked>("CanWrite")
        .Property<&LengthOfChunked>("Length")
        .Method<&ChunkedMemoryStream::SetLength>("SetLength")
        .Static<&WriteChunked>("Write")
        .Static<&FlushChunked>("Flush")
        .Static<&ChunkedToArray>("ToArray");
    // Keys and Values run their function at each access and build a new table, so a script that
    // loops should read them once and keep the result.
    ClassBinder<ScriptDictionary>(L, "XDictionary")
        .Static<&NewDictionary>("New")
        .RawProperty("Keys", &DictionaryKeys)
        .RawProperty("Values", &DictionaryValues)
        .Property<&DictionaryCount>("Count")
        .Raw("Get", &DictionaryGet)
        .Raw("Set", &DictionarySet)
        .Raw("Add", &DictionaryAdd)
        .Raw("ContainsKey", &DictionaryContainsKey)
        .Raw("Remove", &DictionaryRemove)
        .Static<&DictionaryClear>("Clear")
        .Raw("TryGetValue", &DictionaryTryGetValue)
        .Static<&DictionaryEnumerator>("GetEnumerator")
        .Static<&DictionaryDispose>("Dispose");
    // Current gives two results, key and value, and is therefore bound raw. A walk reads: while
    // e:MoveNext() do local k, v = e:Current() end.
    ClassBinder<ScriptDictEnumerator>(L, "XDictEnumerator")
        .Static<&EnumeratorMoveNext>("MoveNext")
        .Raw("Current", &EnumeratorCurrent)
        .Static<&EnumeratorReset>("Reset");
    // New needs a battle root, unlike that of XDictionary, which takes nothing.
    ClassBinder<ScriptSafeDictionary>(L, "XSafeDictionary")
        .Static<&NewSafeDictionary>("New")
        .Property<&SafeCount>("Count")
        .Static<&SafeClear>("Clear")
        .Raw("RegisterItem", &SafeRegisterItem)
        .Raw("UnregisterItem", &SafeUnregisterItem)
        .Raw("GetKeys", &SafeGetKeys)
        .Raw("GetValues", &SafeGetValues)
        .Raw("GetItem", &SafeGetItem)
        .Static<&SafeMoveToNormalHolder>("MoveToNormalHolder")
        .Raw("DoLoop", &SafeDoLoop);
    ClassBinder<GameEventIdCompareFacade>(L, "GameEventIdCompare")
        .Static<&EventIdsEqual>("Equals")
        .Static<&EventIdHash>("GetHashCode");
    // The servers are settings: read only.
    ClassBinder<GameConst>(L, "GameConst")
        .Static<&CurrentConst>("Current")
        .Property<&LoginIp>("LOGIN_SERVER_IP")
        .Property<&LoginPort>("LOGIN_SERVER_PORT")
        .Property<&GameIp>("GAME_SERVER_IP")
        .Property<&GamePort>("GAME_SERVER_PORT")
        .Property<&ChatIp>("CHAT_SERVER_IP")
        .Property<&ChatPort>("CHAT_SERVER_PORT")
        .Property<&EnterMainUI, &SetEnterMainUI>("EnterMainUI");

    // Facades: tables of static functions.
    ClassBinder<XLogFacade>(L, "XLog")
        .Raw("LogWarning", &LogWarning)
        .Raw("LogError", &LogError)
        .Static<&XLog::OpenUdp>("OpenUdp");
    // NewGameEventArgs makes the record that SendEvent can carry. The id in the record and the id
    // given to SendEvent are separate arguments, and nothing here compares them.
    ClassBinder<ColdEventFacade>(L, "ColdEvent")
        .Static<&RegisterEvent>("RegisterEvent")
        .Static<&UnregisterEvent>("UnregisterEvent")
        .Static<&SendEvent>("SendEvent")
        .Raw("NewGameEventArgs", &NewGameEventArgs);
    ClassBinder<XInterfaceFacade>(L, "XInterface")
        .Static<&TheGameEngine>("GameEngine")
        .Static<&XInterface::NetworkMgr>("NetworkMgr")
        .StaticProperty<&XInterface::isLogin, &XInterface::SetIsLogin>("isLogin")
        .Static<&XInterface::loginHistory>("loginHistory")
        .Static<&XInterface::needQuickLogin>("needQuickLogin")
        .Static<&XInterface::logoutReason>("logoutReason")
        .Static<&XInterface::LogoutGame>("LogoutGame")
        .Static<&XInterface::QuitApplication>("QuitApplication")
        .Static<&XInterface::RuntimeMS>("RuntimeMS")
        .Static<&AddModule>("AddModule")
        .Static<&RemoveModule>("RemoveModule")
        .Raw("StartTask", &StartTask)
        .Static<&TheTimerMgr>("TimerMgr");
    // The channels that the two-argument form of LogError takes first.
    HotBind::BindEnum<Programmer>(L, "Programmer");
    {
        namespace P = PlayerPrefUtils;
        // The key properties give the name of an entry and not what is stored under it; a script
        // passes the name on to GetInt, GetString or their setters.
        ClassBinder<PlayerPrefFacade>(L, "PlayerPrefUtils")
            .Static<&PrefGenKey>("GenKey")
            .Raw("GetInt", &PrefGetInt)
            .Static<&PrefHasKey>("HasKey")
            .Static<&PrefSetInt>("SetInt")
            .Raw("GetString", &PrefGetString)
            .Static<&PrefSetString>("SetString")
            .Static<&PrefRemoveData>("RemoveData")
            .StaticProperty<&PrefKey<&P::AutoShotKey>>("AutoShotKey")
            .StaticProperty<&PrefKey<&P::BACK_TO_CENTER>>("BACK_TO_CENTER")
            .StaticProperty<&PrefKey<&P::GotoTwinkleTimes>>("GotoTwinkleTimes")
            .StaticProperty<&PrefKey<&P::OffLineTime>>("OffLineTime")
            .StaticProperty<&PrefKey<&P::SERVER_NAME>>("SERVER_NAME")
            .StaticProperty<&PrefKey<&P::SERVER_IP>>("SERVER_IP")
            .StaticProperty<&PrefKey<&P::SERVER_PORT>>("SERVER_PORT")
            .StaticProperty<&PrefKey<&P::AREA_ID>>("AREA_ID")
            .StaticProperty<&PrefKey<&P::ACCT_NAME>>("ACCT_NAME")
            .StaticProperty<&PrefKey<&P::PWD>>("PWD")
            .StaticProperty<&PrefKey<&P::MUSIC_TOGGLE>>("MUSIC_TOGGLE")
            .StaticProperty<&PrefKey<&P::SOUND_TOGGLE>>("SOUND_TOGGLE")
            .StaticProperty<&PrefKey<&P::ATTACK_TOGGLE>>("ATTACK_TOGGLE")
            .StaticProperty<&PrefKey<&P::LANGUAGE_ID>>("LANGUAGE_ID")
            .StaticProperty<&PrefKey<&P::LANGUAGE_NAME>>("LANGUAGE_NAME")
            .StaticProperty<&PrefKey<&P::SAVE_MAGIC>>("SAVE_MAGIC")
            .StaticProperty<&PrefKey<&P::CAMERA_FIELD>>("CAMERA_FIELD")
            .StaticProperty<&PrefKey<&P::WORLD_GRID_LINE>>("WORLD_GRID_LINE");
    }
    // Only the text builder pool of the gate is shown to scripts.
    ClassBinder<HotfixGateFacade>(L, "HotfixGate")
        .Static<&TakeBuilder>("TakeStringBuilder")
        .Static<&PutBuilder>("PutStringBuilder");
}

}  // namespace Zorlo::Bindings
