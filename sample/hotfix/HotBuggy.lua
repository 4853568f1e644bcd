-- The crash reporter's start, once per process: the reports name the account that was playing.

local HotBuggy = class("ZHotfix.HotBuggy")

function HotBuggy.Init()
    HotBuggy.isStarted = true
end
