-- The loading window (1005): the total progress of a scene switch, from the loading manager's reports.

local WndLoading = class("ZHotfix.WndLoading", WindowBase)
local WndLoadingView = class("ZHotfix.WndLoadingView", WindowView)
local UiHelp = ZHotfix.UiHelp

function WndLoadingView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.fill = self:Find("Fill"):GetTransform()
    self.percent = UiHelp.Find(self, "Percent", TextExt)
end

function WndLoadingView:Show(percent)
    UiHelp.Fill(self.fill, percent / 100)
    self.percent.text = UiHelp.Say(UiHelp.Text.Loading, percent)
end

function WndLoading:OnInitEvents()
    self.onProgress = function(args) self:OnProgress(args) end
    ColdEvent.RegisterEvent(ColdEventId.OnSetLoadingProgress, self.onProgress)
end

-- Each opening brings the loading value, which later reports keep filling in.
function WndLoading:OnParams(loadingValue)
    self.m_coldView:Show(loadingValue and loadingValue.totalProgress or 0)
end

function WndLoading:OnProgress(args)
    local value = args and args.data
    if value then self.m_coldView:Show(value.totalProgress) end
end

function WndLoading:OnDestroy()
    ColdEvent.UnregisterEvent(ColdEventId.OnSetLoadingProgress, self.onProgress)
end
