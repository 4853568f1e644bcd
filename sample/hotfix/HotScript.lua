-- Runs once the fixed layer's battle built-ins are registered, before the compiled scripts load. The sample
-- adds no built-ins of its own.

local HotScript = class("ZHotfix.HotScript")

function HotScript.Init()
    HotScript.isReady = true
end
