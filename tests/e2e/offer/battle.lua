-- Battle flow, its script language and built-ins, and the config tables, as a script author reaches them. The
-- battles here run on holders of their own, without a view, and are handed back when a check is done with
-- them: the map stays as it was.

local kDisplayedKey = 0
local kLogicOnly = BattleMode.AttackLand | BattleMode.ServerBattle
local BattleMgr = ZHotfix.BattleMgr
local HotBattleUtils = ZHotfix.HotBattleUtils

-- The sample campaign's start record, with `change` made to a copy of its fields.
local function Record(mode, change)
    local fields = JsonMapper.ToObject(JsonMapper.ToJson(BattleMgr.kCampaign))
    if change then change(fields) end
    return BattleMgr.RecordOf(fields, mode)
end

-- A logic-only holder, registered and begun, for the length of `use`; then it is ended and handed back.
local function WithHolder(use)
    local holder = LInterface.CreateHolder(Record(kLogicOnly))
    Offer.True(holder ~= nil and holder:HolderKey() ~= kDisplayedKey, "a holder of its own")
    local ok, failure = pcall(use, holder)
    if holder.location ~= PlayerState.Undefined then
        holder:ExitBattleScene(BattleExitReason.ExitFromUI, SceneType.SCENE_NONE)
    end
    LInterface.RemoveBattleKey(holder:HolderKey())
    LInterface.PutHolder(holder)
    if not ok then error(failure, 0) end
end

-- The errors logged since the last take, one of which must say `part`.
local function LoggedError(part)
    local errors = Offer.TakeLog().errors
    for _, each in ipairs(errors) do
        if string.find(each, part, 1, true) then return end
    end
    error(string.format("no error says %q: %s", part, table.concat(errors, " | ")), 2)
end

-- A battle that has been set up and then refused to start, for the length of `use`: its record and its state
-- are there, and nothing has run.
local function Refused(use)
    WithHolder(function(holder)
        Offer.Equal(holder:StartBattle(Record(BattleMode.GuideBattle)), false, "a battle of no kind that runs")
        LoggedError("BattleSyncMode is not Set !")
        use(holder)
    end)
end

-- What the layer is handed as the battle's result record while `act(holder)` runs, and what `seen(holder)`
-- answers then, inside the battle's end; the sample's own handling stays out of it.
local function Reported(holder, act, seen)
    local send, report, saw = HotBattleUtils.SendBattleReportReq, nil, nil
    HotBattleUtils.SendBattleReportReq = function(record)
        report = record
        if seen then saw = seen(holder) end
    end
    local ok, answer = pcall(act, holder)
    HotBattleUtils.SendBattleReportReq = send
    if not ok then error(answer, 0) end
    return answer, report, saw
end

-- The sample campaign in `mode`, run to its end at once; `act(holder)` runs as the result is handed over,
-- inside the battle's end, and its answer is returned.
local function AtTheEnd(mode, act)
    local started, outcome, saw
    WithHolder(function(holder)
        started, outcome, saw = Reported(holder, function() return holder:StartBattle(Record(mode)) end,
            function(ending)
                local ok, answer = pcall(act, ending)
                return {ok = ok, answer = answer}
            end)
    end)
    Offer.True(started, "the campaign starts")
    Offer.True(outcome ~= nil, "the layer is handed the result record")
    if not saw.ok then error(saw.answer, 0) end
    return saw.answer, outcome
end

local campaign
-- The campaign as its end sees it, run once for the checks that read it.
local function Campaign()
    if not campaign then
        local saw, outcome = AtTheEnd(kLogicOnly, function(holder)
            return {
                location = holder.location,
                running = holder:IsBattleLogicRunning(),
                received = holder:IsRecBattleReport(),
                preparing = holder:inPreparation(),
                battleFrame = holder.LogicHolder:GetBattleFrame(),
                curFrame = holder.ServerAgency:GetCurFrame(),
                recMaxFrame = holder.ServerAgency:GetRecMaxFrame(),
                userId = holder.Pub.RolePlayer.m_userId,
            }
        end)
        campaign = {outcome = outcome, saw = saw}
    end
    return campaign
end

-- The shown campaign, for the length of `use(holder, hero)` with a living hero of side `side` (any side when
-- nil); then the player leaves it and is back on the map.
local function InShownCampaign(use, side)
    Offer.True(BattleMgr.StartCampaign(), "the campaign starts")
    local ok, fault = pcall(function()
        local holder = BattleMgr.DisplayedBattle()
        local hero
        Offer.Until(function()
            for _, view in ipairs(UIHolder.Default():ClientField():FightObjects()) do
                local object = view:GetShadowObject()
                if object and object:GetObjectType() == LObjectType.TYPE_HERO and not object:IsDeath()
                    and (side == nil or object:GetBattleSide() == side) then
                    hero = object
                end
            end
            return holder:IsBattleLogicRunning() and hero ~= nil
        end)
        use(holder, hero)
    end)
    BattleMgr.Leave()
    Offer.Until(function()
        return SceneMgr.Instance().rightType == SceneType.SCENE_WORLD_MAP
            and not BattleMgr.DisplayedBattle():IsBattleLogicRunning()
    end)
    Offer.Frames(50)
    if not ok then error(fault, 0) end
end

-- A refused battle with the players of the sample campaign's stage, as they were at its end, for the length of
-- `use`: a battle that has players and has not run.
local function WithPlayers(use)
    local players = AtTheEnd(BattleMode.AttackLand, function(holder)
        local stage = holder.Pub.StageInfo
        return {stage:GetRoleMaster(), stage:GetOpponentMaster()}
    end)
    Refused(function(holder)
        local stage = holder.Pub.StageInfo
        stage:AddPlayer(players[1])
        stage:AddPlayer(players[2])
        holder.syncMode = BattleMode.AttackLand
        use(holder)
    end)
end

-- Every value of an enumeration, and no other.
local function Values(enum, want)
    local got = {}
    for name, value in pairs(enum) do
        if type(value) == "number" then got[name] = value end
    end
    Offer.Equal(got, want)
end

-- The config store and the battle parameters.

Offer.Check("PBData.Get", {
    call = function()
        Offer.Equal(PBData.Get("Unit", 1101):Get("Id"), 1101, "a hero's row")
        -- A table keyed by an enumeration, by the number of each member.
        Offer.Equal(PBData.Get("MapRelation", 1):Get("LandImage"), "land_self", "the player's own relation")
        Offer.Equal(PBData.Get("MapRelation", 3):Get("LandImage"), "land_enemy", "an enemy's relation")
        Offer.Equal(PBData.Get("MapRelation", 8):Get("LandImage"), "land_ally", "a dummy ally's relation")
        Offer.Equal(PBData.Get("Unit", -1101), nil, "no row")
        -- A table of the language file, and a table keyed by two fields.
        Offer.Equal(PBData.Get("SysText", 1101):Get("Text"), "Shieldwarden", "a hero's name")
        Offer.Equal(PBData.Get("UnitAttaches", PBData.GenKey(nil, 1101, 2)):Get("AttachId"), 2, "a hero's attach point")
        -- The sample's hero names are system texts of their rows.
        Offer.Equal(PBData.Name_2Language(PBData.Get("Unit", 1113)), "Vanguard", "a hero's name")
    end,
    bad = function() PBData.Get(1101, "Unit") end,
})

Offer.Check("PBData.GenKey", {
    call = function()
        Offer.Equal(PBData.GenKey(nil, 1, 0), 2147483648)
        Offer.Equal(PBData.GenKey(nil, 1, -1), PBData.GenKey(nil, 0, 2147483647))
        Offer.Equal(PBData.GenKey(nil, 2147483647, 2147483647), 4611686018427387903)
        -- The row only picks the form and is not read: a row of another pair gives the same key.
        local attach = PBData.Get("UnitAttaches", PBData.GenKey(nil, 1101, 2))
        Offer.Equal(attach:Get("UnitId") * 10 + attach:Get("AttachId"), 11012, "a row keyed by two fields")
        Offer.Equal(attach:Get("Z"), 60, "the second attach point of the hero")
        Offer.Equal(PBData.GenKey(attach, 1101, 3), PBData.GenKey(nil, 1101, 3), "a row that is not read")
        Offer.Equal(PBData.Get("ArmySoldierPos", PBData.GenKey(nil, 1, 3)):Get("IndexId"), 3, "a soldier's place")
        -- A row of a table keyed by one field.
        Offer.Raises(function() PBData.GenKey(PBData.Get("Unit", 1101), 1101, 1) end, "PBData.GenKey")
    end,
    bad = function() PBData.GenKey(nil, "1", 0) end,
})

-- The roots, which the tables' lists walk in the order of their files; a script cannot swap or change one.
local function RootCheck(name, list, first)
    Offer.Check("PBData." .. name, {
        call = function()
            local root = PBData[name]
            Offer.True(root:Count(list) > 1, list .. " is walked")
            Offer.Equal(root:At(list, 0):Get(first[1]), first[2], "the first row of " .. list)
            Offer.Raises(function() root:At(list, 0):Set(first[1], 1) end, "read only")
        end,
        bad = function() PBData[name] = PBData[name] end,
    })
end

RootCheck("Database", "CfgUnitList", {"Id", 1101})
RootCheck("LngDatabase", "CfgUITextList", {"Id", 30100})

-- The text members: every row class that a member takes reads the text of its own field. 60001 is a land's
-- name, and 0 stands for no text.
local function TextCheck(member, forms, wrong)
    Offer.Check("PBData." .. member, {
        call = function()
            for _, form in ipairs(forms) do
                local row = ProtoMessage.New("Zorlo.Config." .. form[1])
                Offer.Equal(PBData[member](row), "", form[1] .. " without a text")
                Offer.Equal(#Offer.TakeLog().errors, 0, "no text is looked up for id 0")
                row:Set(form[2], 60001)
                Offer.Equal(PBData[member](row), "Open land", form[1] .. "." .. form[2])
                row:Set(form[2], 987654)
                Offer.Equal(PBData[member](row), "", form[1] .. " with an id that has no text")
                local errors = Offer.TakeLog().errors
                Offer.True(#errors == 1 and errors[1]:find("Text id{987654｝ not found!", 1, true), "logged")
            end
            -- A row of a class that the member does not take.
            Offer.Raises(function() PBData[member](ProtoMessage.New("Zorlo.Config." .. wrong)) end,
                "argument #1 must be a " .. forms[1][1])
        end,
        bad = function() PBData[member](nil) end,
    })
end

TextCheck("Name_2Language", {{"CfgGoods", "Name"}, {"CfgSkill", "Name"}, {"CfgUnit", "Name"}}, "CfgMapLand")
TextCheck("Info_2Language", {{"CfgGoods", "Info"}}, "CfgSkill")
TextCheck("Describe_2Language", {{"CfgGoods", "Describe"}, {"CfgSkill", "Describe"}}, "CfgUnit")
TextCheck("NameKey_2Language", {{"CfgMapArea", "NameKey"}, {"CfgMapAttr", "NameKey"}, {"CfgMapBuilding", "NameKey"},
    {"CfgMapCountry", "NameKey"}, {"CfgMapLand", "NameKey"}}, "CfgUnit")
TextCheck("CityDecKey_2Language", {{"CfgMapBuilding", "CityDecKey"}}, "CfgMapLand")
TextCheck("Desc_2Language", {{"CfgMapCountry", "Desc"}}, "CfgMapArea")
TextCheck("DescKey_2Language", {{"CfgMapLand", "DescKey"}}, "CfgMapBuilding")
TextCheck("Note_2Language", {{"CfgSkill", "Note"}}, "CfgGoods")
TextCheck("Synopsis_2Language", {{"CfgUnit", "Synopsis"}}, "CfgSkill")
TextCheck("Background_2Language", {{"CfgUnit", "Background"}}, "CfgGoods")

-- The typed unwrappers of the records that a skill hands its buff scripts. Each opens only its own class,
-- named exactly; damaged data is an error.
local function UnwrapCheck(class, data, read, want)
    Offer.Check("PBData.Get" .. class, {
        call = function()
            local wrapper = ProtoMessage.New("Zorlo.Config.CfgItemWrapper")
            wrapper:Set("ClassName", class)
            wrapper:Set("Data", data)
            local record = PBData["Get" .. class](wrapper)
            Offer.Equal(read(record), want, class .. "'s fields")
            Offer.True(record ~= PBData["Get" .. class](wrapper), "a new record each time")
            wrapper:Set("ClassName", class:lower())
            Offer.Equal(PBData["Get" .. class](wrapper), nil, "a name in other letters")
            wrapper:Set("ClassName", class == "CfgBuffParamNormal" and "CfgBuffParamCleave" or "CfgBuffParamNormal")
            Offer.Equal(PBData["Get" .. class](wrapper), nil, "a record of another class")
            wrapper:Set("ClassName", class)
            wrapper:Set("Data", "\255")
            Offer.Raises(function() PBData["Get" .. class](wrapper) end, "Get" .. class)
        end,
        bad = function() PBData["Get" .. class](PBData.Get("Unit", 1101)) end,
    })
end

UnwrapCheck("CfgBuffParamBleeding", "\24\5\32\2",
    function(record) return {record:Get("Time"), record:Get("DamageType")} end, {5, 2})
UnwrapCheck("CfgBuffParamCleave", "\24\100\32\3",
    function(record) return {record:Get("Range"), record:Get("ArmyType")} end, {100, 3})
UnwrapCheck("CfgBuffParamNormalEx", "\26\2\8\7",
    function(record) return {record:Has("BaseValue"), record:Get("BaseValue2"):Get("Numerator")} end, {false, 7})
-- Empty data is a record of defaults, its parts absent.
UnwrapCheck("CfgBuffParamNormal", "",
    function(record) return {record:Has("BaseValue"), record:Has("ValueLvUp")} end, {false, false})

local function ParamCheck(getter, id, value)
    Offer.Check("CfgBattleSysParamsExtend." .. getter, {
        call = function()
            local row = CfgBattleSysParamsExtend[getter]
            Offer.Equal(row:Get("Id"), id, getter .. "'s id")
            Offer.Equal(row.ValueInt, value, getter)
        end,
        -- A parameter is read only: a script cannot put another row in its place.
        bad = function() CfgBattleSysParamsExtend[getter] = PBData.Get("BattleSysParams", 1) end,
    })
end
ParamCheck("BtleWinSoundId", 20, 9012)
ParamCheck("BtleLoseSoundId", 21, 9013)
ParamCheck("BtleDogfallSoundId", 22, 0)
ParamCheck("MapAttrId", 68, 1)

Offer.Check("CfgBattleSysParams.ValueInt", {
    call = function() Offer.Equal(CfgBattleSysParamsExtend.BtleLoseSoundId.ValueInt, 9013) end,
    bad = function() CfgBattleSysParamsExtend.MapAttrId.ValueInt = 2 end,
})

-- Script events and values.

Offer.Check("LEventIdEnum", {
    call = function()
        Values(LEventIdEnum, {
            NONE = 0, EVENT_GUIDE_MASK_BTN_CLICK = 1, EVENT_GUIDE_MASK_BTN_DOWN = 2, EVENT_GUIDE_SCREEN_TOUCH = 3,
            EVENT_ENTER_COPY = 4, EVENT_GUIDE_UNIT_OUT = 5, EVENT_GUIDE_OPEN_WINDOW = 6,
            EVENT_GUIDE_MOVE_TO_BUILDING_END = 7, EVENT_GUIDE_CLOSE_WINDOW = 8, EVENT_GUIDE_WAIT_DONE = 9,
            EVENT_GUIDE_HERO_OUT = 10, EVENT_GUIDE_SOLDIER_OUT = 11, EVENT_GUIDE_START_FIGHT = 12,
            EVENT_GUIDE_ENTER_MAIN_CITY = 13, EVENT_GUIDE_HERO_UP_DONE = 14, EVENT_GUIDE_DRAG_BEGIN = 15,
            EVENT_GUIDE_DRAG_END = 16, EVENT_GUIDE_ARMY_RETURN = 17, EVENT_GUIDE_APPLY_SKILL = 18,
            EVENT_GUIDE_BATTLE_END = 19, EVENT_GUIDE_DIALOG_END = 20, EVENT_GUIDE_MAX_ANGER = 21,
            BATTLE_EVENT_ID_BEGIN = 1000, EVENT_ENEMY_ENTER_VIEW = 1001, EVENT_ENEMY_EXIT_VIEW = 1002,
            EVENT_ENEMY_ENTER_CASTER = 1003, EVENT_ENEMY_EXIT_CASTER = 1004, EVENT_BATTLEFIELD_OBJECT_KILLED = 1005,
            EVENT_BATTLE_START_FIGHT = 1006, EVENT_BATTLE_END = 1007, EVENT_BATTLE_WIN = 1008,
            EVENT_AI_CMD_OBJECT_MOVE_END = 1009, EVENT_PATH_MOVE_END_RESET_AI_POSITION = 1010,
            EVENT_APPLY_SKILL = 1011, EVENT_AI_CMD_SKILL_END = 1012, EVENT_AI_PURSUE_END = 1013,
            EVENT_ADD_BUFF = 1014, EVENT_UNIT_BEKILLED = 1015, EVENT_UNIT_BEHURT = 1016, EVENT_UNIT_ATTACK = 1017,
            EVENT_UNIT_DODGE = 1018, EVENT_UNIT_REBIRTH = 1019, EVENT_UNIT_FINALATTACK = 1020,
            EVENT_SKILL_ATTACK_LANDED = 1021, EVENT_SKILL_ATTACK_MOVING = 1022, EVENT_SKILL_ATTACK_SUCC = 1023,
            EVENT_SKILL_ON_HURT_HP = 1024, EVENT_SKILL_KILL_HERO = 1025, EVENT_SKILL_KILL_MONSTER = 1026,
            EVENT_SKILL_MULTI_OPERATION = 1027, EVENT_HERO_CAN_USE_SKILL = 1028, EVENT_NO_ATTACK_TIME = 1029,
            EVENT_UNIT_DEAD = 1030, EVENT_ATTR_HP_CHANGE = 1031, EVENT_ATTR_MP_CHANGE = 1032,
            EVENT_ATTR_ANGER_CHANGE = 1033, EVENT_ATTR_MODELSCALE_CHANGE = 1034,
        })
    end,
    nobad = "a table of values",
})

Offer.Check("LEventMgr.OnEvent", {
    call = function()
        WithHolder(function(holder)
            local events = holder.LogicHolder.EventMgr
            -- Nothing listens on a holder of its own: the event goes by, with and without values.
            events:OnEvent(LEventIdEnum.EVENT_GUIDE_WAIT_DONE, nil, {1, "two", true})
            events:OnEvent(LEventIdEnum.EVENT_GUIDE_WAIT_DONE, holder.LogicHolder.BattleServerMgr)
            Offer.Raises(function() events:OnEvent(LEventIdEnum.EVENT_GUIDE_WAIT_DONE, nil, {{}}) end,
                "script value")
            -- A few entries whose border lies far beyond them are refused at once, not read as that many nulls.
            -- (Made by a constructor, whose keys stay out of the table's array part.)
            local keys = {}
            for k = 3, 40 do keys[#keys + 1] = "[" .. (1 << k) .. "] = " .. k end
            local sparse = load("return {1, 2, 3, 4, [5] = 5, " .. table.concat(keys, ", ") .. "}")()
            Offer.True(rawlen(sparse) > 1e9, "the table's border is far out")
            Offer.Raises(function() events:OnEvent(LEventIdEnum.EVENT_GUIDE_WAIT_DONE, nil, sparse) end,
                "holds 43 values")
        end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.EventMgr:OnEvent("wait") end) end,
})

Offer.Check("LEventMgr.IsGlobalObj", {
    call = function()
        Offer.True(LEventMgr.IsGlobalObj(nil), "no owner is global")
        WithHolder(function(holder)
            Offer.Equal(LEventMgr.IsGlobalObj(holder.LogicHolder.BattleServerMgr), false, "the battlefield")
        end)
    end,
    bad = function() LEventMgr.IsGlobalObj(5) end,
})

local function Values3() return LROArray.New(1, "two", true) end

Offer.Check("LROArray.New", {
    call = function()
        Offer.Equal(Values3():Length(), 3)
        Offer.Equal(LROArray.New():Length(), 0)
    end,
    bad = function() LROArray.New({}) end,
})

Offer.Check("LROArray.Length", {
    call = function() Offer.Equal(LROArray.New(nil, 2):Length(), 2) end,
    bad = function() LROArray.Length(nil) end,
})

Offer.Check("LROArray.Get", {
    call = function()
        local args = Values3()
        Offer.Equal(args:Get(0), 1)
        Offer.Equal(args:Get(1), "two")
        Offer.Equal(args:Get(2), true)
    end,
    bad = function() Values3():Get(3) end,
})

Offer.Check("LROArray.GetRaw", {
    call = function()
        -- The value itself, which makes a list of its own with it.
        Offer.Equal(LROArray.New(Values3():GetRaw(1)):Get(0), "two")
    end,
    bad = function() Values3():GetRaw("one") end,
})

Offer.Check("LScriptObject.GetObjectKey", {
    call = function()
        WithHolder(function(holder)
            local field = holder.LogicHolder.BattleServerMgr
            -- An owner crosses a list of values as itself.
            Offer.Equal(LROArray.New(field):Get(0):GetObjectKey(), field:GetObjectKey())
        end)
    end,
    bad = function() LScriptObject.GetObjectKey(5) end,
})

Offer.Check("LScriptObject.IsDeath", {
    call = function()
        WithHolder(function(holder) Offer.Equal(holder.LogicHolder.BattleServerMgr:IsDeath(), false) end)
    end,
    bad = function() LScriptObject.IsDeath(nil) end,
})

Offer.Check("ScriptReferent.ToString", {
    call = function()
        WithHolder(function(holder)
            local text = holder.LogicHolder.BattleServerMgr:ToString()
            Offer.True(string.find(text, "LBattleServerMgr", 1, true) ~= nil, text .. " names its class")
        end)
    end,
    bad = function() ScriptReferent.ToString("field") end,
})

Offer.Check("LScriptExecRc", {
    call = function()
        Values(LScriptExecRc, {
            EXECUTE_RESULT_UNKNOW = 0, EXECUTE_RESULT_FINISH = 1, EXECUTE_RESULT_RUN = 2, EXECUTE_RESULT_ERR = 3,
            EXECUTE_RESULT_EXIT = 4, EXECUTE_RESULT_BREAK = 5, EXECUTE_RESULT_CONTINUE = 6,
        })
    end,
    nobad = "a table of values",
})

-- The built-in registry.

local function Registry() return LInterface.ScriptHandlerMgr end

-- How a built-in finishes: its value, when it has one, then the state.
local function Done(rc, value)
    if value ~= nil then rc:SetReturnVal(value) end
    rc.ExeState = LScriptExecRc.EXECUTE_RESULT_FINISH
end

Offer.Check("LInterface.ScriptHandlerMgr", {
    call = function()
        Offer.Equal(LInterface.ScriptHandlerMgr:GetFunctionId("wait"), 0)
        Offer.True(LInterface.ScriptHandlerMgr == Registry(), "one registry for the process")
    end,
    -- The one registry stays: a script cannot put another object in its place.
    bad = function() LInterface.ScriptHandlerMgr = {} end,
})

Offer.Check("LScriptHandlerMgr.RegisterHotFunc", {
    call = function()
        local registry = Registry()
        -- The sample's own built-ins come after the fixed layer's, in the order that its scripts call them by.
        local last = registry:GetFunctionId("wait_close_window")
        Offer.Equal(registry:GetFunctionId("GuideShowHand"), 206, "the layer's first built-in")
        -- A name that this process has not registered yet: the registry outlives a login.
        local name, n = nil, 0
        repeat
            n = n + 1
            name = "offer_probe_" .. n
        until registry:GetFunctionId(name) == 0
        Offer.TakeLog()
        registry:RegisterHotFunc(name, function(script, owner, lco, rc) Done(rc) end, LCSType.Void,
            LFuncAttr.none)
        Offer.True(registry:GetFunctionId(name) > last, "a new built-in takes the next id")
        -- A name registered twice is refused to the caller and keeps its first id; the refused one uses up its
        -- place.
        local first = registry:GetFunctionId(name)
        Offer.Raises(function()
            registry:RegisterHotFunc(name, function(script, owner, lco, rc) Done(rc) end, LCSType.Void,
                LFuncAttr.none)
        end, "RegisterHotFunc")
        Offer.Equal(registry:GetFunctionId(name), first, "the first id")
        registry:RegisterHotFunc(name .. "_next", function(script, owner, lco, rc) Done(rc) end, LCSType.Void,
            LFuncAttr.none)
        Offer.Equal(registry:GetFunctionId(name .. "_next"), first + 2, "the id after the refused one")
        -- Without a function the name takes no id.
        registry:RegisterHotFunc("offer_nothing", nil, LCSType.Void, LFuncAttr.none)
        LoggedError("LScriptHandler:Register param error,name:offer_nothing")
        Offer.Equal(registry:GetFunctionId("offer_nothing"), 0)
        LoggedError("funcName offer_nothing is not avaliable in script")
    end,
    bad = function() Registry():RegisterHotFunc(5, function() end, LCSType.Void, LFuncAttr.none) end,
})

Offer.Check("LScriptHandlerMgr.GetFunctionId", {
    call = function()
        local registry = Registry()
        Offer.Equal(registry:GetFunctionId("get_field"), 205)
        Offer.Equal(registry:GetFunctionId("no_such_builtin"), 0)
        LoggedError("funcName no_such_builtin is not avaliable in script")
    end,
    bad = function() Registry():GetFunctionId(5) end,
})

-- The registry's definitions by id: the fixed ones, then the sample's tutorial built-ins from 206 on.
Offer.Check("LScriptHandlerMgr.GetFunction", {
    call = function()
        local registry = Registry()
        Offer.Equal(registry:GetFunction(0).m_funcName, "wait")
        Offer.Equal(registry:GetFunction(205).m_funcName, "get_field")
        Offer.Equal(registry:GetFunction(206).m_funcName, "GuideShowHand", "the first that the layer registered")
        Offer.Equal(registry:GetFunction(-1), nil, "an id below the first")
        local count = 206
        while registry:GetFunction(count) do count = count + 1 end
        Offer.Equal(registry:GetFunction(count), nil, "an id past the last")
    end,
    bad = function() Registry():GetFunction("wait") end,
})

-- The first free id: every registration takes the next one.
local function NextId()
    local registry, count = Registry(), 206
    while registry:GetFunction(count) do count = count + 1 end
    return count
end

-- A name that no built-in has yet.
local function FreeName(base)
    local registry, n, name = Registry(), 0, nil
    repeat
        n = n + 1
        name = "offer_" .. base .. "_" .. n
    until registry:GetFunctionId(name) == 0
    Offer.TakeLog()
    return name
end

Offer.Check("LScriptHandlerMgr.Register", {
    call = function()
        local registry, name, id = Registry(), FreeName("register"), NextId()
        registry:Register(name, LScriptHldBattle.Handle_GetSight, LCSType.Bool,
            LFuncAttr.deathAvailable | LFuncAttr.sameFuncName)
        Offer.Equal(registry:GetFunctionId(name), id, "the next id")
        local def = registry:GetFunction(id)
        Offer.Equal({def.m_funcName, def.m_returnType, def.m_bTaskWait, def.m_bDeathAvailable, def.m_bSameFuncName},
            {name, LCSType.Bool, false, true, true}, "the definition")
        -- Without a handler nothing is registered, and the registry says so.
        local none = FreeName("none")
        registry:Register(none, nil, LCSType.Void, LFuncAttr.none)
        LoggedError("LScriptHandler:Register param error,name:" .. none)
        Offer.Equal(registry:GetFunction(id + 1), nil, "no id taken")
    end,
    bad = function() Registry():Register("offer_not_a_handler", 5, LCSType.Void, LFuncAttr.none) end,
})

-- A definition's fields, as the registry holds them; none can be changed.
local function DefinitionCheck(field, name, want)
    Offer.Check("LScriptHandlerDef." .. field, {
        call = function()
            local registry = Registry()
            local def = registry:GetFunction(registry:GetFunctionId(name))
            Offer.Equal(def[field], want, name .. "'s " .. field)
        end,
        bad = function() Registry():GetFunction(0)[field] = Registry():GetFunction(1)[field] end,
    })
end

DefinitionCheck("m_funcName", "IsDeath", "IsDeath")
DefinitionCheck("m_funcId", "IsDeath", 44)
DefinitionCheck("m_returnType", "wait_open_window", LCSType.IEnumerator)
DefinitionCheck("m_bTaskWait", "wait", true)
DefinitionCheck("m_bDeathAvailable", "GetUnitId", true)
DefinitionCheck("m_bSameFuncName", "IsDeath", true)

Offer.Check("LScriptHandlerDef.m_handleFunc", {
    call = function()
        -- A definition's handler registers again under another name, as a host may.
        local registry, name, id = Registry(), FreeName("again"), NextId()
        local handler = registry:GetFunction(registry:GetFunctionId("IsDeath")).m_handleFunc
        Offer.True(tostring(handler):find("ScriptHandleSpanDele", 1, true), "a handler")
        registry:Register(name, handler, LCSType.Bool, LFuncAttr.none)
        Offer.Equal(registry:GetFunctionId(name), id)
    end,
    bad = function() Registry():GetFunction(0).m_handleFunc = nil end,
})

-- The libraries' entry points that no fixed id reaches: a host registers them after the fixed ones, as the
-- sample registers the tutorial's.
local function EntryPointCheck(library, name, registeredBySample)
    Offer.Check(library .. ".Handle_" .. name, {
        call = function()
            local registry = Registry()
            local handler = _G[library]["Handle_" .. name]
            Offer.True(tostring(handler):find("ScriptHandleSpanDele", 1, true), "a handler")
            if registeredBySample then
                Offer.True(registry:GetFunctionId(name) > 205, name .. " registered by the sample")
            end
            local again, id = FreeName(name), NextId()
            registry:Register(again, handler, LCSType.Void, LFuncAttr.none)
            Offer.Equal(registry:GetFunctionId(again), id, "registered")
        end,
        bad = function() _G[library]["Handle_" .. name] = nil end,
    })
end

for _, name in ipairs(ZHotfix.HotScript.kGuideBuiltins) do EntryPointCheck("LScriptHldGuide", name, true) end
EntryPointCheck("LScriptHldCmn", "stop_script")
EntryPointCheck("LScriptHldUtil", "GetDirVector")
EntryPointCheck("LScriptHldBattle", "GetSight")

Offer.Check("LFuncAttr", {
    call = function()
        Values(LFuncAttr, {none = 0, baseFunc = 1, deathAvailable = 2, taskWait = 4, sameFuncName = 8})
    end,
    nobad = "a table of values",
})

Offer.Check("LCSType", {
    call = function()
        Values(LCSType, {
            Int = 0, Long = 1, Float = 2, Double = 3, Bool = 4, String = 5, LSkillIndex = 6, Object = 7,
            Dynamic = 8, Void = 9, IEnumerator = 10, Table = 11, XVector3 = 12, LBuff = 13, LScriptObject = 14,
            LBulletObject = 15, LEffectObject = 16, LFightObject = 17, LHeroObject = 18, LFightScope = 19,
            LSelector = 20, XTable_LFightObject = 21, List_IXData = 22, CfgBuffParamThreaten = 23,
            CfgBuffParamBleeding = 24, CfgBuffParamCleave = 25, CfgBuffParamNormal = 26,
            CfgBuffParamNormalEx = 27, CfgBuffParamNormalThird = 28, IXData = 29,
        })
    end,
    nobad = "a table of values",
})

-- A built-in of the checks' own, registered once for the process: it notes the arguments of every call, and
-- runs `inside` in the first call after `inside` is set.
local builtinName, inside, calls
local function Builtin()
    if not builtinName then
        local registry, n = Registry(), 0
        repeat
            n = n + 1
            builtinName = "offer_call_" .. n
        until registry:GetFunctionId(builtinName) == 0
        Offer.TakeLog()
        registry:RegisterHotFunc(builtinName, function(script, owner, lco, rc, count, args)
            local noted = {count}
            for i = 0, args:Length() - 1 do noted[#noted + 1] = args:Get(i) end
            calls[#calls + 1] = noted
            local use = inside
            inside = nil
            if use then use(script, owner, lco, rc, count, args) end
            if rc.ExeState == LScriptExecRc.EXECUTE_RESULT_UNKNOW then Done(rc) end
        end, LCSType.Object, LFuncAttr.none)
    end
    return builtinName
end

-- Runs `use{script, owner, lco, rc, count, args, holder, key}` inside the checks' built-in, called by the
-- "init" tag of a battle script on the battlefield of a holder of its own; answers what `use` answered and
-- the arguments of every call of the built-in, {count, arg0, arg1, ...} each, and the key that the script's
-- start answered. `after(answer, holder)`, when given, runs once the script's start has returned, while its
-- battle is still there.
local function InScript(use, after)
    local answer, ok, failure, key
    calls = {}
    WithHolder(function(holder)
        inside = function(script, owner, lco, rc, count, args)
            ok, failure = pcall(function()
                answer = use({script = script, owner = owner, lco = lco, rc = rc, count = count, args = args,
                    holder = holder})
            end)
        end
        key = Offer.RunScript(holder.LogicHolder.BattleServerMgr, Builtin())
        inside = nil
        if ok and after then after(answer, holder) end
    end)
    Offer.True(ok ~= nil, "the script calls the built-in")
    if not ok then error(failure, 0) end
    return answer, calls, key
end

-- What a built-in of the layer is handed: the running script, its owner, its running tag and its result.

Offer.Check("ILScript.GetScriptName", {
    call = function()
        Offer.Equal(InScript(function(at) return at.script:GetScriptName() end), "offer_script")
    end,
    bad = function() ILScript.GetScriptName(5) end,
})

Offer.Check("ILScript.GetScriptKey", {
    call = function()
        -- The key that its start answers; a strict script's keys count up from 1.
        local key, _, started = InScript(function(at) return at.script:GetScriptKey() end)
        Offer.Equal(key, started)
        Offer.True(key > 0, "a strict script's key")
    end,
    bad = function() ILScript.GetScriptKey(nil) end,
})

Offer.Check("ILScript.GetScriptType", {
    -- A script started with no type of its own is SCRIPT_TYPE_NONE.
    call = function() Offer.Equal(InScript(function(at) return at.script:GetScriptType() end), 1) end,
    bad = function() ILScript.GetScriptType("script") end,
})

Offer.Check("ILScript.GetSrcObject", {
    call = function()
        local same = InScript(function(at)
            return at.script:GetSrcObject():GetObjectKey() == at.holder.LogicHolder.BattleServerMgr:GetObjectKey()
        end)
        Offer.True(same, "the script's owner is the battlefield")
    end,
    bad = function() ILScript.GetSrcObject({}) end,
})

Offer.Check("ILScript.IsRelease", {
    call = function()
        local script = InScript(function(at)
            Offer.Equal(at.script:IsRelease(), false, "while it runs")
            return at.script
        end)
        -- Its init tag was all it had: it has ended, and refuses what it can no longer do.
        Offer.Equal(script:IsRelease(), true, "once it has ended")
        Offer.Raises(function() script:GetScriptName() end, "has been released")
    end,
    bad = function() ILScript.IsRelease(nil) end,
})

Offer.Check("ILScript.HasTaskTag", {
    call = function()
        local seen = InScript(function(at) return {at.script:HasTaskTag("again"), at.script:HasTaskTag("nope")} end)
        Offer.Equal(seen, {true, false}, "a tag of the script's, and one it does not have")
    end,
    bad = function() InScript(function(at) at.script:HasTaskTag(nil) end) end,
})

Offer.Check("ILScript.ContainTagLco", {
    call = function()
        local seen = InScript(function(at)
            local before = at.script:ContainTagLco("again")
            at.script:StartTaskTag("again", LROArray.New(1), true)
            return {before, at.script:ContainTagLco("again"), at.script:ContainTagLco("nope")}
        end)
        Offer.Equal(seen, {false, true, false}, "a tag before it runs, while it waits, and no tag")
    end,
    bad = function() InScript(function(at) at.script:ContainTagLco({}) end) end,
})

Offer.Check("ILScript.StartTaskTag", {
    call = function()
        -- Forced, the tag runs at once: it calls the built-in with its argument, and waits.
        local seen, noted = InScript(function(at)
            local rc = at.script:StartTaskTag("again", LROArray.New(7), true)
            return {rc = rc, calls = #calls}
        end)
        Offer.Equal(noted[2], {2, "again", 7}, "the tag's call")
        Offer.Equal(seen, {rc = LScriptExecRc.EXECUTE_RESULT_RUN, calls = 2})
        -- Not forced, it waits for the script's next pass.
        seen, noted = InScript(function(at)
            local rc = at.script:StartTaskTag("again", LROArray.New(8), false)
            return {rc = rc, calls = #calls, listed = at.script:ContainTagLco("again")}
        end)
        Offer.Equal(seen, {rc = LScriptExecRc.EXECUTE_RESULT_FINISH, calls = 1, listed = true})
    end,
    bad = function() InScript(function(at) at.script:StartTaskTag("again", 7, false) end) end,
})

Offer.Check("ILScript.StopTaskTag", {
    call = function()
        local running = InScript(function(at)
            at.script:StartTaskTag("again", LROArray.New(1), true)
            at.script:StopTaskTag("again")
            return at.script:ContainTagLco("again")
        end)
        Offer.Equal(running, false, "the stopped tag runs no more")
    end,
    bad = function() InScript(function(at) at.script:StopTaskTag(nil) end) end,
})

Offer.Check("ILScript.SetVariable", {
    call = function()
        local value = InScript(function(at)
            at.script:SetVariable("offer_v", 5)
            Offer.Raises(function() at.script:SetVariable("offer_v") end, "script value expected, got no value")
            return at.script:GetScriptVar("offer_v")
        end)
        Offer.Equal(value, 5, "a value left out changes nothing")
        -- A fixed-point number is kept as one.
        local kept = InScript(function(at)
            at.script:SetVariable("offer_f", Fix64.Subtract(Fix64.New(1), Fix64.New(3)))
            return at.script:GetScriptVar("offer_f")
        end)
        Offer.Equal(kept:ToInt(), -2, "the number that was stored")
    end,
    bad = function() InScript(function(at) at.script:SetVariable("offer_v", {}) end) end,
})

Offer.Check("ILScript.GetScriptVar", {
    call = function()
        local seen = InScript(function(at)
            return {self = at.script:GetScriptVar("self"):GetObjectKey() == at.owner:GetObjectKey(),
                none = at.script:GetScriptVar("offer_none")}
        end)
        Offer.Equal(seen, {self = true}, "its owner, and no variable that it does not have")
        LoggedError("null offer_none script:offer_script")
    end,
    bad = function() InScript(function(at) at.script:GetScriptVar(nil) end) end,
})

-- An event of the layer's that the script keeps, raised on its owner: {ids, keys, heard}.
local function Heard(register)
    return InScript(function(at)
        local heard = {}
        local event = LEvent.CreateHotfixEvent(at.script, 0, LEventIdEnum.EVENT_UNIT_ATTACK, at.owner, 0,
            function(args) heard[#heard + 1] = args:Length() .. " " .. tostring(args:Get(0)) end)
        local events = at.holder.LogicHolder.EventMgr
        local raise = function(value) events:OnEvent(LEventIdEnum.EVENT_UNIT_ATTACK, at.owner, {value}) end
        register(at, event, raise)
        return {id = event:GetEventId(), key = event:GetTriggerObject():GetObjectKey() == at.owner:GetObjectKey(),
            heard = heard}
    end)
end

Offer.Check("ILScript.AddRegEvent", {
    call = function()
        local seen = Heard(function(at, event, raise)
            Offer.Equal(at.script:AddRegEvent(event), true)
            raise(4)
        end)
        Offer.Equal(seen.heard, {"1 4"}, "the script's event hears its owner")
    end,
    bad = function() InScript(function(at) at.script:AddRegEvent(nil) end) end,
})

Offer.Check("LEvent.CreateHotfixEvent", {
    call = function()
        -- An event that nothing registered hears nothing; one with a failing callback is logged, and the
        -- raise goes on.
        local seen = Heard(function(at, event, raise) raise(1) end)
        Offer.Equal(seen.heard, {})
        InScript(function(at)
            local fails = LEvent.CreateHotfixEvent(at.script, 0, LEventIdEnum.EVENT_UNIT_ATTACK, at.owner, 1,
                function() error("offer heard badly") end)
            at.script:AddRegEvent(fails)
            at.holder.LogicHolder.EventMgr:OnEvent(LEventIdEnum.EVENT_UNIT_ATTACK, at.owner, {1})
        end)
        LoggedError("hot script event EVENT_UNIT_ATTACK of script offer_script failed")
    end,
    bad = function() InScript(function(at) LEvent.CreateHotfixEvent(nil, 0, 1, at.owner, 1, nil) end) end,
})

Offer.Check("LEvent.GetEventId", {
    call = function() Offer.Equal(Heard(function() end).id, LEventIdEnum.EVENT_UNIT_ATTACK) end,
    bad = function() LEvent.GetEventId(5) end,
})

Offer.Check("LEvent.GetTriggerObject", {
    call = function() Offer.True(Heard(function() end).key, "the owner that raises it") end,
    bad = function() LEvent.GetTriggerObject("owner") end,
})

-- The values that an event is raised with are the table's own, whatever its metatable says its length is.
local function RaisedWith(values)
    return Heard(function(at, event, raise)
        at.holder.LogicHolder.EventMgr:RegisterEvent(event)
        at.holder.LogicHolder.EventMgr:OnEvent(LEventIdEnum.EVENT_UNIT_ATTACK, at.owner, values)
    end).heard
end

Offer.Check("LEventMgr.RegisterEvent", {
    call = function()
        local seen = Heard(function(at, event, raise)
            local events = at.holder.LogicHolder.EventMgr
            Offer.Equal(events:RegisterEvent(event), true)
            raise(1)
            raise(2)
        end)
        Offer.Equal(seen.heard, {"1 1", "1 2"}, "an event of count 0 hears every raise")
        local long = setmetatable({6}, {__len = function() return 1000 end, __index = function() return 9 end})
        Offer.Equal(RaisedWith(long), {"1 6"}, "a table that claims to be longer")
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.EventMgr:RegisterEvent(5) end) end,
})

Offer.Check("LEventMgr.DelRegsiterEvent", {
    call = function()
        local seen = Heard(function(at, event, raise)
            local events = at.holder.LogicHolder.EventMgr
            events:RegisterEvent(event)
            raise(1)
            events:DelRegsiterEvent(event)
            raise(2)
        end)
        Offer.Equal(seen.heard, {"1 1"}, "an event taken back hears no more")
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.EventMgr:DelRegsiterEvent("event") end) end,
})

-- What a built-in sees more of its script.

Offer.Check("ILScript.holder", {
    call = function()
        local same = InScript(function(at)
            return at.script.holder.BattleServerMgr:GetObjectKey() == at.owner:GetObjectKey()
        end)
        Offer.True(same, "the battle whose battlefield owns the script")
    end,
    bad = function() InScript(function(at) at.script.holder = at.holder.LogicHolder end) end,
})

Offer.Check("ILScript.timeAxis", {
    call = function()
        Offer.Equal(InScript(function(at) return at.script.timeAxis end), TimeAxis.StrictAxis, "the strict axis")
    end,
    bad = function() InScript(function(at) at.script.timeAxis = TimeAxis.LazyAxis end) end,
})

Offer.Check("TimeAxis", {
    call = function() Values(TimeAxis, {RootAxis = 0, StrictAxis = 1, SoloStrict = 2, LazyAxis = 4, SoloLazy = 8}) end,
    nobad = "a table of values",
})

Offer.Check("ILScript.soloVersion", {
    -- No solo performance runs in the checks' battles: the script belongs to none.
    call = function() Offer.Equal(InScript(function(at) return at.script.soloVersion end), 0) end,
    bad = function() InScript(function(at) at.script.soloVersion = 3 end) end,
})

Offer.Check("ILScript.scriptKey", {
    call = function()
        local seen, _, started = InScript(function(at) return {at.script.scriptKey, at.script:GetScriptKey()} end)
        Offer.Equal(seen, {started, started}, "the key that its start answered")
    end,
    bad = function() InScript(function(at) at.script.scriptKey = 5 end) end,
})

Offer.Check("ILScript.CallTaskTag", {
    call = function()
        local seen = InScript(function(at)
            -- The tag's return value is the variable named by its running tag's key; set, the tag ends there.
            inside = function(script, owner, lco)
                script:SetVariable(tostring(lco:GetLcoKey()), "back")
                lco:SetToEnd()
            end
            local gave = {at.script:CallTaskTag("again", LROArray.New(5))}
            -- Unmarked, the tag waits after its call: it gives nothing back.
            local waited = {at.script:CallTaskTag("again", LROArray.New(6))}
            return {gave = gave, waited = waited, x = at.script:GetScriptVar("x"), calls = #calls}
        end)
        Offer.Equal(seen, {gave = {true, "back"}, waited = {false}, x = 6, calls = 3})
        LoggedError("CallTaskTag failed, tag is not return value! offer_script,tag:again")
        Offer.Equal(InScript(function(at) return {at.script:CallTaskTag("nope", LROArray.New())} end), {false},
            "a tag that the script does not have")
        LoggedError("CallTaskTag failed, can not find tag nope")
    end,
    bad = function() InScript(function(at) at.script:CallTaskTag("again", 5) end) end,
})

Offer.Check("ILScript.GetScriptDesc", {
    call = function()
        local desc, _, key = InScript(function(at) return at.script:GetScriptDesc() end)
        Offer.True(string.find(desc, "offer_script<", 1, true) == 1, desc .. " begins with the name")
        Offer.Equal(string.sub(desc, -#tostring(key) - 3), "|" .. key .. "> ", "and ends with the key")
    end,
    bad = function() ILScript.GetScriptDesc(5) end,
})

-- A script of its own that goes on running on `owner`, started from inside the checks' built-in: it keeps its
-- tag "again" for its next pass.
local function RunningChild(owner)
    local child
    inside = function(script)
        child = script
        script:StartTaskTag("again", LROArray.New(1), false)
    end
    local key = Offer.RunScript(owner, Builtin())
    return child, key
end

Offer.Check("ILScript.AddChildScript", {
    call = function()
        InScript(function(at)
            local child, key = RunningChild(at.owner)
            at.script:AddChildScript(key)
            return {child = child, other = RunningChild(at.owner)}
        end, function(scripts)
            -- The script has ended with its init tag.
            Offer.Equal(scripts.child:IsRelease(), true, "its child is stopped with it")
            Offer.Equal(scripts.other:IsRelease(), false, "a script that is not its child goes on")
        end)
    end,
    bad = function() InScript(function(at) at.script:AddChildScript("child") end) end,
})

Offer.Check("ILScript.Release", {
    call = function()
        InScript(function(at)
            -- A tag left for its next pass would keep it running (see StartTaskTag).
            at.script:StartTaskTag("again", LROArray.New(1), false)
            at.script:Release()
            at.script:Release()
            at.rc.ExeState = LScriptExecRc.EXECUTE_RESULT_EXIT
            return {script = at.script, released = at.script:IsRelease()}
        end, function(seen)
            Offer.Equal(seen.released, true, "at once")
            Offer.Equal(seen.script:IsRelease(), true, "and it stays so")
            Offer.Raises(function() seen.script:StartTaskTag("again", LROArray.New(1), false) end,
                "has been released")
        end)
    end,
    bad = function() ILScript.Release("script") end,
})

Offer.Check("LScriptType", {
    call = function()
        Values(LScriptType, {
            SCRIPT_TYPE_MIN = 0, SCRIPT_TYPE_NONE = 1, SCRIPT_TYPE_COMMAND = 2, SCRIPT_TYPE_SCENE_PREPARE = 3,
            SCRIPT_TYPE_SCENE_CTRL = 4, SCRIPT_TYPE_OBJECT_PASSIVE_CTRL = 5, SCRIPT_TYPE_AI = 6,
            SCRIPT_TYPE_SKILL_HURT = 7, SCRIPT_TYPE_AI_PURSUE = 8, SCRIPT_TYPE_BUFF = 9, SCRIPT_TYPE_BULLET = 10,
            SCRIPT_TYPE_AI_COMPUTER = 11, SCRIPT_TYPE_TRIGGER = 12, SCRIPT_TYPE_SKILL_DEATH = 13,
            SCRIPT_TYPE_INNATE = 14, SCRIPT_TYPE_MAX = 15,
        })
        Offer.Equal(InScript(function(at) return at.script:GetScriptType() end), LScriptType.SCRIPT_TYPE_NONE)
    end,
    nobad = "a table of values",
})

Offer.Check("ILScriptLco.SetToEnd", {
    call = function()
        local rc = InScript(function(at)
            inside = function(script, owner, lco) lco:SetToEnd() end
            return at.script:StartTaskTag("again", LROArray.New(1), true)
        end)
        -- Unmarked, the tag would wait after its call (see StartTaskTag).
        Offer.Equal(rc, LScriptExecRc.EXECUTE_RESULT_FINISH, "the tag ends after its call")
    end,
    bad = function() ILScriptLco.SetToEnd(nil) end,
})

Offer.Check("ILScriptLco.UpdateVarForEvent", {
    call = function()
        local seen = InScript(function(at)
            local again
            inside = function(script, owner, lco)
                again = {lco:UpdateVarForEvent(LROArray.New(9)), script:GetScriptVar("x")}
            end
            at.script:StartTaskTag("again", LROArray.New(1), true)
            return {again = again, init = at.lco:UpdateVarForEvent(LROArray.New(9))}
        end)
        Offer.Equal(seen, {again = {true, 9}, init = false}, "the tag's parameter, and a tag that has none")
        LoggedError("UpdateVarForEvent failed,params length not match,script tag params need count:0")
        -- Kept past its script, a running tag binds nothing.
        local lco = InScript(function(at) return at.lco end)
        Offer.Raises(function() lco:UpdateVarForEvent(LROArray.New()) end, "has been released")
    end,
    bad = function() InScript(function(at) at.lco:UpdateVarForEvent({9}) end) end,
})

Offer.Check("ILScriptLco.GetTagName", {
    call = function() Offer.Equal(InScript(function(at) return at.lco:GetTagName() end), "init") end,
    bad = function() ILScriptLco.GetTagName(nil) end,
})

Offer.Check("ILScriptLco.GetTagId", {
    call = function()
        local id = InScript(function(at) return at.lco:GetTagId() end)
        Offer.True(math.type(id) == "integer" and id ~= 0, "a tag's id")
    end,
    bad = function() ILScriptLco.GetTagId(5) end,
})

Offer.Check("ILScriptLco.GetState", {
    call = function()
        local seen = InScript(function(at) return {lco = at.lco, state = at.lco:GetState()} end)
        Offer.Equal({seen.state, seen.lco:GetState()},
            {LScriptTaskState.ON_RUNNING, LScriptTaskState.WAIT_FOR_ENDED}, "while it runs, and once it has ended")
    end,
    bad = function() ILScriptLco.GetState(nil) end,
})

Offer.Check("LScriptTaskState", {
    call = function() Values(LScriptTaskState, {WAIT_FOR_START = 1, ON_RUNNING = 2, WAIT_FOR_ENDED = 3}) end,
    nobad = "a table of values",
})

Offer.Check("ILScriptLco.GetResult", {
    call = function()
        local seen = InScript(function(at) return {lco = at.lco, rc = at.lco:GetResult()} end)
        -- Nothing has been reported during its first statement; its script released it as it ended.
        Offer.Equal({seen.rc, seen.lco:GetResult()},
            {LScriptExecRc.EXECUTE_RESULT_UNKNOW, LScriptExecRc.EXECUTE_RESULT_EXIT})
    end,
    bad = function() ILScriptLco.GetResult("lco") end,
})

Offer.Check("ILScriptLco.GetScriptVar", {
    call = function()
        local seen = InScript(function(at)
            local again
            inside = function(script, owner, lco) again = lco:GetScriptVar("x") end
            at.script:StartTaskTag("again", LROArray.New(4), true)
            return again
        end)
        Offer.Equal(seen, 4, "its script's variable")
        -- Kept past its script, which ended with its init tag.
        local lco = InScript(function(at) return at.lco end)
        Offer.Raises(function() lco:GetScriptVar("x") end, "has been released")
    end,
    bad = function() InScript(function(at) at.lco:GetScriptVar(nil) end) end,
})

Offer.Check("ILScriptLco.script", {
    call = function()
        local same = InScript(function(at) return at.lco.script:GetScriptKey() == at.script:GetScriptKey() end)
        Offer.True(same, "the script that runs the tag")
    end,
    bad = function() InScript(function(at) at.lco.script = at.script end) end,
})

Offer.Check("ILScriptLco.GetLcoKey", {
    call = function()
        local key = InScript(function(at) return at.lco:GetLcoKey() end)
        Offer.True(math.type(key) == "integer" and key ~= 0, "a running tag's key")
    end,
    bad = function() ILScriptLco.GetLcoKey("lco") end,
})

Offer.Check("LScriptExecResult.IsFinish", {
    call = function()
        local seen = InScript(function(at)
            local before = at.rc:IsFinish()
            Done(at.rc)
            return {before, at.rc:IsFinish()}
        end)
        Offer.Equal(seen, {false, true})
    end,
    bad = function() LScriptExecResult.IsFinish(nil) end,
})

Offer.Check("LScriptExecResult.GetReturnVal", {
    call = function()
        local seen = InScript(function(at)
            Done(at.rc, "done")
            return at.rc:GetReturnVal()
        end)
        Offer.Equal(seen, "done")
    end,
    bad = function() LScriptExecResult.GetReturnVal(5) end,
})

-- A built-in that refuses stops its script, which logs the reason.
local function Refusing(reason)
    local seen = InScript(function(at)
        at.rc:Error(at.script, "", at.owner, at.lco, reason)
        return {state = at.rc.ExeState, info = at.rc:ErrorInfo()}
    end)
    LoggedError(reason)
    return seen
end

Offer.Check("LScriptExecResult.Error", {
    call = function()
        Offer.Equal(Refusing("offer says no").state, LScriptExecRc.EXECUTE_RESULT_ERR)
    end,
    bad = function() InScript(function(at) at.rc:Error(nil, "", at.owner, at.lco, "no") end) end,
})

Offer.Check("LScriptExecResult.ErrorInfo", {
    call = function()
        Offer.True(string.find(Refusing("offer refuses").info, "offer refuses\n", 1, true) ~= nil, "the reason")
        Offer.Equal(InScript(function(at) return at.rc:ErrorInfo() end), "", "no error")
    end,
    bad = function() LScriptExecResult.ErrorInfo("rc") end,
})

Offer.Check("LScriptExecResult.ExeState", {
    call = function()
        local seen = InScript(function(at)
            local before = at.rc.ExeState
            at.rc.ExeState = LScriptExecRc.EXECUTE_RESULT_FINISH
            return {before, at.rc:IsFinish()}
        end)
        Offer.Equal(seen, {LScriptExecRc.EXECUTE_RESULT_UNKNOW, true})
    end,
    bad = function() InScript(function(at) at.rc.ExeState = "done" end) end,
})


Offer.Check("LScriptExecResult.SetReturnVal", {
    call = function()
        local seen = InScript(function(at)
            at.rc:SetReturnVal("kept")
            local kept = {state = at.rc.ExeState, value = at.rc:GetReturnVal()}
            at.rc:SetReturnVal(nil)
            kept.null = at.rc:GetReturnVal()
            return kept
        end)
        Offer.Equal(seen, {state = LScriptExecRc.EXECUTE_RESULT_UNKNOW, value = "kept"}, "the value, not the state")
    end,
    bad = function() InScript(function(at) at.rc:SetReturnVal() end) end,
})

Offer.Check("LScriptExecResult.GetReturnObj", {
    call = function()
        local seen = InScript(function(at)
            local before = at.rc:GetReturnObj()
            Done(at.rc, at.owner)
            local owner = at.rc:GetReturnObj():GetObjectKey() == at.owner:GetObjectKey()
            Done(at.rc, 5)
            return {before = before, owner = owner, number = at.rc:GetReturnObj()}
        end)
        Offer.Equal(seen, {owner = true, number = 5}, "nothing, an owner and a number")
    end,
    bad = function() LScriptExecResult.GetReturnObj(5) end,
})

Offer.Check("LScriptExecResult.GetReturnData", {
    call = function()
        Offer.Equal(InScript(function(at)
            Done(at.rc, "data")
            return at.rc:GetReturnData()
        end), "data")
    end,
    bad = function() LScriptExecResult.GetReturnData("rc") end,
})

Offer.Check("LScriptExecResult.GetReturnBool", {
    call = function()
        local seen = InScript(function(at)
            Done(at.rc, true)
            local yes = at.rc:GetReturnBool()
            Done(at.rc, 3)
            return {yes, at.rc:GetReturnBool()}
        end)
        Offer.Equal(seen, {true, false}, "a bool, and a number that is none")
        LoggedError("LRObj is not bool type")
    end,
    bad = function() LScriptExecResult.GetReturnBool(nil) end,
})

Offer.Check("LScriptExecResult.IsRunning", {
    call = function()
        local seen = InScript(function(at)
            local before = at.rc:IsRunning()
            at.rc.ExeState = LScriptExecRc.EXECUTE_RESULT_RUN
            local running = at.rc:IsRunning()
            Done(at.rc)
            return {before, running}
        end)
        Offer.Equal(seen, {false, true})
    end,
    bad = function() LScriptExecResult.IsRunning(5) end,
})

Offer.Check("LScriptExecResult.Reset", {
    call = function()
        local seen = InScript(function(at)
            Done(at.rc, 3)
            at.rc.Desc = "offer"
            at.rc.m_itr = LScriptCheck.CreateWaitCheck(at.script, 100)
            at.rc:Reset()
            return {state = at.rc.ExeState, value = at.rc:GetReturnVal(), desc = at.rc.Desc, wait = at.rc.m_itr}
        end)
        Offer.Equal(seen, {state = LScriptExecRc.EXECUTE_RESULT_UNKNOW}, "nothing is left")
    end,
    bad = function() LScriptExecResult.Reset("rc") end,
})

Offer.Check("LScriptExecResult.Desc", {
    call = function()
        local seen = InScript(function(at)
            local before = at.rc.Desc
            at.rc.Desc = "why"
            local set = at.rc.Desc
            at.rc:Error(at.script, "", at.owner, at.lco, "offer desc")
            return {before = before, set = set, error = at.rc.Desc}
        end)
        LoggedError("offer desc")
        Offer.Equal(seen.before, nil, "none at first")
        Offer.Equal(seen.set, "why")
        Offer.True(string.find(seen.error, "$ERR\239\188\154offer desc\n$TRACE: scriptName:offer_script,", 1, true) == 1,
            seen.error .. " is the error and its trace")
    end,
    bad = function() InScript(function(at) at.rc.Desc = {} end) end,
})

-- A built-in that waits: the record's wait keeps its tag, unless the wait is stopped before the tag first asks.
local function Waiting(make)
    local left
    InScript(function(at)
        local wait = make(at)
        at.rc.m_itr = wait
        at.rc.ExeState = LScriptExecRc.EXECUTE_RESULT_RUN
        return at.script
    end, function(script) left = not script:IsRelease() and script:ContainTagLco("init") end)
    return left
end

Offer.Check("LScriptExecResult.m_itr", {
    call = function()
        local seen = InScript(function(at)
            local before = at.rc.m_itr
            at.rc.m_itr = LScriptCheck.CreateWaitCheck(at.script, 0)
            local set = at.rc.m_itr ~= nil
            at.rc.m_itr = nil
            return {before = before, set = set, after = at.rc.m_itr}
        end)
        Offer.Equal(seen, {set = true}, "none, a wait, and none again")
        Offer.Equal(Waiting(function(at) return LScriptCheck.CreateWaitCheck(at.script, 0) end), true,
            "the init tag waits")
    end,
    bad = function() InScript(function(at) at.rc.m_itr = 5 end) end,
})

Offer.Check("LScriptCheck.CreateWaitCheck", {
    call = function()
        local ended = 0
        Offer.Equal(Waiting(function(at)
            return LScriptCheck.CreateWaitCheck(at.script, 300, function() ended = ended + 1 end)
        end), true, "a wait of 300 ms")
        Offer.Equal(ended, 0, "the time has not passed")
        Offer.Equal(Waiting(function(at) return LScriptCheck.CreateWaitCheck(at.script, 300, nil) end), true,
            "without a callback")
    end,
    bad = function() LScriptCheck.CreateWaitCheck(nil, 300) end,
})

Offer.Check("LScriptEnumerator.SetStop", {
    call = function()
        Offer.Equal(Waiting(function(at)
            local wait = LScriptCheck.CreateWaitCheck(at.script, 0)
            -- The record holds a copy of it, which stops with it.
            wait:SetStop()
            return wait
        end), false, "a stopped wait keeps nothing waiting")
    end,
    bad = function() LScriptEnumerator.SetStop("wait") end,
})

-- A reset copy no longer waits, touches no other copy, and still shares the stop with them.
Offer.Check("LScriptEnumerator.Reset", {
    call = function()
        Offer.Equal(Waiting(function(at)
            local wait = LScriptCheck.CreateWaitCheck(at.script, 60000)
            wait:Reset()
            return wait
        end), false, "a reset wait keeps nothing waiting")
        Offer.Equal(Waiting(function(at)
            local wait = LScriptCheck.CreateWaitCheck(at.script, 60000)
            wait:GetEnumerator():Reset()
            return wait
        end), true, "the copy that was not reset still waits")
        Offer.Equal(Waiting(function(at)
            local wait = LScriptCheck.CreateWaitCheck(at.script, 60000)
            local reset = wait:GetEnumerator()
            reset:Reset()
            reset:SetStop()
            return wait
        end), false, "stopping a reset copy stops the others")
    end,
    bad = function() LScriptEnumerator.Reset(nil) end,
})

Offer.Check("LScriptEnumerator.Current", {
    call = function()
        local seen = InScript(function(at)
            local wait = LScriptCheck.CreateWaitCheck(at.script, 300)
            local waiting = wait:Current()
            wait:SetStop()
            return {kind = type(wait), waiting = waiting, stopped = wait:Current()}
        end)
        Offer.Equal(seen, {kind = "userdata"}, "a wait hands out no value, waiting or stopped")
    end,
    bad = function() LScriptEnumerator.Current("wait") end,
})

Offer.Check("LScriptEnumerator.GetEnumerator", {
    call = function()
        Offer.Equal(Waiting(function(at)
            local wait = LScriptCheck.CreateWaitCheck(at.script, 60000)
            wait:GetEnumerator():SetStop()
            return wait
        end), false, "stopping the enumerator stops the wait itself")
        Offer.Equal(Waiting(function(at) return LScriptCheck.CreateWaitCheck(at.script, 60000):GetEnumerator() end),
            true, "the enumerator waits as the wait does")
    end,
    bad = function() LScriptEnumerator.GetEnumerator({}) end,
})

-- The battle facade, the holders and the battle state.

Offer.Check("LInterface.CreateHolder", {
    call = function()
        WithHolder(function(holder)
            Offer.True(holder:HolderKey() > 0, "a logic-only holder has a key of its own")
            Offer.Equal(holder.location, PlayerState.Undefined, "it is begun")
        end)
        -- A record without heroes on side A makes no holder.
        Offer.Equal(LInterface.CreateHolder(Record(kLogicOnly, function(fields) fields.AHeroList = nil end)), nil)
        LoggedError("CreateHolder, res is null Or Not Hero!")
    end,
    bad = function() LInterface.CreateHolder(5) end,
})

Offer.Check("LInterface.FindHolder", {
    call = function()
        Offer.Equal(LInterface.FindHolder(kDisplayedKey):HolderKey(), kDisplayedKey)
        WithHolder(function(holder) Offer.Equal(LInterface.FindHolder(holder:HolderKey()), holder) end)
    end,
    bad = function() LInterface.FindHolder("0") end,
})

Offer.Check("LInterface.RemoveBattleKey", {
    call = function()
        local holder = LInterface.CreateHolder(Record(kLogicOnly))
        local key = holder:HolderKey()
        LInterface.RemoveBattleKey(key)
        LInterface.PutHolder(holder)
        -- An unknown key finds the displayed battle.
        Offer.Equal(LInterface.FindHolder(key):HolderKey(), kDisplayedKey)
        LoggedError("RootHolder not found in s_dicHolders!")
        LInterface.RemoveBattleKey(kDisplayedKey)
        Offer.Equal(LInterface.FindHolder(kDisplayedKey):HolderKey(), kDisplayedKey, "the displayed battle stays")
    end,
    bad = function() LInterface.RemoveBattleKey(nil) end,
})

Offer.Check("LInterface.PutHolder", {
    call = function()
        local holder = LInterface.CreateHolder(Record(kLogicOnly))
        LInterface.RemoveBattleKey(holder:HolderKey())
        LInterface.PutHolder(holder)
        -- The holders handed back are reused first come, first served: one of the next is this one.
        local taken, reused = {}, false
        for _ = 1, 20 do
            local next = LInterface.CreateHolder(Record(kLogicOnly))
            taken[#taken + 1] = next
            if next == holder then
                reused = true
                break
            end
        end
        for _, each in ipairs(taken) do
            LInterface.RemoveBattleKey(each:HolderKey())
            LInterface.PutHolder(each)
        end
        Offer.True(reused, "a holder handed back is used again")
    end,
    bad = function() LInterface.PutHolder(5) end,
})

Offer.Check("RootHolder.HolderKey", {
    call = function() Offer.Equal(LInterface.FindHolder(kDisplayedKey):HolderKey(), 0) end,
    bad = function() RootHolder.HolderKey(nil) end,
})

Offer.Check("RootHolder.StartBattle", {
    call = function()
        local outcome = Campaign().outcome
        Offer.True(outcome.Result == BattleEndType.Win or outcome.Result == BattleEndType.Lost
            or outcome.Result == BattleEndType.Draw, "the campaign has an outcome")
        Offer.Equal(#outcome.AHeroList, #BattleMgr.kCampaign.AHeroList, "a line for each hero")
        -- One player on both sides is no battle.
        WithHolder(function(holder)
            local same = Record(kLogicOnly, function(fields) fields.BUserId = fields.AUserId end)
            Offer.Equal(holder:StartBattle(same), false)
            Offer.Equal(holder.location, PlayerState.Undefined, "nothing has changed")
        end)
        LoggedError("StartBattle Error ! AUserId is same with BUserId")
    end,
    bad = function() WithHolder(function(holder) holder:StartBattle(BattleMgr.kCampaign) end) end,
})

Offer.Check("RootHolder.ExitBattleScene", {
    call = function()
        WithHolder(function(holder)
            holder.syncMode = kLogicOnly
            holder.location = PlayerState.Battling
            holder:ExitBattleScene(BattleExitReason.ExitFromUI, SceneType.SCENE_NONE)
            Offer.Equal(holder.location, PlayerState.Undefined, "the battle has ended")
            Offer.Equal(holder.syncMode, 0, "and its mode")
        end)
    end,
    bad = function()
        WithHolder(function(holder) holder:ExitBattleScene(BattleExitReason.ExitFromUI, "world") end)
    end,
})

Offer.Check("RootHolder.UpdateFrameSpeedTime", {
    call = function()
        WithHolder(function(holder)
            holder:UpdateFrameSpeedTime(4)
            Offer.Equal(holder.frameSpeedTimes, 4)
            holder:UpdateFrameSpeedTime(0)
            Offer.Equal(holder.frameSpeedTimes, 1, "normal speed is the least")
        end)
    end,
    bad = function() WithHolder(function(holder) holder:UpdateFrameSpeedTime("fast") end) end,
})

Offer.Check("RootHolder.frameSpeedTimes", {
    call = function()
        WithHolder(function(holder)
            Offer.Equal(holder.frameSpeedTimes, 1, "a begun battle's")
            holder.frameSpeedTimes = 3
            Offer.Equal(holder.frameSpeedTimes, 3)
        end)
    end,
    bad = function() WithHolder(function(holder) holder.frameSpeedTimes = "fast" end) end,
})

Offer.Check("RootHolder.Pause", {
    call = function()
        WithHolder(function(holder)
            holder:Pause()
            Offer.True(holder:InPausing(), "paused")
            holder:Resume()
        end)
    end,
    bad = function() RootHolder.Pause(nil) end,
})

Offer.Check("RootHolder.Resume", {
    call = function()
        WithHolder(function(holder)
            holder:Pause()
            holder:Resume()
            Offer.Equal(holder:InPausing(), false)
        end)
    end,
    bad = function() RootHolder.Resume(5) end,
})

Offer.Check("RootHolder.InPausing", {
    call = function() Offer.Equal(LInterface.FindHolder(kDisplayedKey):InPausing(), false) end,
    bad = function() RootHolder.InPausing(nil) end,
})

-- The state tests of a holder put in each of `states`, with its mode `mode`.
local function InState(mode, states, test)
    WithHolder(function(holder)
        holder.syncMode = mode
        for state, want in pairs(states) do
            holder.location = state
            Offer.Equal(test(holder), want, "in state " .. state)
        end
    end)
end

Offer.Check("RootHolder.location", {
    call = function()
        WithHolder(function(holder)
            holder.location = PlayerState.InBattle
            Offer.Equal(holder.location, PlayerState.InBattle)
            Offer.Raises(function() holder.location = 42 end, "There is no battle state 42.")
            Offer.Equal(holder.location, PlayerState.InBattle, "a state that does not exist is not kept")
        end)
    end,
    bad = function() WithHolder(function(holder) holder.location = "battling" end) end,
})

Offer.Check("RootHolder.syncMode", {
    call = function()
        WithHolder(function(holder)
            holder.syncMode = BattleMode.ClientReplay | BattleMode.Refight
            Offer.Equal(holder.syncMode, BattleMode.ClientReplay | BattleMode.Refight)
        end)
    end,
    bad = function() WithHolder(function(holder) holder.syncMode = "replay" end) end,
})

Offer.Check("RootHolder.inPreparation", {
    call = function()
        InState(kLogicOnly, {[PlayerState.PrepareBattle] = true, [PlayerState.InBattle] = false},
            function(holder) return holder:inPreparation() end)
    end,
    bad = function() RootHolder.inPreparation(nil) end,
})

Offer.Check("RootHolder.IsBattleLogicRunning", {
    call = function()
        InState(kLogicOnly, {[PlayerState.PrepareBattle] = false, [PlayerState.InBattle] = true},
            function(holder) return holder:IsBattleLogicRunning() end)
        local saw = Campaign().saw
        Offer.True(saw.running and not saw.preparing, "a battle that ends has run")
    end,
    bad = function() RootHolder.IsBattleLogicRunning(5) end,
})

Offer.Check("RootHolder.IsRecBattleReport", {
    call = function()
        InState(kLogicOnly, {[PlayerState.BattleSendReport] = false, [PlayerState.BattleRecReport] = true},
            function(holder) return holder:IsRecBattleReport() end)
        local saw = Campaign().saw
        Offer.Equal(saw.location, PlayerState.BattleSendReport, "the result goes out before the end comes back")
        Offer.Equal(saw.received, false)
    end,
    bad = function() RootHolder.IsRecBattleReport(nil) end,
})

-- Each mode test in each mode.
local function InModes(test, want)
    WithHolder(function(holder)
        for i, mode in ipairs({kLogicOnly, BattleMode.ClientReplay, BattleMode.ClientReplay | BattleMode.Refight}) do
            holder.syncMode = mode
            Offer.Equal(test(holder), want[i], "in mode " .. mode)
        end
    end)
end

Offer.Check("RootHolder.IsClientReplay", {
    call = function() InModes(function(holder) return holder:IsClientReplay() end, {false, true, true}) end,
    bad = function() RootHolder.IsClientReplay(nil) end,
})

Offer.Check("RootHolder.IsRefight", {
    call = function() InModes(function(holder) return holder:IsRefight() end, {false, false, true}) end,
    bad = function() RootHolder.IsRefight(nil) end,
})

Offer.Check("RootHolder.IsFullReplay", {
    call = function() InModes(function(holder) return holder:IsFullReplay() end, {false, true, false}) end,
    bad = function() RootHolder.IsFullReplay(nil) end,
})

Offer.Check("RootHolder.LogicHolder", {
    call = function()
        WithHolder(function(holder) Offer.Equal(holder.LogicHolder:GetBattleFrame(), 0, "a begun battle's") end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder = holder.LogicHolder end) end,
})

Offer.Check("RootHolder.ServerAgency", {
    call = function()
        WithHolder(function(holder) Offer.Equal(holder.ServerAgency:GetCurFrame(), 0, "a begun battle's") end)
    end,
    bad = function() WithHolder(function(holder) holder.ServerAgency = nil end) end,
})

Offer.Check("RootHolder.LocalServer", {
    call = function() WithHolder(function(holder) Offer.True(holder.LocalServer ~= nil, "a frame source") end) end,
    bad = function() WithHolder(function(holder) holder.LocalServer = nil end) end,
})

Offer.Check("RootHolder.Pub", {
    call = function()
        WithHolder(function(holder) Offer.Equal(holder.Pub.RolePlayer.m_userId, 0, "no player yet") end)
    end,
    bad = function() WithHolder(function(holder) holder.Pub = nil end) end,
})

Offer.Check("RootHolder.RegisterEvent", {
    call = function()
        WithHolder(function(holder)
            local listener = function() end
            Offer.Equal(holder:RegisterEvent(114, listener), true, "a listener added")
            Offer.Equal(holder:RegisterEvent(114, listener), false, "the listener is there already")
            Offer.Equal(holder:RegisterEvent(114, function() end), true, "another listener added")
        end)
    end,
    bad = function() WithHolder(function(holder) holder:RegisterEvent("end", function() end) end) end,
})

Offer.Check("BattleExitReason", {
    call = function()
        Values(BattleExitReason, {
            None = 0, ClientReplay_RecordsCount = 1, AttackLand_OnMsgStageEnd = 2, PVPServer_OnMsgStageEnd = 3,
            RefightOrFullReplay_OnMsgStageEnd = 4, BattleEnd_NotSame = 5, Worker_ForceEnd = 6, ExitFromUI = 7,
            VideoDataIsNull = 8, ExceptionExitFromThread = 9, ExitFromBattleReport = 10,
        })
    end,
    nobad = "a table of values",
})

Offer.Check("BattleEndType", {
    call = function()
        Values(BattleEndType, {Win = 0, Lost = 1, Draw = 2, NotSame = 3})
        for name, value in pairs(BattleEndType) do
            Offer.Equal(ZProto.BattleEndType[name], value, "as the protocol numbers it")
        end
    end,
    nobad = "a table of values",
})

Offer.Check("LBattleSide", {
    call = function()
        Values(LBattleSide, {None = 0, ASide = 1, BSide = 2, FullSide = 3, SideSize = 3})
        -- A side crosses as its number, and a number that names no side is refused.
        WithHolder(function(holder)
            Offer.Equal(holder.Pub.StageInfo:GetRoleSide(), LBattleSide.ASide, "without a local player")
            Offer.Equal(holder.Pub.StageInfo:GetOpponentSide(), LBattleSide.BSide, "its opponent")
        end)
    end,
    nobad = "a table of values",
})

Offer.Check("PlayerState", {
    call = function()
        Values(PlayerState, {
            Undefined = 0, TownHall = 1, WorldMap = 2, PrepareBattle = 3, InBattle = 4, Battling = 5,
            BattleSendReport = 6, BattleRecReport = 7, BattleExit = 8,
        })
    end,
    nobad = "a table of values",
})

Offer.Check("EAiSkillType", {
    call = function() Values(EAiSkillType, {World = 0, SectionAuto = 1, SectionManual = 2, ReceiveMsg = 3}) end,
    nobad = "a table of values",
})

Offer.Check("GHolder.GetBattleFrame", {
    call = function()
        -- The fight starts in frame 10, and the campaign goes on well past it.
        Offer.True(Campaign().saw.battleFrame > 10, "the battle frame at the end")
    end,
    bad = function() GHolder.GetBattleFrame(nil) end,
})

Offer.Check("GHolder.EventMgr", {
    call = function()
        WithHolder(function(holder)
            local events = holder.LogicHolder.EventMgr
            events:OnEvent(LEventIdEnum.EVENT_GUIDE_WAIT_DONE, nil)
        end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.EventMgr = nil end) end,
})

Offer.Check("GHolder.timerMgr", {
    call = function()
        WithHolder(function(holder)
            local logic = holder.LogicHolder
            Offer.True(tostring(logic.timerMgr):find("ITimerMgr", 1, true), "the logic's clock")
            Offer.True(logic.timerMgr == logic.timerMgr, "one clock a holder")
        end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.timerMgr = nil end) end,
})

-- The battle's frame count moved by hand, and back.
Offer.Check("ITimerMgr.GotoFrame", {
    call = function()
        WithHolder(function(holder)
            local logic = holder.LogicHolder
            local was = logic:GetBattleFrame()
            logic.timerMgr:GotoFrame(was + 42)
            local moved = logic:GetBattleFrame()
            logic.timerMgr:GotoFrame(was)
            Offer.Equal({moved, logic:GetBattleFrame()}, {was + 42, was}, "the frame count")
        end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.timerMgr:GotoFrame("ten") end) end,
})

Offer.Check("GHolder.MapDataMgr", {
    call = function()
        WithHolder(function(holder)
            local mgr = holder.LogicHolder.MapDataMgr
            Offer.True(tostring(mgr):find("MapDataMgr", 1, true), "the holder's layouts")
            Offer.True(mgr == holder.LogicHolder.MapDataMgr, "one manager a holder")
        end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.MapDataMgr = nil end) end,
})

Offer.Check("MapDataMgr.GetCurMapData", {
    call = function()
        WithHolder(function(holder)
            local layout = holder.LogicHolder.MapDataMgr:GetCurMapData()
            Offer.True(tostring(layout):find("MapData", 1, true), "the current layout")
            Offer.True(layout == holder.LogicHolder.MapDataMgr:GetCurMapData(), "one layout, reused")
        end)
    end,
    bad = function() MapDataMgr.GetCurMapData(nil) end,
})

-- The shown campaign's birth areas: side A's centred at z -2000, side B's at 2000, 4000 wide and 3000 deep. A
-- place inside one stays; one outside is moved to its edge, its height kept.
Offer.Check("MapData.LimitPositionInBirthScope", {
    call = function()
        InShownCampaign(function(holder)
            local layout = holder.LogicHolder.MapDataMgr:GetCurMapData()
            local got = {}
            for i, case in ipairs({{LBattleSide.ASide, 100, 7, -1000}, {LBattleSide.ASide, 5000, 7, 5000},
                {LBattleSide.BSide, -9000, 0, -5000}}) do
                local at = layout:LimitPositionInBirthScope(case[1], XVector3.New(case[2], case[3], case[4]))
                got[i] = {at.x, at.y, at.z}
            end
            Offer.Equal(got, {{100, 7, -1000}, {2000, 7, -500}, {-2000, 0, 500}}, "the places")
        end)
    end,
    bad = function()
        WithHolder(function(holder) holder.LogicHolder.MapDataMgr:GetCurMapData():LimitPositionInBirthScope(1, nil) end)
    end,
})

Offer.Check("LHolder.SetAiType", {
    call = function()
        WithHolder(function(holder)
            local logic = holder.LogicHolder
            logic:SetAiType(EAiSkillType.ReceiveMsg)
            Offer.Equal(logic.aSideAiSkillType, EAiSkillType.ReceiveMsg)
            Offer.Equal(logic.bSideAiSkillType, EAiSkillType.World, "side B's stays")
            logic:SetAiType(EAiSkillType.World)
        end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder:SetAiType("auto") end) end,
})

local function AiTypeCheck(property)
    Offer.Check("LHolder." .. property, {
        call = function()
            WithHolder(function(holder)
                local logic = holder.LogicHolder
                logic[property] = EAiSkillType.SectionManual
                Offer.Equal(logic[property], EAiSkillType.SectionManual)
                logic[property] = EAiSkillType.World
            end)
        end,
        bad = function() WithHolder(function(holder) holder.LogicHolder[property] = "manual" end) end,
    })
end
AiTypeCheck("aSideAiSkillType")
AiTypeCheck("bSideAiSkillType")

Offer.Check("LHolder.BattleServerMgr", {
    call = function()
        WithHolder(function(holder) Offer.Equal(holder.LogicHolder.BattleServerMgr:IsDeath(), false) end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.BattleServerMgr = nil end) end,
})

Offer.Check("LHolder.Core", {
    call = function()
        WithHolder(function(holder) Offer.True(holder.LogicHolder.Core.BattleStage ~= nil, "the core's stage") end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.Core = nil end) end,
})

Offer.Check("LogicCoreWidget.BattleStage", {
    call = function()
        WithHolder(function(holder)
            local stage = holder.LogicHolder.Core.BattleStage
            Offer.True(tostring(stage):find("LBattleStage", 1, true), "the battle's stage")
            Offer.True(stage == holder.LogicHolder.Core.BattleStage, "one stage a battle")
        end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.Core.BattleStage = nil end) end,
})

-- A unit's entry in the battlefield's binary form: its key, then its own record with the position and side
-- given, every attribute at its current value, its state and no buffs.
local function UnitEntry(unit, x, z, side)
    local at = unit:GetPosition()
    local parts = {string.pack("<i4i4BBi4i4i4", unit:GetObjectKey(), unit:GetObjectKey(), unit:GetObjectType(),
        side, x, at.y, z)}
    for id = 1, 58 do
        local value = unit:GetCurrAttr(id)
        value = math.tointeger(value < 0 and -((-value) // 1) or value // 1)
        parts[#parts + 1] = string.pack("<i4i4i4i4", value, value, value, value)
    end
    parts[#parts + 1] = string.pack("<i4i4", unit:GetBaseState(), 0)
    return table.concat(parts)
end

-- In the shown campaign: the hero's side has others alive; read onto a side of its own, it has none.
Offer.Check("LBattleStage.CheckHaveOtherUnitByBattleSide", {
    call = function()
        InShownCampaign(function(holder, hero)
            local stage, field = holder.LogicHolder.Core.BattleStage, holder.LogicHolder.BattleServerMgr
            Offer.Equal(stage:CheckHaveOtherUnitByBattleSide(hero, true), true, "the other heroes of side A")
            local at = hero:GetPosition()
            field:Deserialize(string.pack("<i4", 1) .. UnitEntry(hero, at.x, at.z, LBattleSide.FullSide))
            local alone = stage:CheckHaveOtherUnitByBattleSide(hero, true)
            field:Deserialize(string.pack("<i4", 1) .. UnitEntry(hero, at.x, at.z, LBattleSide.ASide))
            Offer.Equal(alone, false, "no other unit of its side")
        end, LBattleSide.ASide)
    end,
    bad = function()
        WithHolder(function(holder) holder.LogicHolder.Core.BattleStage:CheckHaveOtherUnitByBattleSide(nil, true) end)
    end,
})

-- With a summoner rule for the local side A only, a unit of side A decides the battle when it is named as the
-- enemy's, and not when it is named as the local side's: that would need a rule for side B.
Offer.Check("LBattleStage.CheckSummerKilledCondition", {
    call = function()
        local kKillSummoner = 1
        InShownCampaign(function(holder, hero)
            local stage, running = holder.LogicHolder.Core.BattleStage, holder.location
            stage:CheckSummerKilledCondition(hero, LBattleSide.ASide, LBattleSide.BSide)
            Offer.Equal(holder.location, running, "a stage without that rule goes on")
            Offer.AddStageCondition(kKillSummoner, LBattleSide.ASide)
            stage:CheckSummerKilledCondition(hero, LBattleSide.ASide, LBattleSide.BSide)
            Offer.Equal(holder.location, running, "no rule for side B")
            stage:CheckSummerKilledCondition(hero, LBattleSide.BSide, LBattleSide.ASide)
            Offer.Equal(holder.location, PlayerState.BattleSendReport, "the enemy's summoner is killed")
        end, LBattleSide.ASide)
    end,
    bad = function()
        WithHolder(function(holder)
            holder.LogicHolder.Core.BattleStage:CheckSummerKilledCondition(nil, LBattleSide.ASide, LBattleSide.BSide)
        end)
    end,
})

Offer.Check("LogicCoreWidget.Random", {
    call = function()
        WithHolder(function(holder)
            local random = holder.LogicHolder.Core.Random
            Offer.True(tostring(random):find("LRandom", 1, true), "the battle's generator")
            Offer.True(random == holder.LogicHolder.Core.Random, "one generator a battle")
        end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.Core.Random = nil end) end,
})

-- A draw from a seed starts the battle's sequence anew: the same seed gives the same draw, a seed and its
-- negation the same sequence, and the whole and the fractional forms take the same one number.
Offer.Check("LRandom.Range", {
    call = function()
        WithHolder(function(holder)
            local random = holder.LogicHolder.Core.Random
            local function Draws(seed)
                local got = {random:Range(1, 1000, seed)}
                for i = 2, 4 do got[i] = random:Range(1, 1000, seed + i) end
                return got
            end
            local first = Draws(7)
            Offer.Equal(Draws(7), first, "the same seeds")
            Offer.Equal(Draws(-7)[1], first[1], "a seed's sign is folded")
            Offer.True(Draws(8)[1] ~= first[1] or Draws(8)[2] ~= first[2], "another seed")
            for _, each in ipairs(first) do
                Offer.True(math.type(each) == "integer" and each >= 1 and each <= 999, "within the bounds")
            end
            local fraction = random:Range(0.0, 1000.0, 7)
            Offer.True(math.type(fraction) == "float", "a fractional draw")
            Offer.Equal(random:Range(0, 1000, 7), math.floor(fraction), "one number for both forms")
            Offer.Equal(random:Range(5, 5, 7), 4, "a draw that meets its top is lowered by one")
        end)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.Core.Random:Range(1, 2, "seed") end) end,
})

Offer.Check("PubWidget.RolePlayer", {
    call = function() Offer.Equal(Campaign().saw.userId, BattleMgr.kCampaign.AUserId, "side A's player") end,
    bad = function() WithHolder(function(holder) holder.Pub.RolePlayer = nil end) end,
})

Offer.Check("PubWidget.StageInfo", {
    call = function()
        local players = AtTheEnd(BattleMode.AttackLand, function(holder)
            local stage = holder.Pub.StageInfo
            return {stage:GetRoleMaster() ~= nil, stage:GetOpponentMaster() ~= nil}
        end)
        Offer.Equal(players, {true, true}, "the stage's two players")
    end,
    bad = function() WithHolder(function(holder) holder.Pub.StageInfo = nil end) end,
})

-- A player who leaves a battle that is not fought through the relay wins or loses as the record says.
Offer.Check("LBattleServerMgr.CalVideoUploadScore", {
    call = function()
        WithHolder(function(holder) Offer.Equal(holder.LogicHolder.BattleServerMgr:CalVideoUploadScore(), 0) end)
    end,
    bad = function() LBattleServerMgr.CalVideoUploadScore(nil) end,
})

-- A mirror of a hero of the shown campaign: it stands on the hero's side as a hero of the same unit, and a
-- mirror that would never go is not made.
Offer.Check("LBattleServerMgr.CreateMirror", {
    call = function()
        InShownCampaign(function(holder, hero)
            local field = holder.LogicHolder.BattleServerMgr
            local mirror = field:CreateMirror(nil, 0, 0, 0, hero, 500, 5000, "hero_ai", 0, 0)
            Offer.Equal({mirror:GetBattleSide(), mirror:GetUnitId()}, {hero:GetBattleSide(), hero:GetUnitId()},
                "the mirror's side and unit")
            Offer.True(mirror:GetObjectKey() ~= hero:GetObjectKey(), "a unit of its own")
            Offer.Equal(field:CreateMirror(nil, 0, 0, 0, hero, 500, 0, "hero_ai", 0, 0), nil, "a mirror for no time")
            LoggedError("Failed to CreateMirror, survivalTimeMS is 0")
            Offer.Raises(function() field:CreateMirror(nil, 0, 0, 0, nil, 500, 5000, "hero_ai", 0, 0) end,
                "argument #4")
        end)
    end,
    bad = function()
        WithHolder(function(holder) holder.LogicHolder.BattleServerMgr:CreateMirror(nil, "here", nil) end)
    end,
})

-- The units' state read back: an entry whose key names no live unit is passed over, the others read into the
-- unit of that key; a form that ends before its count does is refused.
Offer.Check("LBattleServerMgr.Deserialize", {
    call = function()
        WithHolder(function(holder)
            local field = holder.LogicHolder.BattleServerMgr
            field:Deserialize(string.pack("<i4", 0))
            field:Deserialize(string.pack("<i4i4", 1, 999))
            Offer.Equal(#Offer.TakeLog().errors, 0, "no unit to read into")
            Offer.Raises(function() field:Deserialize(string.pack("<i4i4", 2, 999)) end, "argument #2")
        end)
        InShownCampaign(function(holder, hero)
            local field, at = holder.LogicHolder.BattleServerMgr, hero:GetPosition()
            field:Deserialize(string.pack("<i4", 1) .. UnitEntry(hero, at.x + 300, at.z - 200, LBattleSide.BSide))
            local now, side = hero:GetPosition(), hero:GetBattleSide()
            field:Deserialize(string.pack("<i4", 1) .. UnitEntry(hero, at.x, at.z, LBattleSide.ASide))
            Offer.Equal({now.x, now.z, side}, {at.x + 300, at.z - 200, LBattleSide.BSide}, "read into the hero")
            Offer.Equal(#Offer.TakeLog().errors, 0, "a live unit read without complaint")
        end, LBattleSide.ASide)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.BattleServerMgr:Deserialize({}) end) end,
})

-- Every hero and monster of the losing side dies at once; the other side lives, and the battle is decided.
Offer.Check("LBattleServerMgr.DestroyLoseFlag", {
    call = function()
        InShownCampaign(function(holder, hero)
            local function Living()
                local count = {[LBattleSide.ASide] = 0, [LBattleSide.BSide] = 0}
                for _, view in ipairs(UIHolder.Default():ClientField():FightObjects()) do
                    local object = view:GetShadowObject()
                    local type = object and object:GetObjectType()
                    if (type == LObjectType.TYPE_HERO or type == LObjectType.TYPE_MONSTER) and not object:IsDeath() then
                        count[object:GetBattleSide()] = count[object:GetBattleSide()] + 1
                    end
                end
                return count
            end
            Offer.True(Living()[LBattleSide.BSide] > 0, "side B has fighters")
            holder.LogicHolder.BattleServerMgr:DestroyLoseFlag(LBattleSide.BSide)
            local after = Living()
            Offer.Equal({after[LBattleSide.ASide] > 0, after[LBattleSide.BSide]}, {true, 0}, "only side B's die")
            Offer.Equal(holder.location, PlayerState.BattleSendReport, "the battle is decided")
        end, LBattleSide.ASide)
    end,
    bad = function() WithHolder(function(holder) holder.LogicHolder.BattleServerMgr:DestroyLoseFlag("B") end) end,
})

-- A result seen from the other side; and a position as the logs show it.
Offer.Check("LBattleUtils.GetOpponentEndType", {
    call = function()
        local got = {}
        for i, each in ipairs({BattleEndType.Win, BattleEndType.Lost, BattleEndType.Draw, BattleEndType.NotSame}) do
            got[i] = LBattleUtils.GetOpponentEndType(each)
        end
        Offer.Equal(got, {BattleEndType.Lost, BattleEndType.Win, BattleEndType.Draw, BattleEndType.Win})
        Offer.Equal(LBattleUtils.GetOpponentEndType(BattleResultType.Dogfall), BattleResultType.Dogfall, "a draw")
    end,
    bad = function() LBattleUtils.GetOpponentEndType("win") end,
})

Offer.Check("LBattleUtils.ConvertPTVector3ToString", {
    call = function()
        local pos = ProtoMessage.New("ZProto.PTVector3")
        pos:Set("X", 12)
        pos:Set("Y", -3)
        pos:Set("Z", 450)
        Offer.Equal(LBattleUtils.ConvertPTVector3ToString(pos), " [12,-3,450]")
    end,
    bad = function() LBattleUtils.ConvertPTVector3ToString(PBData.Get("Unit", 1101)) end,
})

-- The shown campaign's walk grid is one cell, so no cell around a place is free: the place, on the map or off
-- it, stays as it was, and the error says so. Kinds and states go as their numbers: walking, nothing forbidden.
Offer.Check("LBattleUtils.RecheckCollisionPosition", {
    call = function()
        local kGround, kNothing = 1, 0
        InShownCampaign(function(holder)
            for _, at in ipairs({{0, 0, -100}, {90000000, 0, 90000000}}) do
                local got = LBattleUtils.RecheckCollisionPosition(holder.LogicHolder, kGround, 50,
                    XVector3.New(at[1], at[2], at[3]), kNothing)
                Offer.Equal({got.x, got.y, got.z}, at, "a place with no room beside it")
                LoggedError("Failed to create building, space not enough, position")
            end
        end)
    end,
    bad = function() LBattleUtils.RecheckCollisionPosition(nil, 1, 50, XVector3.New(0, 0, 0), 0) end,
})

Offer.Check("LBattleServerMgr.OnBattleMidWayExitbattle", {
    call = function()
        -- A relayed battle left mid-way is lost, whatever the record says.
        for _, case in ipairs({{true, BattleMode.AttackLand, BattleEndType.Win}, {false, BattleMode.AttackLand, BattleEndType.Lost},
            {true, BattleMode.PVPServer, BattleEndType.Lost}}) do
            WithPlayers(function(holder)
                local exit = BattleEventArgs_MidwayExitbattle.New()
                exit.m_isWin = case[1]
                holder.syncMode = case[2]
                local _, outcome = Reported(holder, function()
                    holder.LogicHolder.BattleServerMgr:OnBattleMidWayExitbattle(exit)
                end)
                Offer.Equal(holder.location, PlayerState.BattleSendReport, "the battle is decided")
                Offer.Equal(outcome.Result, case[3], "the end of a leaving that counts as a win: " .. tostring(case[1]))
            end)
        end
    end,
    bad = function()
        WithHolder(function(holder)
            holder.syncMode = BattleMode.AttackLand
            holder.LogicHolder.BattleServerMgr:OnBattleMidWayExitbattle(ColdEvent.NewGameEventArgs(1))
        end)
    end,
})

Offer.Check("BattleEventArgs_MidwayExitbattle.New", {
    call = function() Offer.Equal(BattleEventArgs_MidwayExitbattle.New().m_isWin, false) end,
    nobad = "a constructor of no arguments",
})

Offer.Check("BattleEventArgs_MidwayExitbattle.m_isWin", {
    call = function()
        local exit = BattleEventArgs_MidwayExitbattle.New()
        exit.m_isWin = true
        Offer.Equal(exit.m_isWin, true)
    end,
    bad = function() BattleEventArgs_MidwayExitbattle.New().m_isWin = 1 end,
})

-- A card robot's test of a chief's skill. The area's figures it reads are all 0, so a first row of 0s passes
-- and any higher demand fails.
local function RobotRow(hurt, values)
    local row = ProtoMessage.New(hurt and "Zorlo.Config.CfgAiHurtSkillData" or "Zorlo.Config.CfgAiTreatSkillData")
    for name, value in pairs(values) do row:Set(name, value) end
    local cfg = ProtoMessage.New("Zorlo.Config.CfgBattleAIRobot")
    cfg:Add(hurt and "HurtSkillParams" or "TreatSkillParams", row)
    return cfg
end

Offer.Check("BattleAIRuleSkill.New", {
    call = function()
        local rule
        WithHolder(function(holder) rule = BattleAIRuleSkill.New(holder.LogicHolder, LBattleSide.BSide) end)
        -- The rule keeps its holder: after the layer let the holder go, it still answers.
        Offer.Equal(rule:ShouldUseSkillByHpAndMenace({}, RobotRow(true, {}), LCardInfo.New(), true), false,
            "no target")
    end,
    bad = function() BattleAIRuleSkill.New(nil, LBattleSide.BSide) end,
})

Offer.Check("BattleAIRuleSkill.ShouldUseSkillByHpAndMenace", {
    call = function()
        InShownCampaign(function(holder, hero)
            local rule, card = BattleAIRuleSkill.New(holder.LogicHolder, LBattleSide.BSide), LCardInfo.New()
            local function Asks(targets, cfg, hurt) return rule:ShouldUseSkillByHpAndMenace(targets, cfg, card, hurt) end
            Offer.Equal({
                Asks({hero}, RobotRow(true, {}), true),
                Asks({}, RobotRow(true, {}), true),
                Asks({hero}, RobotRow(true, {Count = 1}), true),
                Asks({hero}, RobotRow(true, {AllMenace = 1}), true),
                Asks({hero}, RobotRow(true, {AverageHp = -1}), true),
                Asks({hero}, RobotRow(true, {}), false),
                Asks({hero}, RobotRow(false, {}), false),
                Asks({hero}, RobotRow(false, {AverageMaxHp = 1}), false),
                Asks({hero}, RobotRow(false, {AverageLostHp = 1}), false),
                Asks({hero}, ProtoMessage.New("Zorlo.Config.CfgBattleAIRobot"), true),
            }, {true, false, false, false, false, false, true, false, false, false},
                "a hurt row of 0s, no target, each higher demand, a missing treat row, a treat row of 0s and higher, no row")
        end)
    end,
    bad = function()
        WithHolder(function(holder)
            BattleAIRuleSkill.New(holder.LogicHolder, LBattleSide.BSide):ShouldUseSkillByHpAndMenace({},
                PBData.Get("Unit", 1101), LCardInfo.New(), true)
        end)
    end,
})

-- The message agency and the local frame source.

Offer.Check("LLocalServer.OnRun", {
    call = function()
        WithHolder(function(holder)
            -- A source that the stage has not made ready sends no frame.
            holder.LocalServer:OnRun(1000)
            Offer.Equal(holder.ServerAgency:MsgCount(), 0)
        end)
    end,
    bad = function() WithHolder(function(holder) holder.LocalServer:OnRun("1000") end) end,
})

Offer.Check("LVideoAgency.ChangeVideoSpeed", {
    call = function()
        WithHolder(function(holder)
            local agency = holder.ServerAgency
            agency:ChangeVideoSpeed(2)
            Offer.Equal(agency:GetVideoSpeedTimes(), 2)
            agency:ChangeVideoSpeed(1)
        end)
    end,
    bad = function() WithHolder(function(holder) holder.ServerAgency:ChangeVideoSpeed("2") end) end,
})

Offer.Check("LVideoAgency.CombineBytesToString", {
    call = function()
        Offer.Equal(LVideoAgency.CombineBytesToString("\1\255\0"), "1,255,0,")
        Offer.Equal(LVideoAgency.CombineBytesToString(""), "")
    end,
    bad = function() LVideoAgency.CombineBytesToString(nil) end,
})

Offer.Check("LVideoAgency.GetVideoSpeedTimes", {
    call = function() Offer.Equal(LInterface.FindHolder(kDisplayedKey).ServerAgency:GetVideoSpeedTimes(), 1) end,
    bad = function() LVideoAgency.GetVideoSpeedTimes(nil) end,
})

Offer.Check("LServerAgency.GetCurFrame", {
    call = function() Offer.True(Campaign().saw.curFrame > 10, "the frames granted by the end") end,
    bad = function() LServerAgency.GetCurFrame(nil) end,
})

-- A change of side A's AI, which the result record keeps.
local function ChangeAi(agency, type)
    local input = ProtoMessage.New("ZProto.PvpClientChangeAiSkill")
    input:Set("AiSkillType", type)
    input:Set("BattleSide", LBattleSide.ASide)
    agency:NotifyServerMsg(input, false)
end

-- An input sent in a local battle is queued and recorded.
local function Recorded(agency)
    Offer.Equal(agency:MsgCount(), 1, "one input recorded")
    return agency:MsgAt(0):Get("BattleMsgId")
end

Offer.Check("LServerAgency.GetRecMaxFrame", {
    call = function()
        WithHolder(function(holder) Offer.Equal(holder.ServerAgency:GetRecMaxFrame(), 0, "a begun battle's") end)
        local saw = Campaign().saw
        Offer.True(saw.recMaxFrame > 10 and saw.recMaxFrame <= saw.curFrame + 1, "the campaign's last frame")
    end,
    bad = function() LServerAgency.GetRecMaxFrame(nil) end,
})

-- A relayed battle takes a message handed in as received once for each unique id, in rising order.
Offer.Check("LServerAgency.GetRecMaxUniqueId", {
    call = function()
        WithHolder(function(holder)
            local agency = holder.ServerAgency
            Offer.Equal(agency:GetRecMaxUniqueId(), 0, "a begun battle's")
            holder.syncMode = BattleMode.PVPServer
            local input = ProtoMessage.New("ZProto.PvpSendSkillBoth")
            input:Set("SkillId", 1001)
            agency:OnBinaryReceived(21016, 5, input)
            agency:OnBinaryReceived(21016, 3, input)
            local seen = agency:GetRecMaxUniqueId()
            holder.syncMode = kLogicOnly
            Offer.Equal(seen, 5, "the highest unique id taken")
        end)
    end,
    bad = function() LServerAgency.GetRecMaxUniqueId(nil) end,
})

Offer.Check("LServerAgency.PvpMsgWrapperDeserialize", {
    call = function()
        WithHolder(function(holder)
            local wrapper = ProtoMessage.New("ZProto.PvpMsgWrapper")
            for _, id in ipairs({21013, 21015, 21016, 21018}) do
                wrapper:Set("BattleMsgId", id)
                holder.ServerAgency:PvpMsgWrapperDeserialize(wrapper)
            end
            Offer.Equal(#Offer.TakeLog().errors, 0, "the four kinds of a record are taken")
            wrapper:Set("BattleMsgId", 21020)
            holder.ServerAgency:PvpMsgWrapperDeserialize(wrapper)
            LoggedError("Deserialize Error! 21020")
        end)
    end,
    bad = function()
        WithHolder(function(holder) holder.ServerAgency:PvpMsgWrapperDeserialize(PBData.Get("Unit", 1101)) end)
    end,
})

Offer.Check("LServerAgency.NotifyServerMsg", {
    call = function()
        WithHolder(function(holder)
            ChangeAi(holder.ServerAgency, EAiSkillType.SectionAuto)
            Offer.Equal(Recorded(holder.ServerAgency), 21020)
        end)
    end,
    bad = function() WithHolder(function(holder) holder.ServerAgency:NotifyServerMsg(5, false) end) end,
})

Offer.Check("LServerAgency.NotifyCreateUnit", {
    call = function()
        WithPlayers(function(holder)
            local agency = holder.ServerAgency
            agency:NotifyCreateUnit(LBattleSide.ASide, 1201, 100, 0, -300)
            -- A card played waits for its frame; the result record keeps no cards.
            Offer.Equal(agency:MsgCount(), 0, "inputs recorded")
            Offer.Equal(#Offer.TakeLog().others, 0, "nothing goes out to the network")
            -- A relayed battle sends it to the relay at once: here there is no relay's connection to take it.
            holder.syncMode = BattleMode.PVPServer
            agency:NotifyCreateUnit(LBattleSide.ASide, 1201, 100, 0, -300)
            local sent = Offer.TakeLog().others
            holder.syncMode = BattleMode.AttackLand
            Offer.True(#sent == 1 and sent[1]:find("session is null", 1, true), "sent to the relay's connection")
            Offer.Equal(agency:MsgCount(), 0, "inputs recorded")
        end)
        -- Each side's card is its player's: a side without one plays none.
        WithHolder(function(holder)
            Offer.Raises(function() holder.ServerAgency:NotifyCreateUnit(LBattleSide.BSide, 1201, 0, 0, 0) end,
                "BSide has no player")
        end)
    end,
    bad = function()
        WithHolder(function(holder) holder.ServerAgency:NotifyCreateUnit(LBattleSide.ASide, 1201, "here") end)
    end,
})

Offer.Check("LServerAgency.NotifyChiefSkill", {
    call = function()
        WithHolder(function(holder)
            -- A battle that has no chief on the field can use no chief skill: nothing is sent.
            Offer.Equal(holder.ServerAgency:NotifyChiefSkill(LBattleSide.ASide, 9001, 0, 0, 0, -1), false)
            Offer.Equal(holder.ServerAgency:MsgCount(), 0)
        end)
    end,
    bad = function()
        WithHolder(function(holder) holder.ServerAgency:NotifyChiefSkill(LBattleSide.ASide, 9001, "there", -1) end)
    end,
})

Offer.Check("LServerAgency.OnBinaryReceived", {
    call = function()
        WithHolder(function(holder)
            -- What comes in as received is not one of this client's own inputs, and a battle that plays its
            -- record takes none: it is dropped, with a word.
            local input = ProtoMessage.New("ZProto.PvpSendSoldiersBoth")
            input:Set("CardId", 1201)
            Offer.TakeLog()
            holder.ServerAgency:OnBinaryReceived(21015, 1, input)
            Offer.Equal(holder.ServerAgency:MsgCount(), 0)
            local said = table.concat(Offer.TakeLog().others, "\n")
            Offer.True(string.find(said, "Dropped a received message (21015)", 1, true) ~= nil, said)
        end)
    end,
    bad = function() WithHolder(function(holder) holder.ServerAgency:OnBinaryReceived(21015, 1, "input") end) end,
})

Offer.Check("LServerAgency.MsgCount", {
    call = function()
        WithHolder(function(holder)
            local agency = holder.ServerAgency
            Offer.Equal(agency:MsgCount(), 0)
            ChangeAi(agency, EAiSkillType.SectionAuto)
            ChangeAi(agency, EAiSkillType.World)
            Offer.Equal(agency:MsgCount(), 2)
        end)
    end,
    bad = function() LServerAgency.MsgCount(nil) end,
})

Offer.Check("LServerAgency.MsgAt", {
    call = function()
        WithHolder(function(holder)
            local agency = holder.ServerAgency
            ChangeAi(agency, EAiSkillType.SectionAuto)
            Offer.Equal(agency:MsgAt(0):Get("BattleMsgId"), 21020)
            Offer.True(#agency:MsgAt(0):Get("BattleMsg") > 0, "the input's body")
        end)
    end,
    bad = function() WithHolder(function(holder) holder.ServerAgency:MsgAt(0) end) end,
})
