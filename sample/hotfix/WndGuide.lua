-- The guide window (3000), which the tutorial opens: its pointing hand over the control that a step points
-- at, or an image that shows how to do something. A tap anywhere on it ends the step: the window goes, the
-- game goes on if a dialog held it, and the trigger engine hears that the running step is over.

local WndGuide = class("ZHotfix.WndGuide", WindowBase)
local WndGuideView = class("ZHotfix.WndGuideView", WindowView)
local UiHelp = ZHotfix.UiHelp

local kGuideWindow = 3000

function WndGuideView:OnInitCtrl()
    self.hand = self:Find("Hand")
    self.picture = self:Find("Picture")
    self:masterWindow().view = self
end

-- A hand's path is "<window id>/<control name>"; nil when that window or control is not there.
local function FindTarget(path)
    local winId, name = string.match(path, "^(%d+)/(.+)$")
    local window = winId and ColdWindow.FindWindow(tonumber(winId))
    if not window then return nil end
    return window:GetWindowSceneObject():GetTransform():FindChild(name)
end

function WndGuideView:Show(param)
    local target = nil
    if GuideHandData.Is(param) then target = FindTarget(param.goPath) end
    self.hand:SetActive(target ~= nil)
    if target then self.hand:GetTransform():SetPosition(target:Position()) end
    self.picture:SetActive(GuideImageData.Is(param))
end

function WndGuide:OnInitCtrlListeners()
    UiHelp.OnClick(self.view, "Mask", function() WndGuide.EndStep() end)
end

-- The hand's record or the image's: each opening brings one.
function WndGuide:OnParams(param)
    self.param = param
end

function WndGuide:OnOpen()
    self.view:Show(self.param)
end

-- The next step may open this window again: it does so in a later frame, once this one has gone.
function WndGuide.EndStep()
    ColdWindow.CloseWindow(kGuideWindow, CloseFlag.Destroy)
    XInterface.GameEngine():SetPause(false)
    local triggers = TriggerMgr.Displayed()
    local triggerId = triggers and triggers.CurRunningTrgId or 0
    if triggerId <= 0 then return end
    XInterface.AddTimer(0, function() triggers:OnTriggerEnd(triggerId) end, 1, false)
end
