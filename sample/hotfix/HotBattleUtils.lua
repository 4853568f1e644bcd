-- What a finished battle sends. The sample server plays no campaigns and keeps no reports: a campaign's end
-- goes to the layer's own battles, which settle it, and a report is kept for them.
-- A start file named on the command line is shown as the displayed battle in the login's place: it plays
-- as a replay of its record, and at its end the client prints the battle's line and quits.

local HotBattleUtils = class("ZHotfix.HotBattleUtils")

local kAttackLand = 1
local kClientReplay = 2
local kServerBattle = 64
local kBattleEnd = 114

function HotBattleUtils.SendCampaignReq()
    ZHotfix.BattleMgr.OnCampaignEnd()
end

function HotBattleUtils.SendBattleReportReq(record)
    HotBattleUtils.lastReport = record
    ZHotfix.BattleMgr.OnReport(record)
end

function HotBattleUtils.ShowStartFile()
    local record = BattleCommand.ReadStartFile()
    if record == nil then
        Loop.RequestQuit()
        return
    end
    -- A record of the server build runs without a view; shown, it is a replay.
    record.SyncMode = (record.SyncMode & ~(kAttackLand | kServerBattle)) | kClientReplay
    local holder = LInterface.CreateHolder(record)
    BattleCommand.Watch(holder)
    if holder == nil then
        Loop.RequestQuit()
        return
    end
    holder:RegisterEvent(kBattleEnd, HotBattleUtils.OnShownBattleEnd)
    if not holder:StartBattle(record) then
        BattleCommand.Fail("the battle would not start")
        Loop.RequestQuit()
    end
end

function HotBattleUtils.OnShownBattleEnd()
    BattleCommand.Finish()
    Loop.RequestQuit()
end
