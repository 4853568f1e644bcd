-- The login: first the phone's SDK logs the player in and authenticates the account; then the login
-- server takes the sample's guest account and gives back the actor and a token, which the game server takes
-- in exchange for entry. The tokens only travel; they are never shown or logged.
-- Whoever waits for the outcome sets LoginMgr.onResult, which receives true, or false and a text id.

local LoginMgr = class("ZHotfix.LoginMgr")

LoginMgr.kAccount = "sample"
LoginMgr.kLoginType = "guest"
local kSuccess = 0

local kCmdLogin = 10000
local kCmdEnterGame = 11000
local kCmdInGame = 11002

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

local function Finish(isLoggedIn, reason)
    LoginMgr.isBusy = false
    local onResult = LoginMgr.onResult
    if onResult then onResult(isLoggedIn, reason) end
end

-- The SDK's answers come in later frames. A logout drops the front end, and its handlers with it, so each
-- login sets them again.
local function ListenToSdk(sdk)
    sdk.onLoginSucc = function(data) LoginMgr.hasSdkLogin = true end
    sdk.onLoginFail = function() Finish(false, ZHotfix.UiHelp.Text.LoginFailed) end
    sdk.onAuthSucc = function(result)
        LoginMgr.sdkUserId = result.userID
        LoginMgr.LoginToServers()
    end
    sdk.onAuthFail = function() Finish(false, ZHotfix.UiHelp.Text.LoginFailed) end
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

function LoginMgr.Login()
    if LoginMgr.isBusy or XInterface.isLogin() then return end
    LoginMgr.isBusy = true
    local sdk = ColdDKMgr.Instance()
    sdk:Init()
    ListenToSdk(sdk)
    sdk:Login()
end

function LoginMgr.LoginToServers()
    Listen(kCmdLogin, LoginMgr.OnLoginRes)
    NetworkMgr.Instance():ConnectToServer(GameConst.LoginServerIp(), GameConst.LoginServerPort(), "",
        XConnectType.SOCKET_LOGIN, LoginMgr.OnLoginConnected)
end

-- A session shows the busy overlay while it connects, and leaves it to whoever asked to take it down.
function LoginMgr.OnLoginConnected(isConnected)
    ColdWindow.CloseCushion()
    if not isConnected then return Finish(false, ZHotfix.UiHelp.Text.Unreachable) end
    local req = ProtoMessage.New("Vemra.LoginReq")
    req:Set("KLoginID", LoginMgr.kAccount)
    req:Set("KLoginType", LoginMgr.kLoginType)
    NetworkMgr.Instance():SendProto(req, XConnectType.SOCKET_LOGIN)
end

-- The login server's part is done either way: its connection goes before the game server's comes.
function LoginMgr.OnLoginRes(cmdId, res)
    NetworkMgr.Instance():Close(XConnectType.SOCKET_LOGIN)
    if res:Get("IErrorNo") ~= kSuccess then return Finish(false, ZHotfix.UiHelp.Text.LoginFailed) end
    LoginMgr.actorId = res:Get("IActorID")
    local token = res:Get("KToken")
    Listen(kCmdEnterGame, LoginMgr.OnEnterGameRes)
    Listen(kCmdInGame, LoginMgr.OnInGameRes)
    NetworkMgr.Instance():ConnectToServer(GameConst.GameServerIp(), GameConst.GameServerPort(), "",
        XConnectType.SOCKET_MAIN, function(isConnected)
            ColdWindow.CloseCushion()
            if not isConnected then return Finish(false, ZHotfix.UiHelp.Text.Unreachable) end
            local req = ProtoMessage.New("Vemra.EnterGameReq")
            req:Set("IActorID", LoginMgr.actorId)
            req:Set("KToken", token)
            NetworkMgr.Instance():SendProto(req, XConnectType.SOCKET_MAIN)
        end)
end

function LoginMgr.OnEnterGameRes(cmdId, res)
    if res:Get("IErrorNo") ~= kSuccess then
        NetworkMgr.Instance():Close(XConnectType.SOCKET_MAIN)
        Finish(false, ZHotfix.UiHelp.Text.LoginFailed)
    end
end

-- In the game: the start-up reaches its last state.
function LoginMgr.OnInGameRes(cmdId, res)
    LoginMgr.playerName = res:Get("Kname")
    LoginMgr.logins = (LoginMgr.logins or 0) + 1
    XInterface.SetIsLogin(true)
    Finish(true)
end

-- The sample server takes no push registrations: a new token waits for a server that does.
function LoginMgr.TrySendNotificationToken()
    LoginMgr.hasNewPushToken = true
end
