-- The tutorial's progress. The sample server keeps none, so the layer keeps the finished triggers for as long
-- as it runs, and loads them into the displayed battle's trigger engine after every login, with the player's
-- level and name, which the triggers' level limits and the dialogs read. A battle has that player record
-- while it lasts, so the guide's texts take the name from here.

local HotTutorial = class("ZHotfix.HotTutorial")

local kDisplayedKey = 0
local kTrgFinish = 180

HotTutorial.kPlayerLevel = 1
HotTutorial.finished = {}
HotTutorial.playerName = ""

function HotTutorial.Start(playerName)
    local triggers = TriggerMgr.Displayed()
    if not triggers then return end
    local player = LInterface.FindHolder(kDisplayedKey).Pub.RolePlayer
    HotTutorial.playerName = playerName or ""
    player.m_userLevel = HotTutorial.kPlayerLevel
    player.m_userName = HotTutorial.playerName
    HotTutorial.Listen()
    triggers:ClearUnfinishDic()
    HotTutorial.conditions = triggers:InitTrigger(HotTutorial.finished)
end

-- The end of every battle drops the displayed holder's listeners, so the layer listens again before a step
-- ends; a listener that is there already is not added twice.
function HotTutorial.Listen()
    LInterface.FindHolder(kDisplayedKey):RegisterEvent(kTrgFinish, HotTutorial.OnTriggerFinished)
end

-- Event 180 brings the finished trigger's id.
function HotTutorial.OnTriggerFinished(args)
    local triggerId = args and args.data
    if not triggerId then return end
    table.insert(HotTutorial.finished, triggerId)
    local camp = ZHotfix.WndCamp.current
    if camp then camp.m_coldView:ShowLock() end
end
