-- The warning window (1006): a message and its buttons. OnlySure shows OK, CancelAndSure Cancel and OK,
-- CancelSureAndNo Cancel, No and OK, and None no button but the close button. The answer goes to the caller
-- once. A message that comes while another shows waits for the answer to that one; the window closes with
-- the last answer.

local WndWarning = class("ZHotfix.WndWarning", WindowBase)
local WndWarningView = class("ZHotfix.WndWarningView", WindowView)
local UiHelp = ZHotfix.UiHelp

local kWarningWindow = 1006

local kButtons = {
    [WarningType.OnlySure] = { Ok = true },
    [WarningType.None] = {},
    [WarningType.CancelAndSure] = { Ok = true, Cancel = true },
    [WarningType.CancelSureAndNo] = { Ok = true, Cancel = true, No = true },
}

function WndWarningView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.content = UiHelp.Find(self, "Content", TextExt)
    self.buttons = {}
    for _, name in ipairs({ "Ok", "Cancel", "No" }) do
        self.buttons[name] = {
            go = self:Find(name),
            label = UiHelp.Find(self, name .. "Label", TextExt),
        }
    end
end

-- The shown buttons share the row, centred, in the order Cancel, No, OK.
function WndWarningView:Lay(shown)
    local order = {}
    for _, name in ipairs({ "Cancel", "No", "Ok" }) do
        local button = self.buttons[name]
        button.go:SetActive(shown[name] == true)
        if shown[name] then order[#order + 1] = button.go end
    end
    local kGap = 220
    local first = -(#order - 1) * kGap / 2
    for i, go in ipairs(order) do
        go:GetTransform():SetAnchoredPosition(first + (i - 1) * kGap, 0)
    end
end

function WndWarning:OnInitCtrlListeners()
    local answers = { Ok = WarningResult.Yes, Cancel = WarningResult.Cancel, No = WarningResult.No }
    for name, result in pairs(answers) do
        UiHelp.OnClick(self.m_coldView, name, function() self:Answer(result) end)
    end
    UiHelp.OnClick(self.m_coldView, "Close", function() self:Answer(WarningResult.Close) end)
end

-- Each opening brings one message, which joins those that wait.
function WndWarning:OnParams(param)
    self.waiting = self.waiting or {}
    self.waiting[#self.waiting + 1] = param or {}
end

-- Shows the first of the waiting messages.
function WndWarning:OnOpen()
    local param, view = self.waiting[1], self.m_coldView
    view.content.text = param.content or ""
    view.buttons.Ok.label.text = param.okText or UiHelp.Say(UiHelp.Text.Ok)
    view.buttons.Cancel.label.text = param.cancelText or UiHelp.Say(UiHelp.Text.Cancel)
    view.buttons.No.label.text = param.noText or UiHelp.Say(UiHelp.Text.No)
    view:Lay(kButtons[param.warningType] or kButtons[WarningType.OnlySure])
end

function WndWarning:Answer(result)
    local answered = table.remove(self.waiting, 1)
    if not answered then return end
    if #self.waiting > 0 then
        self:OnOpen()
    else
        ColdWindow.CloseWindow(kWarningWindow, CloseFlag.Destroy)
    end
    if answered.callback then answered.callback(result) end
end
