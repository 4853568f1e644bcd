-- The download overlay (1015): shown while a load waits for a bundle that is still being downloaded.

local WndDownloadCushion = class("ZHotfix.WndDownloadCushion", WindowBase)
local WndDownloadCushionView = class("ZHotfix.WndDownloadCushionView", WindowView)
local UiHelp = ZHotfix.UiHelp

local kDegreesPerSecond = 270

function WndDownloadCushionView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.spinner = self:Find("Spinner"):GetTransform()
    self:masterWindow().view = self
end

function WndDownloadCushion:OnOpen()
    self.angle = 0
    WindowBase.SetEnableUpdate(self, true)
end

-- Clockwise, at the same speed whatever the frame rate, and while the game's time stands still too.
function WndDownloadCushion:OnUpdate()
    self.angle = (self.angle - kDegreesPerSecond * Time.UnscaledDeltaSeconds()) % 360
    self.view.spinner:SetLocalEulerAngles(0, 0, self.angle)
end

function WndDownloadCushion:OnClose()
    WindowBase.SetEnableUpdate(self, false)
end
