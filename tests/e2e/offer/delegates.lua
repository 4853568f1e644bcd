-- The callback signatures that the layer's functions are converted to. Offer.Convert(key, fn) turns fn into
-- the native callback of the signature that the test names by that key, and hands that callback back as a
-- function; so a call of it goes from Lua to the native callback and back into fn.

local W = WindowMgr.Instance()
local kMap, kChat = 1101, 1401
local kOfferEvent = 990002

-- A message, an event and a widget of the layer's own, and an instance of a class on no native base.
local Ping = class("ZHotfix.OfferDelegatePing", IMessage)
function Ping:ctor() self.value = 0 end
function Ping:MergeFrom(input) end
function Ping:WriteTo(output) end
function Ping:CalculateSize() return 0 end
local OwnEvent = class("ZHotfix.OfferDelegateEvent", IEvent)
local Widget = class("ZHotfix.OfferDelegateWidget", UIWidget)
local Thing = class("ZHotfix.OfferDelegateThing")

local function Same(got, want, what)
    if type(want) == "table" and not getmetatable(want) then
        Offer.Equal(got, want, what)
    elseif type(want) == "table" or type(want) == "userdata" then
        Offer.True(rawequal(got, want) or got == want, what .. ": the same object")
    else
        Offer.Equal(got, want, what)
    end
end

-- Converts a function of `key` and calls it with `args`: each argument must arrive in its place with its type
-- and value (`same[i]`, where given, compares the i-th), and the function's `answer` must come back as it is
-- (`sameAnswer`, where given, compares it). Two conversions of one function make equal callbacks and of two
-- functions unequal ones; a raising function raises through the callback with its own message.
local function Trip(key, args, answer, same, sameAnswer)
    args = args or { n = 0 }
    args.n = args.n or #args
    same = same or {}
    local got
    local function Fn(...)
        got = table.pack(...)
        return answer
    end
    local native, equal = Offer.Convert(key, Fn, Fn)
    Offer.Equal(type(native), "function", key .. " converted")
    Offer.Equal(equal, true, key .. ": two conversions of one function")
    local _, other = Offer.Convert(key, Fn, function() end)
    Offer.Equal(other, false, key .. ": conversions of two functions")
    local result = native(table.unpack(args, 1, args.n))
    Offer.True(got ~= nil, key .. ": the function is called")
    Offer.Equal(got.n, args.n, key .. ": the number of arguments")
    for i = 1, args.n do
        local what = key .. " argument " .. i
        Offer.Equal(type(got[i]), type(args[i]), what .. "'s type")
        if same[i] then same[i](got[i], args[i], what) else Same(got[i], args[i], what) end
    end
    if sameAnswer then sameAnswer(result, answer) else Same(result, answer, key .. "'s answer") end
    local failing = Offer.Convert(key, function() error("offer " .. key .. " fails") end)
    Offer.Raises(function() failing(table.unpack(args, 1, args.n)) end, "offer " .. key .. " fails")
    return got
end

-- A wrong value where the function goes names the key.
local function Bad(key) return function() Offer.Convert(key, 5) end end

local function SameVector(got, want, what)
    for _, axis in ipairs({ "x", "y", "z" }) do
        if want[axis] ~= nil or axis ~= "z" then Offer.Equal(got[axis], want[axis], what .. " " .. axis) end
    end
end
local function SameColor(got, want, what)
    for _, part in ipairs({ "r", "g", "b", "a" }) do Offer.Equal(got[part], want[part], what .. " " .. part) end
end

-- Runs `body(go)` with a scene object of the interface, destroyed afterwards.
local function WithObject(body)
    local go = SceneObject.New("offer-delegate", true)
    local ok, failure = pcall(body, go)
    Object.Destroy(go)
    if not ok then error(failure, 0) end
end

local function Logged(part)
    for _, line in ipairs(Offer.TakeLog().errors) do
        if string.find(line, part, 1, true) then return true end
    end
    return false
end

-- Actions.

Offer.Check("Delegate.Action_IWindowBase", {
    call = function()
        Trip("Action_IWindowBase", { W:FindWindow(kMap) })
        -- Through the window manager: the callback gets the window that opened.
        local opened
        ColdWindow.OpenWindow(kChat, nil, function(window) opened = window end)
        Offer.Equal(opened and opened:windowId(), kChat, "the callback's window")
        ColdWindow.CloseWindow(kChat, CloseFlag.Destroy)
        -- A raising callback is logged where the window manager runs it, and the window it was handed stays.
        ColdWindow.OpenWindow(kChat, nil, function() error("offer opener fails") end)
        local log = Offer.TakeLog()
        Offer.Equal(#log.errors, 1, "lines logged for the raising callback")
        Offer.True(log.errors[1]:find("offer opener fails", 1, true), "the logged line: " .. tostring(log.errors[1]))
        Offer.True(W:IsOpen(kChat), "the window stays open")
        ColdWindow.CloseWindow(kChat, CloseFlag.Destroy)
    end,
    bad = function() ColdWindow.OpenWindow(kChat, nil, 5) end,
})

Offer.Check("Delegate.Action_Bool", {
    call = function()
        Trip("Action_Bool", { true })
        Trip("Action_Bool", { false })
    end,
    bad = Bad("Action_Bool"),
})

Offer.Check("Delegate.Action_IEvent", {
    call = function()
        local args = ColdEvent.NewGameEventArgs(kOfferEvent)
        args.data = "first"
        Trip("Action_IEvent", { args })
        Trip("Action_IEvent", { OwnEvent.New() })
        -- Through the event hub: a listener is removed by a new conversion of it, and one that raises is
        -- logged while the others still hear.
        local heard = {}
        local function Listener(event) heard[#heard + 1] = event.data end
        local function Raising() error("offer listener fails") end
        ColdEvent.RegisterEvent(kOfferEvent, Raising)
        ColdEvent.RegisterEvent(kOfferEvent, Listener)
        local ok = pcall(ColdEvent.SendEvent, kOfferEvent, args)
        ColdEvent.UnregisterEvent(kOfferEvent, Raising)
        ColdEvent.UnregisterEvent(kOfferEvent, Listener)
        ColdEvent.SendEvent(kOfferEvent, args)
        Offer.True(ok, "the sending goes on past the raising listener")
        Offer.True(Logged("offer listener fails"), "the failure is logged")
        Offer.Equal(heard, { "first" }, "heard once")
    end,
    bad = function() ColdEvent.RegisterEvent(kOfferEvent, 5) end,
})

Offer.Check("Delegate.Action_TextAsset", {
    call = function()
        -- The layer holds no text asset of its own; none is a text asset too.
        Trip("Action_TextAsset", { n = 1 })
        local native = Offer.Convert("Action_TextAsset", function() end)
        Offer.Raises(function() native(Vector2.New(1, 2)) end, "TextAsset")
    end,
    bad = Bad("Action_TextAsset"),
})

Offer.Check("Delegate.Action_Int32_HotMessage", {
    call = function()
        local ping = Ping.New()
        ping.value = 9
        local got = Trip("Action_Int32_HotMessage", { 3, ping })
        Offer.Equal(got[2].value, 9, "the message's own field")
    end,
    bad = Bad("Action_Int32_HotMessage"),
})

Offer.Check("Delegate.Action_Int32_ProtoMessage", {
    call = function()
        local answer = ProtoMessage.New("Zorlo.Proto.HeartBeatResp")
        answer:Set("ServerSec", 5)
        Trip("Action_Int32_ProtoMessage", { 4, answer }, nil, {
            [2] = function(got, want, what) Offer.Equal(got:Get("ServerSec"), 5, what .. "'s field") end,
        })
        -- A message of the layer's own passes as well.
        Trip("Action_Int32_ProtoMessage", { 5, Ping.New() })
    end,
    bad = function() CmdFace.RegisterProto(1, 5, XConnectType.SOCKET_MAIN) end,
})

Offer.Check("Delegate.Action_RectTransform_Int32", {
    call = function()
        WithObject(function(go) Trip("Action_RectTransform_Int32", { go:GetTransform(), 2 }) end)
    end,
    bad = Bad("Action_RectTransform_Int32"),
})

Offer.Check("Delegate.Action_Vector2", {
    call = function()
        Trip("Action_Vector2", { Vector2.New(1.5, -2) }, nil, { SameVector })
    end,
    bad = Bad("Action_Vector2"),
})

Offer.Check("Delegate.Action_Int32", {
    call = function()
        Trip("Action_Int32", { -7 })
        local native = Offer.Convert("Action_Int32", function() end)
        Offer.Raises(function() native(1.5) end, "integer expected")
    end,
    bad = Bad("Action_Int32"),
})

Offer.Check("Delegate.Action_Int32_Instance", {
    call = function()
        local thing = Thing.New()
        Trip("Action_Int32_Instance", { 8, thing })
        local native = Offer.Convert("Action_Int32_Instance", function() end)
        Offer.Raises(function() native(8, 5) end, "interpreted instance expected")
    end,
    bad = Bad("Action_Int32_Instance"),
})

Offer.Check("Delegate.Action_Int32_IEvent", {
    call = function()
        Trip("Action_Int32_IEvent", { 6, ColdEvent.NewGameEventArgs(kOfferEvent) })
        -- A hot-update event is such an IEvent.
        local own = OwnEvent.New()
        own.param1 = "own"
        local got = Trip("Action_Int32_IEvent", { 7, own })
        Offer.Equal(got[2].param1, "own", "the event's slot")
    end,
    bad = Bad("Action_Int32_IEvent"),
})

Offer.Check("Delegate.Action_MapData", {
    call = function()
        local layout = Offer.StageLayout()
        Trip("Action_MapData", { layout })
        local native = Offer.Convert("Action_MapData", function() end)
        Offer.Raises(function() native(nil) end, "MapData")
    end,
    bad = Bad("Action_MapData"),
})

Offer.Check("Delegate.Action_Float", {
    call = function() Trip("Action_Float", { 0.25 }) end,
    bad = Bad("Action_Float"),
})

Offer.Check("Delegate.Action_SceneObject", {
    call = function() WithObject(function(go) Trip("Action_SceneObject", { go }) end) end,
    bad = Bad("Action_SceneObject"),
})

Offer.Check("Delegate.Action_IXDataArray", {
    call = function()
        -- Each value keeps its kind: a number, a text, a flag.
        Trip("Action_IXDataArray", { { 1, "two", true, 0.5 } })
        Trip("Action_IXDataArray", { {} })
        local native = Offer.Convert("Action_IXDataArray", function() end)
        Offer.Raises(function() native({ Vector2.New(1, 2) }) end, "script value expected")
    end,
    bad = Bad("Action_IXDataArray"),
})

Offer.Check("Delegate.Action_SceneObject_Vector2", {
    call = function()
        WithObject(function(go) Trip("Action_SceneObject_Vector2", { go, Vector2.New(3, 4) }, nil, { nil, SameVector }) end)
    end,
    bad = Bad("Action_SceneObject_Vector2"),
})

Offer.Check("Delegate.Action_SceneObject_Int32", {
    call = function() WithObject(function(go) Trip("Action_SceneObject_Int32", { go, 11 }) end) end,
    bad = Bad("Action_SceneObject_Int32"),
})

Offer.Check("Delegate.Action_String", {
    call = function()
        Trip("Action_String", { "text\0with a zero" })
        -- The SDK's text handlers are this registration: the front end keeps the function set.
        local sdk = ColdDKMgr.Instance()
        local heard
        sdk.onPushEnable = function(data) heard = data end
        sdk.onPushEnable("token")
        sdk.onPushEnable = nil
        Offer.Equal(heard, "token", "the handler kept")
    end,
    bad = function() ColdDKMgr.Instance().onLoginSucc = 5 end,
})

Offer.Check("Delegate.Action_Bytes", {
    call = function()
        Trip("Action_Bytes", { "\1\0\255" })
        Trip("Action_Bytes", { n = 1 })
    end,
    bad = Bad("Action_Bytes"),
})

Offer.Check("Delegate.Action_PointerEventData", {
    call = function()
        Trip("Action_PointerEventData", { Offer.PointerEvent(3, 4) }, nil, {
            function(got, want, what) SameVector(got.position, want.position, what .. "'s position") end,
        })
    end,
    bad = Bad("Action_PointerEventData"),
})

Offer.Check("Delegate.Action_ILScript_LScriptObject_ILScriptLco_LScriptExecResult_Int32_LROArray", {
    call = function()
        -- The script's objects exist only inside a running built-in (the built-ins' own checks go through
        -- one): here they are none, and the count stands in its place.
        local key = "Action_ILScript_LScriptObject_ILScriptLco_LScriptExecResult_Int32_LROArray"
        Trip(key, { nil, nil, nil, nil, 2, nil, n = 6 })
        local native = Offer.Convert(key, function() end)
        Offer.Raises(function() native(Vector3.New(0, 0, 0), nil, nil, nil, 2, nil) end, "ILScript")
    end,
    bad = Bad("Action_ILScript_LScriptObject_ILScriptLco_LScriptExecResult_Int32_LROArray"),
})

Offer.Check("Delegate.Action_LROArray", {
    call = function()
        Trip("Action_LROArray", { n = 1 })
        local native = Offer.Convert("Action_LROArray", function() end)
        Offer.Raises(function() native({ 1 }) end, "LROArray")
    end,
    bad = Bad("Action_LROArray"),
})

Offer.Check("Delegate.Action_Vector3", {
    call = function() Trip("Action_Vector3", { Vector3.New(1, -2, 3.5) }, nil, { SameVector }) end,
    bad = Bad("Action_Vector3"),
})

Offer.Check("Delegate.Action_SceneObject_Bool", {
    call = function() WithObject(function(go) Trip("Action_SceneObject_Bool", { go, true }) end) end,
    bad = Bad("Action_SceneObject_Bool"),
})

Offer.Check("Delegate.Action_Material", {
    call = function()
        -- The layer holds no material of its own; none is a material too.
        Trip("Action_Material", { n = 1 })
        local native = Offer.Convert("Action_Material", function() end)
        Offer.Raises(function() native(Vector2.New(1, 2)) end, "Material")
    end,
    bad = Bad("Action_Material"),
})

Offer.Check("Delegate.Action_Sender_DownloadProgress", {
    call = function() Trip("Action_Sender_DownloadProgress", { 5000000000 }) end,
    bad = Bad("Action_Sender_DownloadProgress"),
})

Offer.Check("Delegate.Action_SDKLoginResult", {
    call = function()
        local result = SDKLoginResult.New()
        result.token = "offer-token"
        Trip("Action_SDKLoginResult", { result }, nil, {
            function(got, want, what) Offer.Equal(got.token, "offer-token", what .. "'s token") end,
        })
    end,
    bad = function() ColdDKMgr.Instance().onAuthSucc = 5 end,
})

Offer.Check("Delegate.Action_Color", {
    call = function() Trip("Action_Color", { Color.New(0.5, 0.25, 0, 1) }, nil, { SameColor }) end,
    bad = Bad("Action_Color"),
})

Offer.Check("Delegate.Action_Transform", {
    call = function() WithObject(function(go) Trip("Action_Transform", { go:GetTransform() }) end) end,
    bad = Bad("Action_Transform"),
})

-- Functions: the answer comes back as the function gave it.

Offer.Check("Delegate.Func_HotMessage", {
    call = function()
        Trip("Func_HotMessage", {}, Ping.New())
        Trip("Func_HotMessage", {}, nil)
    end,
    bad = Bad("Func_HotMessage"),
})

Offer.Check("Delegate.Func_Int32", {
    call = function()
        Trip("Func_Int32", {}, 2147483647)
        -- A wrong answer is refused by the key, not taken for an argument.
        local native = Offer.Convert("Func_Int32", function() return "seven" end)
        Offer.Raises(native, "the answer of Func_Int32: integer expected, got string")
    end,
    bad = Bad("Func_Int32"),
})

Offer.Check("Delegate.Func_Int32_Int32", {
    call = function() Trip("Func_Int32_Int32", { 4 }, -4) end,
    bad = Bad("Func_Int32_Int32"),
})

Offer.Check("Delegate.Func_Instance_Instance_Int32", {
    call = function() Trip("Func_Instance_Instance_Int32", { Thing.New(), Thing.New() }, -1) end,
    bad = Bad("Func_Instance_Instance_Int32"),
})

Offer.Check("Delegate.Func_HotMessage_HotMessage_Int32", {
    call = function() Trip("Func_HotMessage_HotMessage_Int32", { Ping.New(), Ping.New() }, 1) end,
    bad = Bad("Func_HotMessage_HotMessage_Int32"),
})

Offer.Check("Delegate.Func_HotMessage_Int32", {
    call = function() Trip("Func_HotMessage_Int32", { Ping.New() }, 12) end,
    bad = Bad("Func_HotMessage_Int32"),
})

Offer.Check("Delegate.Func_HotMessage_String", {
    call = function() Trip("Func_HotMessage_String", { Ping.New() }, "named") end,
    bad = Bad("Func_HotMessage_String"),
})

Offer.Check("Delegate.Func_HotMessage_Bool", {
    call = function()
        Trip("Func_HotMessage_Bool", { Ping.New() }, true)
        Trip("Func_HotMessage_Bool", { Ping.New() }, false)
    end,
    bad = Bad("Func_HotMessage_Bool"),
})

Offer.Check("Delegate.Func_Instance_HotMessage", {
    call = function() Trip("Func_Instance_HotMessage", { Thing.New() }, Ping.New()) end,
    bad = Bad("Func_Instance_HotMessage"),
})

Offer.Check("Delegate.Func_Instance_Bool", {
    call = function() Trip("Func_Instance_Bool", { Thing.New() }, true) end,
    bad = Bad("Func_Instance_Bool"),
})

Offer.Check("Delegate.Func_HotMessage_Instance", {
    call = function() Trip("Func_HotMessage_Instance", { Ping.New() }, Thing.New()) end,
    bad = Bad("Func_HotMessage_Instance"),
})

Offer.Check("Delegate.Func_HotMessage_MarchId", {
    call = function()
        Trip("Func_HotMessage_MarchId", { Ping.New() }, MarchId.New(77, 3), nil, function(got)
            Offer.Equal({ got.UserId, got.ArmyId }, { 77, 3 }, "the march's key")
        end)
    end,
    bad = Bad("Func_HotMessage_MarchId"),
})

Offer.Check("Delegate.Func_Int32_Int32_Int32", {
    call = function() Trip("Func_Int32_Int32_Int32", { 3, 9 }, -6) end,
    bad = Bad("Func_Int32_Int32_Int32"),
})

Offer.Check("Delegate.Func_Float", {
    call = function() Trip("Func_Float", {}, 2.5) end,
    bad = Bad("Func_Float"),
})

Offer.Check("Delegate.Func_Vector3", {
    call = function()
        local want = Vector3.New(1, 2, 3)
        Trip("Func_Vector3", {}, want, nil, function(got) SameVector(got, want, "the vector") end)
    end,
    bad = Bad("Func_Vector3"),
})

Offer.Check("Delegate.Func_Vector2", {
    call = function()
        local want = Vector2.New(-1, 0.5)
        Trip("Func_Vector2", {}, want, nil, function(got) SameVector(got, want, "the vector") end)
    end,
    bad = Bad("Func_Vector2"),
})

Offer.Check("Delegate.Func_Match_String", {
    call = function() Trip("Func_Match_String", { { "ab", "a", "b" } }, "ba") end,
    bad = Bad("Func_Match_String"),
})

Offer.Check("Delegate.Func_Color", {
    call = function()
        local want = Color.New(0, 0.5, 1, 0.25)
        Trip("Func_Color", {}, want, nil, function(got) SameColor(got, want, "the colour") end)
    end,
    bad = Bad("Func_Color"),
})

-- Two rows of one table, told apart by their keys.
local function Rows(table)
    local first, second = ProtoMessage.New("Zorlo.Config." .. table), ProtoMessage.New("Zorlo.Config." .. table)
    first:Set("Id", 1)
    second:Set("Id", 2)
    return first, second
end
local function SameRow(got, want, what) Offer.Equal(got:Get("Id"), want:Get("Id"), what .. "'s key") end

Offer.Check("Delegate.Func_CfgMapBuilding_CfgMapBuilding_Int32", {
    call = function()
        local key = "Func_CfgMapBuilding_CfgMapBuilding_Int32"
        local first, second = Rows("CfgMapBuilding")
        Trip(key, { first, second }, -1, { SameRow, SameRow })
        local native = Offer.Convert(key, function() return 0 end)
        Offer.Raises(function() native(first, Rows("CfgGoods")) end, "CfgMapBuilding expected, got CfgGoods")
    end,
    bad = Bad("Func_CfgMapBuilding_CfgMapBuilding_Int32"),
})

Offer.Check("Delegate.Func_InstanceList_InstanceList_Int32", {
    call = function()
        local a, b, c = Thing.New(), Thing.New(), Thing.New()
        local function SameList(got, want, what)
            Offer.Equal(#got, #want, what .. "'s length")
            for i = 1, #want do Offer.True(rawequal(got[i], want[i]), what .. " " .. i) end
        end
        Trip("Func_InstanceList_InstanceList_Int32", { { a, b }, { c } }, 1, { SameList, SameList })
    end,
    bad = Bad("Func_InstanceList_InstanceList_Int32"),
})

Offer.Check("Delegate.Func_Pair_Pair_Int32", {
    call = function()
        local heard = {}
        local function SamePair(got, want, what)
            Offer.Equal(got.Key, want.Key, what .. "'s key")
            got.Value(want.Key * 10)
        end
        Trip("Func_Pair_Pair_Int32", {
            { Key = 1, Value = function(n) heard[#heard + 1] = n end },
            { Key = 2, Value = function(n) heard[#heard + 1] = -n end },
        }, 0, { SamePair, SamePair })
        Offer.Equal(heard, { 10, -20 }, "each pair's action")
    end,
    bad = Bad("Func_Pair_Pair_Int32"),
})

Offer.Check("Delegate.Func_CfgGoods_CfgGoods_Int32", {
    call = function()
        local first, second = Rows("CfgGoods")
        Trip("Func_CfgGoods_CfgGoods_Int32", { second, first }, 1, { SameRow, SameRow })
    end,
    bad = Bad("Func_CfgGoods_CfgGoods_Int32"),
})

Offer.Check("Delegate.Func_HotWidget_HotWidget_Int32", {
    call = function() Trip("Func_HotWidget_HotWidget_Int32", { Widget.New(), Widget.New() }, -1) end,
    bad = Bad("Func_HotWidget_HotWidget_Int32"),
})

-- The fixed layer's own callback types: the SDK front end's handlers take the layer's functions and keep them.

local function Handler(name, key, field, args, same)
    Offer.Check("Delegate." .. name, {
        call = function()
            Trip(key, args, nil, same)
            local sdk = ColdDKMgr.Instance()
            local heard
            sdk[field] = function(...) heard = table.pack(...) end
            sdk[field](table.unpack(args, 1, args.n or #args))
            sdk[field] = nil
            Offer.True(heard ~= nil, field .. " kept")
        end,
        bad = function() ColdDKMgr.Instance()[field] = 5 end,
    })
end

Handler("SDKLoginSuccHandler", "Action_String", "onLoginSucc", { "data" })
Handler("SDKLoginFailHandler", "Action", "onLoginFail", {})
Handler("SDKPaySuccHandler", "Action", "onPaySucc", {})
Handler("SDKPayFailHandler", "Action", "onPayFail", {})
Handler("SDKLogoutHandler", "Action", "onUserLogout", {})
Handler("SDKHandler", "Action_String", "onPushEnable", { "data" })
local function SameToken(got, want, what) Offer.Equal(got.token, want.token, what .. "'s token") end
local result = SDKLoginResult.New()
result.token = "offer-auth"
Handler("SDKAuthSuccHandler", "Action_SDKLoginResult", "onAuthSucc", { result }, { SameToken })
Handler("SDKAuthFailHandler", "Action", "onAuthFail", {})

Offer.Check("Delegate.ProtoCallback", {
    call = function()
        local answer = ProtoMessage.New("Zorlo.Proto.HeartBeatResp")
        answer:Set("ServerSec", 8)
        Trip("Action_Int32_ProtoMessage", { 9, answer }, nil, {
            [2] = function(got, want, what) Offer.Equal(got:Get("ServerSec"), 8, what .. "'s field") end,
        })
    end,
    bad = function() CmdFace.RegisterProto(1, "handler", XConnectType.SOCKET_MAIN) end,
})
