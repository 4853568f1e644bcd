-- The camp (1301): its Train button is locked until the tutorial has finished the trigger that names it.

local WndCamp = class("ZHotfix.WndCamp", WindowBase)
local WndCampView = class("ZHotfix.WndCampView", WindowView)
local UiHelp = ZHotfix.UiHelp

local kCampWindow = 1301
local kTrainButton = "Train"

function WndCampView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.lock = self:Find("Locked")
    self.train = UiHelp.Find(self, kTrainButton, Button)
end

-- Shown either way, so that the tutorial can point at it; it takes taps once it is unlocked.
function WndCampView:ShowLock()
    local triggers = TriggerMgr.Displayed()
    local isOpen = triggers ~= nil and triggers:IsBtnOpened(kTrainButton)
    self.train:SetEnabled(isOpen)
    self.lock:SetActive(not isOpen)
end

function WndCamp:OnInitCtrlListeners()
    UiHelp.OnClick(self.m_coldView, kTrainButton, function() WndCamp.trained = (WndCamp.trained or 0) + 1 end)
    UiHelp.OnClick(self.m_coldView, "Close", function() ColdWindow.CloseWindow(kCampWindow, CloseFlag.Destroy) end)
end

-- The camp is the sample's main city: its opening may go on with the tutorial.
function WndCamp:OnOpen()
    WndCamp.current = self
    self.m_coldView:ShowLock()
    local triggers = TriggerMgr.Displayed()
    if triggers then triggers:DoTrigger(ECTrgType.EnterMainCity, nil, {}) end
end

function WndCamp:OnDestroy()
    if WndCamp.current == self then WndCamp.current = nil end
end
