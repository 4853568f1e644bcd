-- What a finished battle sends. The sample server plays no campaigns and keeps no reports, so nothing is
-- sent; the waiting overlay that the fixed layer shows after a campaign's request is taken down again.

local HotBattleUtils = class("ZHotfix.HotBattleUtils")

function HotBattleUtils.SendCampaignReq()
    XLog.LogWarning("The sample server plays no campaigns.")
    XInterface.AddTimer(0, function() ColdWindow.CloseCushion() end, 1, false)
end

function HotBattleUtils.SendBattleReportReq(record)
    HotBattleUtils.lastReport = record
end
