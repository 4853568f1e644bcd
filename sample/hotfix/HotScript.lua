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
    for _, name in ipairs(HotScript.kGuideBuiltins) do LScriptHldGuide.Register(name) end
    HotScript.isReady = true
end
