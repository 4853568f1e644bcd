-- The application framework, the math and the assets with the updater, as a script reaches them.

local Check, Equal, True, Raises = Offer.Check, Offer.Equal, Offer.True, Offer.Raises

local function Engine() return XInterface.GameEngine() end

-- A static accessor of one shared object: each call answers the same object, and a switch set through one
-- answer is seen through the next.
local function OneShared(name, get, switch)
    Check(name, {
        call = function()
            local object = get()
            True(object ~= nil and object == get(), "one object")
            local was = object[switch]
            object[switch] = not was
            local seen = get()[switch]
            object[switch] = was
            Equal(seen, not was, "a switch set through one answer, seen through the next")
        end,
        nobad = "a static function of no arguments",
    })
end

-- A scene object of the check's own, destroyed at the end however the check goes.
local function WithObject(name, body)
    local object = SceneObject.New(name)
    local ok, message = pcall(body, object)
    object:Destroy()
    if not ok then error(message, 0) end
end

local function Near(got, want, what)
    True(math.abs(got - want) < 0.001, string.format("%s: got %s, want %s", what, tostring(got), tostring(want)))
end

---------------------------------------------------------------------------------------------------------------
-- The start-up machine, the login flag and the settings

-- Finishing the data state again runs the login state once more: its start announces GameSetupFinish, and
-- setting the login flag takes the machine back to the running game, counting one login more.
Check("GameEngine.DidHotfixDataComplete", {
    call = function()
        local heard = 0
        local function OnSetup() heard = heard + 1 end
        ColdEvent.RegisterEvent(ColdEventId.GameSetupFinish, OnSetup)
        local logins = XInterface.loginHistory()
        local ok, message = pcall(function()
            Engine():DidHotfixDataComplete()
            Offer.Until(function() return heard == 1 end, 200)
            XInterface.isLogin = true
            Offer.Frames(3)
        end)
        ColdEvent.UnregisterEvent(ColdEventId.GameSetupFinish, OnSetup)
        if not ok then error(message, 0) end
        Equal(XInterface.loginHistory(), logins + 1, "logins after the login flag")
        Equal(heard, 1, "GameSetupFinish heard")
        Offer.TakeLog()
    end,
    bad = function() GameEngine.DidHotfixDataComplete(nil) end,
})

-- A property of the facade: reading it answers the flag, and setting it true, even when it is true already,
-- counts one login more.
Check("XInterface.isLogin", {
    call = function()
        Equal(XInterface.isLogin, true, "logged in on the world map")
        local logins = XInterface.loginHistory()
        XInterface.isLogin = true
        Equal(XInterface.isLogin, true, "login flag")
        Equal(XInterface.loginHistory(), logins + 1, "every true counts a login")
        Offer.Frames(2)
        Offer.TakeLog()
    end,
    bad = function() XInterface.isLogin = "yes" end,
})

Check("GameConst.EnterMainUI", {
    call = function()
        local settings = GameConst.Current()
        local was = settings.EnterMainUI
        settings.EnterMainUI = not was
        Equal(GameConst.Current().EnterMainUI, not was, "after setting")
        settings.EnterMainUI = was
        Equal(GameConst.Current().EnterMainUI, was, "restored")
    end,
    bad = function() GameConst.Current().EnterMainUI = "yes" end,
})

-- The servers' addresses are settings that the client was started with; the login's and the game's ports
-- are the test server's own. A script connects with them and sets none of them.
local function Answers(ip, port, slot)
    local answer
    XInterface.NetworkMgr():CheckConnectToServer(ip, port, slot, function(ok) answer = ok end)
    Offer.Until(function() return answer ~= nil end, 20000)
    XInterface.NetworkMgr():Close(slot)
    return answer
end

OneShared("GameConst.Current", GameConst.Current, "EnterMainUI")

Check("GameConst.LOGIN_SERVER_IP", {
    call = function()
        local settings = GameConst.Current()
        Equal(settings.LOGIN_SERVER_IP, "127.0.0.1", "the host setting")
        Equal(Answers(settings.LOGIN_SERVER_IP, settings.LOGIN_SERVER_PORT, XConnectType.SOCKET_LOGIN), true,
            "the login server")
    end,
    bad = function() GameConst.Current().LOGIN_SERVER_IP = "10.0.0.1" end,
})

Check("GameConst.LOGIN_SERVER_PORT", {
    call = function()
        local settings = GameConst.Current()
        True(settings.LOGIN_SERVER_PORT ~= 8001 and settings.LOGIN_SERVER_PORT ~= settings.GAME_SERVER_PORT,
            "the test server's login port: " .. settings.LOGIN_SERVER_PORT)
        Equal(Answers(settings.LOGIN_SERVER_IP, settings.LOGIN_SERVER_PORT, XConnectType.SOCKET_LOGIN), true,
            "the login server")
    end,
    bad = function() GameConst.Current().LOGIN_SERVER_PORT = 1 end,
})

Check("GameConst.GAME_SERVER_IP", {
    call = function()
        local settings = GameConst.Current()
        Equal(settings.GAME_SERVER_IP, "127.0.0.1", "the host setting")
        Equal(Answers(settings.GAME_SERVER_IP, settings.GAME_SERVER_PORT, XConnectType.SOCKET_CHAT_SERVER), true,
            "the game server")
    end,
    bad = function() GameConst.Current().GAME_SERVER_IP = "10.0.0.1" end,
})

Check("GameConst.GAME_SERVER_PORT", {
    call = function()
        local settings = GameConst.Current()
        True(settings.GAME_SERVER_PORT ~= 8001, "the test server's game port: " .. settings.GAME_SERVER_PORT)
        Equal(Answers(settings.GAME_SERVER_IP, settings.GAME_SERVER_PORT, XConnectType.SOCKET_CHAT_SERVER), true,
            "the game server")
    end,
    bad = function() GameConst.Current().GAME_SERVER_PORT = 1 end,
})

-- The test gives the client no chat server: its address is the one that the client starts with.
Check("GameConst.CHAT_SERVER_IP", {
    call = function() Equal(GameConst.Current().CHAT_SERVER_IP, "127.0.0.1", "the host setting") end,
    bad = function() GameConst.Current().CHAT_SERVER_IP = "10.0.0.1" end,
})

Check("GameConst.CHAT_SERVER_PORT", {
    call = function() Equal(GameConst.Current().CHAT_SERVER_PORT, 8001, "the starting port") end,
    bad = function() GameConst.Current().CHAT_SERVER_PORT = 1 end,
})

Check("LogoutReason", {
    call = function()
        local want = {
            TryReconnect = 0, TestQuickRelogin = 1, ReconnTerminationByCushion = 2, ReconnTermination = 3,
            LoginGameRespError = 4, BeKickOut = 5, SDKLoginFail = 6, CreateRoleBack = 7, ChangeLanguage = 8,
            TouchExit = 9, SDKNormalExit = 10, ReloadGame = 11, ApplicationQuit = 99,
        }
        local got = {}
        for name, value in pairs(LogoutReason) do got[name] = value end
        Equal(got, want, "every reason")
    end,
    nobad = "a table of values",
})

Check("ColdEventId", {
    call = function()
        local want = {
            GameSetupFinish = -1, ShowUpdateUI = 11, NoNeedToDownload = 12, SetVersionText = 13,
            DownloadComplete = 14, DownloadFail = 15, SceneTouch_Click = 3, MapSceneLoadFinish = 9008,
        }
        for name, value in pairs(want) do Equal(ColdEventId[name], value, "ColdEventId." .. name) end
        for name, value in pairs(ColdEventId) do
            True(math.type(value) == "integer", "ColdEventId." .. name .. " is a whole number")
        end
    end,
    nobad = "a table of values",
})

Check("GameEngine.GetServerTimeNow", {
    call = function()
        local now = Engine():GetServerTimeNow()
        True(math.type(now) == "integer" and now > 0, "seconds")
        Offer.Frames(2)
        True(Engine():GetServerTimeNow() >= now, "goes on")
    end,
    bad = function() GameEngine.GetServerTimeNow(nil) end,
})

Check("GameEngine.SetPause", {
    -- True pauses battle logic for a day and false ends it at once; a number of milliseconds pauses it for
    -- that long.
    call = function()
        Engine():SetPause(true)
        Offer.Frames(2)
        True(Offer.Engine("paused"), "paused")
        Engine():SetPause(false)
        Equal(Offer.Engine("paused"), false, "resumed")
        Engine():SetPause(300)
        Offer.Frames(1)
        True(Offer.Engine("paused"), "paused for a while")
        Offer.Until(function() return not Offer.Engine("paused") end, 5000)
        -- The time given replaces a pause that runs: a day's pause ends after a few milliseconds, and one of
        -- a negative time ends at the next frame.
        Engine():SetPause(true)
        Engine():SetPause(20)
        Offer.Until(function() return not Offer.Engine("paused") end, 5000)
        Engine():SetPause(true)
        Engine():SetPause(-1000)
        Offer.Frames(1)
        Equal(Offer.Engine("paused"), false, "a negative time")
        -- The longest pause is a whole number of milliseconds; beyond it, or a fraction, is refused.
        Engine():SetPause(math.maxinteger >> 32)
        Offer.Frames(1)
        True(Offer.Engine("paused"), "the longest pause")
        Engine():SetPause(false)
        Raises(function() Engine():SetPause(1 << 31) end, "GameEngine.SetPause")
        Raises(function() Engine():SetPause(0.5) end, "GameEngine.SetPause")
        Equal(Offer.Engine("paused"), false, "left running")
    end,
    bad = function() Engine():SetPause("yes") end,
})

Check("XInterface.GameEngine", {
    call = function()
        local engine = XInterface.GameEngine()
        True(engine ~= nil and engine == XInterface.GameEngine(), "one engine")
    end,
    nobad = "a static function of no arguments",
})

Check("XInterface.loginHistory", {
    call = function() True(XInterface.loginHistory() >= 1, "logged in at least once") end,
    nobad = "a static function of no arguments",
})

Check("XInterface.needQuickLogin", {
    call = function() Equal(type(XInterface.needQuickLogin()), "boolean", "a flag") end,
    nobad = "a static function of no arguments",
})

Check("XInterface.logoutReason", {
    call = function() Equal(math.type(XInterface.logoutReason()), "integer", "a reason") end,
    nobad = "a static function of no arguments",
})

Check("XInterface.RuntimeMS", {
    call = function()
        local before = XInterface.RuntimeMS()
        Offer.Frames(5)
        True(XInterface.RuntimeMS() > before, "milliseconds go on")
    end,
    nobad = "a static function of no arguments",
})

-- A module of the check's own, which says when the module list backs it up.
local OfferModule = class("ZHotfix.OfferModule", ILogout)
function OfferModule:OnPreload() end
function OfferModule:OnBackstage() end
function OfferModule:OnLogout() self.logouts = (self.logouts or 0) + 1 end
function OfferModule:KillInstance() return true end

-- What the module list holds shows at the logout that the last check makes: a module added twice is torn
-- down once, and a module removed again not at all.
local listedModule, removedModule = OfferModule.New(), OfferModule.New()

Check("XInterface.AddModule", {
    call = function()
        XInterface.AddModule(listedModule)
        XInterface.AddModule(listedModule)
    end,
    bad = function() XInterface.AddModule(12) end,
})

Check("XInterface.RemoveModule", {
    call = function()
        XInterface.AddModule(removedModule)
        XInterface.RemoveModule(removedModule)
        XInterface.RemoveModule(OfferModule.New())
    end,
    bad = function() XInterface.RemoveModule(12) end,
})

-- The timers as the framework's facade reaches them, and as its manager does.
local function TimerCheck(Add, bad)
    return {
        call = function()
            local count = 0
            local timer = Add(0, function() count = count + 1 end, 3, false)
            Offer.Until(function() return count == 3 end, 200)
            Offer.Frames(5)
            Equal(count, 3, "three times, then no more")
            timer:Stop()
            -- At once, and that call is the only one of a count of one.
            local once = 0
            Add(100, function() once = once + 1 end, 1, true)
            Equal(once, 1, "called inside the call")
            -- At once and once more after the interval.
            local twice, started = 0, XInterface.RuntimeMS()
            local later
            Add(100, function()
                twice = twice + 1
                if twice == 2 then later = XInterface.RuntimeMS() - started end
            end, 2, true)
            Equal(twice, 1, "the first call at once")
            Offer.Until(function() return twice == 2 end, 2000)
            Offer.Frames(200)
            Equal({ once, twice }, { 1, 2 }, "no call beyond the count")
            True(later >= 100, "the second call after the interval, not before: " .. tostring(later))
            -- An action that raises is logged once and its timer does not stay.
            local raised = 0
            local raising = Add(0, function()
                raised = raised + 1
                error("offer timer")
            end, -1, false)
            Offer.Frames(5)
            Equal(raised, 1, "the raising action ran once")
            local said = 0
            for _, line in ipairs(Offer.TakeLog().errors) do
                if line:find("offer timer", 1, true) and line:find("XTimer.OnRun Error", 1, true) then said = said + 1 end
            end
            Equal(said, 1, "a raising action is logged once")
            raising:Stop()
            -- An error in the call made at once reaches the caller, and no timer is left.
            local left = 0
            Raises(function() Add(0, function() left = left + 1; error("offer at once") end, -1, true) end, "offer at once")
            Offer.Frames(3)
            Equal(left, 1, "no timer after a failed first call")
        end,
        bad = bad,
    }
end

Check("XInterface.TimerMgr", {
    call = function()
        local manager = XInterface.TimerMgr()
        True(manager == XInterface.TimerMgr(), "one manager")
    end,
    nobad = "a value without arguments",
})

Check("XTimerMgr.AddTimer", TimerCheck(function(...) return XInterface.TimerMgr():AddTimer(...) end,
    function() XInterface.TimerMgr():AddTimer(100, "action", 1, false) end))

Check("XTimerMgr.StartTimeDelay", {
    call = function()
        local manager = XInterface.TimerMgr()
        local calls, started, after = 0, XInterface.RuntimeMS(), nil
        manager:StartTimeDelay(0.05, function()
            calls = calls + 1
            after = XInterface.RuntimeMS() - started
        end)
        Equal(calls, 0, "not at once")
        Offer.Until(function() return calls == 1 end, 2000)
        Offer.Frames(100)
        Equal(calls, 1, "once")
        True(after >= 50, "after 50 ms of frames: " .. tostring(after))
    end,
    bad = function() XInterface.TimerMgr():StartTimeDelay("soon", function() end) end,
})

Check("IXTimer.Stop", {
    call = function()
        local count = 0
        local timer = XInterface.TimerMgr():AddTimer(0, function() count = count + 1 end, -1, false)
        Offer.Until(function() return count >= 1 end, 200)
        timer:Stop()
        local stopped = count
        Offer.Frames(5)
        Equal(count, stopped, "no call after Stop")
    end,
    bad = function() IXTimer.Stop(nil) end,
})

-- A paused timer makes no call until it is resumed.
Check("IXTimer.Pause", {
    call = function()
        local count = 0
        local timer = XInterface.TimerMgr():AddTimer(0, function() count = count + 1 end, -1, false)
        Offer.Until(function() return count >= 1 end, 200)
        timer:Pause()
        local paused = count
        Offer.Frames(5)
        Equal(count, paused, "no call while paused")
        timer:Resume()
        Offer.Until(function() return count > paused end, 200)
        timer:Stop()
    end,
    bad = function() IXTimer.Pause(nil) end,
})

-- Resume starts only a paused timer again, never a stopped one.
Check("IXTimer.Resume", {
    call = function()
        local count = 0
        local timer = XInterface.TimerMgr():AddTimer(0, function() count = count + 1 end, -1, false)
        Offer.Until(function() return count >= 1 end, 200)
        timer:Stop()
        timer:Resume()
        local stopped = count
        Offer.Frames(5)
        Equal(count, stopped, "a stopped timer stays stopped")
    end,
    bad = function() IXTimer.Resume(7) end,
})

-- The time gathered towards the next call starts again from nothing: a timer reset every frame never fires.
Check("IXTimer.Reset", {
    call = function()
        local count = 0
        local timer = XInterface.TimerMgr():AddTimer(200, function() count = count + 1 end, 1, false)
        local started = XInterface.RuntimeMS()
        while XInterface.RuntimeMS() - started < 400 do
            timer:Reset()
            Offer.Frames(1)
        end
        Equal(count, 0, "no call while reset")
        Offer.Until(function() return count == 1 end, 2000)
    end,
    bad = function() IXTimer.Reset("timer") end,
})

-- One task, or an array of them that run in turn: the slow first one ends before the quick second starts.
Check("XInterface.StartTask", {
    call = function()
        local ran = {}
        XInterface.StartTask(UIBase.CreateDelayTask(0, function() ran[#ran + 1] = "one" end))
        Offer.Until(function() return #ran == 1 end, 10)
        XInterface.StartTask({
            UIBase.CreateDelayTask(0.05, function() ran[#ran + 1] = "slow" end),
            UIBase.CreateDelayTask(0, function() ran[#ran + 1] = "quick" end),
        })
        Offer.Until(function() return #ran == 3 end, 2000)
        Equal(ran, { "one", "slow", "quick" }, "the order")
        XInterface.StartTask({})
        Raises(function() XInterface.StartTask(nil) end, "got nil")
    end,
    bad = function() XInterface.StartTask({ UIBase.CreateDelayTask(0, function() end), 5 }) end,
})

-- The test client's platform notes what it is asked instead of ending the process.
Check("XInterface.QuitApplication", {
    call = function()
        Offer.TakeSteps()
        XInterface.QuitApplication()
        Equal(Offer.TakeSteps(), { "analytics flush", "exit" }, "the platform's steps")
    end,
    nobad = "it takes nothing",
})

-- A local event of the check's own id, heard and then no more.
local kOfferEvent = 990001

Check("ColdEvent.RegisterEvent", {
    call = function()
        local heard = {}
        local function Listener(event) heard[#heard + 1] = event.data end
        local handler = ColdEvent.RegisterEvent(kOfferEvent, Listener)
        Equal(handler.cmdId, kOfferEvent, "the handler record of the registration")
        local args = ColdEvent.NewGameEventArgs(kOfferEvent)
        args.data = "first"
        ColdEvent.SendEvent(kOfferEvent, args)
        ColdEvent.UnregisterEvent(kOfferEvent, Listener)
        ColdEvent.SendEvent(kOfferEvent, args)
        Equal(heard, { "first" }, "heard once")
    end,
    bad = function() ColdEvent.RegisterEvent(kOfferEvent, "listener") end,
})

Check("ColdEvent.UnregisterEvent", {
    call = function()
        local count = 0
        local function Listener() count = count + 1 end
        local function Other() count = count + 10 end
        ColdEvent.RegisterEvent(kOfferEvent, Listener)
        ColdEvent.RegisterEvent(kOfferEvent, Other)
        ColdEvent.RegisterEvent(kOfferEvent, Listener)
        -- The channel refuses the second registration of a function, and says so.
        local errors = Offer.TakeLog().errors
        Equal(#errors, 1, "one line")
        True(errors[1]:find("Register callback repeat", 1, true) ~= nil, "the repeat is logged: " .. errors[1])
        ColdEvent.UnregisterEvent(kOfferEvent, Listener)
        ColdEvent.SendEvent(kOfferEvent, nil)
        ColdEvent.UnregisterEvent(kOfferEvent, Other)
        Equal(count, 10, "both registrations of the function gone, the other listener stays")
    end,
    bad = function() ColdEvent.UnregisterEvent("id", function() end) end,
})

Check("ColdEvent.SendEvent", {
    call = function()
        local got
        local function Listener(event) got = event end
        ColdEvent.RegisterEvent(kOfferEvent, Listener)
        ColdEvent.SendEvent(kOfferEvent, nil)
        ColdEvent.UnregisterEvent(kOfferEvent, Listener)
        Equal(got, nil, "no record")
        -- A listener that raises is logged, and the others are still called.
        -- The last registered hears it first.
        local order = {}
        local function First() order[#order + 1] = "first" end
        local function Raising() order[#order + 1] = "raising"; error("offer listener") end
        local function Last() order[#order + 1] = "last" end
        ColdEvent.RegisterEvent(kOfferEvent, First)
        ColdEvent.RegisterEvent(kOfferEvent, Raising)
        ColdEvent.RegisterEvent(kOfferEvent, Last)
        ColdEvent.SendEvent(kOfferEvent, nil)
        for _, listener in ipairs({ First, Raising, Last }) do ColdEvent.UnregisterEvent(kOfferEvent, listener) end
        Equal(order, { "last", "raising", "first" }, "last registered first, past the raising one")
        local said = false
        for _, line in ipairs(Offer.TakeLog().errors) do said = said or line:find("offer listener", 1, true) ~= nil end
        True(said, "the raising listener logged")
    end,
    bad = function() ColdEvent.SendEvent(kOfferEvent, "args") end,
})

Check("ColdEvent.NewGameEventArgs", {
    call = function()
        local args = ColdEvent.NewGameEventArgs(kOfferEvent)
        Equal(args.data, nil, "empty")
        Equal(args.eventId, kOfferEvent, "its event")
        args.param1 = 5
        Equal(args.param1, 5, "a slot")
        local carried = ColdEvent.NewGameEventArgs(kOfferEvent, "payload")
        Equal(carried.data, "payload", "the data kept")
        local empty = ColdEvent.NewGameEventArgs()
        Equal(empty.eventId, 0, "no event")
        Equal(empty.data, nil, "no data")
    end,
    bad = function() ColdEvent.NewGameEventArgs("id") end,
})

Check("IGameEvent.eventId", {
    call = function()
        local args = ColdEvent.NewGameEventArgs(kOfferEvent)
        args.eventId = kOfferEvent + 1
        Equal(args.eventId, kOfferEvent + 1, "written")
    end,
    bad = function() ColdEvent.NewGameEventArgs(kOfferEvent).eventId = "id" end,
})

-- Every slot of an event record holds any value, numbers, texts and objects alike.
for _, slot in ipairs({ "sender", "data", "param1", "param2", "param3", "param4", "param5", "param6", "param7",
    "param8", "param9" }) do
    Check("IEvent." .. slot, {
        call = function()
            local args = ColdEvent.NewGameEventArgs(kOfferEvent)
            Equal(args[slot], nil, "empty at first")
            args[slot] = "text"
            Equal(args[slot], "text", "a text")
            args[slot] = 7
            Equal(args[slot], 7, "a number")
            local object = Vector3.New(1, 2, 3)
            args[slot] = object
            Equal(args[slot].y, 2, "an object")
        end,
        nobad = "a slot holds any value",
    })
end

-- The set operations of the slots, as a record's class, or one derived from it, calls them.
for _, slot in ipairs({ "sender", "data", "param1", "param2", "param3", "param4", "param5", "param6", "param7",
    "param8", "param9" }) do
    local setter = "Set" .. slot:sub(1, 1):upper() .. slot:sub(2)
    Check("IEvent." .. setter, {
        call = function()
            local args = ColdEvent.NewGameEventArgs(kOfferEvent)
            args[setter](args, "set")
            Equal(args[slot], "set", "read back through " .. slot)
            args[setter](args, nil)
            Equal(args[slot], nil, "cleared")
        end,
        bad = function() IEvent[setter]("record", 1) end,
    })
end

local function Logged(lines, text)
    for _, line in ipairs(lines) do if line:find(text, 1, true) then return true end end
    return false
end

Check("XLog.LogWarning", {
    call = function()
        XLog.LogWarning("offer warning")
        True(Logged(Offer.TakeLog().others, "offer warning"), "the warning logged")
        -- A message without text still makes its line.
        Offer.TakeLog()
        XLog.LogWarning(nil)
        Equal(#Offer.TakeLog().others, 1, "a line for nil")
    end,
    bad = function() XLog.LogWarning({}) end,
})

Check("XLog.LogError", {
    call = function()
        XLog.LogError("offer error")
        True(Logged(Offer.TakeLog().errors, "offer error"), "the error logged")
        XLog.LogError({ "offer ", "parts ", 3 })
        True(Logged(Offer.TakeLog().errors, "offer parts 3"), "the parts joined")
        XLog.LogError(function() return "offer built" end)
        True(Logged(Offer.TakeLog().errors, "offer built"), "the builder's text")
        -- A builder that raises is reported and the script goes on.
        XLog.LogError(function() error("offer builder broke") end)
        True(Logged(Offer.TakeLog().errors, "offer builder broke"), "the raising builder logged")
        XLog.LogError(Programmer.SYS, "offer channel")
        local onChannel = false
        for _, line in ipairs(Offer.TakeLog().errors) do
            onChannel = onChannel or (line:find("offer channel", 1, true) ~= nil and line:find("SYS", 1, true) ~= nil)
        end
        True(onChannel, "on the channel")
        XLog.LogError({})
        Equal(#Offer.TakeLog().errors, 1, "an empty array is an empty message")
    end,
    bad = function() XLog.LogError({ "offer", {} }) end,
})

Check("Programmer", {
    call = function()
        Equal({ Programmer.SYS, Programmer.DEV1, Programmer.DEV6, Programmer.XDK }, { 1, 2, 64, 1024 }, "the bits")
    end,
    nobad = "a table of values",
})

-- A preference written from a script reads back, and the store is left as it was.
local function KeepPref(key, body)
    local had = PlayerPrefUtils.HasKey(key)
    local before = PlayerPrefUtils.GetString(key, "")
    local beforeInt = PlayerPrefUtils.GetInt(key, 0)
    local ok, err = pcall(body)
    PlayerPrefUtils.RemoveData(key)
    if had then
        if before ~= "" then PlayerPrefUtils.SetString(key, before) else PlayerPrefUtils.SetInt(key, beforeInt) end
    end
    if not ok then error(err, 0) end
end

Check("PlayerPrefUtils.GenKey", {
    call = function() Equal(PlayerPrefUtils.GenKey("languageId"), "Zorlo__languageId", "the prefix") end,
    bad = function() PlayerPrefUtils.GenKey(nil) end,
})

Check("PlayerPrefUtils.SetInt", {
    call = function()
        KeepPref(PlayerPrefUtils.WORLD_GRID_LINE, function()
            PlayerPrefUtils.SetInt(PlayerPrefUtils.WORLD_GRID_LINE, 1)
            Equal(PlayerPrefUtils.GetInt(PlayerPrefUtils.WORLD_GRID_LINE), 1, "read back")
            True(PlayerPrefUtils.HasKey("world_grid_line"), "stored")
        end)
    end,
    bad = function() PlayerPrefUtils.SetInt("world_grid_line", "on") end,
})

Check("PlayerPrefUtils.GetInt", {
    call = function()
        KeepPref("offer_pref", function()
            Equal(PlayerPrefUtils.GetInt("offer_pref"), 0, "0 when absent")
            Equal(PlayerPrefUtils.GetInt("offer_pref", 7), 7, "the default when absent")
            PlayerPrefUtils.SetInt("offer_pref", 3)
            Equal(PlayerPrefUtils.GetInt("offer_pref", 7), 3, "the stored value")
        end)
    end,
    bad = function() PlayerPrefUtils.GetInt("offer_pref", "seven") end,
})

Check("PlayerPrefUtils.HasKey", {
    call = function()
        KeepPref("offer_pref", function()
            Equal(PlayerPrefUtils.HasKey("offer_pref"), false, "absent")
            PlayerPrefUtils.SetString("offer_pref", "x")
            Equal(PlayerPrefUtils.HasKey("offer_pref"), true, "present")
        end)
    end,
    bad = function() PlayerPrefUtils.HasKey({}) end,
})

Check("PlayerPrefUtils.SetString", {
    call = function()
        KeepPref(PlayerPrefUtils.OffLineTime, function()
            PlayerPrefUtils.SetInt(PlayerPrefUtils.OffLineTime, 5)
            PlayerPrefUtils.SetString(PlayerPrefUtils.OffLineTime, "123")
            Equal(PlayerPrefUtils.GetString(PlayerPrefUtils.OffLineTime, ""), "123", "the string")
            Equal(PlayerPrefUtils.GetInt(PlayerPrefUtils.OffLineTime, -1), -1, "the integer gone")
        end)
    end,
    bad = function() PlayerPrefUtils.SetString("offer_pref", nil) end,
})

Check("PlayerPrefUtils.GetString", {
    call = function()
        KeepPref("offer_pref", function()
            Equal(PlayerPrefUtils.GetString("offer_pref", "none"), "none", "the default")
            PlayerPrefUtils.SetString("offer_pref", "kept")
            Equal(PlayerPrefUtils.GetString("offer_pref", "none"), "kept", "under the prefix")
            -- Without a default the key is read as it is, without the prefix.
            Equal(PlayerPrefUtils.GetString("offer_pref"), "", "not the prefixed entry")
        end)
    end,
    bad = function() PlayerPrefUtils.GetString(5, {}) end,
})

Check("PlayerPrefUtils.RemoveData", {
    call = function()
        KeepPref("offer_pref", function()
            PlayerPrefUtils.SetInt("offer_pref", 2)
            PlayerPrefUtils.RemoveData("offer_pref")
            Equal(PlayerPrefUtils.HasKey("offer_pref"), false, "gone")
        end)
    end,
    bad = function() PlayerPrefUtils.RemoveData(nil) end,
})

-- The keys, one name each.
for name, key in pairs({ AutoShotKey = "autoshot", BACK_TO_CENTER = "backToCenter",
    GotoTwinkleTimes = "backToCenter", OffLineTime = "offLineTime", SERVER_NAME = "serverName",
    SERVER_IP = "serverIP", SERVER_PORT = "serverPort", AREA_ID = "areaId", ACCT_NAME = "user", PWD = "pwd",
    MUSIC_TOGGLE = "musicToggle", SOUND_TOGGLE = "soundToggle", ATTACK_TOGGLE = "attackToggle",
    LANGUAGE_ID = "languageId", LANGUAGE_NAME = "languageName", SAVE_MAGIC = "saveMagic",
    CAMERA_FIELD = "camera_field", WORLD_GRID_LINE = "world_grid_line" }) do
    Check("PlayerPrefUtils." .. name, {
        call = function() Equal(PlayerPrefUtils[name], key, "the key") end,
        nobad = "a constant",
    })
end

-- The logger announces the device to the collector and then sends it a copy of every line.
Check("XLog.OpenUdp", {
    call = function()
        XLog.OpenUdp("127.0.0.1", Offer.ListenUdp())
        XLog.LogWarning("offer collected")
        local heard = {}
        Offer.Until(function()
            for _, datagram in ipairs(Offer.TakeUdp()) do heard[#heard + 1] = datagram end
            return #heard >= 2
        end, 200)
        True(heard[1]:find("^Device,"), "the device first: " .. heard[1])
        local copied = false
        for _, datagram in ipairs(heard) do copied = copied or datagram:find("offer collected", 1, true) ~= nil end
        True(copied, "the line copied")
        Offer.TakeLog()
    end,
    bad = function() XLog.OpenUdp("127.0.0.1", "nine") end,
})

---------------------------------------------------------------------------------------------------------------
-- The gate's text builders: taken, written, put back cleared

Check("HotfixGate.TakeStringBuilder", {
    call = function()
        local builder = HotfixGate.TakeStringBuilder()
        Equal(StringBuilder.ToString(builder), "", "empty")
        HotfixGate.PutStringBuilder(builder)
    end,
    nobad = "a static function of no arguments",
})

Check("HotfixGate.PutStringBuilder", {
    call = function()
        local builders = {}
        for i = 1, 5 do
            builders[i] = HotfixGate.TakeStringBuilder()
            StringBuilder.Append(builders[i], "used")
        end
        for i = 1, 5 do HotfixGate.PutStringBuilder(builders[i]) end
        for i = 1, 5 do
            builders[i] = HotfixGate.TakeStringBuilder()
            Equal(StringBuilder.ToString(builders[i]), "", "builder " .. i .. " cleared")
        end
        for i = 1, 5 do HotfixGate.PutStringBuilder(builders[i]) end
    end,
    bad = function() HotfixGate.PutStringBuilder("builder") end,
})

Check("StringBuilder.Append", {
    call = function()
        local builder = HotfixGate.TakeStringBuilder()
        StringBuilder.Append(builder, "a")
        StringBuilder.Append(builder, "b")
        Equal(StringBuilder.ToString(builder), "ab", "appended")
        HotfixGate.PutStringBuilder(builder)
    end,
    bad = function() StringBuilder.Append(12, "a") end,
})

Check("StringBuilder.ToString", {
    call = function() Equal(StringBuilder.ToString(nil), "", "none gives the empty text") end,
    bad = function() StringBuilder.ToString(12) end,
})

---------------------------------------------------------------------------------------------------------------
-- Formatting and text functions

Check("XUtils.GetTimeShowString", {
    call = function()
        Equal(XUtils.GetTimeShowString(86400), "24" .. TextMgr.GetUIText(30608), "a whole day in hours")
        Equal(XUtils.GetTimeShowString(86401), "1" .. TextMgr.GetUIText(30607), "over a day")
        Equal(XUtils.GetTimeShowString(3600), "60" .. TextMgr.GetUIText(30609), "an hour in minutes")
    end,
    bad = function() XUtils.GetTimeShowString("an hour") end,
})

Check("XUtils.GetCostTimesBySeconds", {
    call = function()
        Equal(XUtils.GetCostTimesBySeconds(3725), "01:02:05", "under a day")
        Equal(XUtils.GetCostTimesBySeconds(90061), "1天 01:01:01", "over a day")
    end,
    bad = function() XUtils.GetCostTimesBySeconds(nil) end,
})

Check("XUtils.ConvertNumToDateTime", {
    call = function()
        -- One day and an hour after the local start of 1970, whatever the zone.
        local start = XUtils.ConvertNumToDateTime(0)
        local later = XUtils.ConvertNumToDateTime(90000)
        Equal(later.hour, (start.hour + 1) % 24, "an hour later")
        Equal(later.minute, start.minute, "minutes")
        Equal(XUtils.ConvertDateTimeToNum(later), 90000000, "back, in milliseconds")
    end,
    bad = function() XUtils.ConvertNumToDateTime("today") end,
})

Check("XUtils.ConvertDateTimeToNum", {
    call = function()
        local start = XUtils.ConvertNumToDateTime(0)
        Equal(XUtils.ConvertDateTimeToNum(start), 0, "the epoch")
        local date = { year = start.year, month = start.month, day = start.day, hour = start.hour,
            minute = start.minute, second = start.second + 1, millisecond = 500 }
        Equal(XUtils.ConvertDateTimeToNum(date), 1500, "a second and a half later")
    end,
    bad = function() XUtils.ConvertDateTimeToNum({ year = 2026, month = 13, day = 1 }) end,
})

Check("XUtils.GetStringByFormatComma", {
    call = function()
        Equal(XUtils.GetStringByFormatComma(9876543), "9,876,543", "seven digits")
        Equal(XUtils.GetStringByFormatComma(123), "123", "three digits")
    end,
    bad = function() XUtils.GetStringByFormatComma("123") end,
})

Check("XUtils.StringReverse", {
    call = function() Equal(XUtils.StringReverse("abc"), "cba", "reversed") end,
    bad = function() XUtils.StringReverse(nil) end,
})

Check("XUtils.GetNumberWithRemoveComma", {
    call = function()
        Equal(XUtils.GetNumberWithRemoveComma("9,876,543"), 9876543, "commas removed")
        Raises(function() XUtils.GetNumberWithRemoveComma("12a") end, "")
    end,
    bad = function() XUtils.GetNumberWithRemoveComma(12) end,
})

Check("XUtils.ConverNumToStringFormat", {
    call = function()
        local want = { [999] = "999", [1000] = "1000", [1001] = "1K", [1234] = "1.2K", [1050] = "1K",
            [1000000] = "1000K", [1500000] = "1.5M", [5000000000] = "5000M" }
        for count, text in pairs(want) do Equal(XUtils.ConverNumToStringFormat(count), text, "of " .. count) end
    end,
    bad = function() XUtils.ConverNumToStringFormat("1K") end,
})

Check("XUtils.IsNumeric", {
    call = function()
        Equal(XUtils.IsNumeric(""), false, "empty")
        Equal(XUtils.IsNumeric("123"), true, "digits")
        Equal(XUtils.IsNumeric("½²"), true, "a fraction and a superscript")
        Equal(XUtils.IsNumeric("12a"), false, "a letter")
    end,
    bad = function() XUtils.IsNumeric(12) end,
})

Check("XUtils.IsNumber", {
    call = function()
        Equal(XUtils.IsNumber(""), true, "empty")
        Equal(XUtils.IsNumber("0123"), true, "digits")
        Equal(XUtils.IsNumber("½"), false, "a fraction")
    end,
    bad = function() XUtils.IsNumber(nil) end,
})

Check("XUtils.JoinString", {
    call = function()
        Equal(XUtils.JoinString({ "a", "b", "c" }, "-"), "a-b-c", "all")
        Equal(XUtils.JoinString({ "a", "b", "c" }, "-", 2), "a-b", "two")
        Equal(XUtils.JoinString({ "a", "b", "c" }, "-", 0), "a", "never fewer than one")
        Equal(XUtils.JoinString({}, "-"), "", "empty")
        Equal(XUtils.JoinString(nil, "-"), "", "none")
    end,
    bad = function() XUtils.JoinString({ "a" }, "--") end,
})

Check("XUtils.GetRestraintText", {
    call = function()
        Equal(XUtils.GetRestraintText(1), TextMgr.GetUIText(30101), "the text of 30101")
        True(XUtils.GetRestraintText(1) ~= XUtils.GetRestraintText(2), "each kind its own text")
    end,
    bad = function() XUtils.GetRestraintText("spear") end,
})

Check("XUtils.GetAtkSpeedText", {
    -- The sample's tables have no battle-skill rows, so every lookup fails, as the call must without its row.
    call = function() Raises(function() XUtils.GetAtkSpeedText(1) end, "key") end,
    bad = function() XUtils.GetAtkSpeedText(nil) end,
})

Check("XUtils.TimeToDiamond", {
    call = function()
        -- The sample's bands: under 60 s for 1; to 3600 s at 50 per 10000 s plus 1; and so on.
        Equal(XUtils.TimeToDiamond(59), 1, "the first band")
        Equal(XUtils.TimeToDiamond(60), 2, "the second band from its start")
        Equal(XUtils.TimeToDiamond(3600), 20, "the third band")
        Equal(XUtils.TimeToDiamond(10000000), 15139, "past the last band")
    end,
    bad = function() XUtils.TimeToDiamond("an hour") end,
})

Check("XUtils.Shuffle", {
    call = function()
        local a, b = { 1, 2, 3, 4, 5, 6, 7, 8 }, { 1, 2, 3, 4, 5, 6, 7, 8 }
        XUtils.Shuffle(a, 42)
        XUtils.Shuffle(b, 42)
        Equal(a, b, "the same seed, the same order")
        local sorted = { table.unpack(a) }
        table.sort(sorted)
        Equal(sorted, { 1, 2, 3, 4, 5, 6, 7, 8 }, "the same items")
        True(table.concat(a) ~= "12345678", "moved")
    end,
    bad = function() XUtils.Shuffle({ 1, 2 }, "seed") end,
})

Check("XStringHelpers.GetString", {
    call = function()
        Equal(XStringHelpers.GetString(Encoding.Utf16LittleEndian, "a\0b\0"), "ab", "from UTF-16")
        Equal(XStringHelpers.GetString(Encoding.Utf8, "é"), "é", "from UTF-8")
    end,
    bad = function() XStringHelpers.GetString("utf8", "a") end,
})

Check("XStringHelpers.GetCharCount", {
    call = function()
        Equal(XStringHelpers.GetCharCount(Encoding.Utf8, "aé"), 2, "two characters in three bytes")
        Equal(XStringHelpers.GetCharCount(Encoding.Utf16LittleEndian, "a\0b\0"), 2, "two in four bytes")
    end,
    bad = function() XStringHelpers.GetCharCount(Encoding.Utf8, 12) end,
})

-- UTF-16 units and output spans are tables; an output span is as long as its table, and what is not written
-- keeps its value.
Check("XStringHelpers.AsString", {
    call = function()
        Equal(XStringHelpers.AsString({ 0x61, 0xE9, 0xD83D, 0xDE00 }), "aé😀", "units to text")
        Equal(XStringHelpers.AsString({}), "", "none")
    end,
    bad = function() XStringHelpers.AsString({ 0x61, 70000 }) end,
})

Check("XStringHelpers.GetChars", {
    call = function()
        local chars = { 0, 0, 0, 9 }
        Equal(XStringHelpers.GetChars(Encoding.Utf8, "aé", chars), 2, "units written")
        Equal(chars, { 0x61, 0xE9, 0, 9 }, "the span")
        Raises(function() XStringHelpers.GetChars(Encoding.Utf8, "abc", { 0 }) end, "room")
    end,
    bad = function() XStringHelpers.GetChars(Encoding.Utf8, "a", "span") end,
})

Check("XStringHelpers.GetBytes", {
    call = function()
        local bytes = { 0, 0, 0, 7 }
        Equal(XStringHelpers.GetBytes(Encoding.Utf8, { 0x61, 0xE9 }, bytes), 3, "bytes written")
        Equal(bytes, { 0x61, 0xC3, 0xA9, 7 }, "the span")
        Equal(XStringHelpers.GetBytes(Encoding.Utf16LittleEndian, { 0x62 }, bytes), 2, "two bytes a unit")
        Equal(bytes, { 0x62, 0, 0xA9, 7 }, "written over")
        Raises(function() XStringHelpers.GetBytes(Encoding.Utf8, { 0xE9 }, { 0 }) end, "room")
    end,
    bad = function() XStringHelpers.GetBytes(Encoding.Utf8, { "a" }, {}) end,
})

---------------------------------------------------------------------------------------------------------------
-- Scene, camera and texture functions

Check("Transform.FindChild", {
    call = function()
        WithObject("OfferTree", function(root)
            local child = SceneObject.New("A")
            child:GetTransform():SetParent(root:GetTransform())
            local deep = SceneObject.New("Deep")
            deep:GetTransform():SetParent(child:GetTransform())
            Equal(Transform.FindChild(root:GetTransform(), "Deep"):GetName(), "Deep", "found below a child")
            Equal(Transform.FindChild(root:GetTransform(), "None"), nil, "none")
        end)
    end,
    bad = function() Transform.FindChild(nil, "A") end,
})

-- A root with three children, two of them active.
local function WithChildren(body)
    WithObject("OfferParent", function(root)
        for i = 1, 3 do
            local child = SceneObject.New("Child" .. i)
            child:GetTransform():SetParent(root:GetTransform())
        end
        body(root, root:GetTransform())
    end)
end

Check("XUtils.HideAllChild", {
    call = function()
        WithChildren(function(root, tf)
            XUtils.HideAllChild(tf)
            for i = 0, tf:ChildCount() - 1 do
                Equal(tf:GetChild(i):GetSceneObject():IsActiveSelf(), false, "child " .. i)
            end
            Equal(root:IsActiveSelf(), true, "the parent itself")
        end)
    end,
    bad = function() XUtils.HideAllChild(nil) end,
})

Check("XUtils.DestroyChildImmediate", {
    call = function()
        WithChildren(function(_, tf)
            XUtils.DestroyChildImmediate(tf)
            Equal(tf:ChildCount(), 0, "children left")
        end)
    end,
    bad = function() XUtils.DestroyChildImmediate("tree") end,
})

Check("XUtils.ClearChild", {
    call = function()
        XUtils.ClearChild(nil)
        WithChildren(function(root, tf)
            local first = tf:GetChild(0):GetSceneObject()
            XUtils.ClearChild(root)
            Offer.Frames(1)
            Equal(tf:ChildCount(), 0, "children left a frame later")
            Raises(function() first:IsDying() end, "destroyed")
        end)
    end,
    bad = function() XUtils.ClearChild(12) end,
})

-- Two cameras of the check's own, one turned and moved.
local function WithCameras(body)
    WithObject("OfferCameraA", function(a)
        WithObject("OfferCameraB", function(b)
            local ca, cb = a:AddComponent(Camera), b:AddComponent(Camera)
            b:GetTransform():SetPosition(Vector3.New(5, 0, 0))
            body(ca, cb)
        end)
    end)
end

Check("XUtils.TransPosBetweenCamers", {
    call = function()
        WithCameras(function(a, b)
            local moved = XUtils.TransPosBetweenCamers(a, b, Vector3.New(1, 2, 10))
            Near(moved.x, 6, "x moves with the camera")
            Near(moved.y, 2, "y")
            Near(moved.z, 10, "z")
            local same = XUtils.TransPosBetweenCamers(a, a, Vector3.New(1, 2, 10))
            Near(same.x, 1, "through one camera")
        end)
    end,
    bad = function() XUtils.TransPosBetweenCamers(nil, nil, Vector3.New(0, 0, 0)) end,
})

Check("XUtils.GetTransformForward", {
    call = function()
        local none = XUtils.GetTransformForward(nil)
        Equal({ none.x, none.y, none.z }, { 0, 0, 0 }, "none")
        WithObject("OfferForward", function(object)
            local tf = object:GetTransform()
            tf:SetPosition(Vector3.New(1, 5, 2))
            tf:SetLocalEulerAngles(0, 90, 0)
            local ahead = XUtils.GetTransformForward(tf)
            Near(ahead.x, 2, "x")
            Near(ahead.y, 0, "on the ground")
            Near(ahead.z, 2, "z")
        end)
    end,
    bad = function() XUtils.GetTransformForward("ahead") end,
})

Check("XUtils.ChangeTransBetweenCameras", {
    call = function()
        WithCameras(function(a, b)
            WithObject("OfferMoved", function(object)
                local tf = object:GetTransform()
                tf:SetPosition(Vector3.New(1, 0, 10))
                XUtils.ChangeTransBetweenCameras(a, b, tf)
                Near(tf:Position().x, 6, "moved with the view")
                Near(tf:Position().z, 10, "z")
            end)
        end)
    end,
    bad = function() XUtils.ChangeTransBetweenCameras(nil, nil, nil) end,
})

Check("XUtils.UIPointToWorld", {
    call = function()
        local object = SceneObject.New("OfferCanvas", true)
        local ok, message = pcall(function()
            local canvas = object:AddComponent(Canvas)
            Raises(function() XUtils.UIPointToWorld(canvas, Vector3.New(0, 0, 0)) end, "canvas")
            WithObject("OfferCanvasCamera", function(eye)
                canvas.worldCamera = eye:AddComponent(Camera)
                local a = XUtils.UIPointToWorld(canvas, Vector3.New(0, 0, 0))
                local b = XUtils.UIPointToWorld(canvas, Vector3.New(1, 0, 0))
                True(a.x ~= b.x or a.y ~= b.y or a.z ~= b.z, "another point of the canvas, another point")
            end)
        end)
        object:Destroy()
        if not ok then error(message, 0) end
    end,
    bad = function() XUtils.UIPointToWorld(nil, Vector3.New(0, 0, 0)) end,
})

Check("XUtils.WorldToWindow", {
    call = function()
        local a = XUtils.WorldToWindow(Vector3.New(1, 0, 1), 999999, Vector3.New(0, 0, 0))
        local b = XUtils.WorldToWindow(Vector3.New(1, 0, 1), 999999, Vector3.New(10, 0, 0))
        Equal(a.z, 0, "at depth 0")
        True(b.x ~= a.x, "the offset moves the point")
    end,
    bad = function() XUtils.WorldToWindow(Vector3.New(0, 0, 0), "window", Vector3.New(0, 0, 0)) end,
})

-- An interface object of the check's own, whose size the engine reads back.
local function ChecksSize(set, value, want)
    local object = SceneObject.New("OfferRect", true)
    local ok, message = pcall(function()
        local rect = object:GetTransform()
        local width, height = Offer.Engine("size", rect)
        set(rect, value)
        local w, h = Offer.Engine("size", rect)
        Equal({ w, h }, want(width, height), "the size, the other side kept")
    end)
    object:Destroy()
    if not ok then error(message, 0) end
end

Check("XUtils.SetRectTransWidth", {
    call = function()
        ChecksSize(XUtils.SetRectTransWidth, 30, function(_, height) return { 30, height } end)
    end,
    bad = function() WithObject("OfferPlain", function(plain) XUtils.SetRectTransWidth(plain:GetTransform(), 30) end) end,
})

Check("XUtils.SetRectTransHeight", {
    call = function()
        ChecksSize(XUtils.SetRectTransHeight, 40, function(width) return { width, 40 } end)
    end,
    bad = function() XUtils.SetRectTransHeight(nil, 40) end,
})

-- The update window, opened on its own for the question whether to try again, has texts and images.
local function WithWindow(body)
    ColdWindow.OpenWindow(1014, 3, nil)
    local window = ColdWindow.FindWindow(1014)
    local ok, message = pcall(body, window:GetWindowSceneObject():GetTransform(), window.m_coldView.message)
    ColdWindow.CloseWindow(1014, CloseFlag.Destroy)
    if not ok then error(message, 0) end
end

Check("XUtils.SetGray", {
    call = function()
        WithWindow(function(tf, message)
            local text = message.text
            XUtils.SetGray(tf)
            True(message.text ~= text and message.text:find(text, 1, true) ~= nil, "wrapped: " .. message.text)
            local once = message.text
            XUtils.SetGray(tf)
            Equal(message.text, once, "a text greyed once however often")
        end)
    end,
    bad = function() XUtils.SetGray(nil) end,
})

Check("XUtils.ResetGray", {
    call = function()
        WithWindow(function(tf, message)
            local text = message.text
            XUtils.SetGray(tf)
            XUtils.ResetGray(tf)
            Equal(message.text, text, "unwrapped")
        end)
    end,
    bad = function() XUtils.ResetGray(12) end,
})

Check("XUtils.ClickEnlarge", {
    call = function()
        WithObject("OfferEnlarge", function(object)
            XUtils.ClickEnlarge(object)
            True(object:GetComponent(BtnTriggerListener) ~= nil, "the press listener added")
        end)
    end,
    bad = function() XUtils.ClickEnlarge(nil) end,
})

Check("XUtils.GetViewPort", {
    call = function()
        WithObject("OfferViewCamera", function(eye)
            WithObject("OfferGround", function(ground)
                local camera = eye:AddComponent(Camera)
                local box = ground:AddComponent(BoxCollider)
                ground:GetTransform():SetPosition(Vector3.New(0, 0, 10))
                local hit, center, width, deep = XUtils.GetViewPort(box, camera)
                Equal(hit, true, "the line of sight meets the box")
                Near(center.z, 9.5, "the box's near face")
                True(width > 0 and deep >= 0, "a view footprint")
                ground:GetTransform():SetPosition(Vector3.New(0, 0, -10))
                Equal((XUtils.GetViewPort(box, camera)), false, "behind the camera")
            end)
        end)
    end,
    bad = function() XUtils.GetViewPort(nil, nil) end,
})

Check("XUtils.GetHexagon", {
    call = function()
        local corners = XUtils.GetHexagon(Vector3.New(0, 1, 0), 2)
        Equal(#corners, 6, "corners")
        Near(corners[2].x, 0, "the second corner straight ahead")
        Near(corners[2].z, 2, "at the radius")
        for i, corner in ipairs(corners) do Near(corner.y, 1.1, "corner " .. i .. " a little above") end
    end,
    bad = function() XUtils.GetHexagon(Vector3.New(0, 0, 0), "wide") end,
})

local function ColorOf(c) return { c.r, c.g, c.b, c.a } end

Check("XUtils.NewTex", {
    call = function()
        local tex = XUtils.NewTex(Color.New(1, 0, 0, 1), false)
        Equal({ tex.width, tex.height }, { 64, 64 }, "size")
        Equal(ColorOf(XUtils.GetAvgColor(tex)), { 1, 0, 0, 1 }, "one colour")
        tex:Destroy()
    end,
    bad = function() XUtils.NewTex("red", false) end,
})

Check("XUtils.CSTex", {
    call = function()
        local tex = XUtils.NewTex(Color.New(1, 0, 0, 1), false)
        local framed = XUtils.CSTex(tex)
        Equal({ framed.width, framed.height }, { 64, 64 }, "size")
        local avg = XUtils.GetAvgColor(framed)
        -- A frame two pixels wide: 64 * 64 - 60 * 60 = 496 green pixels of 4096.
        Near(avg.g, 496 / 4096, "green share")
        tex:Destroy()
        framed:Destroy()
    end,
    bad = function() XUtils.CSTex(nil) end,
})

Check("XUtils.CJTex", {
    call = function()
        local red = XUtils.NewTex(Color.New(1, 0, 0, 1), false)
        local blue = XUtils.NewTex(Color.New(0, 0, 1, 1), false)
        local joined = XUtils.CJTex(red, blue)
        Equal({ joined.width, joined.height }, { 64, 128 }, "stacked")
        Equal(ColorOf(XUtils.GetAvgColor(joined)), { 0.5, 0, 0.5, 1 }, "half of each")
        red:Destroy()
        blue:Destroy()
        joined:Destroy()
    end,
    bad = function() XUtils.CJTex(nil, nil) end,
})

Check("XUtils.RotateTex", {
    call = function()
        local red = XUtils.NewTex(Color.New(1, 0, 0, 1), false)
        local same = XUtils.RotateTex(red, 0)
        Equal(ColorOf(XUtils.GetAvgColor(same)), { 1, 0, 0, 1 }, "not turned")
        local turned = XUtils.RotateTex(red, 45)
        True(XUtils.GetAvgColor(turned).a < 1, "corners left transparent")
        red:Destroy()
        same:Destroy()
        turned:Destroy()
    end,
    bad = function() XUtils.RotateTex(nil, 45) end,
})

Check("XUtils.GetAvgColor", {
    call = function()
        local avg = XUtils.GetAvgColor({ Color.New(1, 0, 0, 1), Color.New(0, 0, 1, 0) })
        Equal(ColorOf(avg), { 0.5, 0, 0.5, 0.5 }, "of two colours")
    end,
    bad = function() XUtils.GetAvgColor("red") end,
})

Check("XUtils.BlendColor", {
    call = function()
        local blend = XUtils.BlendColor({ Color.New(1, 0, 0, 1), Color.New(0, 1, 0, 1) }, { 0.5, 2 })
        Equal(ColorOf(blend), { 0.5, 2, 0, 2.5 }, "weighted, not normalised")
        Raises(function() XUtils.BlendColor({ Color.New(1, 0, 0, 1) }, {}) end, "weights")
    end,
    bad = function() XUtils.BlendColor({ Color.New(1, 0, 0, 1) }, "weights") end,
})

Check("XUtils.RoundColor", {
    call = function()
        local round = XUtils.RoundColor(Color.New(0.31, 0.5, 0.09, 0.3), 0)
        Near(round.r, 0.4, "r")
        Near(round.g, 0.4, "g, half to even")
        Near(round.b, 0, "b")
        Equal(round.a, 1, "alpha")
    end,
    bad = function() XUtils.RoundColor(nil, 0) end,
})

---------------------------------------------------------------------------------------------------------------
-- Scene switching and loading progress

Check("SceneType", {
    call = function()
        Equal({ SceneType.SCENE_NONE, SceneType.SCENE_LOGIN, SceneType.SCENE_BATTLE, SceneType.SCENE_WORLD_MAP,
            SceneType.SCENE_SUMMON }, { 0, 1, 3, 4, 8 }, "the kinds")
    end,
    nobad = "a table of values",
})

-- The map again: the switch leaves the map and comes back to it, and a second request for the scene that is
-- being loaded is refused, and logged.
-- The presentation facade's scene manager: the one that switched to the map.
Check("SceneMgr.Instance", {
    call = function()
        local manager = SceneMgr.Instance()
        True(manager == SceneMgr.Instance(), "one manager")
        Equal(manager.rightType, SceneType.SCENE_WORLD_MAP, "the scene on show")
    end,
    nobad = "a static function of no arguments",
})

Check("SceneMgr.GoToScene", {
    call = function()
        local manager, done = SceneMgr.Instance(), false
        local param = SceneOpenParam.New(SceneType.SCENE_WORLD_MAP)
        param.callback = function() done = true end
        manager:GoToScene(param)
        manager:GoToScene(SceneOpenParam.New(SceneType.SCENE_WORLD_MAP))
        Offer.Until(function() return done and manager.rightType == SceneType.SCENE_WORLD_MAP end)
        Equal(manager:GetLastMapScene(), SceneType.SCENE_WORLD_MAP, "switched from the map")
        local log, said = Offer.TakeLog(), false
        for _, line in ipairs(log.errors) do said = said or line:find("Load Same Scene again", 1, true) ~= nil end
        for _, line in ipairs(log.others) do said = said or line:find("Load Same Scene again", 1, true) ~= nil end
        True(said, "the second request refused")
        Offer.Frames(50)
    end,
    bad = function() SceneMgr.Instance():GoToScene("map") end,
})

Check("SceneMgr.rightType", {
    call = function()
        local manager = SceneMgr.Instance()
        Equal(manager.rightType, SceneType.SCENE_WORLD_MAP, "the map is shown")
        manager.rightType = SceneType.SCENE_SUMMON
        Equal(SceneMgr.Instance().rightType, SceneType.SCENE_SUMMON, "after setting")
        manager.rightType = SceneType.SCENE_WORLD_MAP
    end,
    bad = function() SceneMgr.Instance().rightType = "map" end,
})

Check("SceneMgr.GetLastMapScene", {
    call = function()
        local last = SceneMgr.Instance():GetLastMapScene()
        True(last == SceneType.SCENE_LOGIN or last == SceneType.SCENE_WORLD_MAP, "the scene before the last switch")
    end,
    bad = function() SceneMgr.GetLastMapScene(nil) end,
})

Check("SceneOpenParam.New", {
    call = function()
        local param = SceneOpenParam.New(SceneType.SCENE_LOGIN)
        Equal(param.sceneType, SceneType.SCENE_LOGIN, "type")
        Equal({ param.isCloseAll, param.loadingGroupId, param.needQuickLogin, param.stageId },
            { true, LoadingGroupId.SceneOnly, false, 0 }, "defaults")
        True(param.sceneName ~= "" and param.engineSceneName ~= "", "names from the scene table")
    end,
    bad = function() SceneOpenParam.New("login") end,
})

local function Param() return SceneOpenParam.New(SceneType.SCENE_LOGIN) end

Check("SceneOpenParam.sceneType", {
    call = function() Equal(SceneOpenParam.New(SceneType.SCENE_WORLD_MAP).sceneType, SceneType.SCENE_WORLD_MAP, "") end,
    bad = function() Param().sceneType = SceneType.SCENE_BATTLE end,
})

-- The text fields are read and set alike.
for _, field in ipairs({ "sceneName", "sceneScript", "engineSceneName" }) do
    Check("SceneOpenParam." .. field, {
        call = function()
            local param = Param()
            True(type(param[field]) == "string", "a text")
            param[field] = "Other"
            Equal(param[field], "Other", "after setting")
        end,
        bad = function() Param()[field] = 3 end,
    })
end

Check("SceneOpenParam.stageId", {
    call = function()
        local param = Param()
        param.stageId = 999999
        Equal(param.stageId, 999999, "an id that names no stage")
    end,
    bad = function() Param().stageId = "first" end,
})

Check("SceneOpenParam.isCloseAll", {
    call = function()
        local param = Param()
        param.isCloseAll = false
        Equal(param.isCloseAll, false, "after setting")
    end,
    bad = function() Param().isCloseAll = 0 end,
})

Check("SceneOpenParam.needQuickLogin", {
    call = function()
        local param = Param()
        param.needQuickLogin = true
        Equal(param.needQuickLogin, true, "after setting")
    end,
    bad = function() Param().needQuickLogin = "yes" end,
})

Check("SceneOpenParam.callback", {
    call = function()
        local param, ran = Param(), false
        Equal(param.callback, nil, "none at first")
        param.callback = function() ran = true end
        param.callback()
        Equal(ran, true, "the callback kept")
    end,
    bad = function() Param().callback = "done" end,
})

Check("SceneOpenParam.loadingGroupId", {
    call = function()
        local param = Param()
        param.loadingGroupId = LoadingGroupId.LoginAndLoadScene
        Equal(param.loadingGroupId, LoadingGroupId.LoginAndLoadScene, "after setting")
    end,
    bad = function() Param().loadingGroupId = "login" end,
})

-- A scene script of the check's own, outside the scene manager.
local OfferScene = class("ZHotfix.OfferScene", SceneBase)
function OfferScene:Hide() end
function OfferScene:Show() end
function OfferScene:OnLogout() end
function OfferScene:OnInstanceResource() self.instanced = true end

Check("SceneBase.GetProgress", {
    call = function() Equal(OfferScene.New():GetProgress(), 0.0, "a new script") end,
    bad = function() SceneBase.GetProgress(nil) end,
})

Check("SceneBase.SetProgress", {
    call = function()
        local scene = OfferScene.New()
        scene:SetProgress(0.5)
        Equal(scene:GetProgress(), 0.5, "stored")
    end,
    bad = function() OfferScene.New():SetProgress("half") end,
})

Check("SceneBase.AddResItem", {
    call = function()
        local scene = OfferScene.New()
        scene:AddResItem("")
        Equal(scene:GetProgress(), 0.0, "an empty path adds nothing")
        scene:AddResItem("offer/NoSuchAsset")
        Offer.Until(function() return scene:GetProgress() == 1 end, 200)
        Offer.TakeLog()
    end,
    bad = function() OfferScene.New():AddResItem(nil) end,
})

Check("SceneBase.CheckResAsyncComplete", {
    -- Outside a switch the resources are never all added, so nothing is instanced.
    call = function()
        local scene = OfferScene.New()
        scene:CheckResAsyncComplete()
        Equal(scene.instanced, nil, "not instanced")
    end,
    bad = function() SceneBase.CheckResAsyncComplete(12) end,
})

Check("LoadingGroupId", {
    call = function()
        Equal({ LoadingGroupId.Undefined, LoadingGroupId.SceneOnly, LoadingGroupId.LoginAndLoadScene,
            LoadingGroupId.WorldMap, LoadingGroupId.Battle }, { 0, 1, 2, 3, 4 }, "the groups")
    end,
    nobad = "a table of values",
})

Check("LoadingStyle", {
    call = function() Equal({ LoadingStyle.Background, LoadingStyle.Cushion }, { 1, 2 }, "the styles") end,
    nobad = "a table of values",
})

Check("LoadingMgr.SetProgress", {
    -- No loading runs on the world map: a report then has no group to count in. A loading of the login and
    -- its scene weighs each step half; a step's reports add up to at most 100, every report sends the
    -- total, and once every step is at 100 the loading ends.
    call = function()
        local totals = {}
        local function OnProgress(args) totals[#totals + 1] = args.data.totalProgress end
        ColdEvent.RegisterEvent(ColdEventId.OnSetLoadingProgress, OnProgress)
        local ok, message = pcall(function()
            LoadingMgr.SetProgress(ResId.LoginServer, 40)
            Equal(totals, {}, "no loading, no report")
            Offer.Engine("startLoading", LoadingGroupId.LoginAndLoadScene, LoadingStyle.Background)
            LoadingMgr.SetProgress(ResId.LoginServer, 40)
            LoadingMgr.SetProgress(ResId.LoginServer, 90)
            LoadingMgr.SetProgress(ResId.Armys, 50)
            LoadingMgr.SetProgress(ResId.Scene, 30)
            Equal(totals, { 20, 50, 65 }, "the totals, a step of another group left out")
            LoadingMgr.SetProgress(ResId.Scene, 70)
            LoadingMgr.SetProgress(ResId.Scene, 10)
            Equal(totals, { 20, 50, 65, 100 }, "done, and then no loading runs")
        end)
        ColdEvent.UnregisterEvent(ColdEventId.OnSetLoadingProgress, OnProgress)
        Offer.TakeLog()
        if not ok then error(message, 0) end
    end,
    bad = function() LoadingMgr.SetProgress(ResId.LoginServer, "half") end,
})

Check("ResId", {
    call = function()
        Equal({ ResId.LoginServer, ResId.MainUI, ResId.Scene, ResId.Armys }, { 1, 2, 3, 4 }, "the steps")
    end,
    nobad = "a table of values",
})

---------------------------------------------------------------------------------------------------------------
-- Light-map data

Check("SceneLightMapMgr.New", {
    call = function() True(SceneLightMapMgr.New() ~= nil, "a manager") end,
    nobad = "a constructor of no arguments",
})

Check("SceneLightMapMgr.Read", {
    -- The sample bakes no light maps: the file is missing, which is logged, and the callback does not run.
    call = function()
        local manager, read = SceneLightMapMgr.New(), false
        manager:Read(function() read = true end)
        manager:Read(nil)
        Offer.Frames(5)
        local said = 0
        for _, line in ipairs(Offer.TakeLog().errors) do
            if line:find("LightMapData.bytes", 1, true) then said = said + 1 end
        end
        True(said >= 2, "both reads logged the missing file")
        Equal(read, false, "no callback without the file")
    end,
    bad = function() SceneLightMapMgr.Read(nil) end,
})

Check("SceneLightMapMgr.InitFor", {
    call = function()
        local manager, ran = SceneLightMapMgr.New(), false
        manager:InitFor("NoSuchScene", function() ran = true end)
        Equal(ran, false, "a scene without data runs no callback")
    end,
    bad = function() SceneLightMapMgr.New():InitFor(nil, nil) end,
})

Check("SceneLightMapMgr.SetLightMapData", {
    call = function()
        WithObject("OfferLit", function(object)
            SceneLightMapMgr.New():SetLightMapData(object, "NoSuchScene", "NoSuchTemplate")
            local log = Offer.TakeLog()
            True(#log.errors >= 1, "missing data logged")
        end)
    end,
    bad = function() SceneLightMapMgr.New():SetLightMapData(nil, "a", "b") end,
})

-- A root with a renderer and one child with a renderer, the child's light map at `index`.
local function LitTree(name, index)
    local root, child = SceneObject.New(name), SceneObject.New(name .. "Child")
    child:GetTransform():SetParent(root:GetTransform())
    root:AddComponent(SpriteRenderer)
    Offer.Engine("lightMap", child:AddComponent(SpriteRenderer), index, 0.5, 0.25, 0.125, 0.75)
    return root, child
end

Check("SceneLightMapMgr.LeftLight2Right", {
    -- The source's light maps go down the target's tree where the shapes agree.
    call = function()
        local left, leftChild = LitTree("OfferLeft", 3)
        local right, rightChild = LitTree("OfferRight", -1)
        local ok, message = pcall(function()
            Offer.Engine("lightMap", left:GetComponent(SpriteRenderer), 2, 1, 1, 0, 0)
            Offer.Engine("lightMap", rightChild:GetComponent(SpriteRenderer), -1, 1, 1, 0, 0)
            SceneLightMapMgr.LeftLight2Right(left:GetTransform(), right:GetTransform())
            Equal({ Offer.Engine("lightMap", right:GetComponent(SpriteRenderer)) }, { 2, 1, 1, 0, 0 }, "the root")
            Equal({ Offer.Engine("lightMap", rightChild:GetComponent(SpriteRenderer)) },
                { 3, 0.5, 0.25, 0.125, 0.75 }, "the child")
        end)
        left:Destroy()
        right:Destroy()
        if not ok then error(message, 0) end
    end,
    bad = function() SceneLightMapMgr.LeftLight2Right(nil, nil) end,
})

Check("SceneLightMapMgr.Clear", {
    call = function() SceneLightMapMgr.New():Clear() end,
    bad = function() SceneLightMapMgr.Clear(nil) end,
})

---------------------------------------------------------------------------------------------------------------
-- Sound: the settings screen's switches

-- The presentation facade's sound component: what is switched through it is the engine's sound.
Check("MusicMgr.Instance", {
    call = function()
        local music = MusicMgr.Instance()
        True(music == MusicMgr.Instance(), "one component")
        music:SetSound(false)
        local off = { Offer.Engine("sound") }
        MusicMgr.Instance():SetSound(true)
        Equal(off, { false, false }, "switched off through the first")
        Equal({ Offer.Engine("sound") }, { true, true }, "on again through the second")
    end,
    nobad = "a static function of no arguments",
})

Check("MusicMgr.SetMusic", {
    call = function()
        -- Switched on, it plays the default music, which the sample's sound table lacks.
        local music = MusicMgr.Instance()
        music:SetMusic(false, 100)
        music:SetMusic(true, 100)
        local said = false
        for _, line in ipairs(Offer.TakeLog().errors) do said = said or line:find("SounID is not exist", 1, true) ~= nil end
        True(said, "the missing music logged")
    end,
    bad = function() MusicMgr.Instance():SetMusic("on", 100) end,
})

Check("MusicMgr.SetSound", {
    -- One switch for the effects and the battle's sounds.
    call = function()
        local music = MusicMgr.Instance()
        local was = Offer.Engine("sound")
        music:SetSound(false)
        Equal({ Offer.Engine("sound") }, { false, false }, "off")
        music:SetSound(true)
        Equal({ Offer.Engine("sound") }, { true, true }, "on")
        music:SetSound(was)
    end,
    bad = function() MusicMgr.Instance():SetSound(nil) end,
})

Check("MusicMgr.SetAudioValue", {
    call = function()
        local music = MusicMgr.Instance()
        local was = music:GetAudioValue()
        music:SetAudioValue(0.25)
        Equal(music:GetAudioValue(), 0.25, "stored")
        music:SetAudioValue(was)
    end,
    bad = function() MusicMgr.Instance():SetAudioValue("loud") end,
})

Check("MusicMgr.GetAudioValue", {
    call = function() Equal(math.type(MusicMgr.Instance():GetAudioValue()), "float", "a number") end,
    bad = function() MusicMgr.GetAudioValue(nil) end,
})

Check("MusicMgr.CanPlayBackSound", {
    call = function() Equal(type(MusicMgr.CanPlayBackSound()), "boolean", "a switch") end,
    nobad = "a static function of no arguments",
})

Check("MusicMgr.CanPlaySoundEffect", {
    call = function() Equal(type(MusicMgr.CanPlaySoundEffect()), "boolean", "a switch") end,
    nobad = "a static function of no arguments",
})

---------------------------------------------------------------------------------------------------------------
-- Collection and conversion helpers

Check("ConvertUtils.BinToHex", {
    call = function() Equal(ConvertUtils.BinToHex("\10\255"), "0AFF", "upper case") end,
    bad = function() ConvertUtils.BinToHex(nil) end,
})

Check("ConvertUtils.HexToBin", {
    call = function()
        local bytes = ConvertUtils.HexToBin("0aff")
        Equal(bytes:sub(1, 2), "\10\255", "the bytes")
        Equal(ConvertUtils.HexToBin("aff"):sub(1, 2), "\10\255", "odd length")
        Raises(function() ConvertUtils.HexToBin("zz") end, "")
    end,
    bad = function() ConvertUtils.HexToBin(10) end,
})

Check("ConvertUtils.URLEncode", {
    call = function()
        Equal(ConvertUtils.URLEncode("a b"), "%61%20%62", "every byte")
        Equal(ConvertUtils.URLEncode("é"), "%c3%a9", "UTF-8")
    end,
    bad = function() ConvertUtils.URLEncode({}) end,
})

Check("ConvertUtils.ListToString", {
    call = function() Equal(ConvertUtils.ListToString({ 1, "b", true }, ", "), "1, b, true", "joined") end,
    bad = function() ConvertUtils.ListToString("abc", ",") end,
})

Check("ConvertUtils.ArrayToString", {
    call = function()
        Equal(ConvertUtils.ArrayToString({ "a", "b" }, ""), "ab", "joined")
        Equal(ConvertUtils.ArrayToString({}, ","), "", "empty")
    end,
    bad = function() ConvertUtils.ArrayToString({ "a" }, nil) end,
})

Check("ConvertUtils.MapToString", {
    call = function()
        Equal(ConvertUtils.MapToString({ [2] = "b", [1] = "a" }, "=", ";"), "1=a;2=b", "by key")
        Equal(ConvertUtils.MapToString({ y = 2, x = 1 }, ":", ","), "x:1,y:2", "text keys")
    end,
    bad = function() ConvertUtils.MapToString(nil, "=", ";") end,
})

Check("ConvertUtils.FormatTime", {
    call = function()
        Equal(ConvertUtils.FormatTime(90061, "DD:hh:mm:ss", true), "01:01:01:01", "full")
        Equal(ConvertUtils.FormatTime(3725, "HH:mm:ss", false), "1:2:5", "short")
        Equal(ConvertUtils.FormatTime(90061, "HH", true), "25", "all hours")
    end,
    bad = function() ConvertUtils.FormatTime(-1, "HH", true) end,
})

Check("ConvertUtils.CurrentTimeMS", {
    call = function()
        local a = ConvertUtils.CurrentTimeMS()
        -- Milliseconds since the year 1: more than 2000 years' worth.
        True(a > 2000 * 365 * 86400 * 1000, "counted from the year 1")
        True(ConvertUtils.CurrentTimeMS() >= a, "goes on")
    end,
    nobad = "a static function of no arguments",
})

Check("ConvertUtils.TrimPath", {
    call = function()
        Equal(ConvertUtils.TrimPath("\\a\\b\\"), "a/b", "back slashes")
        Equal(ConvertUtils.TrimPath("///"), "", "only slashes")
    end,
    bad = function() ConvertUtils.TrimPath(nil) end,
})

local function Scratch() return Offer.scratch .. "/app" end

-- Missing parents are made too, and making a folder that is there already changes nothing.
Check("ConvertUtils.CreateDir", {
    call = function()
        ConvertUtils.CreateDir(Scratch() .. "/a/b")
        True(Offer.IsFolder(Scratch() .. "/a/b"), "the folder and its parents made")
        ConvertUtils.CreateDir(Scratch() .. "/a/b")
        True(Offer.IsFolder(Scratch() .. "/a/b"), "still there")
        ConvertUtils.RemoteEmptyDir(Scratch())
        ConvertUtils.RemoteEmptyDir(Scratch())
    end,
    bad = function() ConvertUtils.CreateDir(nil) end,
})

-- One pass, parents before children: a parent that an empty child kept full stays until the next pass. The
-- folder given itself stays.
Check("ConvertUtils.RemoteEmptyDir", {
    call = function()
        ConvertUtils.CreateDir(Scratch() .. "/full/empty")
        ConvertUtils.CreateDir(Scratch() .. "/alone")
        ConvertUtils.RemoteEmptyDir(Scratch())
        Equal({ Offer.IsFolder(Scratch() .. "/full"), Offer.IsFolder(Scratch() .. "/full/empty"),
            Offer.IsFolder(Scratch() .. "/alone") }, { true, false, false }, "after one pass")
        ConvertUtils.RemoteEmptyDir(Scratch())
        Equal({ Offer.IsFolder(Scratch() .. "/full"), Offer.IsFolder(Scratch()) }, { false, true }, "after two")
        Raises(function() ConvertUtils.RemoteEmptyDir(Scratch() .. "/none") end, "none")
    end,
    bad = function() ConvertUtils.RemoteEmptyDir(false) end,
})

Check("ConvertUtils.ArrayLink", {
    call = function() Equal(ConvertUtils.ArrayLink({ 1, 2 }, { 3 }), { 1, 2, 3 }, "linked") end,
    bad = function() ConvertUtils.ArrayLink({ 1 }, nil) end,
})

Check("ConvertUtils.ArrayCopy", {
    call = function()
        local target = { "a" }
        ConvertUtils.ArrayCopy({ "b", "c" }, target)
        Equal(target, { "a", "b", "c" }, "appended")
    end,
    bad = function() ConvertUtils.ArrayCopy("bc", {}) end,
})

Check("ConvertUtils.ArraysEqual", {
    call = function()
        local a = { 1, 2 }
        Equal(ConvertUtils.ArraysEqual(a, a), true, "the same array")
        Equal(ConvertUtils.ArraysEqual(nil, nil), true, "two nils")
        Equal(ConvertUtils.ArraysEqual(nil, {}), false, "nil and empty")
        Equal(ConvertUtils.ArraysEqual({ 1, 2 }, { 1, 2 }), true, "equal items")
        Equal(ConvertUtils.ArraysEqual({ 1, 2 }, { 1, 3 }), false, "an item differs")
        Equal(ConvertUtils.ArraysEqual({ 1 }, { 1, 2 }), false, "lengths")
    end,
    bad = function() ConvertUtils.ArraysEqual({ 1 }, "1") end,
})

Check("ConvertUtils.RemoveAll", {
    call = function()
        local source = { 1, 2, 3, 2, 4 }
        local result = ConvertUtils.RemoveAll(source, { 2, 4 })
        Equal(result, { 1, 3 }, "removed")
        True(rawequal(result, source), "the source itself")
    end,
    bad = function() ConvertUtils.RemoveAll({ 1 }, nil) end,
})

Check("ConvertUtils.GetMinOrMax", {
    call = function()
        Equal(ConvertUtils.GetMinOrMax({ "a", "b", "c" }, -5), "a", "below")
        Equal(ConvertUtils.GetMinOrMax({ "a", "b", "c" }, 99), "c", "above")
        Equal(ConvertUtils.GetMinOrMax({ "a", "b", "c" }, 1), "b", "inside, from 0")
        Equal(ConvertUtils.GetMinOrMax({}, 0), nil, "empty")
    end,
    bad = function() ConvertUtils.GetMinOrMax({ 1 }, "first") end,
})

Check("ConvertUtils.GetArrayRanges", {
    call = function()
        Equal(ConvertUtils.GetArrayRanges({ { 1, 2, 3 }, { 4, 5, 6 } }), { 2, 3 }, "two by three")
        Equal(ConvertUtils.GetArrayRanges({ 1, 2 }), { 2 }, "one dimension")
    end,
    bad = function() ConvertUtils.GetArrayRanges(3) end,
})

Check("ConvertUtils.GetArrayTotalIndex", {
    call = function() Equal(ConvertUtils.GetArrayTotalIndex({ 2, 3, 4 }, { 1, 2, 3 }), 23, "flat") end,
    bad = function() ConvertUtils.GetArrayTotalIndex({ 2, 3, 4 }, { 1, "two" }) end,
})

Check("ConvertUtils.GetArrayIndex", {
    call = function()
        Equal(ConvertUtils.GetArrayIndex({ 2, 3, 4 }, 23), { 1, 2, 3 }, "indices")
        Equal(ConvertUtils.GetArrayIndex({ 2, 3, 4 }, { 1, 2, 3 }), 23, "flat")
        Raises(function() ConvertUtils.GetArrayIndex({ 2, 3, 4 }, 24) end, "Array Out of index")
    end,
    bad = function() ConvertUtils.GetArrayIndex(nil, 1) end,
})

Check("ConvertUtils.GetArrayRankIndex", {
    call = function() Equal(ConvertUtils.GetArrayRankIndex({ 2, 3, 4 }, 23), { 1, 2, 3 }, "indices") end,
    bad = function() ConvertUtils.GetArrayRankIndex({ 2, 3, 4 }, "last") end,
})

---------------------------------------------------------------------------------------------------------------
-- Fixed-point numbers, random numbers and 128-bit integers

Check("Fix64.New", {
    call = function() Equal(Fix64.New(7):ToInt(), 7, "a whole number") end,
    bad = function() Fix64.New(1.5) end,
})

Check("Fix64.ToInt", {
    call = function()
        Equal(Fix64.Subtract(Fix64.New(0), Fix64.New(3)):ToInt(), -3, "negative")
        Equal(Fix64.New(2147483647):ToInt(), 2147483647, "the largest")
    end,
    bad = function() Fix64.ToInt(nil) end,
})

Check("Fix64.Subtract", {
    call = function()
        Equal(Fix64.Subtract(Fix64.New(10), Fix64.New(3)):ToInt(), 7, "difference")
        Equal(Fix64.Subtract(Fix64.New(-2147483648), Fix64.New(1)):ToInt(), -2147483648, "saturates")
    end,
    bad = function() Fix64.Subtract(Fix64.New(1), 1) end,
})

-- The dictionary from which entries can be removed during a walk: a, b and c, filled in that order.
local function Abc()
    local dictionary = XDictionary.New()
    dictionary:Add("a", 1)
    dictionary:Add("b", { 2 })
    dictionary:Add(3, "c")
    return dictionary
end

Check("XDictionary.New", {
    call = function() Equal({ XDictionary.New().Count, XDictionary.New().Keys }, { 0, {} }, "empty") end,
    nobad = "a constructor without arguments",
})

Check("XDictionary.Keys", {
    call = function()
        local dictionary = Abc()
        dictionary:Remove("b")
        Equal(dictionary.Keys, { "a", 3 }, "in order, without the removed one")
    end,
    bad = function() XDictionary.Keys(nil) end,
})

Check("XDictionary.Values", {
    call = function()
        local dictionary = Abc()
        dictionary:Remove("a")
        Equal(dictionary.Values, { { 2 }, "c" }, "in order, without the removed one")
    end,
    bad = function() XDictionary.New().Values = {} end,
})

Check("XDictionary.Count", {
    call = function()
        local dictionary = Abc()
        Equal(dictionary.Count, 3, "three")
        dictionary:Remove("b")
        Equal(dictionary.Count, 2, "at once after a removal")
        Equal(dictionary:Remove("b"), false, "a second removal")
        Equal(dictionary.Count, 2, "still two")
    end,
    bad = function() XDictionary.New().Count = 1 end,
})

Check("XDictionary.Get", {
    call = function()
        local dictionary = Abc()
        Equal({ dictionary:Get("a"), dictionary:Get(3) }, { 1, "c" }, "the values")
        Raises(function() dictionary:Get("z") end, "Get")
        dictionary:Remove("a")
        Equal(dictionary:Get("a"), nil, "a removed key gives nothing")
        local errors = Offer.TakeLog().errors
        Equal(#errors, 1, "one line")
        True(errors[1]:find("key has been removed", 1, true) ~= nil, "and is logged: " .. errors[1])
    end,
    bad = function() Abc():Get(1.5) end,
})

Check("XDictionary.Set", {
    call = function()
        local dictionary = Abc()
        dictionary:Set("a", 10)
        Equal(dictionary:Get("a"), 10, "replaced")
        Raises(function() dictionary:Set("z", 1) end, "Set")
        Equal(dictionary.Count, 3, "never adds")
    end,
    bad = function() Abc():Set({}, 1) end,
})

Check("XDictionary.Add", {
    call = function()
        local dictionary = Abc()
        Raises(function() dictionary:Add("a", 0) end, "Add")
        dictionary:Remove("b")
        Raises(function() dictionary:Add("b", 0) end, "Add")
        dictionary:Dispose()
        dictionary:Add("b", "again")
        Equal(dictionary:Get("b"), "again", "after Dispose")
    end,
    bad = function() XDictionary.New():Add(nil, 1) end,
})

Check("XDictionary.ContainsKey", {
    call = function()
        local dictionary = Abc()
        Equal({ dictionary:ContainsKey("a"), dictionary:ContainsKey("z") }, { true, false }, "present, absent")
        dictionary:Remove("a")
        Equal(dictionary:ContainsKey("a"), false, "removed")
    end,
    bad = function() Abc():ContainsKey(true) end,
})

Check("XDictionary.Remove", {
    call = function()
        local dictionary = Abc()
        local seen = {}
        local walk = dictionary:GetEnumerator()
        while walk:MoveNext() do
            local key = walk:Current()
            seen[#seen + 1] = key
            if key == "a" then Equal(dictionary:Remove("b"), true, "removed during the walk") end
        end
        Equal(seen, { "a", 3 }, "the walk goes on past the removed entry")
        Equal(dictionary:Remove("z"), false, "absent")
    end,
    bad = function() XDictionary.Remove(nil, "a") end,
})

Check("XDictionary.Clear", {
    call = function()
        local dictionary = Abc()
        dictionary:Remove("a")
        dictionary:Clear()
        Equal({ dictionary.Count, dictionary.Keys }, { 0, {} }, "empty")
        dictionary:Add("a", 1)
        Equal(dictionary.Count, 1, "the removals went too")
    end,
    bad = function() XDictionary.Clear("dictionary") end,
})

Check("XDictionary.TryGetValue", {
    call = function()
        local dictionary = Abc()
        Equal({ dictionary:TryGetValue(3) }, { true, "c" }, "present")
        Equal({ dictionary:TryGetValue("z") }, { false }, "absent")
        dictionary:Remove(3)
        Equal({ dictionary:TryGetValue(3) }, { false }, "removed")
    end,
    bad = function() Abc():TryGetValue() end,
})

Check("XDictionary.GetEnumerator", {
    call = function()
        local dictionary = Abc()
        local walk = dictionary:GetEnumerator()
        dictionary = nil
        collectgarbage()
        local pairs = {}
        while walk:MoveNext() do
            local key, value = walk:Current()
            pairs[#pairs + 1] = { key, value }
        end
        Equal(pairs, { { "a", 1 }, { "b", { 2 } }, { 3, "c" } }, "every pair in order, the dictionary kept")
    end,
    bad = function() XDictionary.GetEnumerator(nil) end,
})

Check("XDictionary.Dispose", {
    call = function()
        local dictionary = Abc()
        dictionary:Remove("a")
        dictionary:Dispose()
        Equal({ dictionary.Count, dictionary.Keys }, { 2, { "b", 3 } }, "the marked entry dropped")
        Raises(function() dictionary:Get("a") end, "Get")
    end,
    bad = function() XDictionary.Dispose(4) end,
})

Check("XDictEnumerator.MoveNext", {
    call = function()
        local dictionary = Abc()
        local walk = dictionary:GetEnumerator()
        Equal({ walk:MoveNext(), walk:MoveNext(), walk:MoveNext(), walk:MoveNext() }, { true, true, true, false },
            "three entries")
        local again = dictionary:GetEnumerator()
        again:MoveNext()
        dictionary:Add("d", 4)
        Raises(function() again:MoveNext() end, "MoveNext")
    end,
    bad = function() XDictEnumerator.MoveNext(nil) end,
})

Check("XDictEnumerator.Current", {
    call = function()
        local walk = Abc():GetEnumerator()
        Raises(function() walk:Current() end, "Current")
        walk:MoveNext()
        Equal({ walk:Current() }, { "a", 1 }, "the first pair")
    end,
    bad = function() XDictEnumerator.Current("walk") end,
})

Check("XDictEnumerator.Reset", {
    call = function()
        local walk = Abc():GetEnumerator()
        walk:MoveNext()
        walk:MoveNext()
        walk:Reset()
        walk:MoveNext()
        Equal(walk:Current(), "a", "from the start again")
    end,
    bad = function() XDictEnumerator.Reset({}) end,
})

-- The deferred dictionary, made with a battle root of its own, handed back after `use`.
local function WithSafe(use)
    local record = ZHotfix.BattleMgr.CampaignRecord(BattleMode.AttackLand | BattleMode.ServerBattle)
    local holder = LInterface.CreateHolder(record)
    local ok, failure = pcall(use, holder, function() return XSafeDictionary.New(holder) end)
    LInterface.RemoveBattleKey(holder:HolderKey())
    LInterface.PutHolder(holder)
    if not ok then error(failure, 0) end
end

local function Loop(dictionary)
    local seen = {}
    local changed = dictionary:DoLoop(function(key, value) seen[#seen + 1] = { key, value } end)
    return seen, changed
end

Check("XSafeDictionary.New", {
    call = function()
        WithSafe(function(_, New) Equal({ New().Count, New():GetKeys() }, { 0, {} }, "empty") end)
    end,
    bad = function() XSafeDictionary.New(nil) end,
})

Check("XSafeDictionary.Count", {
    call = function()
        WithSafe(function(_, New)
            local dictionary = New()
            dictionary:RegisterItem(1, "one")
            Equal(dictionary.Count, 0, "a pending pair is not counted")
            Loop(dictionary)
            Equal(dictionary.Count, 1, "after a loop")
        end)
    end,
    bad = function() WithSafe(function(_, New) New().Count = 2 end) end,
})

Check("XSafeDictionary.Clear", {
    call = function()
        WithSafe(function(_, New)
            local dictionary = New()
            dictionary:RegisterItem(1, "one")
            Loop(dictionary)
            dictionary:RegisterItem(2, "two")
            dictionary:Clear()
            local seen, changed = Loop(dictionary)
            Equal({ dictionary.Count, seen, changed }, { 0, {}, false }, "nothing left, nothing pending")
        end)
    end,
    bad = function() XSafeDictionary.Clear(nil) end,
})

Check("XSafeDictionary.RegisterItem", {
    call = function()
        WithSafe(function(_, New)
            local dictionary = New()
            dictionary:RegisterItem("a", 1)
            local seen, changed = Loop(dictionary)
            Equal({ seen, changed }, { {}, true }, "not visited by the loop that merges it")
            dictionary:DoLoop(function(key) if key == "a" then dictionary:RegisterItem("b", 2) end end)
            seen = Loop(dictionary)
            Equal(seen, { { "a", 1 }, { "b", 2 } }, "an addition during a loop waits for the next")
        end)
    end,
    bad = function() WithSafe(function(_, New) New():RegisterItem(false, 1) end) end,
})

Check("XSafeDictionary.UnregisterItem", {
    call = function()
        WithSafe(function(_, New)
            local dictionary = New()
            dictionary:RegisterItem(1, "one")
            Loop(dictionary)
            dictionary:RegisterItem(2, "two")
            Equal(dictionary:UnregisterItem(2), true, "a pending pair")
            Equal(dictionary:UnregisterItem(1), true, "a merged pair")
            Equal(dictionary:GetItem(1), "one", "still there until the loop ends")
            Equal(dictionary:UnregisterItem(9), false, "found nowhere")
            local seen, changed = Loop(dictionary)
            Equal({ seen, changed, dictionary.Count }, { { { 1, "one" } }, true, 0 }, "the pending one never seen")
        end)
    end,
    bad = function() WithSafe(function(_, New) New():UnregisterItem({}) end) end,
})

Check("XSafeDictionary.GetKeys", {
    call = function()
        WithSafe(function(_, New)
            local dictionary = New()
            dictionary:RegisterItem(5, "five")
            dictionary:RegisterItem("x", "ex")
            Equal(dictionary:GetKeys(), {}, "not the pending ones")
            Loop(dictionary)
            Equal(dictionary:GetKeys(), { 5, "x" }, "in order")
        end)
    end,
    bad = function() XSafeDictionary.GetKeys(3) end,
})

Check("XSafeDictionary.GetValues", {
    call = function()
        WithSafe(function(_, New)
            local dictionary = New()
            Equal(dictionary:GetValues(), nil, "nil when empty")
            dictionary:RegisterItem(5, "five")
            Loop(dictionary)
            Equal(dictionary:GetValues(), { "five" }, "the values")
        end)
    end,
    bad = function() XSafeDictionary.GetValues(nil) end,
})

Check("XSafeDictionary.GetItem", {
    call = function()
        WithSafe(function(_, New)
            local dictionary = New()
            dictionary:RegisterItem("k", "pending")
            Equal(dictionary:GetItem("k"), "pending", "a pending pair is found")
            Equal(dictionary:GetItem("none"), nil, "nothing for a missing key")
        end)
    end,
    bad = function() WithSafe(function(_, New) New():GetItem(0.5) end) end,
})

Check("XSafeDictionary.MoveToNormalHolder", {
    call = function()
        WithSafe(function(_, New)
            local from, to = New(), New()
            from:RegisterItem(1, "one")
            Loop(from)
            from:RegisterItem(2, "two")
            from:MoveToNormalHolder(to)
            Equal(from.Count, 0, "emptied")
            Equal(Loop(from), {}, "nothing left to loop")
            Loop(to)
            Equal(to:GetKeys(), { 1, 2 }, "everything moved, the pending one too")
            Raises(function() to:MoveToNormalHolder(to) end, "MoveToNormalHolder")
        end)
    end,
    bad = function() WithSafe(function(_, New) New():MoveToNormalHolder(nil) end) end,
})

Check("XSafeDictionary.DoLoop", {
    call = function()
        WithSafe(function(_, New)
            local dictionary = New()
            Equal({ Loop(dictionary) }, { {}, false }, "an empty loop changes nothing")
            dictionary:RegisterItem(1, "one")
            dictionary:RegisterItem(2, "two")
            Loop(dictionary)
            local seen = {}
            dictionary:DoLoop(function(key)
                seen[#seen + 1] = key
                if key == 1 then error("offer loop") end
            end)
            Equal(seen, { 1, 2 }, "a raising visit is passed by")
            local errors = Offer.TakeLog().errors
            Equal(#errors, 1, "one line")
            True(errors[1]:find("offer loop", 1, true) ~= nil, "the raising visit is logged: " .. errors[1])
            -- A visit that empties the dictionary, or moves it into the one being walked, ends the walk.
            local visits = 0
            dictionary:DoLoop(function() visits = visits + 1; dictionary:Clear() end)
            Equal({ visits, dictionary.Count }, { 1, 0 }, "cleared during the walk")
            local other = New()
            other:RegisterItem(3, "three")
            Loop(other)
            dictionary:RegisterItem(4, "four")
            Loop(dictionary)
            Raises(function() other:DoLoop(function() dictionary:MoveToNormalHolder(other) end) end, "DoLoop")
            Equal(dictionary.Count, 0, "moved away")
        end)
    end,
    bad = function() WithSafe(function(_, New) New():DoLoop("visit") end) end,
})

-- Data sets: a table T of columns a and b, with the row (x, nil).
local function TableT()
    local table = DataTable.New("T")
    table:NewColumn("a")
    table:NewColumn("b")
    table:NewRow():Set(0, "x")
    return table
end
local function SetOfT()
    local set = DataSet.New()
    set:Set("T", TableT())
    return set
end

Check("DataSet.New", {
    call = function()
        local set = DataSet.New()
        Equal({ set.TableDict, set:Get("T") }, { {}, nil }, "empty")
    end,
    nobad = "a constructor without arguments",
})

Check("DataSet.Get", {
    call = function()
        local set = SetOfT()
        Equal(set:Get("T").TableName, "T", "the table")
        Equal(set:Get("U"), nil, "nothing for another name")
    end,
    bad = function() DataSet.New():Get(nil) end,
})

Check("DataSet.Set", {
    call = function()
        local set = DataSet.New()
        local first = TableT()
        set:Set("T", first)
        local second = DataTable.New("T2")
        set:Set("T", second)
        Equal(set:Get("T").TableName, "T2", "replaced")
        -- The replaced table stays whole for the script that holds it, and may go into a set again.
        Equal(first:Get(0):Get("a"), "x", "the replaced table still reads")
        set:Set("U", first)
        Equal(set:Get("U"):Get(0):Get(0), "x", "set again")
        -- A table may be in several sets, and under several names: a change shows through each of them.
        local other = DataSet.New()
        other:Set("V", first)
        set:Set("W", first)
        other:Get("V"):Get(0):Set("b", "shared")
        Equal({ set:Get("U"):Get(0):Get("b"), set:Get("W"):Get(0):Get("b") }, { "shared", "shared" },
            "one table in two sets")
        -- A set that shares a table of another cannot lend that one a table of its own: the two would keep
        -- each other alive.
        local left, right = DataSet.DesSerialize("{L}\r\n[c]\r\n"), DataSet.DesSerialize("{R}\r\n[c]\r\n")
        left:Set("R", right:Get("R"))
        Raises(function() right:Set("L", left:Get("L")) end, "depends on this one")
        -- A table whose set is gone from the script's hands lives on with the table.
        local kept = SetOfT():Get("T")
        collectgarbage()
        Equal(kept:Get(0):Get("A"), "x", "kept with its set")
    end,
    bad = function() DataSet.New():Set("T", nil) end,
})

Check("DataSet.TableDict", {
    call = function()
        -- In the order in which the names came, which no sorting of the names gives.
        local set = DataSet.New()
        for _, name in ipairs({ "zeta", "alpha", "mid" }) do set:Set(name, DataTable.New(name .. "!")) end
        set:Set("alpha", DataTable.New("again"))
        local seen = {}
        for i, entry in ipairs(set.TableDict) do seen[i] = entry.Key .. "=" .. entry.Value.TableName end
        Equal(seen, { "zeta=zeta!", "alpha=again", "mid=mid!" }, "names and tables in the order first added")
    end,
    bad = function() DataSet.New().TableDict = {} end,
})

Check("DataSet.Serialize", {
    call = function()
        Equal(SetOfT():Serialize(), "{T}\r\n[a,b]\r\nx,\r\n", "the three lines")
        local set = SetOfT()
        set:Get("T"):Get(0):Set("b", "1,5")
        Equal(set:Serialize(), "{T}\r\n[a,b]\r\nx,1\t5\r\n", "a comma travels as a tab")
    end,
    bad = function() DataSet.Serialize(nil) end,
})

Check("DataSet.DesSerialize", {
    call = function()
        local set = DataSet.DesSerialize("{T}\r\n[a,b]\r\nx,1\t5\r\n\r\n")
        local table = set:Get("T")
        Equal(#table.Rows, 2, "two rows, the empty line one of them")
        Equal({ table:Get(0):Get("a"), table:Get(0):Get("b") }, { "x", "1,5" }, "the comma back")
        Equal({ table:Get(1):Get(0), table:Get(1):Get(1) }, { "", nil }, "an empty line: empty, then nothing")
        Raises(function() DataSet.DesSerialize("") end, "data IsNullOrEmpty ")
        Raises(function() DataSet.DesSerialize("x,y") end, "DesSerialize")
    end,
    bad = function() DataSet.DesSerialize(nil) end,
})

Check("DataSet.Save", {
    call = function()
        local path = Offer.scratch .. "/app/data/set.txt"
        SetOfT():Save(path)
        Equal(Offer.ReadFile(path), "{T}\r\n[a,b]\r\nx,\r\n", "the text, its folder made")
        local other = DataSet.New()
        other:Set("U", DataTable.New("U"))
        other:Get("U"):NewColumn("c")
        other:Save(path)
        Equal(Offer.ReadFile(path), "{U}\r\n[c]\r\n", "replaced whole")
    end,
    bad = function() SetOfT():Save(nil) end,
})

Check("DataSet.Load", {
    call = function()
        local path = Offer.scratch .. "/app/data/load.txt"
        SetOfT():Save(path)
        Equal(DataSet.Load(path):Get("T"):Get(0):Get("a"), "x", "read back")
        local missing = Offer.scratch .. "/app/data/none.txt"
        Raises(function() DataSet.Load(missing) end, "File not Exists " .. missing)
    end,
    bad = function() DataSet.Load({}) end,
})

Check("DataTable.New", {
    call = function()
        local table = DataTable.New("N")
        Equal({ table.TableName, table.Columns, table.Rows }, { "N", {}, {} }, "empty")
    end,
    bad = function() DataTable.New(nil) end,
})

Check("DataTable.TableName", {
    call = function()
        local table = DataTable.New("N")
        table.TableName = "M"
        Equal(table.TableName, "M", "written")
    end,
    bad = function() DataTable.New("N").TableName = 5 end,
})

Check("DataTable.Columns", {
    call = function()
        local names = {}
        for _, column in ipairs(TableT().Columns) do names[#names + 1] = column.ColumnName end
        Equal(names, { "a", "b" }, "in creation order")
    end,
    bad = function() TableT().Columns = {} end,
})

Check("DataTable.Rows", {
    call = function()
        local table = TableT()
        table:NewRow():Set("a", "y")
        local firsts = {}
        for _, row in ipairs(table.Rows) do firsts[#firsts + 1] = row:Get(0) end
        Equal(firsts, { "x", "y" }, "in creation order")
    end,
    bad = function() TableT().Rows = 1 end,
})

Check("DataTable.Get", {
    call = function()
        local table = TableT()
        Equal(table:Get(0):Get("a"), "x", "from position 0")
        Raises(function() table:Get(1) end, "Get")
    end,
    bad = function() TableT():Get("first") end,
})

Check("DataTable.NewColumn", {
    call = function()
        local table = TableT()
        local column = table:NewColumn("c")
        Equal(column.ColumnName, "c", "the column")
        Equal(#table:Get(0).Fields, 3, "every row has a field for it")
        Equal(table:Get(0):Get("c"), nil, "without a value")
        Raises(function() table:NewColumn("") end, "columnName")
    end,
    bad = function() TableT():NewColumn(nil) end,
})

Check("DataTable.NewRow", {
    call = function()
        local table = TableT()
        local row = table:NewRow()
        Equal({ #row.Fields, row:Get(0), row:Get(1), #table.Rows }, { 2, nil, nil, 2 }, "a field per column")
    end,
    bad = function() DataTable.NewRow(nil) end,
})

Check("DataTable.ContainsColumn", {
    call = function()
        local table = TableT()
        Equal({ table:ContainsColumn("A"), table:ContainsColumn("c") }, { true, false }, "in any letter case")
    end,
    bad = function() TableT():ContainsColumn(1) end,
})

Check("DataTable.GetColumn", {
    call = function()
        local table = TableT()
        Equal(table:GetColumn("B").ColumnName, "b", "in any letter case")
        Equal(table:GetColumn("c"), nil, "none")
    end,
    bad = function() TableT():GetColumn(nil) end,
})

Check("DataColumn.New", {
    call = function()
        local table = TableT()
        local column = DataColumn.New(table, "Loose")
        Equal({ column.ColumnName, #table.Columns, #table:Get(0).Fields }, { "Loose", 2, 3 },
            "the rows get a field, the table does not list it")
        table:Get(0):Set("loose", "v")
        Equal(table:Get(0):Get("LOOSE"), "v", "its field is found by its name")
        Raises(function() DataColumn.New(table, "") end, "columnName")
        Raises(function() DataColumn.New(nil, "c") end, "table")
        -- The column goes with its table into a data set, and lives as long as the set.
        local set = DataSet.New()
        set:Set("T", table)
        table, column = nil, nil
        collectgarbage()
        collectgarbage()
        Equal(set:Get("T"):Get(0):Get("loose"), "v", "found after its first home is gone")
    end,
    bad = function() DataColumn.New(TableT(), 3) end,
})

Check("DataColumn.Index", {
    call = function()
        local column = TableT():GetColumn("b")
        Equal(column.Index, 0, "not kept by the table")
        column.Index = 7
        Equal(column.Index, 7, "written")
    end,
    bad = function() TableT():GetColumn("b").Index = "7" end,
})

Check("DataColumn.ColumnName", {
    call = function() Equal(DataTable.New("N"):NewColumn("MiXed").ColumnName, "MiXed", "as given") end,
    bad = function() DataTable.New("N"):NewColumn("a").ColumnName = "b" end,
})

Check("DataColumn.ColumnNameU", {
    call = function() Equal(DataTable.New("N"):NewColumn("MiXed").ColumnNameU, "MIXED", "upper case") end,
    bad = function() DataTable.New("N"):NewColumn("a").ColumnNameU = "B" end,
})

Check("DataColumn.ColumnNameL", {
    call = function() Equal(DataTable.New("N"):NewColumn("MiXed").ColumnNameL, "mixed", "lower case") end,
    bad = function() DataTable.New("N"):NewColumn("a").ColumnNameL = "b" end,
})

Check("DataColumn.Table", {
    call = function()
        local set = SetOfT()
        set:Set("U", DataTable.New("U"))
        local column = set:Get("T"):GetColumn("a")
        Equal(column.Table.TableName, "T", "its table")
        column.Table = set:Get("U")
        Equal(column.Table.TableName, "U", "another table of its set")
        Raises(function() column.Table = DataTable.New("V") end, "Table")
    end,
    bad = function() TableT():GetColumn("a").Table = nil end,
})

Check("DataRow.New", {
    call = function()
        local table = TableT()
        local row = DataRow.New(table)
        Equal({ #row.Fields, #table.Rows }, { 2, 1 }, "a field per column, the table does not list it")
        row:Set("b", "v")
        Equal(row:Get(1), "v", "its fields hold values")
    end,
    bad = function() DataRow.New(nil) end,
})

Check("DataRow.AddDataField", {
    call = function()
        local table = TableT()
        local row = table:Get(0)
        local field = row:AddDataField(table:GetColumn("a"))
        Equal({ field.Value, #row.Fields }, { nil, 3 }, "appended without a value")
        Equal(row:AddDataField(table:GetColumn("b"), "v").Value, "v", "with a value")
        Raises(function() row:AddDataField(DataTable.New("V"):NewColumn("c")) end, "AddDataField")
    end,
    bad = function() TableT():Get(0):AddDataField("a") end,
})

Check("DataRow.Get", {
    call = function()
        local table = TableT()
        local row = table:Get(0)
        Equal({ row:Get(0), row:Get("A"), row:Get(table:GetColumn("a")), row:Get(1) }, { "x", "x", "x", nil },
            "by position, by name in any case, by column")
        Raises(function() row:Get("c") end, "Column doesn't exist :c")
        Raises(function() row:Get(2) end, "Get")
    end,
    bad = function() TableT():Get(0):Get({}) end,
})

Check("DataRow.Set", {
    call = function()
        local table = TableT()
        local row = table:Get(0)
        row:Set(1, "one")
        row:Set("A", "two")
        Equal({ row:Get("b"), row:Get("a") }, { "one", "two" }, "by position and by name")
        row:Set(table:GetColumn("b"), nil)
        Equal(row:Get("b"), nil, "by column, back to nothing")
        local message = Raises(function() row:Set("c", "v") end, "Column doesn't exist")
        True(message:find("exist :", 1, true) == nil, "without the name: " .. message)
    end,
    bad = function() TableT():Get(0):Set(0, 5) end,
})

Check("DataRow.Fields", {
    call = function()
        local fields = TableT():Get(0).Fields
        Equal({ #fields, fields[1].Value, fields[1].Column.ColumnName, fields[2].Value }, { 2, "x", "a", nil },
            "one per column, in column order")
    end,
    bad = function() TableT():Get(0).Fields = {} end,
})

Check("DataField.New", {
    call = function()
        local table = TableT()
        local row = table:Get(0)
        local field = DataField.New(table:GetColumn("b"), row)
        Equal({ field.Value, field.Column.ColumnName, #row.Fields }, { nil, "b", 2 }, "the row does not list it")
        Raises(function() DataField.New(nil, row) end, "column")
    end,
    bad = function() DataField.New(TableT():GetColumn("a"), "row") end,
})

Check("DataField.Row", {
    call = function()
        local table = TableT()
        Equal(table:Get(0).Fields[1].Row:Get("a"), "x", "its row")
    end,
    bad = function() TableT():Get(0).Fields[1].Row = nil end,
})

Check("DataField.Column", {
    call = function() Equal(TableT():Get(0).Fields[2].Column.ColumnName, "b", "its column") end,
    bad = function() TableT():Get(0).Fields[1].Column = nil end,
})

Check("DataField.Value", {
    call = function()
        local row = TableT():Get(0)
        local field = row.Fields[2]
        field.Value = "set"
        Equal(row:Get("b"), "set", "the row's value")
        field.Value = nil
        Equal(row:Get("b"), nil, "cleared")
    end,
    bad = function() TableT():Get(0).Fields[1].Value = 1 end,
})

-- An append-only sink of bytes.
Check("ChunkedMemoryStream.New", {
    call = function()
        local stream = ChunkedMemoryStream.New()
        Equal({ stream.Length, stream:ToArray() }, { 0, "" }, "empty")
    end,
    nobad = "a constructor without arguments",
})

Check("ChunkedMemoryStream.CanRead", {
    call = function() Equal(ChunkedMemoryStream.New().CanRead, false, "never read") end,
    bad = function() ChunkedMemoryStream.New().CanRead = true end,
})

Check("ChunkedMemoryStream.CanSeek", {
    call = function() Equal(ChunkedMemoryStream.New().CanSeek, false, "never sought") end,
    bad = function() ChunkedMemoryStream.New().CanSeek = true end,
})

Check("ChunkedMemoryStream.CanWrite", {
    call = function() Equal(ChunkedMemoryStream.New().CanWrite, true, "written") end,
    bad = function() ChunkedMemoryStream.New().CanWrite = false end,
})

Check("ChunkedMemoryStream.Length", {
    call = function()
        local stream = ChunkedMemoryStream.New()
        stream:Write("abcdef", 1, 3)
        Equal(stream.Length, 3, "the bytes written")
    end,
    bad = function() ChunkedMemoryStream.New().Length = 4 end,
})

Check("ChunkedMemoryStream.SetLength", {
    call = function()
        local stream = ChunkedMemoryStream.New()
        stream:SetLength(10)
        Equal(stream.Length, 0, "only room before the first write")
        Raises(function() stream:SetLength(20) end, "SetLength")
        stream:Write("xy", 0, 2)
        Equal(stream:ToArray(), "xy", "written into the room")
        -- A room asked for beyond all measure is capped, and a write too long for its source fails.
        local huge = ChunkedMemoryStream.New()
        huge:SetLength(math.maxinteger)
        Raises(function() huge:Write("ab", 0, 2147483647) end, "Write")
        huge:Write("ab", 0, 2)
        Equal({ huge.Length, huge:ToArray() }, { 2, "ab" }, "a huge room, then two bytes")
    end,
    bad = function() ChunkedMemoryStream.New():SetLength("long") end,
})

Check("ChunkedMemoryStream.Write", {
    call = function()
        local stream = ChunkedMemoryStream.New()
        local big = string.rep("0123456789", 500)
        stream:Write(big, 0, #big)
        stream:Write("tail", 1, 2)
        Equal(stream.Length, #big + 2, "counted across chunks")
        Equal(stream:ToArray(), big .. "ai", "in the order written")
        -- A source too short fails, past what it held.
        Raises(function() stream:Write("ab", 0, 5) end, "Write")
    end,
    bad = function() ChunkedMemoryStream.New():Write(nil, 0, 1) end,
})

Check("ChunkedMemoryStream.Flush", {
    call = function()
        local stream = ChunkedMemoryStream.New()
        stream:Write("kept", 0, 4)
        stream:Flush()
        Equal(stream:ToArray(), "kept", "nothing changes")
    end,
    bad = function() ChunkedMemoryStream.Flush(nil) end,
})

Check("ChunkedMemoryStream.ToArray", {
    call = function()
        local stream = ChunkedMemoryStream.New()
        stream:Write("\0\1\2", 0, 3)
        Equal({ stream:ToArray(), stream:ToArray() }, { "\0\1\2", "\0\1\2" }, "again and again")
    end,
    bad = function() ChunkedMemoryStream.ToArray("bytes") end,
})

Check("GameEventIdCompare.Equals", {
    call = function()
        Equal(GameEventIdCompare.Equals(ColdEventId.GameSetupFinish, -1), true, "the same number")
        Equal(GameEventIdCompare.Equals(ColdEventId.LoadingComplete, ColdEventId.ShowUpdateUI), false, "two ids")
    end,
    bad = function() GameEventIdCompare.Equals("10", 10) end,
})

Check("GameEventIdCompare.GetHashCode", {
    call = function() Equal(GameEventIdCompare.GetHashCode(ColdEventId.OnSetLoadingProgress), 2001, "the number") end,
    bad = function() GameEventIdCompare.GetHashCode(nil) end,
})

-- The centimetre vectors, as plain values.
Check("XVector2.New", {
    call = function()
        local cell = XVector2.New(3, -4)
        Equal({ cell.x, cell.y }, { 3, -4 }, "the two components")
    end,
    bad = function() XVector2.New(1.5, 2) end,
})

Check("XVector2.x", {
    call = function()
        local cell = XVector2.New(1, 2)
        cell.x = 7
        Equal({ cell.x, cell.y }, { 7, 2 }, "written")
    end,
    bad = function() XVector2.New(1, 2).x = "far" end,
})

Check("XVector2.y", {
    call = function()
        local cell = XVector2.New(1, 2)
        cell.y = -7
        Equal({ cell.x, cell.y }, { 1, -7 }, "written")
    end,
    bad = function() XVector2.New(1, 2).y = nil end,
})

Check("XVector2.Equals", {
    call = function()
        Equal(XVector2.New(1, 2):Equals(XVector2.New(1, 2)), true, "equal")
        Equal(XVector2.New(1, 2):Equals(XVector2.New(2, 1)), false, "unequal")
        Equal({ XVector2.New(1, 2):Equals({ x = 1, y = 2 }), XVector2.New(0, 0):Equals(nil),
            XVector2.New(1, 2):Equals(XVector3.New(1, 2, 0)) }, { false, false, false },
            "another kind of value is never equal")
    end,
    bad = function() XVector2.Equals({ x = 1, y = 2 }, XVector2.New(1, 2)) end,
})

Check("XVector2.Distance", {
    call = function() Equal(XVector2.Distance(XVector2.New(0, 0), XVector2.New(300, 400)), 500, "3-4-5") end,
    bad = function() XVector2.Distance(XVector2.New(0, 0), nil) end,
})

Check("XVector2.ToString", {
    call = function()
        Equal(XVector2.New(105, -5):ToString(), "XVector2(1.5, -0.5)", "metres")
        Equal(XVector2.New(-150, 0):ToString(), "XVector2(-1.50, 0.0)", "a negative whole metre and more")
    end,
    bad = function() XVector2.ToString("cell") end,
})

Check("XVector3.New", {
    call = function()
        local position = XVector3.New(1, -2, 3)
        Equal({ position.x, position.y, position.z }, { 1, -2, 3 }, "the three components")
    end,
    bad = function() XVector3.New(1, 2) end,
})

for _, axis in ipairs({ "x", "y", "z" }) do
    Check("XVector3." .. axis, {
        call = function()
            local position = XVector3.New(1, 2, 3)
            position[axis] = 100
            local want = { x = 1, y = 2, z = 3 }
            want[axis] = 100
            Equal({ x = position.x, y = position.y, z = position.z }, want, axis .. " written alone")
        end,
        bad = function() XVector3.New(1, 2, 3)[axis] = 0.5 end,
    })
end

Check("XVector3.Equals", {
    call = function()
        Equal(XVector3.New(1, 2, 3):Equals(XVector3.New(1, 2, 3)), true, "equal")
        Equal(XVector3.New(1, 2, 3):Equals(XVector3.New(1, 2, 4)), false, "unequal")
        Equal({ XVector3.New(0, 0, 0):Equals(nil), XVector3.New(1, 2, 0):Equals(XVector2.New(1, 2)),
            XVector3.New(1, 2, 3):Equals("XVector3") }, { false, false, false }, "another kind of value is never equal")
    end,
    bad = function() XVector3.Equals(nil, XVector3.New(1, 2, 3)) end,
})

Check("XVector3.Distance", {
    call = function() Equal(XVector3.Distance(XVector3.New(0, 0, 0), XVector3.New(200, 0, 0)), 200, "along x") end,
    bad = function() XVector3.Distance(XVector3.New(0, 0, 0), XVector2.New(1, 1)) end,
})

Check("XVector3.ToString", {
    call = function() Equal(XVector3.New(150, 0, -25):ToString(), "XVector3(1.5, 0, -0.25) ", "metres, a blank at the end") end,
    bad = function() XVector3.ToString(nil) end,
})

Check("MathX.Random", {
    call = function()
        for _ = 1, 50 do
            local whole = MathX.Random(3, 6)
            True(math.type(whole) == "integer" and whole >= 3 and whole < 6, "whole in [3, 6): " .. whole)
            local real = MathX.Random(1.0, 2.0)
            True(real >= 1 and real < 2, "real in [1, 2)")
            local unit = MathX.Random()
            True(unit >= 0 and unit < 1, "in [0, 1)")
        end
        Equal(MathX.Random(5, 5), 5, "empty range")
        Raises(function() MathX.Random(6, 5) end, "")
    end,
    bad = function() MathX.Random("a", "b") end,
})

local function I(n) return Int128.New(n) end
local function Text(v) return Int128.ToString(v) end

Check("Int128.New", {
    call = function()
        Equal(Text(Int128.New()), "0", "none")
        Equal(Text(Int128.New(123456789)), "123456789", "a whole number")
        Equal(Text(Int128.New(1, 0)), "18446744073709551616", "the high half")
        Equal(Text(Int128.New("\1" .. string.rep("\0", 15))), "1", "from bytes")
        Equal({ Text(Int128.New(true)), Text(Int128.New(false)) }, { "1", "0" }, "a boolean")
        Equal(Text(Int128.New(1, { 5, 1 })), "4294967301", "a sign and the words, least first")
        Equal(Text(Int128.New(1, {})), "0", "missing words are 0")
        Equal(Text(Int128.New(-1, { 7 })), "-7", "a negative sign, as every negative value is held")
        Raises(function() Int128.New(1, nil) end, "ints")
        Raises(function() Int128.New("short") end, "")
    end,
    bad = function() Int128.New({}) end,
})

Check("Int128.Zero", {
    call = function() Equal(Text(Int128.Zero), "0", "zero") end,
    nobad = "a value",
})

Check("Int128.MaxValue", {
    call = function() Equal(Text(Int128.MaxValue), "170141183460469231731687303715884105727", "2^127 - 1") end,
    nobad = "a value",
})

Check("Int128.MinValue", {
    call = function()
        Equal(Int128.ToHexaString(Int128.MinValue, true, 32), "80000000000000000000000000000000", "bit 127")
    end,
    nobad = "a value",
})

Check("Int128.GetZero", {
    call = function() Equal(Text(Int128.GetZero()), "0", "zero") end,
    nobad = "a function without arguments",
})

Check("Int128.GetMaxValue", {
    call = function() True(Int128.GetMaxValue():Equals(Int128.MaxValue), "the largest value") end,
    nobad = "a function without arguments",
})

Check("Int128.GetMinValue", {
    call = function() True(Int128.GetMinValue():Equals(Int128.MinValue), "the smallest value") end,
    nobad = "a function without arguments",
})

Check("Int128.Add", {
    call = function()
        Equal(Text(Int128.Add(Int128.New(0, -1), I(1))), "18446744073709551616", "carries into the high half")
    end,
    bad = function() Int128.Add(I(1), 1) end,
})

Check("Int128.Subtract", {
    call = function() Equal(Text(Int128.Subtract(I(10), I(3))), "7", "difference") end,
    bad = function() Int128.Subtract(nil, I(1)) end,
})

Check("Int128.Multiply", {
    call = function()
        Equal(Text(Int128.Multiply(I(4294967296), I(4294967296))), "18446744073709551616", "2^64")
    end,
    bad = function() Int128.Multiply(I(2), "2") end,
})

Check("Int128.Divide", {
    call = function()
        Equal(Text(Int128.Divide(Int128.Parse("18446744073709551616"), I(3))), "6148914691236517205", "quotient")
        Raises(function() Int128.Divide(I(1), I(0)) end, "")
    end,
    bad = function() Int128.Divide(I(1), nil) end,
})

Check("Int128.Remainder", {
    call = function() Equal(Text(Int128.Remainder(Int128.Parse("18446744073709551616"), I(3))), "1", "remainder") end,
    bad = function() Int128.Remainder(I(1), 3) end,
})

Check("Int128.DivRem", {
    call = function()
        local q, r = Int128.DivRem(I(17), I(5))
        Equal({ Text(q), Text(r) }, { "3", "2" }, "both")
    end,
    bad = function() Int128.DivRem(17, 5) end,
})

Check("Int128.Negate", {
    call = function() Equal(Text(Int128.Negate(Int128.Negate(I(5)))), "5", "twice") end,
    bad = function() Int128.Negate(5) end,
})

Check("Int128.Plus", {
    call = function() Equal(Text(Int128.Plus(I(5))), "5", "the value itself") end,
    bad = function() Int128.Plus(5) end,
})

Check("Int128.Abs", {
    call = function() Equal(Text(Int128.Abs(Int128.Negate(I(5)))), "5", "of a negative") end,
    bad = function() Int128.Abs(nil) end,
})

Check("Int128.ToAbs", {
    call = function()
        Equal(Text(Int128.Negate(I(5)):ToAbs()), "5", "of a negative")
        Equal(Text(I(5):ToAbs()), "5", "of a positive")
    end,
    bad = function() Int128.ToAbs(5) end,
})

Check("Int128.Sign", {
    call = function()
        Equal({ I(0):Sign(), I(9):Sign(), Int128.Negate(I(9)):Sign() }, { 0, 1, -1 }, "signs")
    end,
    bad = function() Int128.Sign("9") end,
})

Check("Int128.ShiftLeft", {
    call = function()
        Equal(Text(Int128.ShiftLeft(I(1), 64)), "18446744073709551616", "a whole half")
        Equal(Text(Int128.ShiftLeft(I(4), -2)), "1", "negative shifts the other way")
    end,
    bad = function() Int128.ShiftLeft(I(1), "far") end,
})

Check("Int128.ShiftRight", {
    call = function() Equal(Text(Int128.ShiftRight(Int128.New(1, 0), 64)), "1", "a whole half") end,
    bad = function() Int128.ShiftRight(I(1), nil) end,
})

Check("Int128.BitwiseOr", {
    call = function() Equal(Text(Int128.BitwiseOr(I(12), I(3))), "15", "or") end,
    bad = function() Int128.BitwiseOr(I(12), 3) end,
})

Check("Int128.BitwiseAnd", {
    call = function() Equal(Text(Int128.BitwiseAnd(I(12), I(6))), "4", "and") end,
    bad = function() Int128.BitwiseAnd(12, I(6)) end,
})

Check("Int128.Compare", {
    call = function()
        Equal({ Int128.Compare(I(1), I(2)), Int128.Compare(I(2), I(2)), Int128.Compare(Int128.New(1, 0), I(2)) },
            { -1, 0, 1 }, "order")
        Equal(Int128.Compare(Int128.Negate(I(1)), I(0)), -1, "negative below zero")
        Equal({ Int128.Compare(I(1), 2), Int128.Compare(I(2), 2), Int128.Compare(I(3), 2.5) }, { -1, 0, 1 },
            "with numbers")
        Equal({ Int128.Compare(I(1), true), Int128.Compare(I(1), false) }, { 0, 1 }, "with booleans")
    end,
    bad = function() Int128.Compare(I(1), "2") end,
})

Check("Int128.CompareTo", {
    call = function()
        Equal(I(3):CompareTo(I(2)), 1, "above")
        Equal(I(3):CompareTo(4), -1, "below a number")
    end,
    bad = function() I(3):CompareTo("2") end,
})

Check("Int128.Equals", {
    call = function()
        Equal(I(3):Equals(Int128.Parse("3")), true, "equal")
        Equal(I(3):Equals(I(4)), false, "unequal")
        Equal({ I(3):Equals(3), I(1):Equals(true), I(3):Equals("3"), I(3):Equals(nil) }, { false, false, false, false },
            "another kind of value is never equal")
    end,
    bad = function() Int128.Equals(3, I(3)) end,
})

Check("Int128.GetHashCode", {
    call = function()
        Equal(I(7):GetHashCode(), Int128.Parse("7"):GetHashCode(), "equal values hash alike")
        Equal(Int128.New(1, 0):GetHashCode(), 1, "the high half's hash")
    end,
    bad = function() Int128.GetHashCode(7) end,
})

Check("Int128.ToString", {
    call = function()
        Equal(Int128.ToString(I(255), "X4"), "00FF", "hexadecimal")
        Equal(Int128.ToString(I(255), "D"), "255", "decimal")
        Equal(I(255):ToString(), "255", "no format")
        Raises(function() Int128.ToString(I(1), "E") end, "Not supported format: E")
    end,
    bad = function() Int128.ToString(I(1), 4) end,
})

Check("Int128.ToHexaString", {
    call = function()
        Equal(Int128.ToHexaString(I(255), false, 0), "ff", "lower case")
        Equal(Int128.ToHexaString(Int128.New(1, 2), true, 0), "10000000000000002", "both halves")
    end,
    bad = function() Int128.ToHexaString(I(255), "caps", 0) end,
})

Check("Int128.Parse", {
    call = function()
        Equal(Text(Int128.Parse("0x1F")), "31", "with the prefix")
        Equal(Text(Int128.Parse("1f", true)), "31", "as hexadecimal")
        Raises(function() Int128.Parse("12a") end, "")
    end,
    bad = function() Int128.Parse(12) end,
})

Check("Int128.TryParse", {
    call = function()
        local ok, value = Int128.TryParse("123")
        Equal({ ok, Text(value) }, { true, "123" }, "digits")
        Equal({ Int128.TryParse("") }, { false }, "empty")
        Equal({ Int128.TryParse("-1") }, { false }, "a sign")
    end,
    bad = function() Int128.TryParse(nil) end,
})

Check("Int128.ToByteArray", {
    call = function()
        local bytes = Int128.ToByteArray(Int128.New(2, 1))
        Equal(#bytes, 16, "sixteen bytes")
        Equal({ bytes:byte(1), bytes:byte(9) }, { 1, 2 }, "low half first")
        Equal(Text(Int128.New(bytes)), Text(Int128.New(2, 1)), "and back")
    end,
    bad = function() Int128.ToByteArray("bytes") end,
})

Check("Int128.ToUIn32Array", {
    call = function() Equal(Int128.ToUIn32Array(Int128.New(3, 4294967297)), { 1, 1, 3, 0 }, "least first") end,
    bad = function() Int128.ToUIn32Array(nil) end,
})

Check("Int128.ToUIn64Array", {
    call = function() Equal(Int128.ToUIn64Array(Int128.New(3, 4)), { 3, 4 }, "high first") end,
    bad = function() Int128.ToUIn64Array(3) end,
})

Check("Int128.ToInt64", {
    call = function()
        Equal(Int128.ToInt64(I(-5)), -5, "a negative")
        Equal(Int128.ToInt64(Int128.New(1, 9)), 9, "the low half, the high one left aside")
        Equal(Int128.ToInt64(I(math.maxinteger)), math.maxinteger, "the largest")
        Raises(function() Int128.ToInt64(Int128.New(0, math.mininteger)) end, "")
        Raises(function() Int128.ToInt64(I(math.mininteger)) end, "")
    end,
    bad = function() Int128.ToInt64(5) end,
})

Check("Int128.ToDouble", {
    call = function() Equal(Int128.ToDouble(Int128.New(1, 0)), 2.0 ^ 64, "2^64") end,
    bad = function() Int128.ToDouble("1") end,
})

Check("Int128.ToBoolean", {
    call = function()
        Equal(Int128.ToBoolean(I(0)), false, "zero")
        Equal(Int128.ToBoolean(Int128.New(1, 0)), true, "a high bit")
    end,
    bad = function() Int128.ToBoolean(0) end,
})

-- The narrower whole numbers, each up to its own limit. They read the low half and leave the rest of the
-- high half aside; an unsigned one refuses any negative value.
local narrowing = {
    { "ToInt32", 2147483647, 2147483648, -2147483648, true },
    { "ToUInt32", 4294967295, 4294967296, 0 },
    { "ToInt16", 32767, 32768, -32768, true },
    { "ToUInt16", 65535, 65536, 0 },
    { "ToSByte", 127, 128, -128, true },
    { "ToByte", 255, 256, 0 },
    { "ToChar", 65535, 65536, 0 },
}
for _, case in ipairs(narrowing) do
    local name, largest, past, smallest, signed = case[1], case[2], case[3], case[4], case[5]
    Check("Int128." .. name, {
        call = function()
            Equal(Int128[name](I(largest)), largest, name .. " of its largest value")
            Equal(Int128[name](I(smallest)), smallest, name .. " of its smallest value")
            Equal(Int128[name](I(0)), 0, name .. " of zero")
            Raises(function() Int128[name](I(past)) end, "")
            Raises(function() Int128[name](I(smallest - 1)) end, "")
            Raises(function() Int128[name](Int128.New(1, past)) end, "")
            Equal(Int128[name](Int128.New(1, 5)), 5, name .. " leaves the high half aside")
            local negative = Int128.Negate(Int128.New(1, 5))
            if signed then
                Equal(Int128[name](negative), -5, name .. " of a negative, the high half left aside")
            else
                Raises(function() Int128[name](negative) end, "")
            end
        end,
        bad = function() Int128[name](5) end,
    })
end

Check("Int128.ToUInt64", {
    call = function()
        Equal(Int128.ToUInt64(Int128.New(0, -1)), -1, "all 64 bits, read back as a pattern")
        Equal(Int128.ToUInt64(I(7)), 7, "a small value")
        Raises(function() Int128.ToUInt64(Int128.New(1, 0)) end, "")
        Raises(function() Int128.ToUInt64(I(-1)) end, "")
    end,
    bad = function() Int128.ToUInt64("7") end,
})

Check("Int128.ToSingle", {
    call = function()
        Equal(Int128.ToSingle(Int128.New(1, 0)), 2.0 ^ 64, "2^64")
        Equal(Int128.ToSingle(I(0)), 0.0, "zero")
    end,
    bad = function() Int128.ToSingle(nil) end,
})

Check("Int128Converter.ConvertFrom", {
    call = function()
        Equal(Text(Int128Converter.ConvertFrom("42")), "42", "a text")
        Equal(Text(Int128Converter.ConvertFrom("no")), "0", "an unreadable text gives zero")
        Equal(Text(Int128Converter.ConvertFrom(nil)), "0", "nothing gives zero")
    end,
    nobad = "any value converts, through its text form",
})

Check("Int128Converter.ConvertTo", {
    call = function() Equal(Int128Converter.ConvertTo(I(42)), "42", "text") end,
    bad = function() Int128Converter.ConvertTo(42) end,
})

---------------------------------------------------------------------------------------------------------------
-- Asset paths, reports and the updater

OneShared("ABPath.Instance", ABPath.Instance, "inTestModel")

Check("ABPath.inTestModel", {
    call = function()
        local paths = ABPath.Instance()
        local was = paths.inTestModel
        paths.inTestModel = not was
        Equal(ABPath.Instance().inTestModel, not was, "after setting")
        paths.inTestModel = was
    end,
    bad = function() ABPath.Instance().inTestModel = 1 end,
})

-- The asset manager that loaded the client's files.
Check("ABMgr.Instance", {
    call = function()
        local assets = ABMgr.Instance()
        True(assets == ABMgr.Instance(), "one manager")
        local bytes
        assets:LoadHotfixBytesAsync("jsonbin.bytes", function(got) bytes = got or false end)
        Offer.Until(function() return bytes ~= nil end)
        True(bytes and #bytes > 0, "the compiled scripts' file")
    end,
    nobad = "a static function of no arguments",
})

Check("ABMgr.PrintAssetsLoadTime", {
    -- The manifest rows are kept only in the editor: here the report writes nothing.
    call = function()
        ABMgr.Instance():PrintAssetsLoadTime()
        Equal(Offer.ReadFile(Offer.persistentFolder .. "/AssetsLoadTime.txt"), nil, "no report")
    end,
    bad = function() ABMgr.PrintAssetsLoadTime(nil) end,
})

-- The map's assets are loaded, so the table has lines after its header.
Check("ABMgr.PrintRemainAssets", {
    call = function()
        ABMgr.Instance():PrintRemainAssets()
        local report = Offer.ReadFile(Offer.persistentFolder .. "/RemainAssets.csv")
        True(report, "the report written")
        Equal(report:sub(1, #"资源名称,引用者,"), "资源名称,引用者,", "its header")
        local _, lines = report:gsub("\n", "")
        True(lines > 1, "a line an asset: " .. lines)
        Offer.TakeLog()
    end,
    bad = function() ABMgr.PrintRemainAssets("assets") end,
})

Check("ABMgr.LoadHotfixBytesAsync", {
    call = function()
        local answers = {}
        ABMgr.Instance():LoadHotfixBytesAsync("jsonbin.bytes", function(bytes) answers[1] = bytes or false end)
        ABMgr.Instance():LoadHotfixBytesAsync("offer-none.bytes", function(bytes) answers[2] = bytes or false end)
        Offer.Until(function() return answers[1] ~= nil and answers[2] ~= nil end, 200)
        True(type(answers[1]) == "string" and #answers[1] > 0, "the compiled scripts read")
        Equal(answers[2], false, "a missing file gives nil")
        Offer.TakeLog()
    end,
    bad = function() ABMgr.Instance():LoadHotfixBytesAsync("jsonbin.bytes", "callback") end,
})

Check("ABMgr.LoadBundleBytesAsync", {
    call = function()
        -- A text asset that is not there is logged, and the callback is not called.
        local answer
        ABMgr.Instance():LoadBundleBytesAsync("offer/NoSuchText", function(bytes) answer = bytes or false end)
        Offer.Frames(10)
        Equal(answer, nil, "no answer")
        local said = false
        for _, line in ipairs(Offer.TakeLog().errors) do
            said = said or line:find("LoadBundleBytesAsync failed,offer/NoSuchText", 1, true) ~= nil
        end
        True(said, "the failure logged")
    end,
    bad = function() ABMgr.Instance():LoadBundleBytesAsync(nil, function() end) end,
})

Check("ABMgr.LoadAssetAsync", {
    call = function()
        local answer
        ABMgr.Instance():LoadAssetAsync("offer/NoSuchAsset", function(object) answer = object or false end)
        Offer.Until(function() return answer ~= nil end, 200)
        Equal(answer, false, "a path that names no asset")
        Offer.TakeLog()
    end,
    bad = function() ABMgr.Instance():LoadAssetAsync(12, function() end) end,
})

-- Nothing listens on port 1: every fetch fails, and says so with nil.
local kNowhere = "http://127.0.0.1:1/offer"

Check("DownClient.DownloadString", {
    call = function()
        local answer
        DownClient.DownloadString(kNowhere, function(text) answer = text or false end)
        Offer.Until(function() return answer ~= nil end)
        Equal(answer, false, "a failed fetch")
        Offer.TakeLog()
    end,
    bad = function() DownClient.DownloadString(kNowhere, 12) end,
})

Check("DownClient.DownloadData", {
    call = function()
        local answer
        DownClient.DownloadData(kNowhere, function(bytes) answer = bytes or false end)
        Offer.Until(function() return answer ~= nil end)
        Equal(answer, false, "a failed fetch")
        Offer.TakeLog()
    end,
    bad = function() DownClient.DownloadData(nil, function() end) end,
})

Check("DownClient.DownloadFile", {
    call = function()
        local answer
        DownClient.DownloadFile(kNowhere, Offer.scratch .. "/download", function(ok) answer = ok end)
        Offer.Until(function() return answer ~= nil end)
        Equal(answer, false, "a failed fetch")
        Offer.TakeLog()
    end,
    bad = function() DownClient.DownloadFile(kNowhere, 12, function() end) end,
})

Check("DownloadMgr.Instance", {
    call = function()
        local updater = DownloadMgr.Instance()
        True(updater == DownloadMgr.Instance(), "one updater")
        updater:SetHotfixButtonState(true)
        local answer = Offer.Engine("updateAnswer")
        updater:SetHotfixButtonState(false)
        Equal(answer, 1, "an answer given through it is the update machine's")
    end,
    nobad = "a static function of no arguments",
})

-- On the world map the update is over: nothing was new, nothing is downloading.
local function Updater() return DownloadMgr.Instance() end

Check("DownloadMgr.HasNewVersion", {
    call = function() Equal(Updater():HasNewVersion(), false, "no new version") end,
    bad = function() DownloadMgr.HasNewVersion(nil) end,
})

Check("DownloadMgr.NeedInstallNewPackage", {
    call = function() Equal(Updater():NeedInstallNewPackage(), false, "no new installation") end,
    bad = function() DownloadMgr.NeedInstallNewPackage(1) end,
})

Check("DownloadMgr.IsHotfixFinished", {
    call = function() Equal(type(Updater():IsHotfixFinished()), "boolean", "a flag") end,
    bad = function() DownloadMgr.IsHotfixFinished("yes") end,
})

Check("DownloadMgr.IsDownloadingSecondPackage", {
    call = function() Equal(Updater():IsDownloadingSecondPackage(), false, "nothing downloading") end,
    bad = function() DownloadMgr.IsDownloadingSecondPackage(nil) end,
})

Check("DownloadMgr.IsDownloadSuccess", {
    call = function() Equal(type(Updater():IsDownloadSuccess()), "boolean", "a flag") end,
    bad = function() DownloadMgr.IsDownloadSuccess({}) end,
})

Check("DownloadMgr.GetTotalFileSize", {
    call = function() Equal(Updater():GetTotalFileSize(), 0.0, "nothing to download") end,
    bad = function() DownloadMgr.GetTotalFileSize(nil) end,
})

Check("DownloadMgr.GetHotfixFileSize", {
    call = function() Equal(Updater():GetHotfixFileSize(), 0.0, "nothing to download") end,
    bad = function() DownloadMgr.GetHotfixFileSize(0) end,
})

Check("DownloadMgr.SetHotfixButtonState", {
    -- The last answer stands for the next question; Cancel is what the machine starts with.
    call = function()
        Equal(Offer.Engine("updateAnswer"), 2, "Cancel")
        Updater():SetHotfixButtonState(true)
        Equal(Offer.Engine("updateAnswer"), 1, "Accept")
        Updater():SetHotfixButtonState(false)
        Equal(Offer.Engine("updateAnswer"), 2, "Cancel again")
    end,
    bad = function() Updater():SetHotfixButtonState("accept") end,
})

Check("DownloadMgr.SetOnProgressChanged", {
    call = function()
        Updater():SetOnProgressChanged(function() end)
        Updater():SetOnProgressChanged(nil)
    end,
    bad = function() Updater():SetOnProgressChanged("listener") end,
})

Check("UploadClient.Post", {
    call = function()
        local done, succeeded
        UploadClient.Post('{"offer":"app"}', function(ok) done, succeeded = true, ok end)
        Offer.Until(function() return done end, 20000)
        Equal(type(succeeded), "boolean", "the outcome heard")
        Offer.TakeLog()
    end,
    bad = function() UploadClient.Post({}, nil) end,
})

---------------------------------------------------------------------------------------------------------------
local OfferTornModule = class("ZHotfix.OfferTornModule", ILogout)
function OfferTornModule:OnPreload() end
function OfferTornModule:OnBackstage() end
function OfferTornModule:OnLogout() self.loggedOut = true end
function OfferTornModule:KillInstance()
    self.killed = true
    return true
end

-- Last: a logout for a quick login, after which the layer logs in again by itself and shows the map. The
-- loading window's values of that switch are kept for the checks of LoadingValue.
local loadingSeen = {}

Check("XInterface.LogoutGame", {
    call = function()
        local function OnLoading(event)
            local value = event.data
            loadingSeen[#loadingSeen + 1] = { total = value.totalProgress, style = value.style }
        end
        -- A module of the layer's own is torn down with the others and, as it asks, dropped from the list.
        local module = OfferTornModule.New()
        XInterface.AddModule(module)
        local logins = XInterface.loginHistory()
        local ok, message = pcall(function()
            XInterface.LogoutGame(LogoutReason.TryReconnect)
            Equal(XInterface.isLogin, false, "logged out at once")
            Equal(XInterface.logoutReason(), LogoutReason.TryReconnect, "the reason in progress")
            -- The logout empties the local channel: the listener goes on once the login scene is up.
            Offer.Until(function() return SceneMgr.Instance().rightType == SceneType.SCENE_LOGIN end, 20000)
            ColdEvent.RegisterEvent(ColdEventId.OnSetLoadingProgress, OnLoading)
            Offer.Until(function()
                return XInterface.isLogin and SceneMgr.Instance().rightType == SceneType.SCENE_WORLD_MAP
            end, 20000)
        end)
        ColdEvent.UnregisterEvent(ColdEventId.OnSetLoadingProgress, OnLoading)
        if not ok then error(message, 0) end
        Equal(XInterface.loginHistory(), logins + 1, "logged in again")
        Equal({ module.loggedOut, module.killed }, { true, true }, "the module's teardown")
        Equal({ listedModule.logouts, removedModule.logouts }, { 1, nil }, "the listed modules torn down")
        Offer.TakeLog()
    end,
    bad = function() XInterface.LogoutGame("again") end,
})

Check("LoadingValue.totalProgress", {
    call = function()
        True(#loadingSeen > 0, "the loading window was told")
        local last = 0
        for _, seen in ipairs(loadingSeen) do
            True(seen.total >= 0 and seen.total <= 100, "a percentage")
            last = seen.total
        end
        Equal(last, 100, "the last report")
    end,
    nobad = "a value that the loading window reads",
})

Check("LoadingValue.style", {
    call = function()
        True(#loadingSeen > 0, "the loading window was told")
        for _, seen in ipairs(loadingSeen) do
            True(seen.style == LoadingStyle.Background or seen.style == LoadingStyle.Cushion, "a style")
        end
    end,
    nobad = "a value that the loading window reads",
})
