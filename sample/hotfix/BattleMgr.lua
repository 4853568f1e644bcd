-- The sample's battles: the campaign that the map's Battle button or an army's arrival starts, its outcome, and the replay of the
-- last one. The player leads side A: a tap on a hero's card casts the hero's big skill, and the auto switch
-- hands the big skills to the heroes' own judgement; in a battle against a peer the player leads their own
-- side. The sample server plays no campaigns, so the layer settles one as a server would: it reruns the start
-- record with the player's recorded inputs in a battle without a view, which is computed at once, and that
-- battle's result record is the outcome.

local BattleMgr = class("ZHotfix.BattleMgr")

local kBattleWindow = 1201
local kResultWindow = 1203
local kDisplayedKey = 0
local kBigSkill = LSkillIndex.INDEX_TYPE_BIG
-- The battle parameter of full anger, in anger points.
local kMaxAngerParam = 16
-- The fixed layer opens its own result window three seconds after a battle's end; a campaign's comes as late.
local kSettleDelayMS = 3000

local function Hero(id, skills)
    local infos = {}
    for i, skill in ipairs(skills) do infos[i] = { Id = skill, Level = 1, Lock = 1 } end
    return { Id = id, Level = 1, Star = 0, Soldier = { Id = 1201, SoldierNum = 800 }, SkillInfos = infos }
end

-- The campaign's start record, described in the record's own names: five heroes a side on the plains.
BattleMgr.kCampaign = {
    StageId = 1,
    RandSeed = 2,
    AUserId = 1,
    BUserId = 2,
    ACheifId = 30001,
    BCheifId = 30002,
    AHeroList = {
        Hero(1101, { 1, 12, 13, 11, 31 }),
        Hero(1104, { 1, 14, 11, 17, 31 }),
        Hero(1107, { 2, 15, 17, 20, 32 }),
        Hero(1109, { 2, 16, 18, 15, 32 }),
        Hero(1110, { 3, 19, 21, 17, 32 }),
    },
    BHeroList = {
        Hero(1102, { 1, 11, 17, 13, 31 }),
        Hero(1105, { 1, 14, 13, 11, 31 }),
        Hero(1108, { 2, 20, 18, 15, 32 }),
        Hero(1111, { 4, 21, 19, 18, 32 }),
        Hero(1112, { 3, 21, 19, 16, 32 }),
    },
}

-- Sets every field that `fields` names on the bound record, and gives the record back.
local function Fill(record, fields)
    for name, value in pairs(fields) do record[name] = value end
    return record
end

local function HeroRecord(line)
    local hero = HeroInfo.New()
    for name, value in pairs(line) do
        if name == "Soldier" then
            Fill(hero.Soldier, value)
        elseif name == "SkillInfos" or name == "EquipInfos" then
            local Kind, items = name == "SkillInfos" and SkillInfo or EquipInfo, {}
            for i, each in ipairs(value) do items[i] = Fill(Kind.New(), each) end
            hero[name] = items
        else
            hero[name] = value
        end
    end
    return hero
end

-- A new start record of a battle described as kCampaign is, to run in `mode` with the recorded `inputs`.
function BattleMgr.RecordOf(description, mode, inputs)
    local record = CPushBeginWar.New()
    for name, value in pairs(description) do
        if name == "AHeroList" or name == "BHeroList" then
            local heroes = {}
            for i, line in ipairs(value) do heroes[i] = HeroRecord(line) end
            record[name] = heroes
        else
            record[name] = value
        end
    end
    record.SyncMode = mode
    record.BattleMsg = inputs or {}
    return record
end

-- A new start record of the campaign as it is described now.
function BattleMgr.CampaignRecord(mode, inputs) return BattleMgr.RecordOf(BattleMgr.kCampaign, mode, inputs) end

function BattleMgr.DisplayedBattle()
    return LInterface.FindHolder(kDisplayedKey)
end

-- The heroes of a side of the battle on show, in the order of the field's views; a skill may show copies
-- of a hero, and `once` keeps only the first of each.
local function HeroesOf(side, once)
    local heroes, seen = {}, {}
    for _, view in ipairs(UIHolder.Default():ClientField():FightObjects()) do
        -- Each view shows its object by its own face: a hero's answers as a hero.
        local hero = view:GetShadowObject()
        if hero and hero:GetObjectType() == LObjectType.TYPE_HERO and hero:GetBattleSide() == side
            and not (once and seen[hero:GetHeroId()]) then
            seen[hero:GetHeroId()] = true
            heroes[#heroes + 1] = hero
        end
    end
    return heroes
end

-- Counts the battles shown and left, so that a late answer for one that has gone is dropped.
BattleMgr.shows = 0

-- The player's choices, which hold from battle to battle: Auto in a campaign, and the pace of a shown
-- battle (nil until the player picks one: a battle keeps the pace that it began with).
BattleMgr.isAuto = false
BattleMgr.pace = nil

-- The player's side, and its heroes, in the order in which the field first shows them. A hero stays on the
-- list when it falls and its view goes.
BattleMgr.side = LBattleSide.ASide
BattleMgr.known = {}

-- The battle on show is the player's on that side.
function BattleMgr.Lead(side)
    BattleMgr.side = side
    BattleMgr.known = {}
end

function BattleMgr.Heroes()
    local known, seen = BattleMgr.known, {}
    for _, hero in ipairs(known) do seen[hero:GetHeroId()] = true end
    for _, hero in ipairs(HeroesOf(BattleMgr.side, true)) do
        if not seen[hero:GetHeroId()] then known[#known + 1] = hero end
    end
    return known
end

-- The living enemy hero nearest to `hero`, at which the player's big skill is aimed; nil when none is left.
function BattleMgr.TargetFor(hero)
    local from, nearest, best = hero:GetPosition(), nil, math.huge
    local enemySide = hero:GetBattleSide() == LBattleSide.ASide and LBattleSide.BSide or LBattleSide.ASide
    for _, enemy in ipairs(HeroesOf(enemySide, false)) do
        local at = enemy:GetPosition()
        local distance = (at.x - from.x) ^ 2 + (at.z - from.z) ^ 2
        if not enemy:IsDeath() and distance < best then nearest, best = enemy, distance end
    end
    return nearest
end

-- Full anger, and the big skill free to be cast.
function BattleMgr.CanCast(hero)
    local full = PBData.Get("BattleSysParams", kMaxAngerParam):Get("ValueInt")
    return not hero:IsDeath() and hero:GetHeroCurAnger() >= full
        and hero:IsSkillAvail(hero:GetSkillIdByIndex(kBigSkill))
end

-- The skill goes through the battle's inputs; the battle casts it in a later frame at the nearest enemy hero.
-- False when there is none left to aim at.
function BattleMgr.SendBigSkill(hero, actorId)
    local target = BattleMgr.TargetFor(hero)
    if target == nil then return false end
    local input = ProtoMessage.New("ZProto.PvpSendSkillBoth")
    input:Set("ActorId", actorId)
    input:Set("UnitKey", hero:GetObjectKey())
    input:Set("SkillId", hero:GetSkillIdByIndex(kBigSkill))
    input:Set("TargetUnitKey", target:GetObjectKey())
    BattleMgr.DisplayedBattle().ServerAgency:NotifyServerMsg(input, false)
    return true
end

local function CloseWindows()
    ColdWindow.CloseWindow(kResultWindow, CloseFlag.Destroy)
    ColdWindow.CloseWindow(kBattleWindow, CloseFlag.Destroy)
end

-- Shows the record's battle in the battle scene; false, with the reason logged, if it does not start. A
-- battle that is still on show, such as one whose result is shown, ends first.
local function Show(record)
    CloseWindows()
    BattleMgr.Lead(LBattleSide.ASide)
    BattleMgr.shows = BattleMgr.shows + 1
    local shown = BattleMgr.DisplayedBattle()
    if shown.location ~= PlayerState.Undefined then
        shown:ExitBattleScene(BattleExitReason.ExitFromBattleReport, SceneType.SCENE_NONE)
    end
    local holder = LInterface.CreateHolder(record)
    if holder == nil then return false end
    return holder:StartBattle(record), holder
end

function BattleMgr.StartCampaign()
    return (Show(BattleMgr.CampaignRecord(BattleMode.ClientReplay | BattleMode.ClientBattle)))
end

-- The campaign has ended, inside its last frame: its inputs are kept before the battle lets them go. Its
-- outcome shows unless the player has left it by then.
function BattleMgr.OnCampaignEnd()
    local agency = BattleMgr.DisplayedBattle().ServerAgency
    local inputs = {}
    for i = 0, agency:MsgCount() - 1 do inputs[i + 1] = agency:MsgAt(i) end
    local shows = BattleMgr.shows
    -- The busy overlay that the fixed layer shows now waits for no server.
    XInterface.TimerMgr():AddTimer(0, function() ColdWindow.CloseCushion() end, 1, false)
    XInterface.TimerMgr():AddTimer(kSettleDelayMS, function()
        if BattleMgr.shows == shows then BattleMgr.Settle(inputs) end
    end, 1, false)
end

-- What the result window shows of a result record: the end and side A's lines.
local function Outcome(report)
    local lines = {}
    for i, line in ipairs(report.AHeroList) do
        lines[i] = {
            Id = line.Id,
            LeftSoldierNum = line.LeftSoldierNum,
            PreSoldierNum = line.PreSoldierNum,
            KillSoldierNum = line.KillSoldierNum,
        }
    end
    return { Result = report.Result, AHeroList = lines }
end

-- Runs the campaign again from its inputs, to its end, and shows the outcome.
function BattleMgr.Settle(inputs)
    local record = BattleMgr.CampaignRecord(BattleMode.AttackLand | BattleMode.ServerBattle, inputs)
    BattleMgr.report = nil
    local holder = LInterface.CreateHolder(record)
    local isRun = holder ~= nil and holder:StartBattle(record)
    if holder then
        LInterface.RemoveBattleKey(holder:HolderKey())
        LInterface.PutHolder(holder)
    end
    local report = BattleMgr.report
    BattleMgr.report = nil
    if not isRun or report == nil then
        XLog.LogError("The campaign's outcome could not be settled.")
        return
    end
    BattleMgr.last = { inputs = inputs, outcome = Outcome(report) }
    ColdWindow.OpenWindow(kResultWindow, BattleMgr.last.outcome, nil)
end

-- A result record that a battle without a view hands over.
function BattleMgr.OnReport(record)
    BattleMgr.report = record
end

-- The last campaign again, from its start record and the player's inputs, as a replay: its big skills come
-- only from the record, and it ends with the outcome that was settled.
function BattleMgr.ReplayLast()
    local last = BattleMgr.last
    if last == nil then return false end
    local record = BattleMgr.CampaignRecord(BattleMode.ClientReplay, last.inputs)
    record.result = last.outcome.Result
    local isStarted, holder = Show(record)
    if isStarted then holder.LogicHolder:SetAiType(EAiSkillType.ReceiveMsg) end
    return isStarted
end

-- Back to the world map, or to the login without one: the battle ends without waiting for its result, and an
-- army that fought it sets out for home.
function BattleMgr.Leave()
    CloseWindows()
    BattleMgr.known = {}
    BattleMgr.shows = BattleMgr.shows + 1
    ZHotfix.HotMapMgr.OnBattleOver()
    local battle = BattleMgr.DisplayedBattle()
    if XInterface.isLogin or MapCommand.StartsOnMap() then
        battle:ExitBattleScene(BattleExitReason.ExitFromUI, SceneType.SCENE_WORLD_MAP)
        return
    end
    battle:ExitBattleScene(BattleExitReason.ExitFromUI, SceneType.SCENE_NONE)
    SceneMgr.Instance():GoToScene(SceneOpenParam.New(SceneType.SCENE_LOGIN))
end
