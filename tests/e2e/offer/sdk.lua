-- The front end to the phone. On this machine the activity is the desktop's own, which answers queries at
-- once and the SDK's calls in a later frame through the receiver "(sdk_callback)"; the checks listen to those
-- answers with handlers of their own and give the sample's handlers back afterwards.

local function Sdk()
    return ColdDKMgr.Instance()
end

local kHandlers = { "onAuthFail", "onAuthSucc", "onLoginSucc", "onLoginFail", "onUserLogout", "onSwitchLogin",
    "onPaySucc", "onPayFail", "onPushEnable" }

-- Runs `body(heard)` with every handler replaced by one that notes its name and arguments in `heard`.
local function Hearing(body)
    local sdk, kept, heard = Sdk(), {}, {}
    for _, name in ipairs(kHandlers) do
        kept[name] = sdk[name]
        sdk[name] = function(...) heard[#heard + 1] = { name, ... } end
    end
    local ok, fault = pcall(body, heard, sdk)
    for _, name in ipairs(kHandlers) do sdk[name] = kept[name] end
    if not ok then error(fault, 0) end
end

local function Heard(heard, name)
    for _, each in ipairs(heard) do
        if each[1] == name then return each end
    end
end

-- Waits for the handler `name`'s answer.
local function Await(heard, name)
    Offer.Until(function() return Heard(heard, name) ~= nil end, 3000)
    return Heard(heard, name)
end

-- Takes the log until a line that contains `part` has been logged, as an error when `isError`.
local function AwaitLogged(part, isError)
    local found
    Offer.Until(function()
        local log = Offer.TakeLog()
        for _, line in ipairs(isError and log.errors or log.others) do
            if line:find(part, 1, true) then found = line end
        end
        return found ~= nil
    end, 5000)
    return found
end

local function Query(name, want, bad)
    Offer.Check("ColdDKMgr." .. name, {
        call = function()
            local got = Sdk()[name](Sdk())
            if type(want) == "function" then want(got) else Offer.Equal(got, want, name) end
        end,
        bad = bad or function() ColdDKMgr[name](7) end,
    })
end

-- A call that the activity takes without an answer.
local function Quiet(name, ...)
    local args = { ... }
    Offer.Check("ColdDKMgr." .. name, {
        call = function() Sdk()[name](Sdk(), table.unpack(args)) end,
        bad = function() ColdDKMgr[name](#args > 0 and Sdk() or 7, #args > 0 and {} or nil) end,
    })
end

Offer.Check("ColdDKMgr.Instance", {
    call = function() Offer.True(ColdDKMgr.Instance() == ColdDKMgr.Instance(), "one front end") end,
    nobad = "it takes nothing",
})

-- The login made the bridge; a second Init makes no second one.
Offer.Check("ColdDKMgr.Init", {
    call = function()
        Sdk():Init()
        Offer.Equal(Sdk():GetChannelName(), "desktop", "the bridge's channel after a second Init")
    end,
    bad = function() ColdDKMgr.Init(SDKPayParams.New()) end,
})

Query("GetChannelID", 0)
Query("GetChannelName", "desktop")
Query("GetGlobalConfig", "{}")
Query("IsSupportExit", true)
Query("IsSupportLogout", true)
Query("IsSupportUserCenter", false)
Query("IsSDKShowSplash", false)
Query("GetIMEI", "000000000000000")
local function IsInstallationId(id)
    Offer.True(type(id) == "string" and id:match("^%x+%-%x+%-%x+%-%x+%-%x+$"), "an installation id: " .. tostring(id))
end
Query("GetUUID", IsInstallationId)
Query("GetAttributionId", function(id) Offer.Equal(id, Sdk():GetUUID(), "the attribution id") end)
Query("GetBatteryInfo", function(text) Offer.True(tonumber(text) ~= nil, "a battery level: " .. tostring(text)) end)
Query("GetWifiStrength", -50)
Query("GetTotalPss", function(kilobytes) Offer.True(kilobytes > 0, "the memory held") end)
Query("GetPackageName", "zorlo")
Query("IsDeviceNotificationEnabled", true)
Query("GetSystemLanguage", function(tag) Offer.True(type(tag) == "string", "a language tag") end)

Quiet("ShowUserCenter")
Quiet("SDKExit")
Quiet("Shake")
Quiet("GoToNotificationSetting")
Quiet("InstallApp", "/sdcard/zorlo.apk")
Quiet("OpenService", "Help")
Quiet("TrackAttributionEvent", "battle_won")
Quiet("OpenAPPinMarket", "com.zorlo.game")
Offer.Check("ColdDKMgr.SetAttributionDebug", {
    call = function() Sdk():SetAttributionDebug(false) end,
    bad = function() Sdk():SetAttributionDebug("no") end,
})

-- Restart and exit go through the activity to the program's own, which the test has only say so.
for name, said in pairs({ RestartApp = "the program restarts", ExitGame = "the program ends" }) do
    Offer.Check("ColdDKMgr." .. name, {
        call = function()
            Offer.TakeLog()
            Sdk()[name](Sdk())
            local asked = {}
            for _, line in ipairs(Offer.TakeLog().others) do
                if line:find("the program ", 1, true) then asked[#asked + 1] = line:match("the program %a+") end
            end
            Offer.Equal(asked, {said}, "what the program was asked for")
        end,
        bad = function() ColdDKMgr[name](nil) end,
    })
end

Offer.Check("ColdDKMgr.CallAndroidFunc", {
    call = function()
        Offer.Equal(Sdk():CallAndroidFunc("GetApplicationName"), "zorlo", "a text answer")
        Offer.Equal(Sdk():CallAndroidFunc("isSupportExit"), true, "a flag answer")
        Offer.Equal(Sdk():CallAndroidFunc("openService", "Help"), nil, "no answer")
    end,
    bad = function() Sdk():CallAndroidFunc(7) end,
})

Offer.Check("ColdDKMgr.DeserializeJson", {
    call = function()
        Offer.Equal(ColdDKMgr.DeserializeJson('{"a": [1, "two", true, null], "b": 1.5}'),
            { a = { 1, "two", true }, b = 1.5 }, "the value")
        Offer.Equal(ColdDKMgr.DeserializeJson('"text"'), "text", "a bare text")
    end,
    bad = function() ColdDKMgr.DeserializeJson("{") end,
})

-- The SDK's calls and the answers to them.

Offer.Check("ColdDKMgr.Login", {
    call = function()
        Hearing(function(heard, sdk)
            sdk:Login()
            Offer.True(Await(heard, "onLoginSucc")[2]:find("10001", 1, true), "the login's data")
            Offer.Equal(Await(heard, "onAuthSucc")[2].userID, "10001", "the account authenticated")
        end)
    end,
    bad = function() ColdDKMgr.Login({}) end,
})
Offer.Check("ColdDKMgr.LoginCustom", {
    call = function()
        Hearing(function(heard, sdk)
            sdk:LoginCustom('{"way": "guest"}')
            Offer.Equal(Await(heard, "onAuthSucc")[2].userID, "10001", "the account authenticated")
        end)
    end,
    bad = function() Sdk():LoginCustom(nil) end,
})
Offer.Check("ColdDKMgr.Logout", {
    call = function() Hearing(function(heard, sdk) sdk:Logout() Await(heard, "onUserLogout") end) end,
    bad = function() ColdDKMgr.Logout(7) end,
})
-- An account switch replaces the login result; a login gives the first account back.
Offer.Check("ColdDKMgr.SwitchAccount", {
    call = function()
        Hearing(function(heard, sdk)
            sdk:SwitchAccount()
            local switched = Await(heard, "onSwitchLogin")[2]
            Offer.Equal({ switched.isSwitchAccount, switched.userID }, { true, "10002" }, "the other account")
            Offer.Equal(sdk.LoginResult.userID, "10002", "the login result")
            Offer.True(not Heard(heard, "onAuthSucc"), "a switch is no plain authentication")
            sdk:Login()
            Await(heard, "onAuthSucc")
            Offer.Equal(sdk.LoginResult.userID, "10001", "the login result again")
        end)
    end,
    bad = function() ColdDKMgr.SwitchAccount("again") end,
})

local function PayRecord()
    local data = SDKPayParams.New()
    data.productId, data.productName, data.productDesc, data.price = "gem60", "60 gems", "", 600
    data.roleId, data.roleName, data.serverId, data.serverName, data.extension = "r1", "Ann", "1", "Plains", ""
    return data
end

Offer.Check("ColdDKMgr.Pay", {
    call = function() Hearing(function(heard, sdk) sdk:Pay(PayRecord()) Await(heard, "onPaySucc") end) end,
    bad = function() Sdk():Pay(SDKShareParams.New()) end,
})
Offer.Check("ColdDKMgr.SubmitGameData", {
    call = function()
        local data = SDKExtraGameData.New()
        data.dataType, data.roleID, data.roleLevel = SDKExtraGameData.TYPE_ENTER_GAME, "r1", "3"
        Sdk():SubmitGameData(data)
    end,
    bad = function() Sdk():SubmitGameData(PayRecord()) end,
})
Offer.Check("ColdDKMgr.Share", {
    call = function()
        local data = SDKShareParams.New()
        data.title, data.url = "Zorlo", "https://example.org"
        Sdk():Share(data)
    end,
    bad = function() Sdk():Share(7) end,
})

-- Each handler hears its answer; one that raises is logged, and the answer goes on to the next.
local function HandlerCheck(name, trigger)
    Offer.Check("ColdDKMgr." .. name, {
        call = function()
            Hearing(function(heard, sdk)
                if trigger then
                    trigger(sdk)
                    Await(heard, name)
                else
                    -- No answer of this desktop fires it: the handler kept is the one set.
                    sdk[name]("text")
                    Offer.True(Heard(heard, name), name .. " kept")
                end
                sdk[name] = nil
                Offer.Equal(sdk[name], nil, name .. " cleared")
            end)
        end,
        bad = function() Sdk()[name] = 7 end,
    })
end

HandlerCheck("onAuthSucc", function(sdk) sdk:Login() end)
HandlerCheck("onLoginSucc", function(sdk) sdk:Login() end)
HandlerCheck("onUserLogout", function(sdk) sdk:Logout() end)
HandlerCheck("onSwitchLogin", function(sdk) sdk:SwitchAccount() sdk:Login() end)
HandlerCheck("onAuthFail")
HandlerCheck("onLoginFail")
HandlerCheck("onPayFail")
HandlerCheck("onPushEnable")
Offer.Check("ColdDKMgr.onPaySucc", {
    call = function()
        Hearing(function(heard, sdk)
            sdk.onPaySucc = function() error("the shop is closed") end
            sdk:Pay(PayRecord())
            Offer.True(AwaitLogged("the shop is closed", true), "the raising handler is logged")
            sdk.onPaySucc = function() heard[#heard + 1] = { "onPaySucc" } end
            sdk:Pay(PayRecord())
            Await(heard, "onPaySucc")
        end)
    end,
    bad = function() Sdk().onPaySucc = "paid" end,
})

Offer.Check("ColdDKMgr.pushApp", {
    call = function() Offer.True(type(Sdk().pushApp) == "boolean", "whether the push service is there") end,
    nobad = "a value",
})
Offer.Check("ColdDKMgr.CheckGooglePlayValid", {
    call = function()
        Sdk():CheckGooglePlayValid()
        Offer.Until(function() return Sdk().pushApp end, 3000)
    end,
    bad = function() ColdDKMgr.CheckGooglePlayValid("now") end,
})
Offer.Check("ColdDKMgr.pushToken", {
    call = function() Offer.True(type(Sdk().pushToken) == "string", "the last token") end,
    nobad = "a value",
})
Offer.Check("ColdDKMgr.LoginResult", {
    call = function()
        local result = Sdk().LoginResult
        Offer.Equal({ result.userID, result.sdkUserID, result.isSwitchAccount }, { "10001", "desktop-10001", false },
            "the login's result")
    end,
    nobad = "a value",
})

-- The pay order: a refused transfer reaches the failure callback with the very record.
Offer.Check("ColdDKMgr.ReqOrder", {
    call = function()
        local data, failed = PayRecord(), nil
        Sdk():ReqOrder("http://127.0.0.1:1/pay/order", "key9", data, function() failed = "accepted" end,
            function(record, reason) failed = { record, reason } end)
        Offer.Until(function() return failed ~= nil end, 5000)
        Offer.True(type(failed) == "table" and failed[1] == data, "the failure hands back the record")
        Offer.TakeLog()
    end,
    bad = function() Sdk():ReqOrder("http://127.0.0.1:1/pay/order", "key9", SDKShareParams.New(), nil) end,
})
Offer.Check("ColdDKMgr.generateSign", {
    call = function()
        Offer.Equal(Sdk():generateSign("10001", PayRecord(), "key9"), "61b179707a3a2e97cfcd38dce6addb3a", "the signature")
    end,
    bad = function() Sdk():generateSign(10001, PayRecord(), "key9") end,
})

-- The receiver.
Offer.Check("SDKCallback.instance", {
    call = function() Offer.True(SDKCallback.instance() == SDKCallback.instance(), "one receiver") end,
    nobad = "it takes nothing",
})
Offer.Check("SDKCallback.Init", {
    call = function() SDKCallback.instance():Init() end,
    bad = function() SDKCallback.Init(7) end,
})
Offer.Check("SDKCallback.parseAuthResult", {
    call = function()
        local result = SDKCallback.parseAuthResult('{"isSwitchAccount": "TRUE", "userID": 42, "token": null}')
        Offer.Equal({ result.isSwitchAccount, result.userID, result.token }, { true, "42", nil }, "the result")
        Offer.Equal(SDKCallback.parseAuthResult("not json"), nil, "a text that is no JSON")
    end,
    bad = function() SDKCallback.parseAuthResult('{"isSwitchAccount": "maybe"}') end,
})
Offer.Check("SDKCallback.SendPost", {
    call = function()
        SDKCallback.instance():SendPost('{"sign": "s", "jsonDataPost": "d"}')
        Offer.True(AwaitLogged("##11", true) or AwaitLogged("##112"), "the forwarding's outcome")
        Offer.TakeLog()
    end,
    bad = function() SDKCallback.instance():SendPost(7) end,
})

-- The records, field by field.
local function RecordFields(class, texts, ints)
    Offer.Check(class .. ".New", {
        call = function() Offer.Equal(_G[class].New()[texts[1]], nil, "an unset text of a new record") end,
        nobad = "it takes nothing",
    })
    for _, field in ipairs(texts) do
        Offer.Check(class .. "." .. field, {
            call = function()
                local record = _G[class].New()
                record[field] = "text"
                Offer.Equal(record[field], "text", field)
                record[field] = nil
                Offer.Equal(record[field], nil, field .. " unset")
            end,
            bad = function() _G[class].New()[field] = 7 end,
        })
    end
    for _, field in ipairs(ints) do
        Offer.Check(class .. "." .. field, {
            call = function()
                local record = _G[class].New()
                Offer.Equal(record[field], 0, field .. " when made")
                record[field] = 600
                Offer.Equal(record[field], 600, field)
            end,
            bad = function() _G[class].New()[field] = "six" end,
        })
    end
end

RecordFields("SDKPayParams", { "productId", "productName", "productDesc", "serverId", "serverName", "roleId",
    "roleName", "vip", "orderID", "extension", "payWay" }, { "price", "buyNum", "coinNum", "roleLevel" })
RecordFields("SDKExtraGameData", { "roleID", "roleName", "roleLevel", "serverName" },
    { "dataType", "serverID", "createTime", "moneyNum" })
RecordFields("SDKShareParams", { "title", "titleUrl", "sourceName", "sourceUrl", "content", "url", "imgUrl",
    "notifyIconText", "comment" }, { "notifyIcon" })
RecordFields("SDKLoginResult", { "userID", "sdkUserID", "username", "sdkUsername", "token" }, {})
Offer.Check("SDKLoginResult.isSwitchAccount", {
    call = function()
        local result = SDKLoginResult.New()
        result.isSwitchAccount = true
        Offer.Equal(result.isSwitchAccount, true, "isSwitchAccount")
    end,
    bad = function() SDKLoginResult.New().isSwitchAccount = "yes" end,
})

for name, value in pairs({ TYPE_SELECT_SERVER = 1, TYPE_CREATE_ROLE = 2, TYPE_ENTER_GAME = 3, TYPE_LEVEL_UP = 4,
    TYPE_EXIT_GAME = 5 }) do
    Offer.Check("SDKExtraGameData." .. name, {
        call = function() Offer.Equal(SDKExtraGameData[name], value, name) end,
        nobad = "a value",
    })
end

-- The JSON forms: the keys in the record's order, an unset text as null.
local function JsonCheck(class, make, want)
    Offer.Check(class .. ".ToJSON", {
        call = function() Offer.Equal(make():ToJSON(), want, class .. " as JSON") end,
        bad = function() _G[class].ToJSON(7) end,
    })
end
JsonCheck("SDKPayParams", function()
    local data = SDKPayParams.New()
    data.productId, data.price = "gem60", 600
    return data
end, '{"productId":"gem60","productName":null,"productDesc":null,"price":600,"buyNum":0,"coinNum":0,'
    .. '"serverId":null,"serverName":null,"roleId":null,"roleName":null,"roleLevel":0,"vip":null,"orderID":null,'
    .. '"extension":null,"payWay":null}')
JsonCheck("SDKExtraGameData", function()
    local data = SDKExtraGameData.New()
    data.dataType, data.roleLevel, data.createTime, data.moneyNum = 3, "7", 1700000000, 250
    return data
end, '{"dataType":3,"roleID":null,"roleName":null,"roleLevel":"7","serverID":0,"serverName":null,'
    .. '"moneyNum":250,"createTime":1700000000}')
JsonCheck("SDKShareParams", function()
    local data = SDKShareParams.New()
    data.title, data.notifyIcon = "Zorlo", 2
    return data
end, '{"title":"Zorlo","titleUrl":null,"sourceName":null,"sourceUrl":null,"content":null,"url":null,'
    .. '"imgUrl":null,"notifyIcon":2,"notifyIconText":null,"comment":null}')
JsonCheck("SDKLoginResult", function()
    local result = SDKLoginResult.New()
    result.userID = "42"
    return result
end, '{"isSwitchAccount":false,"userID":"42","sdkUserID":null,"username":null,"sdkUsername":null,"token":null}')

-- The signing of pay orders.
Offer.Check("SignUrlUtil.UrlEncodeForJava", {
    call = function()
        Offer.Equal(SignUrlUtil.UrlEncodeForJava("a b&c=é(*)-._~"), "a+b%26c%3D%C3%A9(*)-._~", "escaped")
        Offer.Equal(SignUrlUtil.UrlEncodeForJava("😀"), "%EF%BF%BD%EF%BF%BD", "a pair of surrogates")
    end,
    bad = function() SignUrlUtil.UrlEncodeForJava(nil) end,
})
Offer.Check("SignMD5.MD5", {
    call = function()
        Offer.Equal(SignMD5.MD5(""), "d41d8cd98f00b204e9800998ecf8427e", "no bytes")
        Offer.Equal(SignMD5.MD5("abc"), "900150983cd24fb0d6963f7d28e17f72", "abc")
    end,
    bad = function() SignMD5.MD5({}) end,
})
Offer.Check("SignMD5.CalculateMD5", {
    call = function()
        Offer.Equal(SignMD5.CalculateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72", "in one block")
        Offer.Equal(SignMD5.CalculateMD5("abc", 1), "900150983cd24fb0d6963f7d28e17f72", "a byte a block")
    end,
    bad = function() SignMD5.CalculateMD5("abc", "big") end,
})

-- The player identity: without a signed-in player the platform answers false.
Offer.Check("GameCenterMgr.GetInstance", {
    call = function() Offer.True(GameCenterMgr.GetInstance() == GameCenterMgr.GetInstance(), "one component") end,
    nobad = "it takes nothing",
})
Offer.Check("GameCenterMgr.Authenticate", {
    call = function()
        local answer
        GameCenterMgr.GetInstance():Authenticate(function(verified) answer = verified end)
        Offer.Until(function() return answer ~= nil end, 3000)
        Offer.Equal(answer, false, "no player is signed in")
    end,
    bad = function() GameCenterMgr.GetInstance():Authenticate(7) end,
})
Offer.Check("GameCenterMgr.IOSGameGameCenterVerifyFail", {
    call = function()
        local answer
        local manager = GameCenterMgr.GetInstance()
        manager:Authenticate(function(verified) answer = verified end)
        manager:IOSGameGameCenterVerifyFail("no verification data")
        Offer.Equal(answer, false, "the pending login is answered")
        Offer.True(AwaitLogged("no verification data", true), "the failure is logged")
        Offer.Frames(5)
        Offer.TakeLog()
    end,
    bad = function() GameCenterMgr.GetInstance():IOSGameGameCenterVerifyFail(nil) end,
})
-- Data without its five keys cannot be sent on: the pending login is answered false at once.
Offer.Check("GameCenterMgr.IOSGameGameCenterVerifySuccess", {
    call = function()
        local answer
        local manager = GameCenterMgr.GetInstance()
        manager:Authenticate(function(verified) answer = verified end)
        manager:IOSGameGameCenterVerifySuccess('{"salt": "s"}')
        Offer.Equal(answer, false, "the pending login")
        Offer.True(AwaitLogged("the verification data is no object with all its keys", true), "the refusal")
        Offer.Frames(5)
        Offer.TakeLog()
    end,
    bad = function() GameCenterMgr.GetInstance():IOSGameGameCenterVerifySuccess(7) end,
})

-- Notifications.
Offer.Check("NotiferMgr.Instance", {
    call = function() Offer.True(NotiferMgr.Instance() == NotiferMgr.Instance(), "one manager") end,
    nobad = "it takes nothing",
})
Offer.Check("NotiferMgr.PushMsg", {
    call = function()
        local manager = NotiferMgr.Instance()
        manager:PushMsg("Gold", "long ago", 1, 0)
        Offer.True(AwaitLogged("PushMsg timestamp is error, title:Gold, msg:long ago, targetTimestamp:1"),
            "a time gone by is refused")
        manager:PushMsg("Gold", "the mine is full", 12, 30, true)
        manager:CleanNotification()
    end,
    bad = function() NotiferMgr.Instance():PushMsg("Gold", "soon", "noon") end,
})
Offer.Check("NotiferMgr.CleanNotification", {
    call = function() NotiferMgr.Instance():CleanNotification() end,
    bad = function() NotiferMgr.CleanNotification(7) end,
})

-- Crash reports and analytics.
Offer.Check("XCrashReport.Instance", {
    call = function() Offer.True(XCrashReport.Instance() == XCrashReport.Instance(), "one module") end,
    nobad = "it takes nothing",
})
Offer.Check("XCrashReport.Init", {
    call = function()
        local buggy, calls = ZHotfix.HotBuggy, 0
        local init = buggy.Init
        buggy.Init = function() calls = calls + 1 end
        XCrashReport.Instance():Init()
        XCrashReport.Instance():Init()
        buggy.Init = init
        Offer.True(XCrashReport.Instance().s_bInited, "set up")
        Offer.True(calls <= 1, "the layer's set-up runs once in the process")
    end,
    bad = function() XCrashReport.Init(nil) end,
})
Offer.Check("XCrashReport.s_bInited", {
    call = function()
        XCrashReport.Instance():Init()
        Offer.Equal(XCrashReport.Instance().s_bInited, true, "after Init")
    end,
    nobad = "a value",
})
Offer.Check("XCrashReport.MyLogCallbackExtrasHandler", {
    call = function()
        local extras, count = XCrashReport.MyLogCallbackExtrasHandler(), 0
        for _ in pairs(extras) do count = count + 1 end
        Offer.Equal(count, 13, "the extras")
        Offer.True(extras.ScreenSolution:match("^%d+x%d+$"), "the screen: " .. tostring(extras.ScreenSolution))
        Offer.TakeLog()
    end,
    nobad = "it takes nothing",
})
Offer.Check("DynamicProp.New", {
    call = function() Offer.True(DynamicProp.New() ~= nil, "a provider") end,
    nobad = "it takes nothing",
})
Offer.Check("DynamicProp.GetDynamicSuperProperties", {
    call = function()
        Offer.True(type(DynamicProp.New():GetDynamicSuperProperties().Game_Version) == "string", "the game's version")
    end,
    bad = function() DynamicProp.GetDynamicSuperProperties(7) end,
})

-- What the voice chat's events carry, as the service hands the client's listener a message, a history and
-- the contacts.

local function VoiceEvents(text)
    local heard = {}
    local function OnMessage(args) heard.message = args.data end
    local function OnHistory(args) heard.history = args.param4 end
    local function OnContacts(args) heard.contacts = args.param1 end
    ColdEvent.RegisterEvent(ColdEventId.OnRecvMessage, OnMessage)
    ColdEvent.RegisterEvent(ColdEventId.OnQueryHistoryMessage, OnHistory)
    ColdEvent.RegisterEvent(ColdEventId.OnGetContact, OnContacts)
    local ok, failure = pcall(function()
        Offer.VoiceNotices(text)
        Offer.Until(function() return heard.message and heard.history and heard.contacts end, 5000)
    end)
    ColdEvent.UnregisterEvent(ColdEventId.OnRecvMessage, OnMessage)
    ColdEvent.UnregisterEvent(ColdEventId.OnQueryHistoryMessage, OnHistory)
    ColdEvent.UnregisterEvent(ColdEventId.OnGetContact, OnContacts)
    if not ok then error(failure, 0) end
    return heard
end

local kMessageFields = {requestId = 42, senderId = "p7", receiverId = "p9", chatType = 2, text = nil,
    audioPath = "voice/42.wav", audioSeconds = 3, sendTime = 1700000000}
for _, field in ipairs({"requestId", "senderId", "receiverId", "chatType", "text", "audioPath", "audioSeconds",
    "sendTime"}) do
    Offer.Check("VoiceChatMessage." .. field, {
        call = function()
            local heard = VoiceEvents("hello " .. field)
            local want = kMessageFields[field] or ("hello " .. field)
            Offer.Equal(heard.message[field], want, "the message received")
            Offer.Equal(heard.history[1][field], want, "the history's message")
        end,
        bad = function() VoiceEvents("once").message[field] = 1 end,
    })
end
for _, case in ipairs({{"userId", {"p7", "p9"}}, {"status", {0, 1}}}) do
    local field, want = case[1], case[2]
    Offer.Check("VoiceContact." .. field, {
        call = function()
            local contacts = VoiceEvents("contacts").contacts
            Offer.Equal({contacts[1][field], contacts[2][field]}, want, "the two contacts")
        end,
        bad = function() VoiceEvents("contacts").contacts[1][field] = "x" end,
    })
end
