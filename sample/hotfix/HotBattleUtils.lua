-- What a finished battle sends. The sample server plays no campaigns and keeps no reports: a campaign's end
-- goes to the layer's own battles, which settle it, and a report is kept for them.
-- The start files named on the command line are shown as the displayed battle, one after another, in the
-- login's place: each plays as a replay of its record, or, with a relay, is fought through it against a peer.
-- At each battle's end the client prints the battle's line, and after the last it quits.

local HotBattleUtils = class("ZHotfix.HotBattleUtils")

local kBattleEnd = 114
local kDisplayedKey = 0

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
    local logicOnly = BattleMode.AttackLand | BattleMode.ServerBattle
    record.SyncMode = (record.SyncMode & ~logicOnly) | BattleMode.ClientReplay
    if BattleCommand.RelayHost() ~= "" then
        ZHotfix.RelayBattle.Fight(record)
    else
        HotBattleUtils.Show(record)
    end
end

-- The record's battle on show, watched by the command; nil, and the client quits, when it does not start.
-- The battle before it, whose end has been printed, is left first.
function HotBattleUtils.Show(record)
    local shown = LInterface.FindHolder(kDisplayedKey)
    if shown.location ~= PlayerState.Undefined then
        shown:ExitBattleScene(BattleExitReason.ExitFromBattleReport, SceneType.SCENE_NONE)
    end
    local holder = LInterface.CreateHolder(record)
    BattleCommand.Watch(holder)
    if holder == nil then
        Loop.RequestQuit()
        return nil
    end
    holder:RegisterEvent(kBattleEnd, HotBattleUtils.OnShownBattleEnd)
    if not holder:StartBattle(record) then
        BattleCommand.Fail("the battle would not start")
        Loop.RequestQuit()
        return nil
    end
    return holder
end

-- The next file's battle begins in a later frame, once the fixed layer is done with this one's end.
function HotBattleUtils.OnShownBattleEnd()
    BattleCommand.Finish()
    if BattleCommand.NextFile() then
        XInterface.TimerMgr():AddTimer(0, HotBattleUtils.ShowStartFile, 1, false)
    else
        Loop.RequestQuit()
    end
end
