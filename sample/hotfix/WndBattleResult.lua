-- The battle's result (1203): victory, defeat or a draw for the player, a line for each of the player's heroes
-- with the troops that it kept and the enemies that it slew, and the buttons Replay (the last campaign
-- again, as it was played), Again (a new campaign) and Leave. The layer opens it with a campaign's settled
-- result record; after a replay the fixed layer opens it with the replay's end type.

local WndBattleResult = class("ZHotfix.WndBattleResult", WindowBase)
local WndBattleResultView = class("ZHotfix.WndBattleResultView", WindowView)
local UiHelp = ZHotfix.UiHelp
local BattleMgr = ZHotfix.BattleMgr

local kResultWindow = 1203
local kLines = 5
local kOutcomes = {
    [BattleEndType.Win] = UiHelp.Text.Victory,
    [BattleEndType.Lost] = UiHelp.Text.Defeat,
    [BattleEndType.Draw] = UiHelp.Text.Draw,
}

function WndBattleResultView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.outcome = UiHelp.Find(self, "Outcome", TextExt)
    self.lines = {}
    for i = 1, kLines do
        local name = "Line" .. i
        self.lines[i] = {
            go = self:Find(name),
            name = UiHelp.Find(self, name .. "Name", TextExt),
            left = UiHelp.Find(self, name .. "Left", TextExt),
            kills = UiHelp.Find(self, name .. "Kills", TextExt),
        }
    end
    self.replay = self:Find("Replay")
end

-- The heroes in the start record's order; the record lists them by position.
function WndBattleResultView:Show(result, heroLines)
    self.outcome.text = UiHelp.Say(kOutcomes[result] or UiHelp.Text.Draw)
    local byId = {}
    for _, line in ipairs(heroLines or {}) do byId[line.Id] = line end
    local shown = 0
    for _, info in ipairs(BattleMgr.kCampaign.AHeroList) do
        local line = byId[info.Id]
        if line and shown < kLines then
            shown = shown + 1
            local view, row = self.lines[shown], PBData.Get("Unit", line.Id)
            view.name.text = row and PBData.Name_2Language(row) or ""
            view.left.text = string.format("%d / %d", line.LeftSoldierNum, line.PreSoldierNum)
            view.kills.text = tostring(line.KillSoldierNum)
        end
    end
    for i, view in ipairs(self.lines) do view.go:SetActive(i <= shown) end
    self.replay:SetActive(BattleMgr.last ~= nil)
end

function WndBattleResult:OnInitCtrlListeners()
    UiHelp.OnClick(self.m_coldView, "Replay", function() BattleMgr.ReplayLast() end)
    UiHelp.OnClick(self.m_coldView, "Again", function() BattleMgr.StartCampaign() end)
    UiHelp.OnClick(self.m_coldView, "Leave", function() BattleMgr.Leave() end)
end

-- A settled result record, or the end type of a replay of the last campaign. The fixed layer's comes a while
-- after the end, when the player may have left the battle.
function WndBattleResult:OnParams(param)
    if type(param) == "table" then
        self.result, self.heroLines, self.isLate = param.Result, param.AHeroList, false
    else
        local last = BattleMgr.last
        self.result, self.heroLines = param, last and last.outcome.AHeroList
        self.isLate = not BattleMgr.DisplayedBattle():IsRecBattleReport()
    end
end

function WndBattleResult:OnOpen()
    self.m_coldView:Show(self.result, self.heroLines)
    if self.isLate then
        local close = function() ColdWindow.CloseWindow(kResultWindow, CloseFlag.Destroy) end
        XInterface.TimerMgr():AddTimer(0, close, 1, false)
    end
end
