-- What the hot-update layer does when the application goes to the background, comes back, or quits: the
-- sample only keeps the state, which its windows may read.

local HotFrameMgr = class("ZHotfix.HotFrameMgr")

function HotFrameMgr.OnApplicationPause(paused)
    HotFrameMgr.isPaused = paused
end

function HotFrameMgr.OnApplicationQuit()
    HotFrameMgr.hasQuit = true
end
