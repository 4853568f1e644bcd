-- The update window (1014). The updater raises its events on the local channel: ShowUpdateUI when a
-- download waits for the player's answer (or a new installation is needed), DownloadFail when files failed
-- and it asks whether to try again, DownloadComplete and NoNeedToDownload when it is done. The window shows
-- the size, then the megabytes received on a bar.

local WndUpdate = class("ZHotfix.WndUpdate", WindowBase)
local WndUpdateView = class("ZHotfix.WndUpdateView", WindowView)
local UiHelp = ZHotfix.UiHelp

local kUpdateWindow = 1014

-- Ask: the size and two buttons; Install: only the news that this game is too old to update itself;
-- Failed: the question whether to try again.
local Mode = { Ask = 1, Install = 2, Failed = 3 }

-- At every entry into the game, before the updater starts: the events open and close the window.
function WndUpdate.Listen()
    local events = {
        [ColdEventId.ShowUpdateUI] = WndUpdate.OnShowUpdateUI,
        [ColdEventId.DownloadFail] = WndUpdate.OnDownloadFail,
        [ColdEventId.DownloadComplete] = WndUpdate.OnDone,
        [ColdEventId.NoNeedToDownload] = WndUpdate.OnDone,
    }
    for eventId, listener in pairs(events) do
        ColdEvent.UnregisterEvent(eventId, listener)
        ColdEvent.RegisterEvent(eventId, listener)
    end
end

function WndUpdate.OnShowUpdateUI()
    local machine = DownloadMgr.Instance()
    ColdWindow.OpenWindow(kUpdateWindow, machine:NeedInstallNewPackage() and Mode.Install or Mode.Ask, nil)
end

function WndUpdate.OnDownloadFail()
    ColdWindow.OpenWindow(kUpdateWindow, Mode.Failed, nil)
end

function WndUpdate.OnDone()
    DownloadMgr.Instance():SetOnProgressChanged(nil)
    ColdWindow.CloseWindow(kUpdateWindow, CloseFlag.Destroy)
end

function WndUpdateView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.message = UiHelp.Find(self, "Message", TextExt)
    self.bar = self:Find("Bar")
    self.fill = self:Find("Fill"):GetTransform()
    self.buttons = self:Find("Buttons")
end

function WndUpdate:OnInitCtrlListeners()
    UiHelp.OnClick(self.m_coldView, "Accept", function() self:Answer(true) end)
    UiHelp.OnClick(self.m_coldView, "Later", function() self:Answer(false) end)
end

function WndUpdate:OnParams(mode)
    self.mode = mode
end

function WndUpdate:OnOpen()
    local machine, view = DownloadMgr.Instance(), self.m_coldView
    local size = UiHelp.Size(machine:GetHotfixFileSize())
    if self.mode == Mode.Failed then
        view.message.text = UiHelp.Say(UiHelp.Text.UpdateFailed)
    elseif self.mode == Mode.Install then
        view.message.text = UiHelp.Say(UiHelp.Text.InstallNew)
    else
        view.message.text = UiHelp.Say(UiHelp.Text.UpdateFound, size)
    end
    view.buttons:SetActive(self.mode == Mode.Ask or self.mode == Mode.Failed)
    view.bar:SetActive(false)
end

function WndUpdate:Answer(accept)
    local machine, view = DownloadMgr.Instance(), self.m_coldView
    view.buttons:SetActive(false)
    if accept then
        view.bar:SetActive(true)
        self:ShowProgress(0)
        machine:SetOnProgressChanged(function(megabytes) self:ShowProgress(megabytes) end)
    end
    machine:SetHotfixButtonState(accept)
    if not accept then ColdWindow.CloseWindow(kUpdateWindow, CloseFlag.Destroy) end
end

function WndUpdate:ShowProgress(megabytes)
    if self:IsDestroyed() then return end
    local total = DownloadMgr.Instance():GetHotfixFileSize()
    UiHelp.Fill(self.m_coldView.fill, total > 0 and megabytes / total or 1)
    self.m_coldView.message.text = UiHelp.Say(UiHelp.Text.UpdateProgress,
        UiHelp.Size(megabytes), UiHelp.Size(total))
end

function WndUpdate:OnDestroy()
    DownloadMgr.Instance():SetOnProgressChanged(nil)
end
