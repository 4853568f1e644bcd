-- Runs once the fixed layer's battle built-ins are registered, before the compiled scripts load. The
-- tutorial's scripts call the guide built-ins, which the sample registers after them, in the order of the
-- content description's hotBuiltins, so that each takes the id that the packed scripts call it by.

local HotScript = class("ZHotfix.HotScript")

HotScript.kGuideBuiltins = {
    "GuideShowHand", "GuideShowHandReset", "GuideShowHandWithObj", "GuideShowHandInPos", "GuideCloseHand",
    "GuideShowCircle", "GuideCloseCircle", "GuideShowDialog", "GuideSetUIVisible", "GuideCloseMask",
    "GuideCloseBg", "GuideCloseDialog", "GuideMoveHandTo", "GuideShowFirstGetCard", "OpenWindow",
    "CloseWindow", "IsWindowOpen", "FindSceneObjectPos", "GuideClosePanel", "BuildClickByType",
    "IsHaveBuild", "SetPauseBattle", "GetUnitLevel", "GetUnitStarLv", "GetBirthPlaceCenter", "PlaySound",
    "ShowOperationImage", "CloseOperationImage", "wait_open_window", "wait_close_window",
}

function HotScript.Init()
    -- The tutorial's built-ins have no fixed id: they take the ids after the fixed ones in this order, and
    -- the two waits wait.
    local registry = LInterface.ScriptHandlerMgr
    for _, name in ipairs(HotScript.kGuideBuiltins) do
        local waits = name:sub(1, 5) == "wait_"
        registry:Register(name, LScriptHldGuide["Handle_" .. name], waits and LCSType.IEnumerator or LCSType.Void,
            waits and LFuncAttr.taskWait or LFuncAttr.none)
    end
    HotScript.isReady = true
end
