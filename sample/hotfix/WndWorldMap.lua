-- The world map's window (1101), over the map: the tapped cell with the offer to send the army there, the
-- army's march time while it is out with the button that recalls it on its way out, the Battle button
-- for a campaign of its own, the Camp button that opens the camp, and the buttons that log out (after a
-- login) and quit, each once the player has said yes.

local WndWorldMap = class("ZHotfix.WndWorldMap", WindowBase)
local WndWorldMapView = class("ZHotfix.WndWorldMapView", WindowView)
local UiHelp = ZHotfix.UiHelp

local kMapCellClick = 9007
local kWndCamp = 1301

function WndWorldMapView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.offer = self:Find("Offer")
    self.cell = UiHelp.Find(self, "Cell", TextExt)
    self.status = UiHelp.Find(self, "Status", TextExt)
    self.recall = self:Find("Recall")
    self.logout = self:Find("Logout")
end

function WndWorldMap:OnInitCtrlListeners()
    UiHelp.OnClick(self.m_coldView, "Send", function() self:OnSend() end)
    UiHelp.OnClick(self.m_coldView, "Battle", function() ZHotfix.BattleMgr.StartCampaign() end)
    UiHelp.OnClick(self.m_coldView, "Recall", function() ZHotfix.HotMapMgr.Recall() end)
    UiHelp.OnClick(self.m_coldView, "Camp", function() ColdWindow.OpenWindow(kWndCamp, nil, nil) end)
    UiHelp.OnClick(self.m_coldView, "Logout", function() ZHotfix.BackKey.AskToLogOut() end)
    UiHelp.OnClick(self.m_coldView, "Quit", function() ZHotfix.BackKey.AskToQuit() end)
end

function WndWorldMap:OnInitEvents()
    self.onCellClick = function() self:OnCellClick() end
    ColdEvent.RegisterEvent(kMapCellClick, self.onCellClick)
end

function WndWorldMap:OnOpen()
    local view = self.m_coldView
    self.target = nil
    view.offer:SetActive(false)
    view.status.text = ""
    self.canRecall = false
    view.recall:SetActive(false)
    view.logout:SetActive(XInterface.isLogin)
    WindowBase.SetEnableUpdate(self, true)
end

function WndWorldMap:OnClose()
    WindowBase.SetEnableUpdate(self, false)
end

-- The selection has moved to a cell: the offer names it, unless the army is out.
function WndWorldMap:OnCellClick()
    local selection = SelectionMgr.Instance()
    local cell = selection.CurrentClickLogic
    self.target = selection.CurrentClickIndex
    local view = self.m_coldView
    view.cell.text = UiHelp.Say(UiHelp.Text.Cell, cell.x, cell.y)
    view.offer:SetActive(ZHotfix.HotMapMgr.march == nil)
end

function WndWorldMap:OnSend()
    if self.target and ZHotfix.HotMapMgr.SendArmy(self.target) then self.m_coldView.offer:SetActive(false) end
end

-- The view is taken first: the march's step may start a battle, whose scene change destroys this window.
function WndWorldMap:OnUpdate()
    local HotMapMgr, view = ZHotfix.HotMapMgr, self.m_coldView
    HotMapMgr.Step()
    local left = HotMapMgr.SecondsLeft()
    view.status.text = left and UiHelp.Say(UiHelp.Text.Marching, left) or ""
    local canRecall = HotMapMgr.CanRecall()
    if canRecall ~= self.canRecall then
        self.canRecall = canRecall
        view.recall:SetActive(canRecall)
    end
end

function WndWorldMap:OnDestroy()
    ColdEvent.UnregisterEvent(kMapCellClick, self.onCellClick)
end
