-- The busy overlay (1009): a dimmed screen with a turning spinner while the network waits. The download
-- overlay is the same.

local WndCushion = class("ZHotfix.WndCushion", WindowBase)
local WndCushionView = class("ZHotfix.WndCushionView", WindowView)
local UiHelp = ZHotfix.UiHelp

local kDegreesPerSecond = 270

function WndCushionView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.spinner = self:Find("Spinner"):GetTransform()
    self:masterWindow().view = self
end

function WndCushion:OnOpen()
    self.angle = 0
    WindowBase.SetEnableUpdate(self, true)
end

-- Clockwise, at the same speed whatever the frame rate, and while the game's time stands still too.
function WndCushion:OnUpdate()
    self.angle = (self.angle - kDegreesPerSecond * Time.UnscaledDeltaSeconds()) % 360
    self.view.spinner:SetLocalEulerAngles(0, 0, self.angle)
end

function WndCushion:OnClose()
    WindowBase.SetEnableUpdate(self, false)
end
