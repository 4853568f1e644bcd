-- What the hot-update layer does when the application goes to the background, comes back, or quits.

local HotFrameMgr = class("ZHotfix.HotFrameMgr")

function HotFrameMgr.OnApplicationPause(paused)
    HotFrameMgr.isPaused = paused
end

function HotFrameMgr.OnApplicationQuit()
    HotFrameMgr.hasQuit = true
end
