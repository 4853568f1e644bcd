-- The guide window (3000), which the tutorial opens: its pointing hand over the control that a step points
-- at, or an image that shows how to do something, each with the step's text. A hand's step is done by a tap
-- on the control that it points at, even a locked one; the controls under the guide keep their own taps, and
-- its shade only darkens them. An image's step, or a hand's whose control is not there, is done by a tap
-- anywhere. Done, the window goes, the game goes on if a dialog held it, the step's script stops and the
-- trigger engine hears that the step is over. When the window of the control closes first, the guide goes
-- with it and the step stays: its script points again when that window opens again.

local WndGuide = class("ZHotfix.WndGuide", WindowBase)
local WndGuideView = class("ZHotfix.WndGuideView", WindowView)
local UiHelp = ZHotfix.UiHelp

local kGuideWindow = 3000

-- The text that each step shows, by its trigger; "{0}" is the player's name.
local kStepTexts = {
    [101] = UiHelp.Text.GuideCamp,
    [102] = UiHelp.Text.GuideTrain,
}

function WndGuideView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.shade = self:Find("Shade")
    self.mask = self:Find("Mask")
    self.hand = self:Find("Hand")
    self.picture = self:Find("Picture")
    self.caption = UiHelp.Find(self, "Caption", TextExt)
    self.bubble = self:Find("Bubble")
    self.bubbleText = UiHelp.Find(self, "BubbleText", TextExt)
end

-- A hand's path is "<window id>/<control name>": the control and its window, or nil when either is not there.
local function FindTarget(path)
    local winId, name = string.match(path or "", "^(%d+)/(.+)$")
    local window = winId and ColdWindow.FindWindow(tonumber(winId))
    if not window or window:IsDestroyed() then return nil end
    local target = window:GetWindowSceneObject():GetTransform():FindChild(name)
    if not target then return nil end
    return target, window
end

-- The running step's text, or nil when it has none.
local function StepText()
    local triggers = TriggerMgr.Displayed()
    local textId = triggers and kStepTexts[triggers.CurRunningTrgId]
    if not textId then return nil end
    return UiHelp.Say(textId, ZHotfix.HotTutorial.playerName)
end

function WndGuide:OnInitCtrlListeners()
    UiHelp.OnClick(self.m_coldView, "Mask", function() WndGuide.EndStep() end)
end

-- The hand's record or the image's: each opening brings one.
function WndGuide:OnParams(param)
    self.param = param
end

function WndGuide:OnOpen()
    self:ForgetTarget()
    local param, view = self.param, self.m_coldView
    local isHand = GuideHandData.Is(param)
    local target, window = nil, nil
    if isHand then target, window = FindTarget(param.goPath) end
    local text = StepText()

    view.hand:SetActive(target ~= nil)
    view.picture:SetActive(GuideImageData.Is(param))
    view.caption.text = text or ""
    view.bubble:SetActive(isHand and text ~= nil)
    view.bubbleText.text = text or ""
    view.shade:SetActive(not isHand or param.bShowMask)
    -- Any tap will do, but for a hand's control that is there.
    view.mask:SetActive(target == nil)
    if target then
        view.hand:GetTransform():SetPosition(target:Position())
        self.targetWindow = window
        self.targetListener = BtnTriggerListener.Get(target:GetSceneObject())
        self.targetListener.onClick = function() WndGuide.EndStep() end
    end
    WindowBase.SetEnableUpdate(self, target ~= nil)
end

-- The guide goes with the window of its control; the step waits for that window to open again.
function WndGuide:OnUpdate()
    local window = self.targetWindow
    if window and (window:IsDestroyed() or not ColdWindow.FindWindow(window:windowId())) then
        ColdWindow.CloseWindow(kGuideWindow, CloseFlag.Destroy)
    end
end

function WndGuide:ForgetTarget()
    local window, listener = self.targetWindow, self.targetListener
    self.targetWindow, self.targetListener = nil, nil
    if listener and not window:IsDestroyed() then listener.onClick = nil end
end

-- However the guide goes, a dialog's hold goes with it.
function WndGuide:OnClose()
    WindowBase.SetEnableUpdate(self, false)
    self:ForgetTarget()
    XInterface.GameEngine():SetPause(false)
end

function WndGuide:OnDestroy()
    self:ForgetTarget()
    XInterface.GameEngine():SetPause(false)
end

-- The step is over, and so is its script, which would otherwise go on waiting for its windows. The next step
-- may open this window again: it does so in a later frame, once this one has gone.
function WndGuide.EndStep()
    local triggers = TriggerMgr.Displayed()
    local triggerId = triggers and triggers.CurRunningTrgId or 0
    ColdWindow.CloseWindow(kGuideWindow, CloseFlag.Destroy)
    if triggerId <= 0 then return end
    ZHotfix.HotTutorial.Listen()
    triggers:QuitCurScript(true)
    XInterface.TimerMgr():AddTimer(0, function() triggers:OnTriggerEnd(triggerId) end, 1, false)
end
