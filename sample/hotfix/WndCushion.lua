-- The busy overlay (1009): a dimmed screen with a turning spinner while the network waits, and the line under
-- it ("Connecting…" unless the layer says otherwise). A notice above it, such as a lost link, shows while the
-- layer has one. The download overlay is the same, with a line of its own and no notice.

local WndCushion = class("ZHotfix.WndCushion", WindowBase)
local WndCushionView = class("ZHotfix.WndCushionView", WindowView)
local UiHelp = ZHotfix.UiHelp

local kDegreesPerSecond = 270

-- What the overlay says; nil for the line's own text, or for no notice.
WndCushion.hasTexts = true
WndCushion.line = nil
WndCushion.notice = nil

function WndCushionView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.spinner = self:Find("Spinner"):GetTransform()
    local window = self:masterWindow()
    if window.hasTexts then
        self.label = UiHelp.Find(self, "Label", TextExt)
        self.noticeBox = self:Find("NoticeBox")
        self.noticeText = UiHelp.Find(self, "Notice", TextExt)
    end
end

function WndCushionView:Show(line, notice)
    self.label.text = line or UiHelp.Say(UiHelp.Text.Connecting)
    self.noticeText.text = notice or ""
    self.noticeBox:SetActive(notice ~= nil)
end

-- The overlay's texts from now on, at once when it shows.
function WndCushion.Say(line, notice)
    WndCushion.line, WndCushion.notice = line, notice
    local shown = WndCushion.shown
    if shown and not shown:IsDestroyed() then shown.m_coldView:Show(line, notice) end
end

function WndCushion:OnOpen()
    if self.hasTexts then
        WndCushion.shown = self
        self.m_coldView:Show(WndCushion.line, WndCushion.notice)
    end
    self.angle = 0
    WindowBase.SetEnableUpdate(self, true)
end

-- Clockwise, at the same speed whatever the frame rate, and while the game's time stands still too.
function WndCushion:OnUpdate()
    self.angle = (self.angle - kDegreesPerSecond * Time.UnscaledDeltaSeconds()) % 360
    self.m_coldView.spinner:SetLocalEulerAngles(0, 0, self.angle)
end

function WndCushion:OnClose()
    WindowBase.SetEnableUpdate(self, false)
end
