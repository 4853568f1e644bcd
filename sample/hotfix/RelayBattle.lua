-- A start file fought in lockstep against a peer, through the battle relay that the command line names; the
-- peer is another client that fights the same file from the other side. No start mode does this by itself:
-- the record starts as a replay of itself, and is then turned into a battle whose frames and inputs come
-- from the relay. The stage must be the same for both sides, since each client loads it as side A does.
--
-- Each client plays its own side: every one of its heroes casts its big skill, as a tap on its card does, as
-- soon as it can. Without a player the layer casts them by itself; in a window the cards and Auto do.

local RelayBattle = class("ZHotfix.RelayBattle")
local BattleMgr = ZHotfix.BattleMgr

-- How often the layer looks for heroes that are ready, and how long a cast that has not come back from the
-- relay keeps its hero from being sent again, in battle frames.
local kPlayMS = 50
local kAnswerFrames = 20
-- How long a fight that has begun waits, on the frame clock, for the relay's next frame: the relay grants
-- every frame, so one that has granted none for so long has lost the battle, though its link is up.
RelayBattle.kSilenceMS = 600000

-- A session answers true each time it has connected, and false once it has given up.
function RelayBattle.Fight(record)
    RelayBattle.record = record
    RelayBattle.connects = 0
    XInterface.NetworkMgr():ConnectToServer(BattleCommand.RelayHost(), BattleCommand.RelayPort(), "",
        XConnectType.SOCKET_CROSS_BATTLE, RelayBattle.OnConnected)
end

function RelayBattle.OnConnected(isConnected)
    -- The session shows the busy overlay while it connects, and leaves it to whoever asked to take it down.
    ColdWindow.CloseCushion()
    if not isConnected then return RelayBattle.GiveUp() end
    BattleCommand.NoteRelayReached()
    RelayBattle.connects = RelayBattle.connects + 1
    if RelayBattle.connects == 1 then return RelayBattle.Start() end
    -- The link was lost and made again, and the relay has lost the battle with it: after a relogin the
    -- start-up shows the same file again.
    XInterface.LogoutGame(LogoutReason.TryReconnect)
end

-- Nothing can be fought without the relay: the battle is left, and the command fails. A battle that sends
-- while its link is being made again logs out, and the file is fought again from a fresh start: the command
-- remembers that the relay took it, so that a relay that cannot be reached then is told as lost.
function RelayBattle.GiveUp(isSilent)
    local fault = BattleCommand.HasReachedRelay() and "the link to the battle relay at %s:%d is lost"
        or "the battle relay at %s:%d cannot be reached"
    if isSilent then fault = "the battle relay at %s:%d has granted no frame for too long" end
    BattleCommand.Fail(string.format(fault, BattleCommand.RelayHost(), BattleCommand.RelayPort()))
    local shown = BattleMgr.DisplayedBattle()
    if shown.location ~= PlayerState.Undefined then
        shown:ExitBattleScene(BattleExitReason.ExitFromUI, SceneType.SCENE_NONE)
    end
    Loop.RequestQuit()
end

-- Both clients start the same record, and only then make it theirs. Side B's client is the player of side
-- B from here on, which its stage's players learn when they are added again.
function RelayBattle.Start()
    local record = RelayBattle.record
    local holder = ZHotfix.HotBattleUtils.Show(record)
    if holder == nil then return end
    holder.syncMode = BattleMode.PVPServer
    local logic = holder.LogicHolder
    logic.aSideAiSkillType = EAiSkillType.ReceiveMsg
    logic.bSideAiSkillType = EAiSkillType.ReceiveMsg
    local side = BattleCommand.Side()
    RelayBattle.actorId = record.AUserId
    if side == LBattleSide.BSide then
        local pub = holder.Pub
        local stage = pub.StageInfo
        local a, b = stage:GetRoleMaster(), stage:GetOpponentMaster()
        pub.RolePlayer.m_userId = record.BUserId
        stage:AddPlayer(a)
        stage:AddPlayer(b)
        RelayBattle.actorId = record.BUserId
    end
    BattleMgr.Lead(side)
    RelayBattle.castAt = {}
    RelayBattle.lastFrame, RelayBattle.lastFrameAt = 0, XInterface.RuntimeMS()
    RelayBattle.auto = BattleCommand.PlaysItself()
    if RelayBattle.player then RelayBattle.player:Stop() end
    RelayBattle.player = XInterface.TimerMgr():AddTimer(kPlayMS, RelayBattle.Play, 0, false)
end

function RelayBattle.IsFighting()
    local holder = BattleMgr.DisplayedBattle()
    return holder.syncMode == BattleMode.PVPServer and holder.location == PlayerState.Battling
        and not holder:InPausing()
end

-- Counts the wait from the last frame granted, once the first has come, while the battle is on.
function RelayBattle.Watch()
    local holder = BattleMgr.DisplayedBattle()
    local location = holder.location
    local now = XInterface.RuntimeMS()
    local frame = holder.ServerAgency:GetCurFrame()
    if holder.syncMode ~= BattleMode.PVPServer or holder:InPausing() or frame ~= RelayBattle.lastFrame
        or (location ~= PlayerState.InBattle and location ~= PlayerState.Battling) then
        RelayBattle.lastFrame, RelayBattle.lastFrameAt = frame, now
    elseif frame > 0 and now - RelayBattle.lastFrameAt > RelayBattle.kSilenceMS then
        RelayBattle.GiveUp(true)
    end
end

-- With Auto on, every hero of this client's side that is ready casts.
function RelayBattle.Play()
    RelayBattle.Watch()
    if not RelayBattle.auto or not RelayBattle.IsFighting() then return end
    for _, hero in ipairs(BattleMgr.Heroes()) do RelayBattle.Cast(hero) end
end

-- The skill goes to the relay, which hands it to both battles for the same frame; true when it was sent.
function RelayBattle.Cast(hero)
    if not RelayBattle.IsFighting() or not BattleMgr.CanCast(hero) then return false end
    local frame = BattleMgr.DisplayedBattle().LogicHolder:GetBattleFrame()
    local key = hero:GetObjectKey()
    local last = RelayBattle.castAt[key]
    if last and frame - last < kAnswerFrames then return false end
    if not BattleMgr.SendBigSkill(hero, RelayBattle.actorId) then return false end
    RelayBattle.castAt[key] = frame
    return true
end
