-- The network's offer. The client is logged in to the sample server, whose game server answers a heartbeat,
-- so a message sent on the main connection is seen answered. A second connection goes to the same game
-- server on the chat slot, which nothing else uses, and is closed again.

local kMain = XConnectType.SOCKET_MAIN
local kChat = XConnectType.SOCKET_CHAT_SERVER
local kAnswer = Zorlo.Proto.ProtoCmd.CmdHeartBeatResp
-- Local events that nothing else raises.
local kEvent = 88001
local kOtherEvent = 88002

local function Network() return XInterface.NetworkMgr() end

local function Contains(lines, part)
    for _, line in ipairs(lines) do
        if string.find(line, part, 1, true) then return true end
    end
    return false
end

-- The class that a heartbeat answer was decoded to: the two classes that its id is given in these checks
-- differ by the login's player record.
local function ClassOf(message)
    return pcall(message.Has, message, "PlayerAttr") and "Zorlo.Proto.LoginResp" or "Zorlo.Proto.HeartBeatResp"
end

-- Runs `body(answers)` while a handler notes each heartbeat answer, then removes the handler; a failure of
-- the body is raised after that.
local function WithAnswers(body)
    local answers = {}
    local handler = CmdFace.RegisterProto(kAnswer, function(id, message)
        answers[#answers + 1] = {id = id, class = ClassOf(message), sec = message:Get("ServerSec")}
    end, kMain)
    local ok, failure = pcall(body, answers)
    CmdFace.UnregisterProto(kAnswer, handler.handlerKey, kMain)
    if not ok then error(failure, 0) end
end

Offer.Check("XInterface.NetworkMgr", {
    call = function()
        -- The manager of the client's own login: its main connection is up, so no connection is made anew.
        local answered
        XInterface.NetworkMgr():CheckConnectToServer("", 0, kMain, function(ok) answered = ok end)
        Offer.Equal(answered, true, "the live main connection, answered at once")
    end,
    nobad = "a function of no arguments",
})

-- A heartbeat on the main connection; answers once `answers` (of WithAnswers) holds one more.
local function HeartBeat(answers)
    local before = #answers
    Network():Send(ProtoMessage.New("Zorlo.Proto.HeartBeatReq"), kMain)
    Offer.Until(function() return #answers > before end, 10000)
end

-- The list without repeats in a row: the sessions send heartbeats of their own, whose answers a check may hear
-- besides its own.
local function Distinct(list)
    local distinct = {}
    for _, each in ipairs(list) do
        if distinct[#distinct] ~= each then distinct[#distinct + 1] = each end
    end
    return distinct
end

-- The servers that the client was started with.
local kServers = GameConst.Current()

-- The chat slot connected to the game server; answers the connection's result.
local function ConnectChat()
    local answer
    Network():ConnectToServer(kServers.GAME_SERVER_IP, kServers.GAME_SERVER_PORT, "", kChat,
        function(ok) answer = ok end)
    Offer.Until(function() return answer ~= nil end, 20000)
    return answer
end

-- A game module of the layer, and one that answers nothing of its own.
local Module = class("ZHotfix.OfferNetModule", CmdModule2Hot)
function Module:ctor() self.steps = {} end
function Module:OnLogout() self.steps[#self.steps + 1] = "logout" end
function Module:OnBackstage() self.steps[#self.steps + 1] = "backstage" end
function Module:KillInstance() return false end
local Plain = class("ZHotfix.OfferNetPlainModule", CmdModule2Hot)

-- A message class of the layer's own, read and written on the coded streams: one field of each kind.
local Wide = class("ZHotfix.OfferNetWide", IMessage)
function Wide:ctor() self.fields, self.wrote = {}, {} end
function Wide:MergeFrom(input)
    local tag = CodedInputStream.ReadTag(input)
    while tag ~= 0 do
        local field = CodedInputStream.FieldOf(tag)
        local read = ({CodedInputStream.ReadInt32, CodedInputStream.ReadInt64, CodedInputStream.ReadBool,
            CodedInputStream.ReadDouble, CodedInputStream.ReadString})[field]
        if read then self.fields[field] = read(input)
        else
            self.skipped = (self.skipped or 0) + 1
            CodedInputStream.SkipField(input, tag)
        end
        tag = CodedInputStream.ReadTag(input)
    end
end
function Wide:WriteTo(output)
    CodedOutputStream.WriteInt32(output, 1, -3)
    CodedOutputStream.WriteInt64(output, 2, 1 << 40)
    CodedOutputStream.WriteBool(output, 3, true)
    CodedOutputStream.WriteDouble(output, 4, 1.5)
    CodedOutputStream.WriteString(output, 5, "hi")
    self.wrote[#self.wrote + 1] = "all five"
end
function Wide:CalculateSize()
    return CodedOutputStream.Int32Size(1, -3) + CodedOutputStream.Int64Size(2, 1 << 40)
        + CodedOutputStream.BoolSize(3) + CodedOutputStream.DoubleSize(4) + CodedOutputStream.StringSize(5, "hi")
end

-- 7 in field 1, 2^40 in 2, true in 3, 1.5 in 4, "hi" in 5, and 5 in field 9, which the class does not declare.
local kWideBytes = "\8\7\16\128\128\128\128\128\32\24\1\33\0\0\0\0\0\0\248\63\42\2hi\72\5"
local function ParseWide(bytes) return MessageParser.New("ZHotfix.OfferNetWide"):ParseFrom(bytes or kWideBytes) end

-- The network manager.

Offer.Check("NetworkMgr.ConnectToServer", {
    call = function()
        local answer = ConnectChat()
        Network():Close(kChat)
        Offer.Equal(answer, true, "the connection's answer")
        -- A callback that fails is logged where it runs, and the connection stands.
        Network():ConnectToServer(kServers.GAME_SERVER_IP, kServers.GAME_SERVER_PORT, "", kChat,
            function() error("no use for the chat") end)
        local errors = {}
        Offer.Until(function()
            for _, line in ipairs(Offer.TakeLog().errors) do errors[#errors + 1] = line end
            return #errors > 0
        end, 20000)
        Offer.True(Contains(errors, "no use for the chat"), "the failure is logged")
        local alive
        Network():CheckConnectToServer("", 0, kChat, function(ok) alive = ok end)
        Network():Close(kChat)
        Offer.Equal(alive, true, "the connection after its callback failed")
    end,
    bad = function() Network():ConnectToServer(kServers.GAME_SERVER_IP, "port", "", kChat, nil) end,
})

Offer.Check("NetworkMgr.CheckConnectToServer", {
    call = function()
        -- The main connection is alive: any address, or its own, answers at once and connects nothing.
        local answers = {}
        Network():CheckConnectToServer("", 0, kMain, function(ok) answers[#answers + 1] = ok end)
        Network():CheckConnectToServer(kServers.GAME_SERVER_IP, kServers.GAME_SERVER_PORT, kMain,
            function(ok) answers[#answers + 1] = ok end)
        Offer.Equal(answers, {true, true}, "the answers at once")
        WithAnswers(HeartBeat)
    end,
    bad = function() Network():CheckConnectToServer("", "port", kMain, nil) end,
})

Offer.Check("NetworkMgr.Send", {
    call = function()
        WithAnswers(function(answers)
            HeartBeat(answers)
            Offer.Equal(answers[1].id, kAnswer, "the answer's id")
            Offer.Equal(answers[1].class, "Zorlo.Proto.HeartBeatResp", "the answer's class")
            Offer.True(answers[1].sec > 0, "the answer carries the server's clock")
        end)
    end,
    bad = function() Network():Send("beat", kMain) end,
})

Offer.Check("NetworkMgr.Close", {
    call = function()
        Offer.Equal(ConnectChat(), true, "the connection's answer")
        Network():Close(kChat)
        -- The slot is empty now, so checking it connects anew instead of answering at once.
        local answer
        Network():CheckConnectToServer(kServers.GAME_SERVER_IP, kServers.GAME_SERVER_PORT, kChat,
            function(ok) answer = ok end)
        Offer.Equal(answer, nil, "an answer at once for a closed slot")
        Offer.Until(function() return answer ~= nil end, 20000)
        Network():Close(kChat)
        Offer.Equal(answer, true, "the new connection's answer")
    end,
    bad = function() Network():Close("chat") end,
})

Offer.Check("NetworkMgr.CloseTest", {
    call = function()
        Offer.Equal(ConnectChat(), true, "the connection's answer")
        Network():CloseTest(kChat)
        -- The session is not told: it still counts itself alive, and answers at once.
        local answer
        Network():CheckConnectToServer("", 0, kChat, function(ok) answer = ok end)
        Network():Close(kChat)
        Offer.Equal(answer, true, "the session's answer after its connection was dropped")
    end,
    bad = function() Network():CloseTest(nil) end,
})

Offer.Check("NetworkMgr.SetChkNetwork", {
    call = function()
        Network():SetChkNetwork(false)
        Network():SetChkNetwork(true)
        WithAnswers(HeartBeat)
    end,
    bad = function() NetworkMgr.SetChkNetwork(nil, true) end,
})

Offer.Check("XConnectType", {
    call = function()
        Offer.Equal(XConnectType,
            {SOCKET_MAIN = 0, SOCKET_LOGIN = 1, SOCKET_CROSS_BATTLE = 2, SOCKET_CHAT_SERVER = 3, SOCKET_SIZE = 4},
            "XConnectType")
        -- The count of slots is no slot.
        Offer.Raises(function() Network():Close(XConnectType.SOCKET_SIZE) end, "Close")
        Offer.Raises(function() CmdFace.RegisterProto(kAnswer, function() end, XConnectType.SOCKET_SIZE) end,
            "RegisterProto")
    end,
    nobad = "a table of values",
})

-- The message registry.

Offer.Check("XProto.PrepareProto", {
    call = function()
        -- The heartbeat answer's id decodes with the parser of another class that has the same first field,
        -- then with no parser at all, until the id is given its own class's parser back.
        WithAnswers(function(answers)
            XProto.PrepareProto(kAnswer, "Zorlo.Proto.LoginResp")
            local ok, failure = pcall(function()
                HeartBeat(answers)
                Offer.Equal(answers[1].class, "Zorlo.Proto.LoginResp", "the class decoded")
                Offer.True(answers[1].sec > 0, "the server's clock in the other class")
                -- The sessions' own handler takes only a heartbeat answer, and says so.
                Offer.True(#Offer.TakeLog().errors > 0, "the sessions' handler refused the other class")
                XProto.PrepareProto(kAnswer, "Zorlo.Proto.HeartBeatResp", nil)
                local heard = #answers
                Network():Send(ProtoMessage.New("Zorlo.Proto.HeartBeatReq"), kMain)
                local dropped = {}
                Offer.Until(function()
                    for _, line in ipairs(Offer.TakeLog().errors) do dropped[#dropped + 1] = line end
                    return Contains(dropped, "XProto.DecodeProto ReadOnlySequence failed, protoId:" .. kAnswer)
                end, 10000)
                Offer.Equal(#answers, heard, "the answers heard without a parser")
            end)
            XProto.PrepareProto(kAnswer, "Zorlo.Proto.HeartBeatResp")
            if not ok then error(failure, 0) end
            HeartBeat(answers)
            Offer.Equal(answers[#answers].class, "Zorlo.Proto.HeartBeatResp", "the class decoded again")
        end)
    end,
    bad = function() XProto.PrepareProto("three", "Zorlo.Proto.HeartBeatResp") end,
})

Offer.Check("MessageParser.New", {
    call = function()
        -- A parser given to the registry is the one the id decodes with, whatever the class it is prepared for.
        WithAnswers(function(answers)
            XProto.PrepareProto(kAnswer, "Zorlo.Proto.HeartBeatResp", MessageParser.New("Zorlo.Proto.LoginResp"))
            local ok, failure = pcall(HeartBeat, answers)
            XProto.PrepareProto(kAnswer, "Zorlo.Proto.HeartBeatResp", MessageParser.New("Zorlo.Proto.HeartBeatResp"))
            if not ok then error(failure, 0) end
            Offer.Equal(answers[1].class, "Zorlo.Proto.LoginResp", "the class decoded")
            Offer.TakeLog()
            HeartBeat(answers)
            Offer.Equal(answers[#answers].class, "Zorlo.Proto.HeartBeatResp", "the class decoded again")
        end)
    end,
    bad = function() MessageParser.New({}) end,
})

Offer.Check("MessageParser.ParseFrom", {
    call = function()
        local parser = MessageParser.New("Zorlo.Proto.HeartBeatResp")
        local whole = parser:ParseFrom("\8\1")
        Offer.Equal({ClassOf(whole), whole:Get("ServerSec")}, {"Zorlo.Proto.HeartBeatResp", 1}, "the whole bytes")
        -- Of a field that comes twice the last wins; an undeclared field is skipped.
        Offer.Equal(parser:ParseFrom("\8\1\8\2\40\7"):Get("ServerSec"), 2, "the last of a field read twice")
        Offer.Equal(parser:ParseFrom("\0\8\3\0", 1, 2):Get("ServerSec"), 3, "a range of the bytes")
        Offer.Equal(parser:ParseFrom(""):Get("ServerSec"), 0, "no bytes")
        -- A class of the layer's own is read by its own MergeFrom.
        local own = MessageParser.New("ZHotfix.OfferNetWide"):ParseFrom("\8\7")
        Offer.True(getmetatable(own) == Wide, "an instance of the layer's class")
        Offer.Equal(own.fields[1], 7, "the field its MergeFrom read")
        Offer.Raises(function() parser:ParseFrom("\8") end, "ParseFrom")
        Offer.Raises(function() parser:ParseFrom("\8\1", 1, 2) end, "ParseFrom")
    end,
    bad = function() MessageParser.New("Zorlo.Proto.HeartBeatResp"):ParseFrom({}) end,
})

-- The coded streams, as the layer's message class above reads and writes them.

Offer.Check("CodedInputStream.ReadTag", {
    call = function()
        Offer.Equal(ParseWide("").fields, {}, "no tag in no bytes")
        Offer.Equal(ParseWide("\8\7").fields, {7}, "the one field's tag")
    end,
    bad = function() CodedInputStream.ReadTag(nil) end,
})
Offer.Check("CodedInputStream.FieldOf", {
    call = function()
        Offer.Equal({CodedInputStream.FieldOf(8), CodedInputStream.FieldOf(42), CodedInputStream.FieldOf(130)},
            {1, 5, 16}, "the field numbers of three tags")
    end,
    bad = function() CodedInputStream.FieldOf("tag") end,
})
Offer.Check("CodedInputStream.ReadInt32", {
    call = function()
        Offer.Equal(ParseWide().fields[1], 7, "field 1")
        Offer.Equal(ParseWide("\8\253\255\255\255\255\255\255\255\255\1").fields[1], -3, "a negative value")
        Offer.Raises(function() ParseWide("\8") end, "damaged")
    end,
    bad = function() CodedInputStream.ReadInt32(nil) end,
})
Offer.Check("CodedInputStream.ReadInt64", {
    call = function() Offer.Equal(ParseWide().fields[2], 1 << 40, "field 2") end,
    bad = function() CodedInputStream.ReadInt64(nil) end,
})
Offer.Check("CodedInputStream.ReadBool", {
    call = function()
        Offer.Equal(ParseWide().fields[3], true, "field 3")
        Offer.Equal(ParseWide("\24\0").fields[3], false, "a false one")
    end,
    bad = function() CodedInputStream.ReadBool(nil) end,
})
Offer.Check("CodedInputStream.ReadDouble", {
    call = function()
        Offer.Equal(ParseWide().fields[4], 1.5, "field 4")
        Offer.Raises(function() ParseWide("\33\0\0\0") end, "damaged")
    end,
    bad = function() CodedInputStream.ReadDouble(nil) end,
})
Offer.Check("CodedInputStream.ReadString", {
    call = function()
        Offer.Equal(ParseWide().fields[5], "hi", "field 5")
        Offer.Raises(function() ParseWide("\42\9hi") end, "damaged")
    end,
    bad = function() CodedInputStream.ReadString(nil) end,
})
Offer.Check("CodedInputStream.SkipField", {
    call = function()
        local wide = ParseWide()
        Offer.Equal({wide.skipped, #wide.fields}, {1, 5}, "field 9 skipped, the five read")
        Offer.Equal(ParseWide("\74\3abc\8\2").fields, {2}, "a skipped text and the field after it")
    end,
    bad = function() CodedInputStream.SkipField(nil, 8) end,
})

-- The layer's message goes out under the heartbeat request's id, whose body the server reads past the fields
-- that it does not know; the request's own class is prepared for the id again after.
local kRequest = Zorlo.Proto.ProtoCmd.CmdHeartBeatReq
local function SendWide()
    local wide = Wide.New()
    XProto.PrepareProto(kRequest, "ZHotfix.OfferNetWide")
    local ok, failure = pcall(function() Network():Send(wide, kMain) end)
    XProto.PrepareProto(kRequest, "Zorlo.Proto.HeartBeatReq")
    if not ok then error(failure, 0) end
    return wide
end
for _, kind in ipairs({"Int32", "Int64", "Bool", "Double", "String"}) do
    Offer.Check("CodedOutputStream.Write" .. kind, {
        call = function()
            local wide = SendWide()
            Offer.Until(function() return #wide.wrote > 0 end, 10000)
            Offer.Equal(wide.wrote, {"all five"}, "the body written once")
            -- The session reads on: a heartbeat after it is answered.
            WithAnswers(function(answers) HeartBeat(answers) end)
        end,
        bad = function() CodedOutputStream["Write" .. kind](nil, 1, 1) end,
    })
end
Offer.Check("CodedOutputStream.Int32Size", {
    call = function()
        Offer.Equal({CodedOutputStream.Int32Size(1, 7), CodedOutputStream.Int32Size(1, 300),
            CodedOutputStream.Int32Size(16, 1), CodedOutputStream.Int32Size(1, -3)}, {2, 3, 3, 11},
            "a small, a two-byte, a long-tagged and a negative value")
    end,
    bad = function() CodedOutputStream.Int32Size(1, "seven") end,
})
Offer.Check("CodedOutputStream.Int64Size", {
    call = function() Offer.Equal(CodedOutputStream.Int64Size(2, 1 << 40), 7, "2^40 in field 2") end,
    bad = function() CodedOutputStream.Int64Size(2, "big") end,
})
Offer.Check("CodedOutputStream.BoolSize", {
    call = function() Offer.Equal({CodedOutputStream.BoolSize(3), CodedOutputStream.BoolSize(16)}, {2, 3}, "sizes") end,
    bad = function() CodedOutputStream.BoolSize("three") end,
})
Offer.Check("CodedOutputStream.DoubleSize", {
    call = function() Offer.Equal(CodedOutputStream.DoubleSize(4), 9, "field 4") end,
    bad = function() CodedOutputStream.DoubleSize("four") end,
})
Offer.Check("CodedOutputStream.StringSize", {
    call = function()
        Offer.Equal({CodedOutputStream.StringSize(5, "hi"), CodedOutputStream.StringSize(5, "")}, {4, 2}, "sizes")
    end,
    bad = function() CodedOutputStream.StringSize(5, {}) end,
})

-- The dispatch front.

Offer.Check("CmdFace.RegisterProto", {
    call = function()
        local heard = {}
        local handler = CmdFace.RegisterProto(kAnswer, function(id, message) heard[#heard + 1] = id end, kMain)
        Offer.Equal(handler.cmdId, kAnswer, "the record's id")
        -- A handler that fails is logged, and those registered before it still hear the message.
        local failing = CmdFace.RegisterProto(kAnswer, function() error("no use for the clock") end, kMain)
        -- By class, under the class's id.
        local byClass = CmdFace.RegisterProto("Zorlo.Proto.HeartBeatResp",
            function(id) heard[#heard + 1] = "by class " .. id end, kMain)
        Offer.Equal(byClass.cmdId, kAnswer, "the id of the class")
        WithAnswers(HeartBeat)
        for _, each in ipairs({handler, failing, byClass}) do CmdFace.UnregisterProto(kAnswer, each.handlerKey, kMain) end
        Offer.Equal(Distinct(heard), {"by class " .. kAnswer, kAnswer}, "what the handlers heard, newest first")
        local errors = Offer.TakeLog().errors
        Offer.True(Contains(errors, "no use for the clock") and Contains(errors, ",cmd:" .. kAnswer),
            "the failure is logged with the message's id")
    end,
    bad = function() CmdFace.RegisterProto({}, function() end, kMain) end,
})

Offer.Check("CmdFace.UnregisterProto", {
    call = function()
        local heard = {}
        local byCallback = function() heard[#heard + 1] = "by callback" end
        CmdFace.RegisterProto(kAnswer, byCallback, kMain)
        local byKey = CmdFace.RegisterProto(kAnswer, function() heard[#heard + 1] = "by key" end, kMain)
        CmdFace.UnregisterProto(kAnswer, byCallback, kMain)
        CmdFace.UnregisterProto(kAnswer, byKey.handlerKey, kMain)
        WithAnswers(HeartBeat)
        Offer.Equal(heard, {}, "what the removed handlers heard")
    end,
    bad = function() CmdFace.UnregisterProto(kAnswer, "key", kMain) end,
})

Offer.Check("CmdFace.RegisterEvent", {
    call = function()
        local heard = {}
        local handler = CmdFace.RegisterEvent(kEvent, function(arg) heard[#heard + 1] = arg end)
        CmdFace.DispathchEvent(kEvent, "seven")
        CmdFace.DispathchEvent(kEvent, 7)
        CmdFace.UnregisterEvent(kEvent, handler.handlerKey)
        Offer.Equal(heard, {"seven", 7}, "the arguments heard")
    end,
    bad = function() CmdFace.RegisterEvent("event", function() end) end,
})

Offer.Check("CmdFace.UnregisterEvent", {
    call = function()
        local heard = {}
        local byCallback = function() heard[#heard + 1] = "by callback" end
        CmdFace.RegisterEvent(kEvent, byCallback)
        local kept = CmdFace.RegisterEvent(kEvent, function() heard[#heard + 1] = "kept" end)
        local byKey = CmdFace.RegisterEvent(kEvent, function() heard[#heard + 1] = "by key" end)
        CmdFace.UnregisterEvent(kEvent, byCallback)
        CmdFace.UnregisterEvent(kEvent, byKey.handlerKey)
        CmdFace.DispathchEvent(kEvent)
        CmdFace.UnregisterEvent(kEvent, kept.handlerKey)
        Offer.Equal(heard, {"kept"}, "the handlers heard")
    end,
    bad = function() CmdFace.UnregisterEvent(kEvent, "listener") end,
})

Offer.Check("CmdFace.DispathchEvent", {
    call = function()
        local heard = {}
        local first = CmdFace.RegisterEvent(kEvent, function(arg) heard[#heard + 1] = arg end)
        local failing = CmdFace.RegisterEvent(kEvent, function() error("no such event here") end)
        local last = CmdFace.RegisterEvent(kEvent, function(arg) heard[#heard + 1] = "last" end)
        local record = {name = "record"}
        -- The newest first; the one that fails is logged, and the one before it still hears.
        CmdFace.DispathchEvent(kEvent, record)
        CmdFace.DispathchEvent(kEvent, 5)
        for _, handler in ipairs({first, failing, last}) do CmdFace.UnregisterEvent(kEvent, handler.handlerKey) end
        Offer.Equal(heard, {"last", record, "last", 5}, "what the handlers heard, in order")
        local errors = Offer.TakeLog().errors
        Offer.Equal(#errors, 2, "the failures logged")
        Offer.True(Contains(errors, "no such event here"), "the failure is logged")
    end,
    bad = function() CmdFace.DispathchEvent("event", 5) end,
})

-- Handler records.

Offer.Check("CmdHandler.cmdId", {
    call = function()
        local handler = CmdFace.RegisterEvent(kEvent, function() end)
        Offer.Equal(handler.cmdId, kEvent, "the record's id")
        handler.cmdId = kOtherEvent
        Offer.Equal(handler.cmdId, kOtherEvent, "the id written")
        handler.cmdId = kEvent
        CmdFace.UnregisterEvent(kEvent, handler.handlerKey)
    end,
    bad = function()
        local handler = CmdFace.RegisterEvent(kEvent, function() end)
        CmdFace.UnregisterEvent(kEvent, handler.handlerKey)
        handler.cmdId = "id"
    end,
})

Offer.Check("CmdHandler.handlerKey", {
    call = function()
        local first = CmdFace.RegisterEvent(kEvent, function() end)
        local second = CmdFace.RegisterProto(kAnswer, function() end, kChat)
        -- Keys count across every dispatcher of the process.
        Offer.Equal(second.handlerKey - first.handlerKey, 1, "the keys of two registrations in a row")
        CmdFace.UnregisterEvent(kEvent, first.handlerKey)
        CmdFace.UnregisterProto(kAnswer, second.handlerKey, kChat)
        local key = first.handlerKey
        first.handlerKey = key + 100
        Offer.Equal(first.handlerKey, key + 100, "the key written")
    end,
    bad = function()
        local handler = CmdFace.RegisterEvent(kEvent, function() end)
        CmdFace.UnregisterEvent(kEvent, handler.handlerKey)
        handler.handlerKey = "key"
    end,
})

Offer.Check("CmdHandler.Release", {
    call = function()
        local heard = {}
        local handler = CmdFace.RegisterEvent(kEvent, function() heard[#heard + 1] = "heard" end)
        handler:Release()
        CmdFace.DispathchEvent(kEvent, 1)
        CmdFace.UnregisterEvent(kEvent, handler.handlerKey)
        Offer.Equal(heard, {}, "what a released handler heard")
    end,
    bad = function() CmdHandler.Release("handler") end,
})

-- Message modules.

Offer.Check("CmdModule.RegisterProto", {
    call = function()
        local module = Module.New()
        local heard = {}
        module:RegisterProto(kAnswer, function(id) heard[#heard + 1] = "by id " .. id end, kMain)
        WithAnswers(HeartBeat)
        -- By class the handler goes to the main connection, whatever the connection given, and takes the
        -- place of the one the module had for the id.
        module:RegisterProto("Zorlo.Proto.HeartBeatResp", function(id) heard[#heard + 1] = "by class " .. id end,
            kChat)
        Offer.True(Contains(Offer.TakeLog().errors, "CmdModule.RegisterProto cmdId" .. kAnswer .. " is repeated."),
            "the repeated id is logged")
        WithAnswers(HeartBeat)
        -- A class that has no id is refused.
        module:RegisterProto("Zorlo.Proto.LogOutReq", function() heard[#heard + 1] = "never" end, kMain)
        Offer.True(Contains(Offer.TakeLog().errors, "CmdModule.RegisterProto Zorlo.Proto.LogOutReq is not exists."),
            "the class without an id is logged")
        module:ClearProtos()
        Offer.Equal(Distinct(heard), {"by id " .. kAnswer, "by class " .. kAnswer}, "what the module's handlers heard")
    end,
    bad = function() Module.New():RegisterProto(kAnswer, "handler", kMain) end,
})

Offer.Check("CmdModule.UnregisterProto", {
    call = function()
        local module = Module.New()
        local heard = {}
        local byId = function() heard[#heard + 1] = "by id" end
        local byClass = function() heard[#heard + 1] = "by class" end
        module:RegisterProto(kAnswer, byId, kMain)
        module:UnregisterProto(kAnswer, byId, kMain)
        module:RegisterProto("Zorlo.Proto.HeartBeatResp", byClass, kMain)
        module:UnregisterProto("Zorlo.Proto.HeartBeatResp", byClass, kMain)
        WithAnswers(HeartBeat)
        Offer.Equal(heard, {}, "what the removed handlers heard")
    end,
    bad = function() Module.New():UnregisterProto(kAnswer, 5, kMain) end,
})

Offer.Check("CmdModule.ClearProtos", {
    call = function()
        local module = Module.New()
        local other = Module.New()
        local heard = {}
        module:RegisterProto(kAnswer, function() heard[#heard + 1] = "cleared" end, kMain)
        module:RegisterProto(kAnswer + 1, function() heard[#heard + 1] = "cleared too" end, kChat)
        other:RegisterProto(kAnswer, function() heard[#heard + 1] = "other" end, kMain)
        module:ClearProtos()
        WithAnswers(HeartBeat)
        other:ClearProtos()
        Offer.Equal(Distinct(heard), {"other"}, "what was heard after the clear")
    end,
    bad = function() CmdModule.ClearProtos({}) end,
})

Offer.Check("CmdModule.RegisterEvent", {
    call = function()
        local module = Module.New()
        local heard = {}
        module:RegisterEvent(kEvent, function(arg) heard[#heard + 1] = "first " .. arg end)
        -- A second handler for the id is registered, logged, and not remembered, so the clear leaves it.
        local second = function(arg) heard[#heard + 1] = "second " .. arg end
        module:RegisterEvent(kEvent, second)
        Offer.True(Contains(Offer.TakeLog().errors, "CmdModule.RegisterEvent<TArg>:repeat key = " .. kEvent),
            "the repeated id is logged")
        CmdFace.DispathchEvent(kEvent, "a")
        module:ClearEvents()
        CmdFace.DispathchEvent(kEvent, "b")
        CmdFace.UnregisterEvent(kEvent, second)
        Offer.Equal(heard, {"second a", "first a", "second b"}, "what the handlers heard")
    end,
    bad = function() Module.New():RegisterEvent("event", function() end) end,
})

Offer.Check("CmdModule.RegisterHotEvent", {
    call = function()
        local module = Module.New()
        local heard = {}
        module:RegisterHotEvent(kEvent, function(arg) heard[#heard + 1] = arg end)
        CmdFace.DispathchEvent(kEvent, 9)
        CmdFace.DispathchEvent(kEvent, "nine")
        module:ClearEvents()
        CmdFace.DispathchEvent(kEvent, "gone")
        Offer.Equal(heard, {9, "nine"}, "what the handler heard")
    end,
    bad = function() Module.New():RegisterHotEvent(kEvent, {}) end,
})

Offer.Check("CmdModule.DispatchEvent", {
    call = function()
        local module = Module.New()
        local heard = {}
        local listener = CmdFace.RegisterEvent(kEvent, function(arg) heard[#heard + 1] = arg == nil and "nothing" or arg end)
        module:DispatchEvent(kEvent, "sent")
        module:DispatchEvent(kEvent)
        CmdFace.UnregisterEvent(kEvent, listener.handlerKey)
        Offer.Equal(heard, {"sent", "nothing"}, "what the channel carried")
    end,
    bad = function() Module.New():DispatchEvent("event", 1) end,
})

Offer.Check("CmdModule.UnregisterEvent", {
    call = function()
        local module = Module.New()
        local heard = {}
        local listener = function() heard[#heard + 1] = "removed" end
        module:RegisterEvent(kEvent, listener)
        module:UnregisterEvent(kEvent, listener)
        CmdFace.DispathchEvent(kEvent, 1)
        -- The id is forgotten too: a new handler for it is remembered, and cleared.
        module:RegisterEvent(kEvent, function() heard[#heard + 1] = "cleared" end)
        module:ClearEvents()
        CmdFace.DispathchEvent(kEvent, 2)
        Offer.Equal(heard, {}, "what the removed handlers heard")
        Offer.Equal(Offer.TakeLog().errors, {}, "errors logged")
    end,
    bad = function() Module.New():UnregisterEvent(kEvent, "listener") end,
})

Offer.Check("CmdModule.ClearEvents", {
    call = function()
        local module = Module.New()
        local heard = {}
        module:RegisterEvent(kEvent, function() heard[#heard + 1] = "typed" end)
        module:RegisterHotEvent(kOtherEvent, function() heard[#heard + 1] = "hot" end)
        local bystander = CmdFace.RegisterEvent(kEvent, function() heard[#heard + 1] = "bystander" end)
        module:ClearEvents()
        CmdFace.DispathchEvent(kEvent, 1)
        CmdFace.DispathchEvent(kOtherEvent, 1)
        CmdFace.UnregisterEvent(kEvent, bystander.handlerKey)
        Offer.Equal(heard, {"bystander"}, "what was heard after the module cleared its events")
    end,
    bad = function() CmdModule.ClearEvents({}) end,
})

-- What a game module supplies; the fixed layer's calls reach the script's methods.

Offer.Check("CmdModule2Hot.OnPreload", {
    call = function()
        local module = Module.New()
        CmdModule2Hot.OnPreload(module)
        Offer.Equal(module.steps, {}, "what preloading did")
    end,
    bad = function() CmdModule2Hot.OnPreload("module") end,
})

Offer.Check("CmdModule2Hot.OnLogout", {
    call = function()
        local module = Module.New()
        CmdModule2Hot.OnLogout(module)
        CmdModule2Hot.OnLogout(Plain.New())
        Offer.Equal(module.steps, {"logout"}, "the module's steps")
    end,
    bad = function() CmdModule2Hot.OnLogout("module") end,
})

Offer.Check("CmdModule2Hot.KillInstance", {
    call = function()
        Offer.Equal(CmdModule2Hot.KillInstance(Module.New()), false, "the module's own answer")
        Offer.Equal(CmdModule2Hot.KillInstance(Plain.New()), true, "the answer of a module without one")
    end,
    bad = function() CmdModule2Hot.KillInstance(nil) end,
})

Offer.Check("CmdModule2Hot.OnBackstage", {
    call = function()
        local module = Module.New()
        CmdModule2Hot.OnBackstage(module)
        CmdModule2Hot.OnBackstage(Plain.New())
        Offer.Equal(module.steps, {"backstage"}, "the module's steps")
    end,
    bad = function() CmdModule2Hot.OnBackstage("module") end,
})

-- Messages of every set, made and read by their classes' full names and their fields' schema names.

Offer.Check("ProtoMessage.New", {
    call = function()
        local attr = ProtoMessage.New("Zorlo.Proto.PlayerAttr")
        Offer.Equal({attr:Get("Decree"), attr:Get("NickName")}, {0, ""}, "the fields at their defaults")
        Offer.Equal(ProtoMessage.New("Vemra.LoginReq"):Get("KLoginID"), "", "a game protocol class")
    end,
    bad = function() ProtoMessage.New("Zorlo.Proto.NoSuchMessage") end,
})

-- Each class's field numbers, under the class's full name; a field that the game protocol names otherwise
-- than its property has its constant under the protocol's name alone.
Offer.Check("<message class>.FieldNumber", {
    call = function()
        Offer.Equal(Zorlo.Proto.HeartBeatResp.ServerSecFieldNumber, 1, "the core heartbeat's")
        Offer.Equal({Zorlo.Proto.PlayerAttr.UserIdFieldNumber, Zorlo.Proto.PlayerAttr.DomainFieldNumber}, {1, 19},
            "the attributes' first and last")
        Offer.Equal(ZProto.PvpFrameRes.FrameNoFieldNumber, 1, "a battle protocol field named as its property")
        Offer.Equal({Vemra.PvpFrameRes.IFrameNoFieldNumber, Vemra.PvpFrameRes.FrameNoFieldNumber}, {1, nil},
            "a field that the game protocol names otherwise")
        Offer.Equal({Vemra.PvpSendSkillBoth.KBirthPosFieldNumber, Vemra.PvpSendSkillBoth.ISkillIdFieldNumber,
            Vemra.PvpSendSkillBoth.UnitKeyFieldNumber}, {7, 6, 4}, "a skill cast's")
        Offer.Equal({Vemra.PvpCombatData.KPvpTimeFieldNumber, Vemra.PvpCombatData.IPvpTimeFieldNumber,
            Vemra.PvpCombatData.KClientFieldNumber}, {3, 4, 16}, "a replay's")
        Offer.Equal({Vemra.PvpPlayer.ITroopFieldNumber, Vemra.PvpEndBoth.EBattleBottomFieldNumber}, {4, 4},
            "renamed fields of other classes")
        Offer.Equal({Vemra.LoginReq.KLoginIDFieldNumber, Vemra.LoginReq.KIPFieldNumber}, {1, 6}, "a login's")
    end,
    nobad = "constants, which take no arguments",
})

Offer.Check("ProtoMessage.Get", {
    call = function()
        local resp = ProtoMessage.New("Zorlo.Proto.LoginResp")
        resp:Set("ServerSec", -1)
        Offer.Equal(resp:Get("ServerSec"), -1, "a negative int32")
        -- An absent nested message reads as its defaults, and only reads.
        local absent = resp:Get("PlayerAttr")
        Offer.Equal(absent:Get("Decree"), 0, "a field of an absent nested message")
        Offer.Raises(function() absent:Set("Decree", 1) end, "Set")
        local err = ProtoMessage.New("Zorlo.Proto.ErrResp")
        -- An enumeration field holds a number that its table does not name.
        err:Set("ErrCode", 42)
        Offer.Equal(err:Get("ErrCode"), 42, "an enumeration field out of its table")
    end,
    bad = function() ProtoMessage.New("Zorlo.Proto.LoginResp"):Get({}) end,
})

Offer.Check("ProtoMessage.Set", {
    call = function()
        local req = ProtoMessage.New("Zorlo.Proto.LoginReq")
        req:Set("AcctName", "sample")
        Offer.Equal(req:Get("AcctName"), "sample", "the name set")
        -- A string field refuses nil and keeps what it had.
        Offer.Raises(function() req:Set("AcctName", nil) end, "Set")
        Offer.Equal(req:Get("AcctName"), "sample", "the name kept")
    end,
    bad = function() ProtoMessage.New("Zorlo.Proto.LoginReq"):Set({}, "sample") end,
})

Offer.Check("ProtoMessage.Has", {
    call = function()
        local resp = ProtoMessage.New("Zorlo.Proto.LoginResp")
        Offer.Equal(resp:Has("PlayerAttr"), false, "a nested message before it is set")
        resp:Set("PlayerAttr", ProtoMessage.New("Zorlo.Proto.PlayerAttr"))
        Offer.Equal(resp:Has("PlayerAttr"), true, "a nested message set with every field at its default")
    end,
    bad = function() ProtoMessage.New("Zorlo.Proto.LoginResp"):Has({}) end,
})

Offer.Check("ProtoMessage.Mutable", {
    call = function()
        local resp = ProtoMessage.New("Zorlo.Proto.LoginResp")
        resp:Mutable("PlayerAttr"):Set("Decree", 5)
        Offer.Equal(resp:Get("PlayerAttr"):Get("Decree"), 5, "the nested field filled in place")
    end,
    bad = function() ProtoMessage.New("Zorlo.Proto.LoginResp"):Mutable({}) end,
})

Offer.Check("ProtoMessage.Count", {
    call = function()
        local quest = ProtoMessage.New("Vemra.VIPQuest")
        Offer.Equal(quest:Count("IdList"), 0, "an empty list")
        quest:Add("IdList", 4)
        quest:Add("IdList", -4)
        Offer.Equal(quest:Count("IdList"), 2, "the list's length")
    end,
    bad = function() ProtoMessage.New("Vemra.VIPQuest"):Count({}) end,
})

Offer.Check("ProtoMessage.At", {
    call = function()
        local msg = ProtoMessage.New("Vemra.ChatSysMsg")
        msg:Add("Param", "a")
        msg:Add("Param", "b")
        Offer.Equal({msg:At("Param", 0), msg:At("Param", 1)}, {"a", "b"}, "the list in order")
        Offer.Raises(function() msg:At("Param", 2) end, "out of range")
    end,
    bad = function() ProtoMessage.New("Vemra.ChatSysMsg"):At("Param", "first") end,
})

Offer.Check("ProtoMessage.Add", {
    call = function()
        local data = ProtoMessage.New("ZProto.GetBattleDataRes")
        local player = ProtoMessage.New("ZProto.PvpPlayer")
        player:Set("Name", "sample")
        data:Add("APlayers", player)
        Offer.Equal(data:Count("APlayers"), 1, "the players added")
        Offer.Equal(data:At("APlayers", 0):Get("Name"), "sample", "the player added")
    end,
    bad = function() ProtoMessage.New("ZProto.GetBattleDataRes"):Add("APlayers", "player") end,
})

Offer.Check("ProtoMessage.Clear", {
    call = function()
        local msg = ProtoMessage.New("Vemra.ChatSysMsg")
        msg:Add("Param", "a")
        msg:Clear("Param")
        Offer.Equal(msg:Count("Param"), 0, "the list after the clear")
    end,
    bad = function() ProtoMessage.New("Vemra.ChatSysMsg"):Clear({}) end,
})

-- The enumerations of the three message sets, each value as the protocol names it.

local kEnums = {
    ["Zorlo.Proto.ProtoCmd"] = {
        CmdPass = 0, CmdErrResp = 1, CmdHeartBeatReq = 2, CmdHeartBeatResp = 3, CmdLoginReq = 1001,
        CmdLoginResp = 1002, CmdLogoutReq = 1003, CmdShowRankReq = 2001, CmdShowRankResp = 2002,
        CmdBuildReq = 3001, CmdBuildResp = 3002
    },
    ["Zorlo.Proto.RankEnum"] = {
        RankPass = 0, RankPower = 1
    },
    ["Zorlo.Proto.BuildEnum"] = {
        BuildPass = 0, BuildLock = 1, BuildLevel = 2, BuildSpeed = 3
    },
    ["Zorlo.Proto.ErrEnum"] = {
        ErrorPass = 0, ErrorGold = 1, ErrorWood = 2, ErrorIron = 3, ErrorStone = 4, ErrorForage = 5,
        ErrorDiamond = 6, ErrorCondition = 7, ErrorUnlock = 8, ErrorId = 9
    },
    ["Zorlo.Proto.AttrEnum"] = {
        AttrPass = 0, AttrLevel = 20, AttrExp = 21, AttrWood = 22, AttrIron = 23, AttrStone = 24, AttrForage = 25,
        AttrGold = 26, AttrDiamond = 27, AttrBindDiamond = 28, AttrDecree = 29, AttrArmyOrder = 30, AttrPower = 31,
        AttrDomain = 32
    },
    ["ZProto.ZProtoCmd"] = {
        CmdPing = 0, CmdGetWarsPlayBack = 20112, CmdGetWarsPlayBackBegin = 20113, CmdGetWarsPlayBackData = 20114,
        CmdGetWarsPlayBackEnd = 20115, CmdPvpEnterRoom = 21000, CmdPvpReadyLoadData = 21001,
        CmdPvpAllReadyData = 21002, CmdPvpQuitLoadData = 21003, CmdPvpFrameGame = 21013, CmdPvpEndGame = 21014,
        CmdPvpSendSoldiers = 21015, CmdPvpSendSkill = 21016, CmdPvpJudgeState = 21017,
        CmdPvpClientTransform = 21018, CmdPvpClientFrameEnd = 21019, CmdPvpClientChangeAiSkill = 21020,
        CmdPvpReconnectEnterRoom = 21030, CmdPvpReconnectBegin = 21031, CmdPvpReconnectData = 21032,
        CmdPvpReconnectEnd = 21033, CmdPvpReconnectSucce = 21034, CmdPvpIngameReconnect = 21040, CmdMax = 60000
    },
    ["ZProto.BattleType"] = {
        NormalPvp = 0, Friend = 1, Arena = 2, Ai = 3, SinglePvpTest = 4, Aggress = 5, Gather = 6, Monster = 7,
        Avenge = 8
    },
    ["ZProto.BattleEndType"] = {
        Win = 0, Lost = 1, Draw = 2, NotSame = 3
    },
    ["ZProto.BattleEndReason"] = {
        Default = 0, Timeout = 1, Surrender = 2, Systemerror = 3
    },
    ["Vemra.ProtoCmd"] = {
        CmdPing = 0, CmdSystemMsg = 1, CmdLogin = 10000, CmdReconnectGame = 10990, CmdEnterGame = 11000,
        CmdRegAccount = 11001, CmdInGame = 11002, CmdEnterMap = 11003, CmdPvpPostMatch = 20000,
        CmdPvpCancelMatch = 20001, CmdPvpMatchInPvp = 20002, CmdCreateCity = 20020, CmdMoveCity = 20021,
        CmdViewPoint = 20022, CmdTellViewPoint = 20023, CmdMapData = 20024, CmdMapViewCity = 20025,
        CmdMapExpeditionData = 20026, CmdCurrencyUpdate = 20040, CmdHasNoCompletePvp = 20041, CmdGmOprate = 20042,
        CmdTownData = 20060, CmdCreateBuilding = 20061, CmdUpgradeBuilding = 20062, CmdCancelDoBuilding = 20063,
        CmdRemoveBuilding = 20064, CmdUnlockLand = 20065, CmdCollectRes = 20066, CmdRepertoryData = 20067,
        CmdOpenTavern = 20068, CmdBuyTavernCard = 20069, CmdGetCityDefensehero = 20070,
        CmdSetCityDefensehero = 20071, CmdBuildProdTroop = 20072, CmdStopProdTroop = 20073,
        CmdGetProdTroop = 20074, CmdSpeedUpTroop = 20075, CmdSpeedUpBuild = 20076, CmdProdTroopNow = 20077,
        CmdGetBlacklist = 20080, CmdAddBlacklist = 20081, CmdDelBlacklist = 20082, CmdReadMail = 20100,
        CmdDelMail = 20101, CmdCollectMail = 20102, CmdGetMailWars = 20111, CmdGetWarsPlayBack = 20112,
        CmdGetWarsPlayBackBegin = 20113, CmdGetWarsPlayBackData = 20114, CmdGetWarsPlayBackEnd = 20115,
        CmdGetMail = 20120, CmdGetMailSend = 20121, CmdGetRelationlist = 20130, CmdAddRelationlist = 20131,
        CmdTestAddGoods = 20150, CmdUseGoods = 20152, CmdGetGoodslist = 20153, CmdGetSaleGoods = 20154,
        CmdBuySaleGoods = 20155, CmdQuestInf = 20180, CmdQuestStart = 20181, CmdQuestFlash = 20182,
        CmdQuestGetprize = 20183, CmdQuestSpeed = 20184, CmdQuestDoneNotice = 20185, CmdMerctInf = 20200,
        CmdMerctLock = 20201, CmdMerctBuy = 20202, CmdPvpEnterRoom = 21000, CmdPvpReadyLoadData = 21001,
        CmdPvpAllReadyData = 21002, CmdPvpQuitLoadData = 21003, CmdPvpFrameGame = 21013, CmdPvpEndGame = 21014,
        CmdPvpSendSoldiers = 21015, CmdPvpSendSkill = 21016, CmdPvpJudgeState = 21017,
        CmdPvpClientTransform = 21018, CmdPvpClientFrameEnd = 21019, CmdPvpReconnectEnterRoom = 21030,
        CmdPvpReconnectBegin = 21031, CmdPvpReconnectData = 21032, CmdPvpReconnectEnd = 21033,
        CmdPvpReconnectSucce = 21034, CmdPvpIngameReconnect = 21040, CmdReconnectChat = 24999,
        CmdEnterChat = 25000, CmdChatQuestChatInfo = 25001, CmdChatPlayerChat = 25002, CmdChatRecvChatInfo = 25003,
        CmdStopServer = 59900, CmdStopRecharge = 59901, CmdMax = 60000
    },
    ["Vemra.ErrorCode"] = {
        ErrSuccess = 0, ErrFailure = 1, ErrDbfailure = 2, ErrLoginidLen = 3, ErrLogintypeLen = 4,
        ErrNologintype = 5, ErrToken = 6, ErrNicknameLen = 7, ErrNicknameExist = 8, ErrCityIsAttacking = 9,
        ErrPlaybackBusy = 10, ErrPlaybackVersion = 11, ErrLackRes = 12, ErrPvpMatchVersion = 13,
        ErrMailTitleLen = 14, ErrMailContentLen = 15, ErrMailNotFindPlayer = 16, ErrLackExcelRes = 17,
        ErrGoodsInvalidNum = 18, ErrGoodsUnDirectly = 19, ErrGoodsLack = 20, ErrGoodsInvalidType = 21,
        ErrGoodsDirectly = 22, ErrFuncLock = 23
    },
    ["Vemra.ECurrencyType"] = {
        Estamps = 0, Ediamond = 1, EallianceMoney = 2, Ecoin = 3, Ewood = 4, Esoul = 5, Etroop = 6
    },
    ["Vemra.EExpeditionType"] = {
        Eaggress = 0, Ehunt = 1, Ecollect = 2
    },
    ["Vemra.EExpeditionRelation"] = {
        Emy = 0, Eally = 1, Eenemy = 2, Eother = 3
    },
    ["Vemra.EExpeditionStage"] = {
        Ejudge = 0, Efight = 1, EfightReward = 2, Emarch1 = 3, Emarch2 = 4, Emarch3 = 5, EmarchReward = 6
    },
    ["Vemra.ELandState"] = {
        ElandNotOpen = 0, ElandNormal = 1, ElandBuild = 2, ElandCreate = 3, ElandUngrade = 4, ElandRemove = 5
    },
    ["Vemra.EWorldResState"] = {
        EworldResFree = 0, EworldResFreeBattle = 1, EworldResOccupy = 2, EworldResOccupyBattle = 3
    },
    ["Vemra.SpdType"] = {
        None = 0, Diam = 1, Free = 2, Comn = 3, Troop = 4
    },
    ["Vemra.EChatChannel"] = {
        Eworld = 0, Ealliance = 1
    },
    ["Vemra.EChatContentType"] = {
        Etext = 0, Eemoji = 1, Evoice = 2
    },
    ["Vemra.EChatMsgType"] = {
        EuserMsg = 0, EsystemMsg = 1, EcustomMsg = 2
    },
    ["Vemra.EMailFlag"] = {
        EmailCollect = 0, EmailActor = 1, EmailSystem = 2, EmailInroad = 3
    },
    ["Vemra.EMailFirstType"] = {
        EfirstmailActor = 0, EfirstmailSystem = 1, EfirstmailInroad = 2
    },
    ["Vemra.EMailSecType"] = {
        EmailSecNone = 0, EmailSecAttcack = 1
    },
    ["Vemra.BattleType"] = {
        NormalPvp = 0, Friend = 1, Arena = 2, Ai = 3, SinglePvpTest = 4, Aggress = 5, Gather = 6, Monster = 7,
        Avenge = 8
    },
    ["Vemra.BattleEndType"] = {
        Win = 0, Lost = 1, Dogfall = 2, NotSame = 3
    },
    ["Vemra.BattleEndReason"] = {
        Default = 0, Timeout = 1, Surrender = 2, Systemerror = 3
    },
    ["Vemra.QuestType"] = {
        None = 0, Twon = 1, In = 2, Al = 3, Vip = 4
    },
    ["Vemra.TwQuestType"] = {
        None = 0, Build = 1, Grow = 2, Other = 3
    },
    ["Vemra.QuestState"] = {
        None = 0, Idle = 1, Doing = 2, Done = 3, Over = 4
    },
    ["Vemra.QuestFlashType"] = {
        None = 0, Auto = 1, Item = 2, Diamond = 3
    },
    ["Vemra.GoodsType"] = {
        None = 0, Speed = 1, Res = 2, Box = 3, Battle = 4, Spec = 5
    },
    ["Vemra.StoreType"] = {
        None = 0, Diam = 1, Alli = 2
    },
    ["Vemra.MerctItemState"] = {
        MerctItemNone = 0, MerctItemNormal = 1, MerctItemLock = 2, MerctItemOver = 3
    },
}

local function Lookup(path)
    local value = _G
    for part in string.gmatch(path, "[^.]+") do value = value[part] end
    return value
end

for name, values in pairs(kEnums) do
    Offer.Check(name, {
        call = function() Offer.Equal(Lookup(name), values, name) end,
        nobad = "a table of values",
    })
end
