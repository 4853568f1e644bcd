-- The login window (1004): the game's name, the server and the account it logs in with, and a gold Start
-- button. After the login it greets the player in place of the button, and the world map follows.

local WndLogin = class("ZHotfix.WndLogin", WindowBase)
local WndLoginView = class("ZHotfix.WndLoginView", WindowView)
local UiHelp = ZHotfix.UiHelp

function WndLoginView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.server = UiHelp.Find(self, "Server", TextExt)
    self.account = UiHelp.Find(self, "Account", TextExt)
    self.status = UiHelp.Find(self, "Status", TextExt)
    self.start = self:Find("Start")
end

function WndLoginView:ShowStatus(text)
    self.status.text = text
end

function WndLogin:OnInitCtrlListeners()
    UiHelp.OnClick(self.m_coldView, "Start", function() self:OnStart() end)
    UiHelp.OnClick(self.m_coldView, "Chat", function() ColdWindow.OpenWindow(ZHotfix.WndChat.kWindowId, nil, nil) end)
    -- The mouse's way out, where the window has no close button of its own.
    UiHelp.OnClick(self.m_coldView, "Quit", function() ZHotfix.BackKey.AskToQuit() end)
end

function WndLogin:OnOpen()
    local view = self.m_coldView
    local servers = GameConst.Current()
    view.server.text = UiHelp.Say(UiHelp.Text.Server, servers.LOGIN_SERVER_IP .. ":" .. servers.LOGIN_SERVER_PORT)
    view.account.text = UiHelp.Say(UiHelp.Text.Account, ZHotfix.LoginMgr.kAccount)
    self:ShowLoggedIn(XInterface.isLogin)
    -- A quick relogin, after a lost link above all, goes on by itself.
    local relogin = ZHotfix.LoginMgr.TakeRelogin()
    if relogin and not XInterface.isLogin then self:OnStart(relogin.isLinkLost) end
end

function WndLogin:ShowLoggedIn(isLoggedIn)
    local view = self.m_coldView
    view.start:SetActive(not isLoggedIn)
    view:ShowStatus(isLoggedIn and UiHelp.Say(UiHelp.Text.Welcome, ZHotfix.LoginMgr.playerName or "") or "")
end

-- The busy overlay says that it connects, or that it reconnects after a lost link, until the outcome; a failed
-- login says why in a warning and gives the Start button back.
function WndLogin:OnStart(isLinkLost)
    local view = self.m_coldView
    view.start:SetActive(false)
    view:ShowStatus("")
    ZHotfix.LoginMgr.onResult = function(isLoggedIn, reason)
        if self:IsDestroyed() then return end
        self:ShowLoggedIn(isLoggedIn)
        if isLoggedIn then
            ZHotfix.HotMapMgr.Enter()
        else
            ColdWindow.ShowWarning(UiHelp.Say(reason), WarningType.OnlySure, nil, nil, nil, nil)
        end
    end
    if isLinkLost then
        ZHotfix.LoginMgr.Relogin()
    else
        ZHotfix.LoginMgr.Login()
    end
end

function WndLogin:OnDestroy()
    ZHotfix.LoginMgr.onResult = nil
end
