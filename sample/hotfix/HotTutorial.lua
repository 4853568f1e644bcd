-- The tutorial's progress. The sample server keeps none, so the layer keeps the finished triggers for as long
-- as it runs, and loads them into the displayed battle's trigger engine after every login, with the player's
-- level and name, which the triggers' level limits and the dialogs read.

local HotTutorial = class("ZHotfix.HotTutorial")

local kDisplayedKey = 0
local kTrgFinish = 180

HotTutorial.kPlayerLevel = 1
HotTutorial.finished = {}

function HotTutorial.Start(playerName)
    local triggers = TriggerMgr.Displayed()
    if not triggers then return end
    local holder = LInterface.FindHolder(kDisplayedKey)
    local player = holder:Pub():RolePlayer()
    player.m_userLevel = HotTutorial.kPlayerLevel
    player.m_userName = playerName or ""
    if not HotTutorial.isListening then
        HotTutorial.isListening = true
        holder:RegisterEvent(kTrgFinish, HotTutorial.OnTriggerFinished)
    end
    triggers:ClearUnfinishDic()
    HotTutorial.conditions = triggers:InitTrigger(HotTutorial.finished)
end

-- Event 180 brings the finished trigger's id.
function HotTutorial.OnTriggerFinished(args)
    local triggerId = args and args.data
    if not triggerId then return end
    table.insert(HotTutorial.finished, triggerId)
    local camp = ZHotfix.WndCamp.current
    if camp then camp.view:ShowLock() end
end
