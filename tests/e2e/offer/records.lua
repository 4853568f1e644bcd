-- The battle's records. A field is written and read back through the native record, whose other readers
-- (its text, its binary form, the battle) show the value too; a wrong value raises an error that names the
-- field. Battle types are the protocol's numbers (ZProto.BattleType). The stage's players and a real result record come from one battle without a view, run at once.

local kDisplayedKey = 0

local function Displayed()
    return LInterface.FindHolder(kDisplayedKey)
end

local function Hero(id)
    local hero = HeroInfo.New()
    hero.Id, hero.Level = id, 1
    hero.Soldier.Id, hero.Soldier.SoldierNum = 1201, 800
    local skill = SkillInfo.New()
    skill.Id, skill.Level, skill.Lock = 1, 1, 1
    hero.SkillInfos = { skill }
    return hero
end

-- The heroes of a side of the sample's campaign, filled field by field.
local function Side(lines)
    local heroes = {}
    for i, line in ipairs(lines) do
        local hero = HeroInfo.New()
        hero.Id, hero.Level, hero.Star = line.Id, line.Level, line.Star
        hero.Soldier.Id, hero.Soldier.SoldierNum = line.Soldier.Id, line.Soldier.SoldierNum
        local skills = {}
        for j, each in ipairs(line.SkillInfos) do
            local skill = SkillInfo.New()
            skill.Id, skill.Level, skill.Lock = each.Id, each.Level, each.Lock
            skills[j] = skill
        end
        hero.SkillInfos = skills
        heroes[i] = hero
    end
    return heroes
end

-- The sample's campaign, in `mode`.
local function Campaign(mode)
    local campaign = ZHotfix.BattleMgr.kCampaign
    local record = CPushBeginWar.New()
    record.StageId, record.RandSeed, record.AUserId, record.BUserId = 1, 2, 1, 2
    record.ACheifId, record.BCheifId = 30001, 30002
    record.AHeroList, record.BHeroList = Side(campaign.AHeroList), Side(campaign.BHeroList)
    record.SyncMode = mode
    return record
end

-- A battle without a view, from its start to its result, once: what its stage held when it reported.
local fought
local function Fought()
    if fought then return fought end
    local record = Campaign(BattleMode.AttackLand | BattleMode.ServerBattle)
    local holder = LInterface.CreateHolder(record)
    local utils = ZHotfix.HotBattleUtils
    local send = utils.SendBattleReportReq
    local seen = {}
    utils.SendBattleReportReq = function(report)
        local stage = holder.Pub.StageInfo
        seen.report, seen.self, seen.opponent = report, stage:GetRoleMaster(), stage:GetOpponentMaster()
        seen.roleSide, seen.opponentSide = stage:GetRoleSide(), stage:GetOpponentSide()
    end
    local ok, isRun = pcall(holder.StartBattle, holder, record)
    utils.SendBattleReportReq = send
    LInterface.RemoveBattleKey(holder:HolderKey())
    LInterface.PutHolder(holder)
    if not ok then error(isRun, 0) end
    Offer.True(isRun and seen.report, "the battle without a view came to its result")
    seen.record = record
    fought = seen
    return fought
end

-- A field of a record that `make` makes: `default` when made, `value` once written.
local function Field(class, make, field, value, default)
    Offer.Check(class .. "." .. field, {
        call = function()
            local record = make()
            Offer.Equal(record[field], default or 0, field .. " when made")
            record[field] = value
            Offer.Equal(record[field], value, field)
        end,
        bad = function() make()[field] = type(value) == "string" and 7 or "much" end,
    })
end

local function Fields(class, make, fields)
    for _, each in ipairs(fields) do Field(class, make, each[1], each[2], each[3]) end
end

local function Values(class, values)
    Offer.Check(class, {
        call = function()
            for name, value in pairs(values) do Offer.Equal(_G[class][name], value, class .. "." .. name) end
            Offer.Equal(_G[class], values, class)
        end,
        nobad = "a table of values",
    })
end

local function New(class, check)
    Offer.Check(class .. ".New", { call = function() check(_G[class].New()) end, nobad = "it takes nothing" })
end

local function Text(class, make, want)
    Offer.Check(class .. ".ToString", {
        call = function() Offer.Equal(make():ToString(), want, class .. " text") end,
        bad = function() _G[class].ToString(7) end,
    })
end

Values("BattleMode", { Undefined = 0, AttackLand = 1, ClientReplay = 2, ClientBattle = 4, BattleReplay = 8,
    PVPServer = 16, Refight = 32, ServerBattle = 64, GuideBattle = 128 })
Values("BattleResultType", { Win = 0, Lost = 1, Dogfall = 2, NotSame = 3 })
Values("LCardType", { HERO = 1, SOLIDER = 2, CHIEF_SKILL = 3 })

-- A hero and its soldiers are both AUnitInfos.
Offer.Check("AUnitInfo.Id", {
    call = function()
        local hero = HeroInfo.New()
        hero.Id, hero.Soldier.Id = 1101, 1201
        Offer.Equal({ hero.Id, hero.Soldier.Id }, { 1101, 1201 }, "the ids")
        Offer.True(hero:ToString():find("HeroID:1101", 1, true), "the hero's text names its id")
    end,
    bad = function() HeroInfo.New().Id = 1.5 end,
})

-- The start record.

New("CPushBeginWar", function(record)
    Offer.Equal({ record.AHeroList, record.BHeroList, record.BattleMsg, record.APlayerSkillList },
        { {}, {}, {}, {} }, "the lists of a new record")
    Offer.Equal(record.result, BattleResultType.Win, "result")
end)
Fields("CPushBeginWar", CPushBeginWar.New, {
    { "AUserId", 1 }, { "BUserId", 2 }, { "ACheifId", 30001 }, { "BCheifId", 30002 }, { "APlayerName", "Ann", "" },
    { "BPlayerName", "Bo", "" }, { "AarmyId", 11 }, { "BarmyId", 12 }, { "ASoldierNum", 4000 },
    { "BSoldierNum", 4100 }, { "Index", 9 }, { "SyncMode", BattleMode.ClientReplay | BattleMode.ClientBattle },
    { "RandSeed", -7 }, { "MailId", 1 << 40 }, { "StageId", 1 }, { "SectionId", 3 },
    { "BattleType", 5 }, { "MailSeries", (1 << 33) + 5 }, { "AtkReferId", 21 },
    { "DefReferId", 22 }, { "EqualTimes", 2 }, { "result", BattleResultType.Dogfall },
})

-- The heroes of a side are the record's own: a change to one is a change to the record.
for _, list in ipairs({ "AHeroList", "BHeroList" }) do
    Offer.Check("CPushBeginWar." .. list, {
        call = function()
            local record, hero = CPushBeginWar.New(), Hero(1101)
            record[list] = { hero, Hero(1104) }
            Offer.Equal(#record[list], 2, list .. " count")
            Offer.True(record[list][1] == hero, "the first hero is the one written")
            hero.Level = 5
            Offer.Equal(record[list][1].Level, 5, "a hero changed after it was written")
            Offer.True(record:ToString():find("HeroID:1104 Lv:1", 1, true), "the record's text lists the heroes")
        end,
        bad = function() CPushBeginWar.New()[list] = { HeroInfo.New(), 7 } end,
    })
end

for _, list in ipairs({ "APlayerSkillList", "BPlayerSkillList" }) do
    Offer.Check("CPushBeginWar." .. list, {
        call = function()
            local record = CPushBeginWar.New()
            record[list] = { 3, 4 }
            Offer.Equal(record[list], { 3, 4 }, list)
        end,
        bad = function() CPushBeginWar.New()[list] = { 3, "four" } end,
    })
end

-- The inputs are kept as copies: what becomes of the message afterwards is not the record's.
Offer.Check("CPushBeginWar.BattleMsg", {
    call = function()
        local record, input = CPushBeginWar.New(), ProtoMessage.New("ZProto.PvpMsgWrapper")
        input:Set("BattleMsgId", 21020)
        record.BattleMsg = { input }
        input:Set("BattleMsgId", 21016)
        Offer.Equal(#record.BattleMsg, 1, "inputs")
        Offer.Equal(record.BattleMsg[1]:Get("BattleMsgId"), 21020, "the kept input")
    end,
    bad = function() CPushBeginWar.New().BattleMsg = { ProtoMessage.New("ZProto.PvpFrameRes") } end,
})

Text("CPushBeginWar", function()
    local record = CPushBeginWar.New()
    record.AUserId, record.AarmyId, record.ASoldierNum, record.BUserId = 1, 11, 800, 2
    return record
end, "AUserId:1 AarmyId:11 ASoldierNum:800\nBUserId:2 BarmyId:0 BSoldierNum:0\n")

-- The heroes, their soldiers, skills and equipment.

New("HeroInfo", function(hero)
    Offer.Equal({ hero.EquipInfos, hero.SkillInfos, hero.Soldier.SoldierNum }, { {}, {}, 0 }, "a new hero")
end)
Fields("HeroInfo", HeroInfo.New, {
    { "UserId", 1 }, { "Star", 3 }, { "Grade", 2 }, { "Level", 30 }, { "ArmyPos", 4 }, { "DmgReduce", 15 },
})

-- A list kept by value reads as copies that cannot be changed: the list is changed by writing it whole.
local function ValueList(class, make, list, Item, fill)
    Offer.Check(class .. "." .. list, {
        call = function()
            local record, item = make(), Item.New()
            fill(item)
            record[list] = { item }
            local read = record[list]
            Offer.Equal(#read, 1, list .. " count")
            Offer.Equal(read[1]:ToString(), item:ToString(), "the item read back")
            Offer.Raises(function() read[1].Id = 99 end, "read only")
            item.Id = 99
            Offer.True(record[list][1].Id ~= 99, "the list keeps what was written")
        end,
        bad = function() make()[list] = { HeroInfo.New() } end,
    })
end

local function Skill(skill) skill.Id, skill.Level, skill.Lock = 12, 2, 1 end
local function Equip(equip) equip.Id, equip.Pos = 501, 3 end
ValueList("HeroInfo", HeroInfo.New, "SkillInfos", SkillInfo, Skill)
ValueList("HeroInfo", HeroInfo.New, "EquipInfos", EquipInfo, Equip)

-- The soldiers are the hero's own, and are written whole from another record.
Offer.Check("HeroInfo.Soldier", {
    call = function()
        local hero = HeroInfo.New()
        hero.Soldier.SoldierNum = 800
        Offer.Equal(hero.Soldier.SoldierNum, 800, "soldiers changed where they stand")
        local soldier = SoldierInfo.New()
        soldier.Id, soldier.Hp = 1201, 50
        hero.Soldier = soldier
        soldier.Hp = 7
        Offer.Equal({ hero.Soldier.Id, hero.Soldier.Hp, hero.Soldier.SoldierNum }, { 1201, 50, 0 }, "soldiers")
    end,
    bad = function() HeroInfo.New().Soldier = 800 end,
})

Text("HeroInfo", function()
    local hero = HeroInfo.New()
    hero.Id, hero.Level, hero.Soldier.Id, hero.Soldier.SoldierNum = 1101, 3, 1201, 800
    local skill = SkillInfo.New()
    Skill(skill)
    hero.SkillInfos = { skill }
    return hero
end, "HeroID:1101 Lv:3 Star:0 Grade:0 SoldierId:1201 \n SkillId:12 Level:2 Lock:1Num:800 Dmg:0 Def:0 Res:0 Hp:0")

New("SoldierInfo", function(soldier) Offer.Equal({ soldier.Id, soldier.SoldierNum }, { 0, 0 }, "a new soldier") end)
Fields("SoldierInfo", SoldierInfo.New, { { "SoldierNum", 800 }, { "Dmg", 5 }, { "Def", 6 }, { "Res", 7 }, { "Hp", 90 } })
Text("SoldierInfo", function()
    local soldier = SoldierInfo.New()
    soldier.SoldierNum, soldier.Hp = 800, 90
    return soldier
end, "Num:800 Dmg:0 Def:0 Res:0 Hp:90")

New("SkillInfo", function(skill) Offer.Equal({ skill.Id, skill.Lock }, { 0, 0 }, "a new skill is locked") end)
Fields("SkillInfo", SkillInfo.New, { { "Id", 12 }, { "Level", 2 }, { "Lock", 1 } })
Text("SkillInfo", function()
    local skill = SkillInfo.New()
    Skill(skill)
    return skill
end, " SkillId:12 Level:2 Lock:1")

New("EquipInfo", function(equip) Offer.Equal({ equip.Id, equip.Pos }, { 0, 0 }, "a new equipment") end)
Fields("EquipInfo", EquipInfo.New, { { "Id", 501 }, { "Pos", 3 } })
Text("EquipInfo", function()
    local equip = EquipInfo.New()
    Equip(equip)
    return equip
end, " EquipId:501")

-- The equipment sums, fixed-point numbers that cross as numbers.
New("EquipAttr", function(attr) Offer.Equal(attr.Accuracy, 0, "a new sum") end)
for _, sum in ipairs({ "LeaderShip", "Strength", "Magic", "Stamina", "Agile", "Siege", "TroopsReply", "AngerReply",
    "PhyCrit", "MagicCrit", "IgnorePhydef", "IgnoreMagdef", "DrainLife", "TreatEffect", "Dodge", "Accuracy" }) do
    Field("EquipAttr", EquipAttr.New, sum, 12.5)
end

-- The chief's skill and the battle player's hero line, with their binary forms.

New("ChiefSkillInfo", function(skill) Offer.Equal({ skill.skillID, skill.skillLevel }, { 0, 0 }, "a new skill") end)
Fields("ChiefSkillInfo", ChiefSkillInfo.New, { { "skillID", 31 }, { "skillLevel", 2 } })

local function ChiefSkill()
    local skill = ChiefSkillInfo.New()
    skill.skillID, skill.skillLevel = 31, 2
    return skill
end
Offer.Check("ChiefSkillInfo.Serialize", {
    call = function() Offer.Equal(ChiefSkill():Serialize(), string.pack("<i4i4", 31, 2), "the 8 bytes") end,
    bad = function() ChiefSkillInfo.Serialize("skill") end,
})
Offer.Check("ChiefSkillInfo.Deserialize", {
    call = function()
        local skill = ChiefSkillInfo.New()
        skill:Deserialize(string.pack("<i4i4", 31, 2))
        Offer.Equal({ skill.skillID, skill.skillLevel }, { 31, 2 }, "the skill read")
    end,
    bad = function() ChiefSkillInfo.New():Deserialize(string.pack("<i4", 31)) end,
})

local kHeroFields = { { "baseID", 1101 }, { "level", 30 }, { "heroQuality", 4 }, { "heroGrade", 2 },
    { "heroStar", 5 }, { "skillPoint", 70000 }, { "generateTime", 1700000000 }, { "heroExp", 123456 },
    { "power", 98765 }, { "soldierID", 1201 }, { "soldierCount", 800 }, { "soldierLv", 3 }, { "clothID", 4000000000 } }
local function FilledHeroData()
    local data = HeroData.New()
    for _, each in ipairs(kHeroFields) do data[each[1]] = each[2] end
    return data
end
local function HeroDataValues(data)
    local values = {}
    for i, each in ipairs(kHeroFields) do values[i] = data[each[1]] end
    return values
end
local kHeroBytes = string.pack("<i4BBBBI4I4I4I4I4I4BI4", 1101, 30, 4, 2, 5, 70000, 1700000000, 123456, 98765, 1201,
    800, 3, 4000000000)

New("HeroData", function(data) Offer.Equal(data.clothID, 0, "a new hero line") end)
for _, each in ipairs(kHeroFields) do
    if each[1] ~= "level" then Field("HeroData", HeroData.New, each[1], each[2]) end
end
-- A byte holds no more than 255.
Offer.Check("HeroData.level", {
    call = function()
        local data = HeroData.New()
        data.level = 255
        Offer.Equal(data.level, 255, "level")
    end,
    bad = function() HeroData.New().level = 256 end,
})
Offer.Check("HeroData.Serialize", {
    call = function()
        local bytes = FilledHeroData():Serialize()
        Offer.Equal(#bytes, 37, "the length of the binary form")
        Offer.Equal(bytes, kHeroBytes, "the binary form")
    end,
    bad = function() HeroData.Serialize(nil) end,
})
Offer.Check("HeroData.Deserialize", {
    call = function()
        local data = HeroData.New()
        data:Deserialize(kHeroBytes)
        Offer.Equal(HeroDataValues(data), HeroDataValues(FilledHeroData()), "the fields read")
    end,
    bad = function() HeroData.New():Deserialize(kHeroBytes:sub(1, 36)) end,
})
Offer.Check("HeroData.Clone", {
    call = function()
        local data = FilledHeroData()
        local clone = data:Clone()
        data.power = 1
        Offer.Equal(HeroDataValues(clone), HeroDataValues(FilledHeroData()), "the clone's fields")
    end,
    bad = function() HeroData.Clone(HeroInfo.New()) end,
})

-- A card of a hand.
-- The card's row is only looked at, and must be one of the card table.
Offer.Check("LCardInfo.New", {
    call = function()
        local card = LCardInfo.New()
        Offer.Equal({ card.m_cardType, card.m_skillId, card.m_cfgCard }, { LCardType.SOLIDER, -1, nil }, "a new card")
        Offer.Equal(LCardInfo.New(nil).m_cfgCard, nil, "a card made with no row")
    end,
    bad = function() LCardInfo.New(PBData.Get("Unit", 1101)) end,
})
Fields("LCardInfo", LCardInfo.New, { { "m_cardId", 41 }, { "m_CurCD", 3000 }, { "m_CurCharge", 2 }, { "m_power", 9 } })
Field("LCardInfo", LCardInfo.New, "m_cardType", LCardType.CHIEF_SKILL, LCardType.SOLIDER)
Field("LCardInfo", LCardInfo.New, "m_skillId", 31, -1)
Offer.Check("LCardInfo.m_cfgCard", {
    call = function()
        local card, row = LCardInfo.New(), ProtoMessage.New("Zorlo.Config.CfgBattleCard")
        row:Set("CardId", 41)
        card.m_cfgCard = row
        Offer.True(card.m_cfgCard == row, "the card's row")
        Offer.Equal(card.m_cfgCard:Get("CardId"), 41, "the row's card")
        card.m_cfgCard = nil
        Offer.Equal(card.m_cfgCard, nil, "a card without its row")
    end,
    bad = function() LCardInfo.New().m_cfgCard = PBData.Get("Unit", 1101) end,
})
Offer.Check("LCardInfo.Destroy", {
    call = function()
        local card = LCardInfo.New()
        card.m_cardId = 41
        card:Destroy()
        Offer.Equal(card.m_cardId, 41, "a destroyed card")
    end,
    bad = function() LCardInfo.Destroy(CPushBeginWar.New()) end,
})

-- The result record, and one of a real battle.

New("CBattleResultProto", function(result)
    Offer.Equal({ result.AHeroList, result.BHeroList, result.MsgList }, { {}, {}, {} }, "the lists of a new result")
end)
Fields("CBattleResultProto", CBattleResultProto.New, {
    { "Index", 9 }, { "AUserId", 1 }, { "BUserId", 2 }, { "ASoldierSum", 4000 }, { "BSoldierSum", 4100 },
    { "LeftSoldierNum", 1200 }, { "LeftEnemySoldierNum", 300 }, { "Result", 1 }, { "MaxFrame", 1150 },
    { "RandSeed", 2 }, { "BattleType", 3 }, { "SectionId", 3 }, { "MailSeries", 1 << 35 },
    { "AtkReferId", 21 }, { "DefReferId", 22 }, { "EqualTimes", 1 }, { "AarmyId", 11 }, { "BarmyId", 12 },
})

local function Line(line) line.Id, line.KillSoldierNum, line.PreSoldierNum = 1101, 120, 800 end
for _, list in ipairs({ "AHeroList", "BHeroList" }) do
    Offer.Check("CBattleResultProto." .. list, {
        call = function()
            local result, line = CBattleResultProto.New(), CWarHero.New()
            Line(line)
            result[list] = { line }
            Offer.Equal(result[list][1]:ToString(), line:ToString(), "the hero line read back")
            Offer.Raises(function() result[list][1].KillSoldierNum = 0 end, "read only")
            -- The battle's own: one line per start-record hero of the side, smallest position weight first.
            local heroes = Fought().report[list]
            Offer.Equal(#heroes, #Fought().record[list], "the battle's " .. list)
            for i = 2, #heroes do
                Offer.True(heroes[i - 1].PosWeight <= heroes[i].PosWeight, "the lines by position weight")
            end
            Offer.Equal(#heroes[1].SkillList, 5, "a line's skills are its start-record hero's")
        end,
        bad = function() CBattleResultProto.New()[list] = { HeroInfo.New() } end,
    })
end

Offer.Check("CBattleResultProto.MsgList", {
    call = function()
        local result, input = CBattleResultProto.New(), ProtoMessage.New("ZProto.PvpMsgWrapper")
        input:Set("BattleMsgId", 21016)
        result.MsgList = { input }
        Offer.Equal(result.MsgList[1]:Get("BattleMsgId"), 21016, "the input read back")
        local report = Fought().report
        for i, each in ipairs(report.MsgList) do
            Offer.True(each:Get("BattleMsgId") > 0, "recorded input " .. i)
        end
    end,
    bad = function() CBattleResultProto.New().MsgList = { 21016 } end,
})

Text("CBattleResultProto", function()
    local result, line = CBattleResultProto.New(), CWarHero.New()
    Line(line)
    result.AHeroList = { line }
    return result
end, " ID:1101 Level:0 杀敌数:120 普攻杀敌数:0 技能杀敌数:0 战前兵力:800 战后兵力0 伤兵:0\n")

New("CWarHero", function(line) Offer.Equal({ line.AddExp, line.SkillList, line.EquipList }, { 0, {}, {} }, "a new line") end)
Fields("CWarHero", CWarHero.New, {
    { "Id", 1101 }, { "Level", 3 }, { "Star", 2 }, { "AddExp", 50 }, { "Grade", 1 }, { "KillSoldierNum", 120 },
    { "PreSoldierNum", 800 }, { "LeftSoldierNum", 600 }, { "HurtSoldierNum", 100 }, { "ArmyPos", 2 },
    { "NormalAtkKillNum", 70 }, { "SkillAtkKillNum", 50 }, { "CureNum", 30 }, { "SoldierId", 1201 },
    { "SoldierDmg", 5 }, { "SoldierDef", 6 }, { "SoldierRes", 7 }, { "SoldierHp", 90 }, { "PosWeight", 4 },
})
ValueList("CWarHero", CWarHero.New, "SkillList", SkillInfo, Skill)
ValueList("CWarHero", CWarHero.New, "EquipList", EquipInfo, Equip)
Text("CWarHero", function()
    local line = CWarHero.New()
    Line(line)
    return line
end, " ID:1101 Level:0 杀敌数:120 普攻杀敌数:0 技能杀敌数:0 战前兵力:800 战后兵力0 伤兵:0")

New("HeroKDA", function(kda) Offer.Equal(kda.CureNum, 0, "a new statistics line") end)
Fields("HeroKDA", HeroKDA.New, {
    { "HeroId", 1101 }, { "KillSNum", 120 }, { "PreSNum", 800 }, { "LeftSNum", 600 }, { "HurtSNum", 100 },
    { "PosWeight", 4 }, { "NormalAtkKillNum", 70 }, { "SkillAtkKillNum", 50 }, { "CureNum", 30 },
})

-- The displayed holder's player and stage, each field restored after its check.

-- `value` may be a function that gives it.
local function HolderField(class, part, field, value, bad)
    Offer.Check(class .. "." .. field, {
        call = function()
            local record = part()
            local was = record[field]
            if type(value) == "function" then value = value() end
            record[field] = value
            local now = record[field]
            record[field] = was
            Offer.Equal(now, value, field)
        end,
        bad = function() part()[field] = bad end,
    })
end

local function Player() return Displayed().Pub.RolePlayer end
local function Stage() return Displayed().Pub.StageInfo end

HolderField("PlayerData", Player, "m_userId", 1, "one")
HolderField("PlayerData", Player, "m_userName", "Ann", 7)
HolderField("PlayerData", Player, "m_AIcount", 2, {})
-- A level has 16 bits: one above them is refused, not cut.
HolderField("PlayerData", Player, "m_userLevel", 65535, 65536)

HolderField("StageInfo", Stage, "m_stageId", 1, "one")
-- The protocol's battle types: 6 is Gather.
HolderField("StageInfo", Stage, "m_battleType", 6, "gather")
HolderField("StageInfo", Stage, "m_attackAI", 2, 2.5)
HolderField("StageInfo", Stage, "m_selfMaster", function() return Fought().self end, HeroInfo.New())
HolderField("StageInfo", Stage, "m_oppMaster", function() return Fought().opponent end, 7)

-- With the stage's players as the battle without a view had them: side A's user is the local player.
local function WithPlayers(check)
    local seen, stage = Fought(), Stage()
    local self, opponent = stage.m_selfMaster, stage.m_oppMaster
    stage.m_selfMaster, stage.m_oppMaster = seen.self, seen.opponent
    local ok, fault = pcall(check, stage, seen)
    stage.m_selfMaster, stage.m_oppMaster = self, opponent
    if not ok then error(fault, 0) end
end

Offer.Check("StageInfo.AddPlayer", {
    call = function()
        local seen, stage = Fought(), Stage()
        local self, opponent = stage.m_selfMaster, stage.m_oppMaster
        local player, userId = Player(), Player().m_userId
        stage.m_selfMaster, stage.m_oppMaster, player.m_userId = nil, nil, seen.record.BUserId
        local ok, fault = pcall(function()
            stage:AddPlayer(seen.self)
            stage:AddPlayer(seen.opponent)
            Offer.True(stage:GetRoleMaster() == seen.opponent, "side B's player is the local one")
            Offer.True(stage:GetOpponentMaster() == seen.self, "side A's player is the opponent")
        end)
        stage.m_selfMaster, stage.m_oppMaster, player.m_userId = self, opponent, userId
        if not ok then error(fault, 0) end
    end,
    bad = function() Stage():AddPlayer(nil) end,
})

Offer.Check("StageInfo.GetRoleSide", {
    call = function()
        WithPlayers(function(stage, seen) Offer.Equal(stage:GetRoleSide(), seen.roleSide, "the local side") end)
        Offer.Equal(Fought().roleSide, LBattleSide.ASide, "side A's user plays side A")
        local stage = Stage()
        local self = stage.m_selfMaster
        stage.m_selfMaster = nil
        local side = stage:GetRoleSide()
        stage.m_selfMaster = self
        Offer.Equal(side, LBattleSide.ASide, "without a local player")
    end,
    bad = function() StageInfo.GetRoleSide(Player()) end,
})
Offer.Check("StageInfo.GetOpponentSide", {
    call = function()
        Offer.Equal(Fought().opponentSide, LBattleSide.BSide, "the opponent's side")
        WithPlayers(function(stage) Offer.Equal(stage:GetOpponentSide(), LBattleSide.BSide, "the opponent") end)
    end,
    bad = function() StageInfo.GetOpponentSide(7) end,
})
Offer.Check("StageInfo.GetRoleMaster", {
    call = function() WithPlayers(function(stage, seen) Offer.True(stage:GetRoleMaster() == seen.self, "self") end) end,
    bad = function() StageInfo.GetRoleMaster(nil) end,
})
Offer.Check("StageInfo.GetOpponentMaster", {
    call = function()
        WithPlayers(function(stage, seen) Offer.True(stage:GetOpponentMaster() == seen.opponent, "opponent") end)
    end,
    bad = function() StageInfo.GetOpponentMaster({}) end,
})
Offer.Check("StageInfo.GetPlayer", {
    call = function()
        WithPlayers(function(stage, seen)
            Offer.True(stage:GetPlayer(seen.record.AUserId) == seen.self, "side A's user")
            Offer.True(stage:GetPlayer(seen.record.BUserId) == seen.opponent, "side B's user")
            Offer.True(stage:GetPlayer(12345) == seen.opponent, "anyone else is the opponent")
        end)
    end,
    bad = function() Stage():GetPlayer("one") end,
})
Offer.Check("StageInfo.GetMasterBySide", {
    call = function()
        WithPlayers(function(stage, seen)
            Offer.True(stage:GetMasterBySide(LBattleSide.ASide) == seen.self, "side A")
            Offer.True(stage:GetMasterBySide(LBattleSide.BSide) == seen.opponent, "side B")
        end)
    end,
    bad = function() Stage():GetMasterBySide(nil) end,
})
Offer.Check("StageInfo.GetAllPlayers", {
    call = function()
        WithPlayers(function(stage, seen)
            local all = stage:GetAllPlayers()
            Offer.True(all[1] == seen.self and all[2] == seen.opponent, "the local player, then the opponent")
        end)
    end,
    bad = function() StageInfo.GetAllPlayers(7) end,
})
Offer.Check("StageInfo.GetUnitMaxLvInCfg", {
    call = function() Offer.Equal(Stage():GetUnitMaxLvInCfg(1101), 0, "no stage limits a level") end,
    bad = function() Stage():GetUnitMaxLvInCfg("1101") end,
})

-- The two players of the battle without a view, as they stood when it reported; who plays is read only.
local function PlayerField(field, self, opponent)
    Offer.Check("LBattlePlayer." .. field, {
        call = function()
            local seen = Fought()
            Offer.Equal(seen.self[field], self, "side A's player")
            Offer.Equal(seen.opponent[field], opponent, "side B's player")
        end,
        bad = function() Fought().self[field] = self end,
    })
end
-- A campaign's two sides are both played by people; a robot's id reads as it was given.
Offer.Check("LBattlePlayer.m_aiId", {
    call = function()
        local seen = Fought()
        Offer.Equal({seen.self.m_aiId, seen.opponent.m_aiId}, {0, 0}, "two people")
        Offer.SetRobot(seen.opponent, 2)
        local robot = seen.opponent.m_aiId
        Offer.SetRobot(seen.opponent, 0)
        Offer.Equal({robot, seen.self.m_aiId}, {2, 0}, "the robot's id, and the other side's")
    end,
    bad = function() Fought().self.m_aiId = 2 end,
})
PlayerField("m_userID", 1, 2)
PlayerField("m_battleSide", LBattleSide.ASide, LBattleSide.BSide)
PlayerField("m_userName", "TestA", "TestB")
PlayerField("m_chiefObjectKey", 10000001, 10000002)

-- A player's binary form: type, user, name, level, side, heroes, chief's unit and key.
Offer.Check("LBattlePlayer.Serialize", {
    call = function()
        local player = Fought().self
        local bytes = player:Serialize()
        local playerType, userId, name = string.unpack("<i4i4s4", bytes)
        Offer.Equal({playerType, userId, name}, {0, 1, "TestA"}, "the head of the binary form")
        local level, side, heroes = string.unpack("<i4i4i4", bytes, 4 + 4 + 4 + #name + 1)
        Offer.Equal({level, side}, {1, LBattleSide.ASide}, "the level and side")
        Offer.Equal(#bytes, 4 * 5 + 4 + #name + heroes * 41 + 8, "one entry of 41 bytes a hero")
        Offer.Equal(string.unpack("<i4", bytes, #bytes - 3), player.m_chiefObjectKey, "the chief's key last")
    end,
    bad = function() LBattlePlayer.Serialize(nil) end,
})
Offer.Check("LBattlePlayer.Deserialize", {
    call = function()
        local player = Fought().self
        local was = player:Serialize()
        player:Deserialize(string.pack("<i4i4s4i4i4i4i4i4", 0, 7, "Tester", 3, LBattleSide.BSide, 0, 30002, 77))
        local read = {player.m_userID, player.m_userName, player.m_battleSide, player.m_chiefObjectKey}
        player:Deserialize(was)
        Offer.Equal(read, {7, "Tester", LBattleSide.BSide, 77}, "the fields read")
        Offer.Equal(player:Serialize(), was, "read back as it was")
        -- A form that ends before its last field changes nothing.
        Offer.Raises(function() player:Deserialize(was:sub(1, 10)) end, "ends too soon")
        Offer.Equal(player:Serialize(), was, "a player after a refused form")
    end,
    bad = function() Fought().self:Deserialize({}) end,
})

-- A player's hero entry: the hero's id, then its hero data, in the binary form as in the player's.
local function HeroEntry()
    local hero = LBattleHeroData.New()
    hero.m_heroID, hero.m_heroData = 1101, FilledHeroData()
    return hero
end
Offer.Check("LBattleHeroData.New", {
    call = function()
        local hero = LBattleHeroData.New()
        Offer.Equal({hero.m_heroID, hero.m_heroData.baseID}, {0, 0}, "a new entry")
    end,
    nobad = "a constructor of no arguments",
})
Field("LBattleHeroData", LBattleHeroData.New, "m_heroID", 1101)
Offer.Check("LBattleHeroData.m_heroData", {
    call = function()
        local hero = HeroEntry()
        Offer.Equal(HeroDataValues(hero.m_heroData), HeroDataValues(FilledHeroData()), "the data written")
        hero.m_heroData.power = 7
        Offer.Equal(hero.m_heroData.power, 7, "the entry's own data, changed where it stands")
    end,
    bad = function() LBattleHeroData.New().m_heroData = CPushBeginWar.New() end,
})
Offer.Check("LBattleHeroData.Serialize", {
    call = function()
        local bytes = HeroEntry():Serialize()
        Offer.Equal(#bytes, 41, "the length of the binary form")
        Offer.Equal(string.unpack("<i4", bytes), 1101, "the hero id first")
        Offer.Equal(bytes:sub(5), kHeroBytes, "then the hero data's form")
    end,
    bad = function() LBattleHeroData.Serialize(nil) end,
})
Offer.Check("LBattleHeroData.Deserialize", {
    call = function()
        local hero = LBattleHeroData.New()
        hero:Deserialize(string.pack("<i4", 1102) .. kHeroBytes)
        Offer.Equal(hero.m_heroID, 1102, "the hero id read")
        Offer.Equal(HeroDataValues(hero.m_heroData), HeroDataValues(FilledHeroData()), "the data read")
        Offer.Raises(function() hero:Deserialize(string.pack("<i4", 1103)) end, "binary form")
        Offer.Equal(hero.m_heroID, 1102, "an entry after a refused form")
    end,
    bad = function() LBattleHeroData.New():Deserialize(nil) end,
})

-- A hand dealt by the layer is the one the stage's player holds: the same cards, changed where they stand.
Offer.Check("LBattlePlayer.m_CurCardData", {
    call = function()
        WithPlayers(function(stage)
            local player = stage:GetRoleMaster()
            local was = player.m_CurCardData
            local card = LCardInfo.New()
            card.m_cardId, card.m_CurCD = 41, 3000
            player.m_CurCardData = { card }
            local hand = stage:GetRoleMaster().m_CurCardData
            hand[1].m_CurCharge = 2
            player.m_CurCardData = was
            Offer.Equal(#hand, 1, "the hand dealt")
            Offer.Equal(hand[1].m_cardId, 41, "the card in the hand")
            Offer.Equal(card.m_CurCharge, 2, "the card in the hand is the one dealt")
            Offer.Equal(#stage:GetRoleMaster().m_CurCardData, #was, "the hand as it was")
        end)
    end,
    bad = function() Fought().self.m_CurCardData = { PBData.Get("Unit", 1101) } end,
})
