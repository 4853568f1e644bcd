// Links: zorlo_hotfix zorlo_app
//
// Drives the hot-update layer as a careless script would. The input is a sequence of operations, each turned
// into a line of Lua that calls a member of a bound class (found from the domain's tables, so that every new
// binding is reached) with values kept from before: nil, values of the wrong type, huge and odd numbers,
// long and deeply nested texts and tables, objects made by earlier calls and destroyed since, and callbacks
// that destroy their owner, yield, or run an earlier operation again; interpreted classes extend the native
// bases that adaptors serve. One operation fights a local battle on the tests' tables, whose stage script
// lets the layer send inputs, change and resend them, fight another battle and call anything in its frames;
// its digests and result must then be those of a replay of its own record. A Lua error is the script's own;
// a crash, a sanitizer's report, an error that is not a text (a native exception that went through the
// interpreter), a run over libFuzzer's time or memory, or a battle that its record does not replay is a
// finding.
//
// With HOTSCRIPT_PRINT set, the program prints the Lua that each input runs, and the errors that it meets, as
// a reproducer; with HOTSCRIPT_LOG set, it echoes the log; with HOTSCRIPT_LUA set to a file, it runs that Lua
// (and, if the file defines them, Frame in each of eight frames and AfterBattle) before the input.
#include <fmt/core.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "Arena.h"
#include "HotScript.h"
#include "QuietLogs.h"
#include "Require.h"
#include "assets/ABMgr_Server.h"
#include "assets/ABPath.h"
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/flow/layout/MapLayout.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/server/DigestTaker.h"
#include "battle/flow/server/ServerBuild.h"
#include "battle/units/objects/LFightObject.h"
#include "engine/Loop.h"
#include "engine/base/Files.h"
#include "engine/base/ProcessWide.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/TaskRunner.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/facades/XObject.h"
#include "hotfix/HotError.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "hotfix/bind/Stack.h"
#include "net/XProto.h"
#include "net/proto/Battle.pb.h"
#include "pathfinding/PathNodeState.h"
#include "script/LScriptExecResult.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/source/ScriptSource.h"
#include "support/BattleTables.h"
#include "support/CoreStep.h"
#include "support/TempFolder.h"

namespace Zorlo {
namespace {

using namespace HotScript;

// Bytes left after the 48th operation are not read, so a long input cannot stretch one run without
// end.
constexpr size_t kMaxOperations = 48;
// A battle gets 1 to 12 of these operations, since the count is 1 plus a byte's remainder by 12.
// They repeat in turn if the battle has more ticks than that.
constexpr size_t kMaxTickOperations = 12;
// Goes into the arena's file and so holds for the live battle, the nested ones and the replay
// alike.
constexpr int32_t kTimeLimitSeconds = 9;
// An upper bound for a Frames operation, which takes 1 to 8, but the exact count for a file's Lua
// in RunFile.
constexpr int kMaxFrames = 8;
/// How many units of each kind of key are looked for, from the first.
constexpr int32_t kMaxUnitsOfAKind = 8;

// The harness, loaded as the layer. Values are kept in V: the fixed ones first, then a ring of the latest
// results, V(50) the latest. Every call is protected: a Lua error is the script's own.
constexpr std::string_view kHarness = R"lua(
local select, pack, unpack, rawpcall = select, table.pack, table.unpack, pcall
-- Every error that the bindings raise is a text: any other error value is the interpreter's guess after a
-- native exception went through it, which also passes by a pcall inside a coroutine.
local function pcall(...)
    local results = pack(rawpcall(...))
    if not results[1] and ShowErrors then ShowError(tostring(results[2])) end
    if not results[1] and type(results[2]) ~= "string" then NativeThrew(type(results[2])) end
    return unpack(results, 1, results.n)
end
local F = {}
local ring, ringSize, ringAt = {}, 24, 0
local history, depth = {}, 0
local function deep(n)
    local root = {}
    local t = root
    for _ = 1, n do local inner = {}; t[1] = inner; t.x = n; t = inner end
    return root
end
local cycle = {}
cycle.self, cycle[1] = cycle, cycle
local big = {}
for i = 1, 20000 do big[i] = i end
local OWN, REENTER, FIT = {}, {}, {}

function Destroy(value)
    pcall(Object.Destroy, value)
    pcall(function()
        local fields = Fields[value:FullName()]
        for i = 1, #fields do value:Clear(fields[i]) end
    end)
end
local function again()
    if depth >= 2 or #history == 0 then return end
    depth = depth + 1
    pcall(history[(#history * 7 + depth) % #history + 1])
    depth = depth - 1
end
F = {nil, false, true, 0, 1, -1, 2, 7, 100, 2147483647, -2147483648, 4294967296, math.maxinteger,
     math.mininteger, 2^53 + 1, 2^63, -2^63, 1e308, math.huge, -math.huge, 0/0, 0.5, -0.0, 1e-300, 8.6e8,
     "", "0", "1e999", "Id", "Zorlo.Config.CfgUnit", "ZProto.PvpMsgWrapper", "%s%n%d", "\0\255\254\192\128",
     string.rep("\u{6C49}a", 100000), string.rep("[", 100000) .. string.rep("]", 100000),
     string.rep('{"a":', 60000) .. "1" .. string.rep("}", 60000), '{"AUserId":1,"BUserId":2}',
     "<color=#ff0000>" .. string.rep("<link=1>", 2000), {}, {1, 2, 3}, {x = 1, y = 2, z = 3}, deep(30000), cycle, big,
     function() error("a callback fails") end, function() end, coroutine.create(function() end),
     function(...) for i = 1, select("#", ...) do Destroy((select(i, ...))) end end,
     function() again() end, function() collectgarbage() end}
local fixed = 50

function V(slot)
    if slot < fixed then return F[slot + 1] end
    if ringAt == 0 then return nil end
    return ring[(ringAt - 1 - (slot - fixed) % math.min(ringAt, ringSize)) % ringSize + 1]
end
local function keep(value)
    if value == nil then return end
    ringAt = ringAt + 1
    ring[(ringAt - 1) % ringSize + 1] = value
end
function Keep(value) keep(value) end
Class = function(name) return _G[name] end
Own, Reenter, Fit = function() return OWN end, function() return REENTER end, function() return FIT end
-- A callback that yields: inside a coroutine that an operation runs in, it leaves through the native frames.
Yield = function() return function(...) coroutine.yield(...) end end
-- The latest kept object of the class, or one that its makers answer.
function Of(class)
    local cls = _G[class]
    if type(cls) ~= "table" then return nil end
    local function isOne(value)
        local kind = type(value)
        if kind ~= "userdata" and kind ~= "table" then return false end
        local ok, one = rawpcall(function()
            local meta = getmetatable(value)
            return type(meta) == "table" and rawget(meta, "__name") == class
        end)
        return ok and one
    end
    for back = 0, math.min(ringAt, ringSize) - 1 do
        local value = ring[(ringAt - 1 - back) % ringSize + 1]
        if isOne(value) then return value end
    end
    local names = {}
    for name, fn in pairs(cls) do
        if type(name) == "string" and type(fn) == "function" then names[#names + 1] = name end
    end
    table.sort(names)
    for _, name in ipairs(names) do
        for _, prefix in ipairs({"Instance", "Current", "Get", "New", "Create", "Main", "Find"}) do
            if name:sub(1, #prefix) == prefix then
                local ok, made = rawpcall(cls[name])
                if ok and isOne(made) then keep(made); return made end
            end
        end
    end
    return nil
end
-- Whether the value is an object that has the member of the class: a method that it shares, or, for a
-- property, an object of that class.
local function fits(value, class, member)
    local kind = type(value)
    if kind ~= "userdata" and kind ~= "table" then return false end
    local ok, fit = rawpcall(function()
        local cls = _G[class]
        local own = rawget(cls, member)
        if own ~= nil then return rawequal(value[member], own) end
        local meta = getmetatable(value)
        return type(meta) == "table" and rawget(meta, "__name") == class
    end)
    return ok and fit
end
local makers = {"Instance", "Current", "Get", "New", "Create", "Main", "Find"}
-- The latest kept value that fits; else what one of the class's makers answers, with no arguments.
local function fitting(class, member)
    for back = 0, math.min(ringAt, ringSize) - 1 do
        local value = ring[(ringAt - 1 - back) % ringSize + 1]
        if fits(value, class, member) then return value end
    end
    local cls, names = _G[class], {}
    for name, fn in pairs(type(cls) == "table" and cls or {}) do
        if type(name) == "string" and type(fn) == "function" then names[#names + 1] = name end
    end
    table.sort(names)
    for _, name in ipairs(names) do
        for _, prefix in ipairs(makers) do
            if name:sub(1, #prefix) == prefix then
                local ok, made = rawpcall(cls[name])
                if ok and fits(made, class, member) then keep(made); return made end
            end
        end
    end
    return nil
end
-- A call that a live battle's frame makes on a holder, which it may have found by its key, is a disturbance.
local function watch(value)
    if Live == nil or type(value) ~= "userdata" then return end
    local meta = getmetatable(value)
    if type(meta) == "table" and rawget(meta, "__name") == "RootHolder" then Disturbed = true end
end
local function resolve(args, class, member)
    for i = 1, args.n do
        if args[i] == FIT then args[i] = fitting(class, member) end
        watch(args[i])
    end
    for i = 1, args.n do
        if args[i] == OWN then
            local owner = args[1]
            args[i] = function(...) Destroy(owner); for j = 1, select("#", ...) do Destroy((select(j, ...))) end end
        elseif args[i] == REENTER then
            args[i] = function() again() end
        end
    end
    return args
end
local function run(fn)
    history[#history + 1] = fn
    if #history > 64 then table.remove(history, 1) end
    fn()
end

function Call(class, member, ...)
    local args = resolve(pack(...), class, member)
    run(function()
        local results = pack(pcall(function() return _G[class][member](unpack(args, 1, args.n)) end))
        if results[1] then for i = 2, math.min(results.n, 4) do keep(results[i]) end end
    end)
end
function Read(class, member, object)
    local args = resolve(pack(object), class, member)
    run(function()
        local ok, value = pcall(function() return args[1][member] end)
        if ok then keep(value) end
    end)
end
function Write(class, member, object, value)
    local args = resolve(pack(object, value), class, member)
    run(function() pcall(function() args[1][member] = args[2] end) end)
end
function NewMessage(name) run(function() keep(ProtoMessage.New(name)) end) end
local messageOps = {"Get", "Set", "Has", "Mutable", "Clear", "Count", "At", "Add"}
function OnMessage(message, op, field, value, index)
    run(function()
        local ok, result = pcall(function()
            local fields = Fields[message:FullName()]
            local name = fields[field % #fields + 1]
            op = messageOps[op % #messageOps + 1]
            if op == "At" then return message:At(name, index) end
            return message[op](message, name, value)
        end)
        if ok then keep(result) end
    end)
end
-- An earlier operation again, inside a coroutine that is resumed until it ends or fails.
function InCoroutine(back)
    if #history == 0 then return end
    if Live ~= nil then Disturbed = true end
    local co = coroutine.create(history[(#history - 1 - back % #history) + 1])
    for _ = 1, 4 do
        local ok = coroutine.resume(co)
        if not ok or coroutine.status(co) == "dead" then break end
    end
end
function Drop(slot)
    if slot >= fixed and ringAt > 0 then
        ring[(ringAt - 1 - (slot - fixed) % math.min(ringAt, ringSize)) % ringSize + 1] = false
    end
    collectgarbage()
end

-- An interpreted class on a native base, whose every hook that a native base calls does one thing: keeps
-- its arguments, destroys its own instance, runs an earlier operation again, fails, or answers a kept value.
local hooks = {"CalculateSize", "Ctor", "Hide", "KillInstance", "MergeFrom", "MoveNext", "OnBackstage",
    "OnButtonClick", "OnClose", "OnCreate", "OnCreated", "OnDestroy", "OnDisable", "OnEnable", "OnInitCtrl",
    "OnInitCtrlListeners", "OnInitData", "OnInitEvent", "OnInitEvents", "OnInitProto", "OnInitProtos",
    "OnInitting", "OnInstanceResource", "OnLateUpdate", "OnLogout", "OnOpen", "OnParams", "OnPreload",
    "OnSecondsUpdate", "OnSecondsUpdate_OneTenth", "OnStart", "OnUpdate", "OnVisible", "ParsetContent", "Reset",
    "Show", "WriteTo", "ToString"}
local defined = 0
function Define(base, how, answer)
    defined = defined + 1
    local name = "ZHotfix.Fz" .. defined
    run(function()
        local ok, cls = pcall(class, name, _G[base])
        if not ok then return end
        for _, hook in ipairs(hooks) do
            cls[hook] = function(self, ...)
                if how == 0 then for i = 1, select("#", ...) do keep((select(i, ...))) end
                elseif how == 1 then Destroy(self)
                elseif how == 2 then again()
                elseif how == 3 then error("a hook fails")
                end
                return V(answer)
            end
        end
        keep(cls)
        local made, instance = pcall(cls.New)
        if made then keep(instance) end
    end)
end

-- The battle's frames: each runs the next of these, with the battle's holder, while the battle is live.
TickOps, Disturbed, Live, LiveRecord, NestedRecord = {}, false, nil, nil, nil
local tick = 0
local Fuzz = class("ZHotfix.Fuzz")
function Fuzz.Tick(holder)
    Live = holder
    if #TickOps == 0 then return end
    tick = tick + 1
    pcall(TickOps[(tick - 1) % #TickOps + 1])
end
function Send(message, remote) Live:ServerAgency():NotifyServerMsg(message, remote) end
function CreateUnit(side, unit, x, y, z) Live:ServerAgency():NotifyCreateUnit(side, unit, x, y, z) end
function ChiefSkill(side, skill, x, y, z, target) Live:ServerAgency():NotifyChiefSkill(side, skill, x, y, z, target) end
-- A skill of one unit at another, by their places among the battle's units; the message is kept.
function Cast(caster, skill, target)
    local input = ProtoMessage.New("ZProto.PvpSendSkillBoth")
    input:Set("UnitKey", Keys[caster % #Keys + 1])
    input:Set("SkillId", 1000 + skill % 5)
    input:Set("TargetUnitKey", Keys[target % #Keys + 1])
    keep(input)
    Send(input, false)
end
function Speed(times) Live:ServerAgency():ChangeVideoSpeed(times) end
function Inputs() for i = 0, Live:ServerAgency():MsgCount() - 1 do keep(Live:ServerAgency():MsgAt(i)) end end
-- Another battle, fought to its end inside this one's frame: it must leave this one as it was.
function Nested()
    local holder = LInterface.CreateHolder(NestedRecord)
    holder:StartBattle(NestedRecord)
    LInterface.RemoveBattleKey(holder:HolderKey())
    LInterface.PutHolder(holder)
end
-- Calls on the live battle itself. A pause, a speed or the automatic mode set directly leave a battle
-- without a view as its record replays it; leaving it or handing it messages as received do not, and the
-- battle then counts as disturbed, as it does after trying to start it again, which its frame refuses.
function Disturb(how)
    if how == 1 then Live:Pause()
    elseif how == 3 then Live:UpdateFrameSpeedTime(V(9))
    elseif how == 4 then Live:LogicHolder():SetAiType(1)
    end
    if how == 1 or how == 3 or how == 4 then return end
    Disturbed = true
    if how == 0 then Live:StartBattle(LiveRecord)
    elseif how == 2 then Live:ExitBattleScene(BattleExitReason.ExitFromUI, 0)
    else
        -- As if from the network, which a battle of the record's alone does not take: a kept message under
        -- the id of an input, a frame or a replay's header or data.
        local ids = {21013, 21016, 21018, 21020, 20113, 20114, 21014}
        Keep(Live:ServerAgency():OnBinaryReceived(ids[how % #ids + 1], how, V(50 + how % 3)))
    end
end
)lua";

/// Scripts of the stage and skills: the stage's control script calls the fuzz built-in every 100 ms.
constexpr std::string_view kShortScript = R"({
    "init": {"1": {"type": "function", "func_name": "next", "func_args": ["\"run\""]}},
    "run": {"1": {"type": "function", "func_name": "wait", "func_args": [200]}}})";
/// Every skill moves its caster to a random place, so that the inputs and the random stream show in the
/// battlefield's digests.
constexpr std::string_view kSkillScript = R"({
    "init": {"tag_param": ["target", "skillId", "level", "cast"],
             "1": {"type": "vardef", "var_key": "x",
                   "var_value": {"type": "function", "func_name": "Random", "func_args": [-800, 800]}},
             "2": {"type": "vardef", "var_key": "place",
                   "var_value": {"type": "function", "func_name": "CreatePosition", "func_args": ["x", 0, "x"]}},
             "3": {"type": "function", "func_name": "FlyTo", "func_args": ["place", 300, 0]},
             "4": {"type": "function", "func_name": "wait", "func_args": [200]}}})";
// The last step goes back to "run", which makes the loop; without it the battle would tick once.
// The name fuzz_tick must stay the one that World registers.
constexpr std::string_view kTickingScript = R"({
    "init": {"1": {"type": "function", "func_name": "next", "func_args": ["\"run\""]}},
    "run": {"1": {"type": "function", "func_name": "fuzz_tick", "func_args": []},
            "2": {"type": "function", "func_name": "wait", "func_args": [100]},
            "3": {"type": "function", "func_name": "next", "func_args": ["\"run\""]}}})";

/// What the whole run shares: the classes and message types found once, as Lua.
struct Known {
    // In order of name and without empty classes. Input bytes pick by position, so an added or
    // removed class shifts what stored inputs call.
    std::vector<BoundClass> classes;
    // They belong to protobuf's generated pool, which lives as long as the process, so the
    // pointers outlast each World.
    std::vector<const google::protobuf::Descriptor*> types;
    // The full names of types, at the same positions, ready for NewMessage lines to pick from.
    std::vector<std::string> messages;
};

// Kept across inputs, so that the tables are searched once and not for each World. It holds names
// and descriptors but no Lua values, so it does not depend on the domain it was found in.
Known& Catalogued() {
    static Known known;
    return known;
}

// A Lua text literal for a name. Only quotes and backslashes are escaped: a line break or other
// control byte would go in as it is, which is why TextLine writes its bytes as numbers instead.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

/// One input's world: a fresh engine and framework, as a test has them, the tables and the layer.
class World {
public:
    // The order matters: the clock and device first, then the framework, the tables, the battle's
    // files and scripts, and the layer last, as its Lua may reach all of these as soon as it runs.
    World() {
        // Set before the first scene object, so that nothing in this world is made under another
        // clock.
        Engine::Time::SetClock(std::make_unique<Engine::SteppedClock>());
        Engine::DeviceFacts& device = Engine::Device();
        device.systemMemoryMB = 4096;
        device.systemLanguage = "en-US";
        device.packagedFolder = m_packaged.Path();
        device.persistentDataFolder = m_persistent.Path();
        QuietLogs();
        if (std::getenv("HOTSCRIPT_LOG"))
            Engine::Log::SetEcho(true);
        Engine::SceneObject& boot = Engine::SceneObject::Create("Boot");
        XInterface::DoGamePrepare(boot.AddComponent<Testing::CoreStep>());
        XObject::DontDestroyOnLoad(boot);
        XInterface::GameEngine().BecomeReady();

        // Held in an optional so that the tables are made only now, after the framework is
        // prepared, and can be dropped at a chosen moment in the destructor.
        m_tables.emplace();
        XProto::InitOldProtos();
        LInterface::ScriptHandlerMgr().Init();
        // The handler keeps a pointer to this World, so it must not be called after the World is
        // gone. The live battle, nested battles and the replay share the stage script and all call
        // it; Tick decides which of them counts.
        LInterface::ScriptHandlerMgr().RegisterHotFunc(
            "fuzz_tick",
            [this](ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, int32_t, const LROArray&) {
                // Finish follows whether or not Tick did anything, so the stage script goes on the
                // same way in a live battle and in its replay.
                Tick();
                rc.Finish();
            },
            LCSType::Void, LFuncAttr::none);
        // The file is written before the data path is pointed at its folder, so it is there from
        // the first look.
        m_content.Write("arena.bytes", AsText(ArenaFile(kTimeLimitSeconds)));
        ABPath::instance().SetInServer(true);
        ABPath::instance().SetDataPath(m_content.Path());
        ABMgr::Install(std::make_unique<ABMgr_Server>());
        ScriptFile::Scripts scripts;
        // Each script's number is the count so far plus one, so the three get 1, 2 and 3 in this
        // order.
        for (const auto& [name, source] : {std::pair{"sceneprepare_arena", kShortScript},
                                           {"scenectrl_arena", kTickingScript},
                                           {"skill", kSkillScript}})
            scripts.Add(name, ScriptSource::Decode(scripts.Count() + 1, name, source, OnSlip::Fail));
        LInterface::ScriptTable().SetScripts(std::move(scripts));

        // Every later line calls functions that the harness defines, so a harness that does not
        // load ends the run here.
        Require(m_impl.LoadAssembly(AsBytes(kHarness)), "the harness loads");
        // Comes before the first operation, because Destroy and OnMessage look up the global
        // Fields when they run.
        Catalogue();
        // The harness's pcall finds this global when it is called, so registering it after the
        // harness has loaded is early enough. It gets the name of the error value's type, such as
        // "nil" or "userdata".
        lua_register(m_impl.Domain()->State(), "NativeThrew", [](lua_State* L) -> int {
            fmt::print(stderr,
                       "Broken: an error that is a {}, not a text: a native exception went through the "
                       "interpreter\n",
                       luaL_checkstring(L, 1));
            // Aborting makes libFuzzer report the input as a crash and store it; returning would
            // let the operation pass as an ordinary Lua error.
            std::abort();
        });
        // ShowErrors is set only in this branch, so the harness calls ShowError only where it has
        // been registered.
        if (std::getenv("HOTSCRIPT_PRINT")) {
            lua_register(m_impl.Domain()->State(), "ShowError", [](lua_State* L) {
                // Cut to 300 bytes, because an error's text can quote a kept value that is 100000
                // characters long or more.
                fmt::print(stderr, "  -- error: {}\n",
                           std::string_view(luaL_checkstring(L, 1)).substr(0, 300));
                return 0;
            });
            // For the Lua of a reproducer's file. It takes a text or a number; for other values
            // the file has to call tostring first, or Say raises an error.
            lua_register(m_impl.Domain()->State(), "Say", [](lua_State* L) {
                fmt::print(stderr, "{}\n", luaL_checkstring(L, 1));
                return 0;
            });
            // Passes through Note like other lines, so it is itself the first line of the printed
            // Lua.
            Run("ShowErrors = true");
        }
    }

    // Takes the world down from the top: the layer goes first, while the objects that its Lua
    // values refer to still have their engine, then the tables and the running tasks. The
    // process-wide state is reset last, so that the next input starts from a new world and not
    // from this one's leavings.
    ~World() {
        m_impl.Destroy();
        m_tables.reset();
        Engine::TaskRunner::Instance().StopAll();
        ResetProcessWideState();
    }

    // Reads a byte for the operation, and lets the operation read as many more as it needs. With
    // 14 operations, byte 16 gives 16 % 14 = 2, a Write. An input that ends in the middle of an
    // operation still completes it, with zeros for the rest.
    void Fuzz(Reader& in) {
        for (size_t count = 0; count < kMaxOperations && !in.Done(); ++count) {
            const auto op = static_cast<Op>(in.Byte() % static_cast<uint8_t>(Op::Count));
            switch (op) {
                case Op::Frames: {
                    // From 1 to 8 frames: byte 15 gives 1 + 15 % 8 = 8.
                    const int frames = 1 + in.Byte() % kMaxFrames;
                    Note(fmt::format("-- {} frames", frames));
                    for (int i = 0; i < frames; ++i)
                        Engine::Guarded([] { Engine::Loop::Step(); });
                    break;
                }
                case Op::Battle:
                    // One battle for each input, because m_ticks, m_inputs and the harness's
                    // Disturbed are not cleared after it. A later Battle operation takes only its
                    // own byte, and the bytes after it are read as the next operations.
                    if (!m_fought) {
                        m_fought = true;
                        Battle(in);
                    }
                    break;
                default: Run(Line(op, in)); break;
            }
        }
    }

    /// Runs the file's Lua, then frames, in each of which its function Frame, if it defines one, runs first.
    void RunFile(const std::string& file) {
        // The file's top level runs unprotected: a Lua error there reaches Run as a HotError and
        // ends the process, as a slip of the harness would.
        Run(std::string(AsText(Files::Read(file))));
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            // This is Lua's own pcall, since the harness keeps its checking one local. An error
            // that leaves Frame is therefore dropped without being shown or tested for its type.
            Run("if Frame then pcall(Frame) end");
            Engine::Guarded([] { Engine::Loop::Step(); });
        }
    }

private:
    /// The classes and message types, found in the first domain, and the fields of each message type in Lua
    /// as the table Fields.
    void Catalogue() {
        // The search runs once in the process, but the Fields table is built for each World,
        // because each has a Lua state of its own.
        Known& known = Catalogued();
        lua_State* L = m_impl.Domain()->State();
        // An empty list stands for "not searched yet". Later Worlds take the first domain's names
        // as they are, which holds as long as each domain declares the same classes.
        if (known.classes.empty()) {
            known.classes = HotScript::Catalogue(L);
            known.types = MessageTypes();
            for (const auto* type : known.types)
                known.messages.push_back(type->full_name());
        }
        // Maps a message's full name to the list of its field names. A message with fields a and b
        // gives {"a", "b"}, and OnMessage's field byte 5 then picks 5 % 2 + 1 = 2, which is b.
        lua_newtable(L);
        for (const auto* type : known.types) {
            lua_createtable(L, type->field_count(), 0);
            for (int i = 0; i < type->field_count(); ++i) {
                // Lua's lists start at 1 and the descriptor's fields at 0, hence i + 1 below. For
                // a message without fields the list stays empty, and OnMessage's remainder by zero
                // is a Lua error that its pcall catches.
                lua_pushstring(L, type->field(i)->name().c_str());
                lua_rawseti(L, -2, i + 1);
            }
            lua_setfield(L, -2, type->full_name().c_str());
        }
        lua_setglobal(L, "Fields");
    }

    // Compiles one line and runs it in the domain. Operations protect themselves inside the
    // harness, so an error that comes out of here means that a line does not compile or that the
    // harness itself failed.
    void Run(const std::string& line) {
        // Printed before it runs, so that after a crash the last line shown is the one that was
        // running.
        Note(line);
        try {
            m_impl.Domain()->RunChunk(line, "=fuzz");
        } catch (const HotError& error) {
            // Only the harness's own slips get here.
            fmt::print(stderr, "The harness failed on `{}`: {}\n", line, error.what());
            // Going on would hide a broken harness behind inputs that seem to pass.
            std::abort();
        }
    }

    // Writes only with HOTSCRIPT_PRINT set. The lines that begin with two dashes are Lua comments,
    // so the printed operations can be run again as a file.
    static void Note(const std::string& line) {
        if (std::getenv("HOTSCRIPT_PRINT"))
            fmt::print(stderr, "{}\n", line);
    }

    /// A value: a kept one, a class table or a callback.
    static std::string Value(Reader& in) { return Value(in, in.Byte()); }

    // Takes the first byte already read, so that Arguments can look at it before it decides to go
    // on. Byte 4 gives V(4), the number 1; 50 gives the latest result; 0xF0 to 0xF6 are the
    // special ones; 0xF7 and above end as nil, as does Absent outside an argument list.
    static std::string Value(Reader& in, uint8_t spec) {
        if (spec < kSpecial)
            return fmt::format("V({})", spec);
        switch (static_cast<Special>(spec)) {
            // The word that follows picks the class by its remainder, so the list must not be
            // empty.
            case Special::ClassTable: {
                const auto& classes = Catalogued().classes;
                return fmt::format("Class({})", Quoted(classes[in.Word() % classes.size()].name));
            }
            // Own, Fit and Reenter give only a marker, an empty table. The harness's resolve swaps
            // it for the real value once it has all the arguments of a Call, Read or Write, as Own
            // needs the first of them. In other lines the marker is passed on as a plain table.
            case Special::Own: return "Own()";
            case Special::Fit: return "Fit()";
            case Special::Yield: return "Yield()";
            // Unlike Fit, this names its own class, whatever member is being called, and it is
            // looked up while the line's arguments are evaluated, so it also works outside Call,
            // Read and Write.
            case Special::OfClass: {
                const auto& classes = Catalogued().classes;
                return fmt::format("Of({})", Quoted(classes[in.Word() % classes.size()].name));
            }
            case Special::Reenter: return "Reenter()";
            default: return "nil";
        }
    }

    /// So many values, in the order of the input.
    static std::string Values(Reader& in, size_t count) {
        std::string values;
        // One read for each turn of the loop fixes the order. As separate arguments of one call
        // they could be read in an order that C++ leaves open, and the same bytes could then make
        // different lines.
        for (size_t i = 0; i < count; ++i)
            values += (i ? ", " : "") + Value(in);
        return values;
    }

    // Each argument brings its own leading comma, as the list follows the member's name in Call.
    // With a count of 3 and the bytes 4 and 0xF3 the answer is ", V(4)": the third is not read.
    static std::string Arguments(Reader& in, size_t count) {
        std::string args;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t spec = in.Byte();
            // Ends the list instead of adding nil, because a binding can tell an argument left out
            // from one that is nil. The harness passes on the exact count, so the difference
            // reaches it.
            if (spec == static_cast<uint8_t>(Special::Absent))
                break;
            args += ", " + Value(in, spec);
        }
        return args;
    }

    /// A call of a bound member, a read of a property or a write to it, as the member is.
    static std::string MemberLine(Reader& in) {
        const auto& classes = Catalogued().classes;
        const BoundClass& bound = classes[in.Word() % classes.size()];
        // The remainder has a divisor above 0 because Catalogue leaves out classes without
        // members.
        const Member& member = bound.members[in.Byte() % bound.members.size()];
        const std::string name = Quoted(member.name);
        const std::string cls = Quoted(bound.name);
        // The member's kind decides the line, not whether the operation was Call, Read or Write. A
        // function gets 0 to 5 arguments, whatever number it expects: byte 8 asks for 2.
        if (member.kind == Member::Kind::Function)
            return fmt::format("Call({}, {}{})", cls, name, Arguments(in, in.Byte() % 6));
        // Object and value are read in statements of their own, to keep their order in the input
        // fixed; a getter stops after the object.
        const std::string object = Value(in);
        if (member.kind == Member::Kind::Getter)
            return fmt::format("Read({}, {}, {})", cls, name, object);
        const std::string value = Value(in);
        return fmt::format("Write({}, {}, {}, {})", cls, name, object, value);
    }

    // Writes the operation and the field as raw bytes, and the harness reduces them: 6 is At, as 6
    // % 8 + 1 = 7 is its place among the eight names there.
    static std::string MessageLine(Reader& in) {
        const std::string message = Value(in);
        const uint8_t which = in.Byte();
        const uint8_t field = in.Byte();
        const std::string value = Value(in);
        // The last byte is taken as signed, so that 255 becomes the index -1 and At also meets
        // negative places.
        return fmt::format("OnMessage({}, {}, {}, {}, {})", message, which, field, value,
                           static_cast<int8_t>(in.Byte()));
    }

    /// A whole number, or any double the bits make, infinities and NaN included.
    static std::string NumberLine(Reader& in) {
        // The lowest bit chooses the form: even patterns are whole numbers, odd ones are the bits
        // of a double.
        const uint64_t bits = in.Long();
        // Dropping the marker bit keeps the sign: 84 gives 42, and the pattern of -2 gives -1.
        // What is left lies within 2^62 either way, so Lua reads the digits as an integer and not,
        // as it does with too large a literal, as a float.
        if (!(bits & 1))
            return fmt::format("Keep({})", static_cast<int64_t>(bits) >> 1);
        double number = 0;
        // Copies the bits as they are; a cast would convert the value instead.
        std::memcpy(&number, &bits, sizeof number);
        // Formatted, a NaN would read "nan", which Lua takes for the name of a global, so it is
        // written as a division.
        if (std::isnan(number))
            return "Keep(0/0)";
        if (std::isinf(number))
            return number > 0 ? "Keep(math.huge)" : "Keep(-math.huge)";
        // Seventeen significant digits are enough for a double to read back as the same value.
        return fmt::format("Keep({:.17g})", number);
    }

    /// A long run of one letter, or up to 63 bytes of anything.
    static std::string TextLine(Reader& in) {
        const uint8_t kind = in.Byte();
        // The high bit asks for the long run, and the same byte gives letter and length, up to
        // 2^20. 128 makes "yyyy": 128 % 26 = 24 is y, and 128 % 21 = 2 gives 1 << 2 = 4.
        if (kind & 0x80)
            return fmt::format("Keep(string.rep({}, {}))", Quoted(std::string(1, 'a' + kind % 26)),
                               1 << (kind % 21));
        // Each byte is written as a hexadecimal escape, so zeros, quotes, line breaks and broken
        // UTF-8 all reach the bindings unchanged. At the input's end the text is simply shorter.
        std::string text = "Keep(\"";
        for (const uint8_t b : in.Take(kind % 64))
            text += fmt::format("\\x{:02x}", b);
        return text + "\")";
    }

    /// Brackets, JSON objects or tables nested up to 2^17 deep.
    static std::string NestLine(Reader& in) {
        const uint8_t kind = in.Byte();
        // Since 18 is a multiple of 3, the remainder that gives the depth also settles the shape:
        // brackets go up to 2^15, JSON objects to 2^16 and tables to 2^17. Kind 17, for example,
        // is a table 131072 deep.
        const int depth = 1 << (kind % 18);
        switch (kind % 3) {
            case 0: return fmt::format("Keep(string.rep('[', {0}) .. string.rep(']', {0}))", depth);
            // The doubled braces are fmt's way to write single ones. At depth 1 the kept text is
            // {"a":{}}.
            case 1:
                return fmt::format(R"(Keep(string.rep('{{"a":', {0}) .. "{{}}" .. string.rep("}}", {0})))",
                                   depth);
            default:
                // A loop at run time builds the table, because a literal nested this deep would go
                // beyond what Lua's parser accepts.
                return fmt::format(
                    "do local t = {{}}; local r = t; for _ = 1, {} do t.a = {{}}; t = t.a end; Keep(r) end",
                    depth);
        }
    }

    // Names a bound class as the base, whether or not it can be extended: if it cannot, the
    // harness's pcall takes the error and the operation ends there.
    static std::string DefineLine(Reader& in) {
        const auto& classes = Catalogued().classes;
        const std::string base = Quoted(classes[in.Word() % classes.size()].name);
        // The hooks' behaviours: 0 keeps the arguments, 1 destroys the instance, 2 runs an earlier
        // operation, 3 fails, and 4 does nothing more than answer.
        const int how = in.Byte() % 5;
        // The answer is a bare slot for V, without the special values: even 240 is just a place in
        // the ring.
        return fmt::format("Define({}, {}, {})", base, how, in.Byte());
    }

    // Turns an operation into its line, for Fuzz and for the battle's ticks. Both keep Frames and
    // Battle away from here, since those two are carried out in C++ and have no line of Lua.
    static std::string Line(Op op, Reader& in) {
        switch (op) {
            // Three of the fourteen operations lead to the same function, which gives the bound
            // members a larger share of the inputs.
            case Op::Call:
            case Op::Read:
            case Op::Write: return MemberLine(in);
            case Op::NewMessage: {
                const auto& messages = Catalogued().messages;
                return fmt::format("NewMessage({})", Quoted(messages[in.Word() % messages.size()]));
            }
            case Op::OnMessage: return MessageLine(in);
            case Op::Number: return NumberLine(in);
            case Op::Text: return TextLine(in);
            case Op::Nest: return NestLine(in);
            case Op::Define: return DefineLine(in);
            case Op::Destroy: return fmt::format("Destroy({})", Value(in));
            // Only slots from 50 up are forgotten; a lower one names a fixed value, which stays,
            // and the line then just runs the collector.
            case Op::Drop: return fmt::format("Drop({})", in.Byte());
            case Op::Coroutine: return fmt::format("InCoroutine({})", in.Byte());
            default: return "";
        }
    }

    /// The operations that the battle's frames run, in turn.
    static std::string TickLine(Reader& in) {
        const uint8_t kind = in.Byte();
        switch (kind % 10) {
            case 0:
            case 1: {
                const std::string message = Value(in);
                // The flag is true for one byte value in four. The message is read in its own
                // statement before it, so that the bytes keep their order.
                return fmt::format("Send({}, {})", message, in.Byte() % 4 == 0 ? "true" : "false");
            }
            case 2: return fmt::format("CreateUnit({})", Values(in, 5));
            case 3: return fmt::format("ChiefSkill({})", Values(in, 6));
            case 4: return fmt::format("Speed({})", Value(in));
            // ShowUnits has filled Units before the frame's operation runs. If the battle has no
            // units, this keeps nil, which the harness ignores.
            case 5: return in.Byte() % 2 ? "Inputs()" : "Keep(Units[1])";
            case 9: {
                const uint8_t caster = in.Byte();
                const uint8_t skill = in.Byte();
                // The bytes go in whole and the harness fits them to the units there are at that
                // tick: skill 7 becomes 1000 + 7 % 5 = 1002. With no units the remainder by zero
                // is an error that the tick's pcall takes.
                return fmt::format("Cast({}, {}, {})", caster, skill, in.Byte());
            }
            // The inner battle's ticks do nothing, because m_inTick is set while it runs. The
            // outer battle is still compared with its replay afterwards, which shows whether the
            // inner one changed it.
            case 6: return "Nested()";
            case 7:
                // Kept to one byte value in eight, because several of these calls mark the battle
                // as disturbed, and such a battle is not compared with its replay. Otherwise the
                // case goes on to an ordinary operation.
                if (in.Byte() % 8 == 0)
                    return fmt::format("Disturb({})", in.Byte());
                [[fallthrough]];
            default: {
                // The remainder by Frames leaves the twelve operations before it, so a battle's
                // frame can neither step the engine's loop nor start a Battle operation.
                const auto op = static_cast<Op>(in.Byte() % static_cast<uint8_t>(Op::Frames));
                return Line(op, in);
            }
        }
    }

    std::shared_ptr<HeroInfo> NewHero(Reader& in) {
        static constexpr int32_t kHeroes[] = {Testing::kInfantry, Testing::kInfantry2, Testing::kInfantry3,
                                              Testing::kCavalry,  Testing::kArcher,    Testing::kVehicle};
        auto hero = LBattleUtils::CreateHeroInfo(kHeroes[in.Byte() % std::size(kHeroes)], 1, 0, 0, 0);
        // The last figure runs from 100 to 2650 in steps of ten, so it is never zero.
        LBattleUtils::SetSoldierInfo(*hero, Testing::kSoldier, 100 + in.Byte() * 10);
        // Gives the hero each id from the first to the last, so the ids between these two must be
        // consecutive and all exist in the tests' tables.
        for (int32_t skillId = Testing::kNormalAttack; skillId <= Testing::kBigSkill; ++skillId)
            LBattleUtils::SetHeroSkill(*hero, skillId, 1, 1);
        return hero;
    }

    std::shared_ptr<CPushBeginWar> Record(Reader& in) {
        auto record = std::make_shared<CPushBeginWar>();
        record->SyncMode = BattleMode::AttackLand | BattleMode::ServerBattle;
        record->AUserId = 1;
        record->BUserId = 2;
        // The seed is one word, 0 to 65535. It is part of the record, so the replay draws the same
        // random numbers.
        record->RandSeed = in.Word();
        // One or two heroes on each side, never none. The count is read once, before its heroes;
        // when the input has ended, each side gets one hero of the first kind.
        for (int i = 0, count = 1 + in.Byte() % 2; i < count; ++i)
            record->AHeroList.push_back(NewHero(in));
        for (int i = 0, count = 1 + in.Byte() % 2; i < count; ++i)
            record->BHeroList.push_back(NewHero(in));
        return record;
    }

    void Tick() {
        // Without a live battle, as during the replay, and inside a tick, as in a nested battle,
        // the call does nothing. Otherwise the layer would act in battles whose inputs are not
        // being recorded, and Nested could call itself without end.
        if (!m_live || m_inTick)
            return;
        m_inTick = true;
        ++m_ticks;
        // Before the layer runs, so that Units and Keys show the battlefield of this frame and not
        // of the one before.
        ShowUnits();
        const std::any args[] = {m_live};
        // The harness's Tick runs its operation under its own pcall, so an ordinary Lua error does
        // not get past the reset of m_inTick below.
        m_impl.Invoke("ZHotfix.Fuzz", "Tick", {}, args);
        m_inTick = false;
        // Takes in what the layer has just sent, without waiting for the hook at the frame's end,
        // in case the battle ends first.
        KeepInputs(*m_live);
    }

    /// The battle's units, and their keys, for the frames' operations to aim at.
    void ShowUnits() {
        lua_State* L = m_impl.Domain()->State();
        const LBattleServerMgr& field = m_live->LogicHolder().BattleServerMgr();
        // The first table becomes Keys and the second, on top of it, Units. Equal places in the
        // two belong to the same unit, which Cast relies on.
        lua_newtable(L);
        lua_newtable(L);
        lua_Integer count = 0;
        for (int32_t kind = 0; kind < static_cast<int32_t>(LKeyGenType::GEN_KEY_MAX_TYPE); ++kind) {
            for (int32_t place = 1; place <= kMaxUnitsOfAKind; ++place) {
                // Keys run in blocks, one for each kind, with places from 1: kind 2 and place 3
                // make 2 * kKeysPerKind + 3.
                const int32_t key = kind * GlobalKeyGen::kKeysPerKind + place;
                // Places without a unit are passed over and do not raise the count, so both lists
                // stay free of holes and their lengths in Lua are right.
                if (const std::shared_ptr<LFightObject> unit = field.GetObjectByKey(key)) {
                    lua_pushinteger(L, key);
                    // With the key on top, Keys lies at -3. The count goes up here, and the unit
                    // below is stored under the same number.
                    lua_rawseti(L, -3, ++count);
                    HotBind::PushAny(L, unit);
                    lua_rawseti(L, -2, count);
                }
            }
        }
        // Each call takes the top table off the stack, so Units has to be named first.
        lua_setglobal(L, "Units");
        lua_setglobal(L, "Keys");
        // Just the first tick and those without units are noted, to keep a reproducer's printout
        // short.
        if (m_ticks == 1 || count == 0)
            Note(fmt::format("-- tick {}: {} units", m_ticks, count));
    }

    /// The battle lets its record go as it ends: what it has recorded so far is kept after every frame.
    void KeepInputs(const RootHolder& root) {
        // The hook runs after the frames of other holders too, such as a nested battle's; their
        // inputs must not get into this battle's list. With no live battle the pointer is null and
        // no holder matches.
        if (&root != m_live.get())
            return;
        const auto& list = root.ServerAgency().MsgList();
        // Only a longer list replaces the kept one. After five inputs, a list that the ending
        // battle has emptied leaves the five in place.
        if (list.size() > m_inputs.size())
            m_inputs = list;
    }

    void SetGlobal(const char* name, const std::any& value) {
        lua_State* L = m_impl.Domain()->State();
        HotBind::PushAny(L, value);
        lua_setglobal(L, name);
    }

    /// Fights the battle with the layer in its frames, then replays its record and compares.
    /// What a shown battle that the layer disturbed, or did not, came to.
    struct Fought {
        // Stays false unless StartBattle returned true, so a start that failed inside the guard
        // counts as not run.
        bool hasRun = false;
        // Can be null when the battle came to no end; CheckReplay must not be called then.
        std::shared_ptr<CBattleResultProto> result;
        // In the order in which they were taken, as the replay's are compared with them place by
        // place.
        std::vector<ServerBuild::BattleDigest> digests;
        std::vector<std::shared_ptr<const ZProto::PvpMsgWrapper>> inputs;
    };

    // The live battle, each of the two Lua globals and the replay get a record object of their
    // own, so a field set on one, such as the replay's BattleMsg, does not show in the others.
    static std::shared_ptr<CPushBeginWar> Copy(const CPushBeginWar& from) {
        return std::make_shared<CPushBeginWar>(from);
    }

    /// The operations of the battle's frames, and the records that the layer may change while it runs.
    void Prepare(Reader& in, const CPushBeginWar& record) {
        Run("TickOps = {}");
        // Each line becomes the body of a function, so V(50) means the latest result when the tick
        // comes, not now. With three operations, ticks 1 to 4 run the first, second, third and
        // first again.
        for (size_t i = 0, count = 1 + in.Byte() % kMaxTickOperations; i < count; ++i)
            Run(fmt::format("TickOps[{}] = function() {} end", i + 1, TickLine(in)));
        // The layer can reach and change these two, so it gets copies; the record itself stays as
        // it was for the replay.
        SetGlobal("LiveRecord", Copy(record));
        SetGlobal("NestedRecord", Copy(record));
        Note(fmt::format("-- a battle of seed {} with {} and {} heroes", record.RandSeed,
                         record.AHeroList.size(), record.BHeroList.size()));
    }

    /// Runs the battle on a holder of the registry, keeping each frame's inputs and its digests, and gives
    /// the holder back.
    Fought Fight(const CPushBeginWar& record) {
        const std::shared_ptr<CPushBeginWar> live = Copy(record);
        const std::shared_ptr<RootHolder> holder = LInterface::CreateHolder(live);
        Require(holder != nullptr, "a holder takes the battle");
        Delegate<void(RootHolder&)>& hook = BattleHooks::Current().AfterLogicFrame;
        // The new hook calls the earlier one first, so that whoever was listening still hears each
        // frame. It refers to the local variable that this statement sets, so the hook must be put
        // back before the function returns.
        const Delegate<void(RootHolder&)> before = std::exchange(hook, [this, &before](RootHolder& root) {
            before(root);
            KeepInputs(root);
        });
        Fought fought;
        // An optional, so that the taker can be ended by hand below, before the hook is put back:
        // the reverse of the order in which they were set up.
        std::optional<ServerBuild::DigestTaker> digests(std::in_place, *holder);
        // Set only around StartBattle, as this is what makes Tick and KeepInputs act. The whole
        // battle runs inside that call.
        m_live = holder;
        Engine::Guarded([&] { fought.hasRun = holder->StartBattle(live); });
        m_live = nullptr;
        // Read before DoEnd and before the holder goes back, after which it is no longer this
        // battle's.
        fought.result = holder->Core().BattleResult().Result;
        fought.digests = digests->Take();
        digests.reset();
        hook = before;
        // From the copies made after each frame, because the holder's own list may already be
        // gone.
        fought.inputs = m_inputs;
        Engine::Guarded([&] { holder->DoEnd(); });
        // The key is asked for while the holder is still held here, then the holder is given back;
        // the harness's Nested keeps the same order.
        LInterface::RemoveBattleKey(holder->HolderKey());
        LInterface::PutHolder(holder);
        return fought;
    }

    // Reads the mark that the harness sets when a frame calls on a holder directly, runs an
    // operation in a coroutine, or makes one of the marking calls in Disturb. The stack is left as
    // it was found.
    bool WasDisturbed() {
        lua_State* L = m_impl.Domain()->State();
        lua_getglobal(L, "Disturbed");
        const bool disturbed = lua_toboolean(L, -1);
        lua_pop(L, 1);
        return disturbed;
    }

    /// The battle's own record, with the inputs that it took, must replay to the same result and digests.
    static void CheckReplay(const CPushBeginWar& record, const Fought& fought) {
        const std::shared_ptr<CPushBeginWar> replay = Copy(record);
        // The recorded inputs are all that the replay gets from the layer, as fuzz_tick does
        // nothing without a live battle. An input that was applied but not recorded therefore
        // shows as a difference.
        replay->BattleMsg = fought.inputs;
        ServerBuild::BattleOutcome again;
        try {
            again = ServerBuild::RunBattle(replay, true);
        } catch (const ServerBuild::BattleRefusedError& error) {
            // The same record was accepted when it ran live, so a refusal now is a finding too.
            fmt::print(stderr, "The replay was refused: {}\n", error.what());
            std::abort();
        }
        // The texts are compared, so a difference counts if ToString shows it. The live result
        // must not be null, which Battle has checked.
        Require(again.result && again.result->ToString() == fought.result->ToString(),
                "the battle's record replays to its result");
        const std::vector<ServerBuild::BattleDigest>& taken = fought.digests;
        // Equal lengths are settled first, as the loop below uses one index for both lists.
        Require(again.digests.size() == taken.size(), "the replay takes as many digests");
        for (size_t i = 0; i < taken.size(); ++i) {
            // Stops at the first difference, which is the earliest digest at which the two battles
            // had parted.
            if (again.digests[i].frame != taken[i].frame || again.digests[i].md5 != taken[i].md5) {
                fmt::print(stderr, "Digest {} differs: frame {} {} live, frame {} {} replayed\n", i,
                           taken[i].frame, taken[i].md5, again.digests[i].frame, again.digests[i].md5);
                std::abort();
            }
        }
    }

    // The input gives the record first, then the operations of its frames. The replay check comes
    // last and only for a battle that the layer left to its inputs.
    void Battle(Reader& in) {
        const std::shared_ptr<CPushBeginWar> record = Record(in);
        Prepare(in, *record);
        const Fought fought = Fight(*record);
        // Read before AfterBattle, so that what a reproducer's file does there cannot change
        // whether the replay is checked.
        const bool disturbed = WasDisturbed();
        // The holder has been given back, so the harness must not go on using it as the live one;
        // later calls on holders then no longer count as disturbances.
        Run("Live = nil");
        Note(fmt::format("-- the battle {} for {} frames, with {} ticks and {} inputs",
                         disturbed ? "was disturbed" : "ran", fought.result ? fought.result->MaxFrame : -1,
                         m_ticks, fought.inputs.size()));
        // Not protected: a Lua error in AfterBattle ends the process through Run.
        Run("if AfterBattle then AfterBattle() end");
        for (const ServerBuild::BattleDigest& digest : fought.digests)
            Note(fmt::format("-- digest of frame {}: {}", digest.frame, digest.md5));
        if (fought.result)
            Note("-- result: " + fought.result->ToString());
        // Such a battle was changed by calls that its record does not hold, so a replay may
        // rightly differ. Crashes and native exceptions in it have still been watched for.
        if (disturbed)
            return;
        // Also ensures that there is a result for CheckReplay to read.
        Require(fought.hasRun && fought.result,
                "a battle that the layer only sends inputs to comes to its result");
        CheckReplay(*record, fought);
    }

    // Members are destroyed in reverse order, so the three folders outlive the tables and the
    // layer, which may have files open in them.
    Testing::TempFolder m_packaged;
    Testing::TempFolder m_persistent;
    Testing::TempFolder m_content;
    std::optional<Testing::BattleTables> m_tables;
    HotfixImpl_Interpreter m_impl;
    // Set while Fight is inside StartBattle and null otherwise.
    std::shared_ptr<RootHolder> m_live;
    // The longest list of inputs seen so far in the live battle; it only grows.
    std::vector<std::shared_ptr<const ZProto::PvpMsgWrapper>> m_inputs;
    // True while the layer's Tick runs, which keeps the ticks of nested battles out.
    bool m_inTick = false;
    // Counts the live battle's ticks only.
    int m_ticks = 0;
    bool m_fought = false;
};

}  // namespace
}  // namespace Zorlo

// Each input gets a World of its own, so a stored input gives the same run alone as among others.
// With an empty input the file named by HOTSCRIPT_LUA still runs, followed by no operations.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorlo;
    World world;
    // A reproducer's Lua, before the input's operations.
    if (const char* file = std::getenv("HOTSCRIPT_LUA"))
        world.RunFile(file);
    // The reader only looks at libFuzzer's bytes and does not copy them; they stay valid until
    // this function returns.
    HotScript::Reader in({data, size});
    world.Fuzz(in);
    // Zero lets libFuzzer add the input to its corpus if it reached new code.
    return 0;
}
