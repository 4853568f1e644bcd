-- What the hot-update layer does when the application goes to the background, comes back, or quits: the
-- sample only keeps the state, which its windows may read.

local HotFrameMgr = class("ZHotfix.HotFrameMgr")

function HotFrameMgr.OnApplicationPause(paused)
    HotFrameMgr.isPaused = paused
end

-- The game server hears of the quit from the closed connection.
function HotFrameMgr.OnApplicationQuit()
    HotFrameMgr.hasQuit = true
    NetworkMgr.Instance():Close(XConnectType.SOCKET_MAIN)
end
