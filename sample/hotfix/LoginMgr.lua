-- The login: first the phone's SDK logs the player in and authenticates the account; then the login
-- server takes the sample's guest account and gives back the actor and a token, which the game server takes
-- in exchange for entry. The tokens only travel; they are never shown or logged.
-- Whoever waits for the outcome sets LoginMgr.onResult, which receives true, or false and a text id.
-- The busy overlay stays up from the start to the outcome, and no step waits for ever: the servers' sessions
-- give up connecting on their own, and each answer that the login waits for has a time-out of its own. After
-- a link that broke in the game the layer logs in again by itself, a few times, and says so on the overlay.

local LoginMgr = class("ZHotfix.LoginMgr")

LoginMgr.kAccount = "sample"
LoginMgr.kLoginType = "guest"
local kSuccess = Vemra.ErrorCode.ErrSuccess

local kCmdLogin = Vemra.ProtoCmd.CmdLogin
local kCmdEnterGame = Vemra.ProtoCmd.CmdEnterGame
local kCmdInGame = Vemra.ProtoCmd.CmdInGame

-- How long the login waits for each answer: the SDK's, the login server's and the game server's.
LoginMgr.kAnswerMS = 15000
-- How many logins the layer tries by itself after a lost link before the player has to tap Start.
LoginMgr.kRelogins = 3

-- Each command's request goes first, so that the id's parser is the response's.
function LoginMgr.PrepareMessages()
    XProto.PrepareProto(kCmdLogin, "Vemra.LoginReq")
    XProto.PrepareProto(kCmdLogin, "Vemra.LoginRes")
    XProto.PrepareProto(kCmdEnterGame, "Vemra.EnterGameReq")
    XProto.PrepareProto(kCmdEnterGame, "Vemra.EnterGameRes")
    XProto.PrepareProto(kCmdInGame, "Vemra.InGameRes")
end

-- Every connection hands its messages on as the main connection's, the login server's too.
local function Listen(cmdId, handler)
    CmdFace.UnregisterProto(cmdId, handler, XConnectType.SOCKET_MAIN)
    CmdFace.RegisterProto(cmdId, handler, XConnectType.SOCKET_MAIN)
end

local function StopWaiting()
    if LoginMgr.answerTimer then LoginMgr.answerTimer:Stop() end
    LoginMgr.answerTimer = nil
    LoginMgr.awaited = nil
end

-- The login waits for the answer of `step`; without one in time it gives up.
local function Await(step)
    StopWaiting()
    LoginMgr.awaited = step
    LoginMgr.answerTimer =
        XInterface.TimerMgr():AddTimer(LoginMgr.kAnswerMS, function() LoginMgr.OnNoAnswer(step) end, 1, false)
end

-- A login after a lost link that failed for want of a server goes on with the next try, a frame later: the
-- outcome may come from inside a session's step, which a new connection would end under its feet.
local function Retries(reason)
    local relogin = LoginMgr.relogin
    return relogin ~= nil and relogin.tried < LoginMgr.kRelogins and
        (reason == ZHotfix.UiHelp.Text.Unreachable or reason == ZHotfix.UiHelp.Text.NoAnswer)
end

local function Finish(isLoggedIn, reason)
    StopWaiting()
    if not isLoggedIn and Retries(reason) then
        XInterface.TimerMgr():AddTimer(0, LoginMgr.TryAgain, 1, false)
        return
    end
    if not isLoggedIn and LoginMgr.relogin and reason ~= ZHotfix.UiHelp.Text.LoginFailed then
        reason = ZHotfix.UiHelp.Text.LinkNotRestored
    end
    LoginMgr.isBusy = false
    LoginMgr.relogin = nil
    ZHotfix.WndCushion.Say(nil, nil)
    ColdWindow.CloseCushion()
    local onResult = LoginMgr.onResult
    if onResult then onResult(isLoggedIn, reason) end
end

-- The step waited for did not answer: its connections go, and the player hears why.
function LoginMgr.OnNoAnswer(step)
    if LoginMgr.awaited ~= step then return end
    LoginMgr.answerTimer = nil
    XInterface.NetworkMgr():Close(XConnectType.SOCKET_LOGIN)
    XInterface.NetworkMgr():Close(XConnectType.SOCKET_MAIN)
    Finish(false, ZHotfix.UiHelp.Text.NoAnswer)
end

-- The SDK's answers come in later frames. A logout drops the front end, and its handlers with it, so each
-- login sets them again.
local function ListenToSdk(sdk)
    sdk.onLoginSucc = function(data) LoginMgr.hasSdkLogin = true end
    sdk.onLoginFail = function()
        if LoginMgr.awaited == "sdk" then Finish(false, ZHotfix.UiHelp.Text.LoginFailed) end
    end
    -- An authentication that nobody waits for (the SDK's own screens may log in again) starts nothing.
    sdk.onAuthSucc = function(result)
        LoginMgr.sdkUserId = result.userID
        if LoginMgr.awaited == "sdk" then LoginMgr.LoginToServers() end
    end
    sdk.onAuthFail = function()
        if LoginMgr.awaited == "sdk" then Finish(false, ZHotfix.UiHelp.Text.LoginFailed) end
    end
    -- Another account: the next login is the new one's.
    sdk.onSwitchLogin = function(result)
        LoginMgr.sdkUserId = result.userID
        LoginMgr.switches = (LoginMgr.switches or 0) + 1
    end
    sdk.onUserLogout = function()
        LoginMgr.sdkUserId = nil
        LoginMgr.hasSdkLogin = false
    end
end

-- The start-up enters the layer anew after every logout, which ends a login under way, and with it the busy
-- overlay, which outlives the logout; a relogin that is to happen at once (after a lost link above all)
-- waits for the login window to take it.
function LoginMgr.OnEnterGame(needQuickLogin)
    StopWaiting()
    LoginMgr.isBusy = false
    LoginMgr.relogin = nil
    ZHotfix.WndCushion.Say(nil, nil)
    ColdWindow.CloseCushion()
    LoginMgr.pendingRelogin = nil
    if needQuickLogin then
        LoginMgr.pendingRelogin = { isLinkLost = XInterface.logoutReason() == LogoutReason.TryReconnect }
    end
end

-- The relogin noted at the last entry, once: nil when there is none.
function LoginMgr.TakeRelogin()
    local relogin = LoginMgr.pendingRelogin
    LoginMgr.pendingRelogin = nil
    return relogin
end

local function Begin()
    ColdWindow.ShowCushion()
    local sdk = ColdDKMgr.Instance()
    sdk:Init()
    ListenToSdk(sdk)
    Await("sdk")
    sdk:Login()
end

function LoginMgr.Login()
    if LoginMgr.isBusy or XInterface.isLogin then return end
    LoginMgr.isBusy = true
    Begin()
end

-- After a lost link: the overlay tells the player so and counts the tries.
function LoginMgr.Relogin()
    if LoginMgr.isBusy or XInterface.isLogin then return end
    LoginMgr.isBusy = true
    LoginMgr.relogin = { tried = 0 }
    LoginMgr.TryAgain()
end

function LoginMgr.TryAgain()
    local relogin = LoginMgr.relogin
    if not relogin or XInterface.isLogin then return end
    relogin.tried = relogin.tried + 1
    local UiHelp = ZHotfix.UiHelp
    ZHotfix.WndCushion.Say(UiHelp.Say(UiHelp.Text.Reconnecting, relogin.tried, LoginMgr.kRelogins),
        UiHelp.Say(UiHelp.Text.LinkLost))
    Begin()
end

function LoginMgr.LoginToServers()
    StopWaiting()
    Listen(kCmdLogin, LoginMgr.OnLoginRes)
    local servers = GameConst.Current()
    XInterface.NetworkMgr():ConnectToServer(servers.LOGIN_SERVER_IP, servers.LOGIN_SERVER_PORT, "",
        XConnectType.SOCKET_LOGIN, LoginMgr.OnLoginConnected)
end

-- A session shows the busy overlay while it connects; it stays up until the login's outcome. A session that
-- connects again after a break answers anew, and the request goes again.
function LoginMgr.OnLoginConnected(isConnected)
    if not LoginMgr.isBusy then return end
    if not isConnected then return Finish(false, ZHotfix.UiHelp.Text.Unreachable) end
    local req = ProtoMessage.New("Vemra.LoginReq")
    req:Set("KLoginID", LoginMgr.kAccount)
    req:Set("KLoginType", LoginMgr.kLoginType)
    Await("login")
    XInterface.NetworkMgr():Send(req, XConnectType.SOCKET_LOGIN)
end

-- The login server's part is done either way: its connection goes before the game server's comes.
-- An answer that comes when the login no longer waits for it (too late, or twice) is passed over.
function LoginMgr.OnLoginRes(cmdId, res)
    if LoginMgr.awaited ~= "login" then return end
    StopWaiting()
    XInterface.NetworkMgr():Close(XConnectType.SOCKET_LOGIN)
    if res:Get("IErrorNo") ~= kSuccess then return Finish(false, ZHotfix.UiHelp.Text.LoginFailed) end
    LoginMgr.actorId = res:Get("IActorID")
    local token = res:Get("KToken")
    Listen(kCmdEnterGame, LoginMgr.OnEnterGameRes)
    Listen(kCmdInGame, LoginMgr.OnInGameRes)
    local servers = GameConst.Current()
    XInterface.NetworkMgr():ConnectToServer(servers.GAME_SERVER_IP, servers.GAME_SERVER_PORT, "",
        XConnectType.SOCKET_MAIN, function(isConnected)
            if not LoginMgr.isBusy then return end
            if not isConnected then return Finish(false, ZHotfix.UiHelp.Text.Unreachable) end
            local req = ProtoMessage.New("Vemra.EnterGameReq")
            req:Set("IActorID", LoginMgr.actorId)
            req:Set("KToken", token)
            Await("game")
            XInterface.NetworkMgr():Send(req, XConnectType.SOCKET_MAIN)
        end)
end

function LoginMgr.OnEnterGameRes(cmdId, res)
    if LoginMgr.awaited ~= "game" then return end
    if res:Get("IErrorNo") ~= kSuccess then
        XInterface.NetworkMgr():Close(XConnectType.SOCKET_MAIN)
        Finish(false, ZHotfix.UiHelp.Text.LoginFailed)
    end
end

-- In the game: the tutorial goes on where it was, and the start-up reaches its last state.
function LoginMgr.OnInGameRes(cmdId, res)
    if LoginMgr.awaited ~= "game" then return end
    StopWaiting()
    LoginMgr.playerName = res:Get("Kname")
    LoginMgr.logins = (LoginMgr.logins or 0) + 1
    XInterface.isLogin = true
    ZHotfix.HotTutorial.Start(LoginMgr.playerName)
    Finish(true)
end

-- The sample server takes no push registrations: a new token waits for a server that does.
function LoginMgr.TrySendNotificationToken()
    LoginMgr.hasNewPushToken = true
end
