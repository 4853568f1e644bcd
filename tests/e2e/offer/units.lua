-- The battle's objects and views as the layer reaches them. Most checks need a battle on show: the first of
-- them starts the sample's campaign, the others reuse it, and the last check of the section leaves it, so
-- that the client is back on the map.

local Units = {}

local kHero = 1          -- the unit type of a hero
local kUpdateHp = 128    -- the view event of a unit's health and anger
local kArmyState = 147   -- the view event of a change of an army's state
local kHitPoint = 5      -- the attach point "Hit"
local kRadius = 7        -- the attribute id of the current radius
local kStun = 21         -- the sub-state of a stun, whose row plays "stun"

local function Field()
    return UIHolder.Default():ClientField()
end

local function Battle()
    return ZHotfix.BattleMgr.DisplayedBattle()
end

-- The logic objects behind the field's views that `wanted` accepts, in the field's order.
local function Objects(views, wanted)
    local found = {}
    for _, view in ipairs(views) do
        local object = view:GetShadowObject()
        if object and wanted(object, view) then
            found[#found + 1] = object
        end
    end
    return found
end

local function OfType(kind, side)
    return function(object)
        return object:GetObjectType() == kind and not object:IsDeath()
            and (side == nil or object:GetBattleSide() == side)
    end
end

function Units.Start()
    if Units.isOn then
        return
    end
    Offer.True(ZHotfix.BattleMgr.StartCampaign(), "the campaign starts")
    Units.isOn = true
    Offer.Until(function()
        return Battle():IsBattleLogicRunning()
            and #Objects(Field():FightObjects(), OfType(LObjectType.TYPE_HERO, LBattleSide.ASide)) > 0
    end)
    Units.soloAtStart = Objects(Field():FightObjects(), OfType(LObjectType.TYPE_HERO))[1]:IsSoloObj()
end

-- Back on the map: the battle ends where it stands.
function Units.Stop()
    if not Units.isOn then
        return
    end
    Units.isOn = false
    ZHotfix.BattleMgr.Leave()
    Offer.Until(function()
        return SceneMgr.Instance().rightType == SceneType.SCENE_WORLD_MAP and not Battle():IsBattleLogicRunning()
    end)
    Offer.Frames(50)
end

-- The first living hero of side A and its view.
function Units.Hero()
    Units.Start()
    for _, view in ipairs(Field():FightObjects()) do
        local object = view:GetShadowObject()
        if OfType(LObjectType.TYPE_HERO, LBattleSide.ASide)(object) then
            return object, view
        end
    end
    error("side A has no living hero")
end

-- A hero of side A whose view has not been asked for its skill animation yet.
function Units.FreshHeroView(index)
    Units.Start()
    local views = {}
    for _, view in ipairs(Field():FightObjects()) do
        if OfType(LObjectType.TYPE_HERO, LBattleSide.ASide)(view:GetShadowObject()) then
            views[#views + 1] = view
        end
    end
    Offer.True(views[index] ~= nil, "side A has a hero number " .. index)
    return views[index]
end

-- The first object of that type that shows up on the field, stepping frames until one does.
function Units.Await(kind, views)
    Units.Start()
    local found
    Offer.Until(function()
        found = Objects(views(), OfType(kind))[1]
        return found ~= nil
    end, 60000)
    return found
end

-- A unit that a skill has stunned, once one is.
function Units.Stunned()
    Units.Start()
    local found
    Offer.Until(function()
        found = Objects(Field():FightObjects(), function(object)
            return object:IsFightObject() and not object:IsDeath() and object:HasSubState(kStun)
        end)[1]
        return found ~= nil
    end, 60000)
    return found
end

function Units.Chief()
    return Units.Await(LObjectType.TYPE_CHIEF, function() return Field():FightObjects() end)
end

function Units.Bullet()
    return Units.Await(LObjectType.TYPE_BULLET, function() return Field():FightObjects() end)
end

function Units.Effect()
    return Units.Await(LObjectType.TYPE_EFFECT, function() return Field():ParticleObjects() end)
end

-- The campaign's start record of a hero of side A.
function Units.Record(hero)
    for _, info in ipairs(ZHotfix.BattleMgr.kCampaign.AHeroList) do
        if info.Id == hero:GetHeroId() then
            return info
        end
    end
    error("the campaign has no hero " .. hero:GetHeroId())
end

-- Full anger, in anger points: the battle parameter 16.
function Units.MaxAnger() return PBData.Get("BattleSysParams", 16):Get("ValueInt") end

-- The battle camera's mover, on the camera's own scene object.
function Units.Mover()
    Units.Start()
    local camera = Field():GetBattleCamera()
    Offer.True(camera ~= nil, "the battle has a camera")
    local mover = camera:GetMainCamera():GetSceneObject():GetComponent(BattleCameraMove)
    Offer.True(mover ~= nil, "the camera has a mover")
    return mover
end

-- A scene object of the check's own with the component on it; `use` gets both, and the object goes after.
function Units.With(class, use)
    local go = SceneObject.New("OfferUnits")
    local component = go:AddComponent(class)
    local ok, failure = pcall(use, component, go)
    Object.Destroy(go)
    if not ok then
        error(failure, 0)
    end
end

-- A hostile list: its length has no end and every place answers `value`.
function Units.Endless(value)
    return setmetatable({}, {__len = function() return math.maxinteger end, __index = function() return value end})
end

local function Near(got, want, what)
    Offer.True(math.abs(got - want) < 1e-4, string.format("%s: got %s, want %s", what, got, want))
end

-- The enumerations ---------------------------------------------------------------------------------------

Offer.Check("LObjectType", {
    call = function()
        Offer.Equal({LObjectType.TYPE_MONSTER, LObjectType.TYPE_HERO, LObjectType.TYPE_BULLET,
                     LObjectType.TYPE_EFFECT, LObjectType.TYPE_ARMY, LObjectType.TYPE_CHIEF,
                     LObjectType.TYPE_SPEC_SOLDIER, LObjectType.TYPE_SPEC_BULLET},
                    {1, 2, 3, 4, 5, 6, 7, 8}, "the object types")
    end,
    nobad = "a table of values",
})

Offer.Check("LSkillIndex", {
    call = function()
        Offer.Equal({LSkillIndex.INDEX_TYPE_GENERAL, LSkillIndex.INDEX_TYPE_SKILL1, LSkillIndex.INDEX_TYPE_SKILL2,
                     LSkillIndex.INDEX_TYPE_SKILL3, LSkillIndex.INDEX_TYPE_BIG, LSkillIndex.INDEX_TYPE_DEATH,
                     LSkillIndex.INDEX_TYPE_INNATE, LSkillIndex.INDEX_TYPE_CHIEF_CARD_SKILL},
                    {0, 1, 2, 3, 4, 8, 9, 10}, "the skill slots")
    end,
    nobad = "a table of values",
})

-- The view events of an object -------------------------------------------------------------------------

Offer.Check("IXEventDispatcher.RegisterEvent", {
    call = function()
        local hero = Units.Hero()
        local seen = 0
        local function OnHp(event) seen = seen + 1 end
        Offer.True(hero:RegisterEvent(kUpdateHp, OnHp), "the listener is added")
        Offer.Equal(hero:RegisterEvent(kUpdateHp, OnHp), false, "the same listener again")
        Offer.Until(function() return seen > 0 end)
        -- A listener that fails is logged where the event goes out, and the other listeners still hear it.
        local function Fails() error("the listener fails") end
        hero:RegisterEvent(kUpdateHp, Fails)
        local errors, heard = {}, seen
        Offer.Until(function()
            for _, line in ipairs(Offer.TakeLog().errors) do errors[#errors + 1] = line end
            return #errors > 0 and seen > heard + 1
        end)
        hero:UnregisterEvent(kUpdateHp, Fails)
        hero:UnregisterEvent(kUpdateHp, OnHp)
        -- An army's events reach a listener too: the army tells of each change of its hero's state.
        local army, changes = hero:GetArmyObject(), 0
        local function OnState(event) changes = changes + 1 end
        Offer.True(army:RegisterEvent(kArmyState, OnState), "the army's listener is added")
        Offer.Until(function() return changes > 0 end)
        army:UnregisterEvent(kArmyState, OnState)
        Offer.True(string.find(errors[1], "the listener fails", 1, true), "the failure logged: " .. errors[1])
        Offer.TakeLog()
    end,
    bad = function() Units.Hero():RegisterEvent("hp", function() end) end,
})

Offer.Check("IXEventDispatcher.UnregisterEvent", {
    call = function()
        local hero = Units.Hero()
        local seen = 0
        local function OnHp(event) seen = seen + 1 end
        hero:RegisterEvent(kUpdateHp, OnHp)
        hero:UnregisterEvent(kUpdateHp, OnHp)
        Offer.Frames(300)
        Offer.Equal(seen, 0, "the events heard after the listener went")
        Offer.True(hero:RegisterEvent(kUpdateHp, OnHp), "the listener can come back")
        hero:UnregisterEvent(kUpdateHp, OnHp)
    end,
    bad = function() Units.Hero():UnregisterEvent(kUpdateHp, 5) end,
})

-- What any object shows -------------------------------------------------------------------------------

Offer.Check("ILBaseObject.GetObjectKey", {
    call = function()
        local hero, view = Units.Hero()
        Offer.Equal(hero:GetObjectKey(), view:GetObjectKey(), "the key of the view and of its object")
    end,
    bad = function() ILBaseObject.GetObjectKey(nil) end,
})

Offer.Check("ILBaseObject.GetObjectType", {
    call = function()
        Offer.Equal(Units.Hero():GetObjectType(), LObjectType.TYPE_HERO, "a hero's type")
        Offer.Equal(Units.Chief():GetObjectType(), LObjectType.TYPE_CHIEF, "a chief's type")
    end,
    bad = function() ILBaseObject.GetObjectType("hero") end,
})

Offer.Check("ILBaseObject.GetAngle", {
    call = function()
        local angle = Units.Hero():GetAngle()
        Offer.True(type(angle) == "number" and angle >= -360 and angle <= 360, "a heading in degrees")
    end,
    bad = function() ILBaseObject.GetAngle(nil) end,
})

Offer.Check("ILBaseObject.GetBaseState", {
    call = function()
        local state = Units.Hero():GetBaseState()
        Offer.True(math.type(state) == "integer" and state > 0, "a living hero's state once the fight is on")
    end,
    bad = function() ILBaseObject.GetBaseState(nil) end,
})

Offer.Check("ILBaseObject.GetBattleSide", {
    call = function()
        Offer.Equal(Units.Hero():GetBattleSide(), LBattleSide.ASide, "the side of side A's hero")
    end,
    bad = function() ILBaseObject.GetBattleSide({}) end,
})

Offer.Check("ILBaseObject.GetBirthPosition", {
    call = function()
        local hero = Units.Hero()
        local at = hero:GetBirthPosition()
        Offer.True(math.type(at.x) == "integer" and math.type(at.z) == "integer", "a position in centimetres")
        -- Where it stood first stays, wherever it goes.
        Offer.Until(function()
            local now = hero:GetPosition()
            return now.x ~= at.x or now.z ~= at.z
        end)
        local still = hero:GetBirthPosition()
        Offer.Equal({still.x, still.y, still.z}, {at.x, at.y, at.z}, "the birth position after a move")
    end,
    bad = function() ILBaseObject.GetBirthPosition(nil) end,
})

Offer.Check("ILBaseObject.GetPosition", {
    call = function()
        local hero = Units.Hero()
        local from, to = hero:GetBirthPosition(), nil
        Offer.Until(function()
            to = hero:GetPosition()
            return to.x ~= from.x or to.z ~= from.z
        end)
    end,
    bad = function() ILBaseObject.GetPosition(nil) end,
})

Offer.Check("ILBaseObject.GetTemplateName", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(hero:GetTemplateName(), hero:GetCfgUnit():Get("ModelName"), "the model of the hero's row")
    end,
    bad = function() ILBaseObject.GetTemplateName(nil) end,
})

Offer.Check("ILBaseObject.GetUnitType", {
    call = function() Offer.Equal(Units.Hero():GetUnitType(), kHero, "a hero's unit type") end,
    bad = function() ILBaseObject.GetUnitType(nil) end,
})

Offer.Check("ILBaseObject.GetUnitId", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(hero:GetUnitId(), hero:GetHeroId(), "a hero's row is its hero's")
    end,
    bad = function() ILBaseObject.GetUnitId(nil) end,
})

Offer.Check("ILBaseObject.IsDeath", {
    call = function() Offer.Equal(Units.Hero():IsDeath(), false, "a living hero") end,
    bad = function() ILBaseObject.IsDeath(nil) end,
})

Offer.Check("ILBaseObject.IsFightObject", {
    call = function()
        Offer.Equal(Units.Hero():IsFightObject(), true, "a hero fights")
        Offer.Equal(Units.Effect():IsFightObject(), false, "an effect does not")
    end,
    bad = function() ILBaseObject.IsFightObject(nil) end,
})

Offer.Check("ILBaseObject.IsHero", {
    call = function()
        Offer.Equal(Units.Hero():IsHero(), true, "a hero")
        Offer.Equal(Units.Bullet():IsHero(), false, "a bullet")
    end,
    bad = function() ILBaseObject.IsHero(nil) end,
})

Offer.Check("ILBaseObject.IsVisible", {
    call = function() Offer.Equal(Units.Hero():IsVisible(), true, "a hero on the field") end,
    bad = function() ILBaseObject.IsVisible(nil) end,
})

Offer.Check("ILBaseObject.CheckSelfIsCanVisible", {
    call = function() Offer.Equal(Units.Hero():CheckSelfIsCanVisible(), true, "a hero under no spell") end,
    bad = function() ILBaseObject.CheckSelfIsCanVisible(nil) end,
})

Offer.Check("ILBaseObject.IsSoloObj", {
    -- Until the first solo every object is of the battle's current version, which each solo then moves on.
    call = function()
        local hero = Units.Hero()
        Offer.Equal(Units.soloAtStart, true, "a hero before any solo")
        Offer.True(type(hero:IsSoloObj()) == "boolean", "an answer")
    end,
    bad = function() ILBaseObject.IsSoloObj(nil) end,
})

-- What a unit shows -------------------------------------------------------------------------------------

Offer.Check("ILFightObject.InitAttackPoints", {
    call = function()
        local hero = Units.Hero()
        local before = hero:GetAttachDiffPos(kHitPoint)
        hero:InitAttackPoints()
        local after = hero:GetAttachDiffPos(kHitPoint)
        Offer.Equal({after.x, after.y, after.z}, {before.x, before.y, before.z}, "the points from the same row")
    end,
    bad = function() ILFightObject.InitAttackPoints(nil) end,
})

Offer.Check("ILFightObject.GetAttachDiffPos", {
    call = function()
        local at = Units.Hero():GetAttachDiffPos(kHitPoint)
        Offer.True(math.type(at.y) == "integer", "an offset in centimetres")
        local none = Units.Hero():GetAttachDiffPos(0)
        Offer.Equal({none.x, none.y, none.z}, {0, 0, 0}, "a point that no model has")
    end,
    bad = function() Units.Hero():GetAttachDiffPos("Hit") end,
})

Offer.Check("ILFightObject.GetCurrAttr", {
    call = function()
        local hero = Units.Hero()
        Near(hero:GetCurrAttr(kRadius), hero:GetCfgUnit():Get("Radius"), "the radius of the hero's row")
    end,
    bad = function() Units.Hero():GetCurrAttr("radius") end,
})

Offer.Check("ILFightObject.GetCfgUnit", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(hero:GetCfgUnit():Get("Id"), hero:GetHeroId(), "the hero's row")
    end,
    bad = function() ILFightObject.GetCfgUnit(nil) end,
})

Offer.Check("ILFightObject.IsSkillAvail", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(hero:IsSkillAvail(0), false, "no skill")
        local general = hero:GetSkillIdByIndex(LSkillIndex.INDEX_TYPE_GENERAL)
        Offer.True(type(hero:IsSkillAvail(general)) == "boolean", "the plain attack")
    end,
    bad = function() Units.Hero():IsSkillAvail("big") end,
})

Offer.Check("ILFightObject.CheckEnemyInSkillRange", {
    call = function()
        local hero = Units.Hero()
        local skill = hero:GetSkillIdByIndex(LSkillIndex.INDEX_TYPE_GENERAL)
        -- A unit never finds an enemy in range by itself: its pursuit does.
        Offer.Equal(hero:CheckEnemyInSkillRange(skill), false, "the plain attack")
    end,
    bad = function() Units.Hero():CheckEnemyInSkillRange(nil) end,
})

Offer.Check("ILFightObject.GetDeployType", {
    call = function()
        local kind = Units.Hero():GetDeployType()
        Offer.True(kind == 1 or kind == 2, "on the ground or in the air")
    end,
    bad = function() ILFightObject.GetDeployType(nil) end,
})

Offer.Check("ILFightObject.GetSubStateAnimation", {
    call = function()
        Offer.Equal(Units.Stunned():GetSubStateAnimation(), "stun", "the animation of the stun's row")
    end,
    bad = function() ILFightObject.GetSubStateAnimation(nil) end,
})

Offer.Check("ILFightObject.HasSubState", {
    call = function()
        local stunned = Units.Stunned()
        Offer.Equal(stunned:HasSubState(kStun), true, "a stunned unit")
        Offer.Equal(stunned:HasSubState(-1), false, "a sub-state that no one has")
    end,
    bad = function() Units.Hero():HasSubState("stun") end,
})

Offer.Check("ILFightObject.GetArmyObject", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(ILFightObject.GetArmyObject(hero):GetHeroObj():GetObjectKey(), hero:GetObjectKey(), "the army's hero")
        Offer.Equal(Units.Chief():GetArmyObject(), nil, "a chief leads no army")
    end,
    bad = function() ILFightObject.GetArmyObject(nil) end,
})

Offer.Check("ILFightObject.CheckSkillIsLockByIndex", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(hero:CheckSkillIsLockByIndex(LSkillIndex.INDEX_TYPE_GENERAL), false, "the plain attack")
        Offer.Equal(hero:CheckSkillIsLockByIndex(LSkillIndex.INDEX_TYPE_CHIEF_CARD_SKILL), true, "a slot it lacks")
    end,
    bad = function() Units.Hero():CheckSkillIsLockByIndex("big") end,
})

Offer.Check("ILFightObject.CheckCanUseBigSkill", {
    call = function()
        local hero = Units.Hero()
        local full = hero:GetHeroCurAnger() >= Units.MaxAnger()
        Offer.True(full or hero:CheckCanUseBigSkill() == false, "no big skill without full anger")
    end,
    bad = function() ILFightObject.CheckCanUseBigSkill(nil) end,
})

-- Heroes and chiefs -------------------------------------------------------------------------------------

Offer.Check("ILHeroObject.GetHeroId", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(Units.Record(hero).Id, hero:GetHeroId(), "a hero of the start record")
    end,
    bad = function() ILHeroObject.GetHeroId(nil) end,
})

Offer.Check("ILHeroObject.GetSkillIdByIndex", {
    call = function()
        local hero = Units.Hero()
        local skills = Units.Record(hero).SkillInfos
        Offer.Equal(hero:GetSkillIdByIndex(LSkillIndex.INDEX_TYPE_GENERAL), skills[1].Id, "the plain attack")
        Offer.Equal(hero:GetSkillIdByIndex(LSkillIndex.INDEX_TYPE_BIG), skills[5].Id, "the big skill")
        Offer.Equal(hero:GetSkillIdByIndex(LSkillIndex.INDEX_TYPE_CHIEF_CARD_SKILL), 0, "a slot past the list")
    end,
    bad = function() Units.Hero():GetSkillIdByIndex("big") end,
})

Offer.Check("ILHeroObject.GetArmyObject", {
    call = function()
        local hero = Units.Hero()
        local army = hero:GetArmyObject()
        Offer.Equal(army:GetBattleSide(), hero:GetBattleSide(), "the side of the hero's army")
        Offer.Equal(army:GetHeroObj():GetHeroId(), hero:GetHeroId(), "the army's hero")
    end,
    bad = function() ILHeroObject.GetArmyObject(Units.Effect()) end,
})

Offer.Check("ILHeroObject.GetHeroCurAnger", {
    call = function()
        local hero = Units.Hero()
        local anger = hero:GetHeroCurAnger()
        Offer.True(anger >= 0 and anger <= Units.MaxAnger(), "anger within its bounds")
        Near(hero:GetArmyObject():GetHeroAngerRate(), anger / Units.MaxAnger(), "the army's share of anger")
    end,
    bad = function() ILHeroObject.GetHeroCurAnger(Units.Bullet()) end,
})

Offer.Check("ILChiefObject.AddChiefCommSkillList", {
    call = function()
        local chief = Units.Chief()
        local before = chief:GetSkillIdByIndex(LSkillIndex.INDEX_TYPE_GENERAL)
        chief:AddChiefCommSkillList({1, 2, 3})
        chief:AddChiefCommSkillList({})
        -- A list that claims no end and answers an id for every place is read as it is stored: empty.
        chief:AddChiefCommSkillList(Units.Endless(1))
        Offer.Equal(chief:GetSkillIdByIndex(LSkillIndex.INDEX_TYPE_GENERAL), before, "the chief's skills")
    end,
    bad = function() Units.Chief():AddChiefCommSkillList({1, "two"}) end,
})

-- Effects and bullets -----------------------------------------------------------------------------------

Offer.Check("ILEffectObject.GetOwner", {
    call = function()
        local owner = Units.Effect():GetOwner()
        Offer.True(owner == nil or owner:GetObjectKey() > 0, "no owner, or an object")
    end,
    bad = function() ILEffectObject.GetOwner(Units.Hero()) end,
})

Offer.Check("ILEffectObject.GetCfgEffect", {
    call = function()
        local effect = Units.Effect()
        Offer.Equal(effect:GetCfgEffect():Get("EffectId"), effect:GetUnitId(), "the effect's row")
    end,
    bad = function() ILEffectObject.GetCfgEffect(nil) end,
})

Offer.Check("ILEffectObject.GetAnimSpeed", {
    call = function() Offer.True(Units.Effect():GetAnimSpeed() > 0, "an effect that plays") end,
    bad = function() ILEffectObject.GetAnimSpeed(Units.Hero()) end,
})

Offer.Check("ILBulletObject.GetOwner", {
    call = function()
        local owner = Units.Bullet():GetOwner()
        Offer.True(owner ~= nil and owner:IsFightObject(), "the unit that shot it")
    end,
    bad = function() ILBulletObject.GetOwner(Units.Hero()) end,
})

Offer.Check("ILBulletObject.GetCfgBullet", {
    call = function()
        local bullet = Units.Bullet()
        Offer.Equal(bullet:GetCfgBullet():Get("BulletId"), bullet:GetUnitId(), "the bullet's row")
    end,
    bad = function() ILBulletObject.GetCfgBullet(nil) end,
})

Offer.Check("ILBulletObject.GetDirectionType", {
    call = function()
        Offer.True(math.type(Units.Bullet():GetDirectionType()) == "integer", "a direction type")
    end,
    bad = function() ILBulletObject.GetDirectionType(Units.Hero()) end,
})

-- The soldier models of an army --------------------------------------------------------------------------

-- The soldier models of the army of side A's first living hero, with that hero.
function Units.Soldiers()
    local hero = Units.Hero()
    local soldiers = hero:GetArmyObject():GetSpecSoldierList()
    Offer.True(#soldiers > 0, "the hero's army shows soldiers")
    return soldiers, hero
end

Offer.Check("ILSpecSoldierObject.GetArmyObject", {
    call = function()
        local soldiers, hero = Units.Soldiers()
        for _, soldier in ipairs(soldiers) do
            Offer.Equal(soldier:GetArmyObject():GetHeroObj():GetObjectKey(), hero:GetObjectKey(), "its army's hero")
            Offer.Equal(soldier:GetObjectType(), LObjectType.TYPE_SPEC_SOLDIER, "a soldier model")
        end
        -- A model has no skills: the query is refused, not answered.
        Offer.Raises(function() soldiers[1]:IsSkillAvail(1) end, "IsSkillAvail")
    end,
    bad = function() ILSpecSoldierObject.GetArmyObject(Units.Hero()) end,
})

-- The formation places of an army's models, each taken once.
local function Places(soldiers)
    local seen = {}
    for _, soldier in ipairs(soldiers) do
        local place = soldier:GetPosRow() .. "," .. soldier:GetPosCol()
        Offer.True(not seen[place], "one model on place " .. place)
        seen[place] = true
    end
end

Offer.Check("ILSpecSoldierObject.GetPosRow", {
    call = function()
        local soldiers = Units.Soldiers()
        for _, soldier in ipairs(soldiers) do
            Offer.True(math.type(soldier:GetPosRow()) == "integer" and soldier:GetPosRow() >= 0, "a row")
        end
        Places(soldiers)
    end,
    bad = function() ILSpecSoldierObject.GetPosRow(Units.Hero()) end,
})

Offer.Check("ILSpecSoldierObject.GetPosCol", {
    call = function()
        local soldiers = Units.Soldiers()
        for _, soldier in ipairs(soldiers) do
            Offer.True(math.type(soldier:GetPosCol()) == "integer" and soldier:GetPosCol() >= 0, "a column")
        end
        Places(soldiers)
    end,
    bad = function() ILSpecSoldierObject.GetPosCol("soldier") end,
})

Offer.Check("ILSpecSoldierObject.GetSoldierIndex", {
    call = function()
        local indices = {}
        for _, soldier in ipairs(Units.Soldiers()) do
            indices[#indices + 1] = soldier:GetSoldierIndex()
        end
        local sorted = {table.unpack(indices)}
        table.sort(sorted)
        Offer.Equal(indices, sorted, "the models in the order of their index")
        for i = 2, #sorted do
            Offer.True(sorted[i] > sorted[i - 1], "each index once")
        end
    end,
    bad = function() ILSpecSoldierObject.GetSoldierIndex(nil) end,
})

Offer.Check("ILSpecSoldierObject.GetCurTargetPos", {
    call = function()
        local soldiers, hero = Units.Soldiers()
        local from = hero:GetPosition()
        local seen = {}
        for _, soldier in ipairs(soldiers) do
            local target = soldier:GetCurTargetPos()
            -- The place follows the hero: its offset from the hero is the model's place in the formation.
            local offset = (target.x - from.x) .. "," .. (target.z - from.z)
            Offer.True(not seen[offset], "one model aims at " .. offset)
            seen[offset] = true
        end
    end,
    bad = function() ILSpecSoldierObject.GetCurTargetPos(Units.Hero()) end,
})

-- The hero's army, the hero's statistics ---------------------------------------------------------------

Offer.Check("ILArmyObject.GetHeroObj", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(hero:GetArmyObject():GetHeroObj():GetObjectKey(), hero:GetObjectKey(), "the army's hero")
    end,
    bad = function() ILArmyObject.GetHeroObj(nil) end,
})

Offer.Check("ILArmyObject.GetHeroInfo", {
    call = function()
        local info = Units.Hero():GetArmyObject():GetHeroInfo()
        Offer.True(info ~= nil, "the hero's record")
    end,
    bad = function() ILArmyObject.GetHeroInfo(Units.Hero()) end,
})

Offer.Check("ILArmyObject.GetHeroCfgUnit", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(hero:GetArmyObject():GetHeroCfgUnit():Get("Id"), hero:GetHeroId(), "the hero's row")
    end,
    bad = function() ILArmyObject.GetHeroCfgUnit(nil) end,
})

Offer.Check("ILArmyObject.GetHeroAngerRate", {
    call = function()
        local rate = Units.Hero():GetArmyObject():GetHeroAngerRate()
        Offer.True(rate >= 0 and rate <= 1, "a share")
    end,
    bad = function() ILArmyObject.GetHeroAngerRate("army") end,
})

Offer.Check("ILArmyObject.GetSoldierNum", {
    call = function()
        local army = Units.Hero():GetArmyObject()
        local left = army:GetSoldierNum()
        Offer.True(left > 0 and left <= army:GetInitSoldierNum(), "the soldiers left")
    end,
    bad = function() ILArmyObject.GetSoldierNum(nil) end,
})

Offer.Check("ILArmyObject.armyType", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(hero:GetArmyObject():armyType(), hero:GetCfgUnit():Get("Army"), "the type of the hero's row")
    end,
    bad = function() ILArmyObject.armyType(nil) end,
})

Offer.Check("ILArmyObject.GetBattleSide", {
    call = function()
        Offer.Equal(Units.Hero():GetArmyObject():GetBattleSide(), LBattleSide.ASide, "side A's army")
    end,
    bad = function() ILArmyObject.GetBattleSide(nil) end,
})

Offer.Check("ILArmyObject.GetInitSoldierNum", {
    call = function()
        local hero = Units.Hero()
        Offer.Equal(hero:GetArmyObject():GetInitSoldierNum(), Units.Record(hero).Soldier.SoldierNum,
                    "the soldiers of the start record")
    end,
    bad = function() ILArmyObject.GetInitSoldierNum(nil) end,
})

Offer.Check("ILArmyObject.GetSpecSoldierList", {
    call = function()
        local hero = Units.Hero()
        local army = hero:GetArmyObject()
        local soldiers = army:GetSpecSoldierList()
        Offer.True(#soldiers > 0 and #soldiers <= army:GetInitSoldierNum(), "a model stands for some soldiers")
        for _, soldier in ipairs(soldiers) do
            Offer.Equal(soldier:GetBattleSide(), army:GetBattleSide(), "a model takes its army's side")
            Offer.Equal(soldier:GetArmyObject():GetHeroObj():GetObjectKey(), hero:GetObjectKey(), "of that army")
        end
        -- A new list every call: a script may keep or change its own.
        soldiers[1] = nil
        Offer.True(army:GetSpecSoldierList()[1] ~= nil, "the army keeps its models")
    end,
    bad = function() ILArmyObject.GetSpecSoldierList(Units.Hero()) end,
})

local function HeroAttr()
    local info = Units.Hero():GetArmyObject():GetHeroInfo()
    return LCalcuFormulaUtils.CalcuHeroAttr(Battle().LogicHolder, info, true)
end

Offer.Check("LCalcuFormulaUtils.CalcuHeroAttr", {
    call = function()
        local attr = HeroAttr()
        Offer.True(attr ~= nil and attr.LeaderShip > 0, "the hero's statistics")
        local again = HeroAttr()
        Offer.Equal(again.Strength, attr.Strength, "the same statistics for the same record")
    end,
    bad = function() LCalcuFormulaUtils.CalcuHeroAttr(Battle().LogicHolder, nil, true) end,
})

for _, name in ipairs({"LeaderShip", "Strength", "Stamina", "Magic", "Agile", "Siege"}) do
    Offer.Check("HeroAttr." .. name, {
        call = function()
            local attr = HeroAttr()
            local was = attr[name]
            Offer.True(was >= 0, "a statistic")
            attr[name] = was + 12.5
            Near(attr[name], was + 12.5, "the statistic set")
            Near(HeroAttr()[name], was, "a fresh calculation, which the change does not reach")
        end,
        bad = function() HeroAttr()[name] = "strong" end,
    })
end

-- The views -----------------------------------------------------------------------------------------------

-- The way to the views ----------------------------------------------------------------------------------

Offer.Check("UIHolder.Default", {
    call = function()
        Units.Start()
        local holder = UIHolder.Default()
        Offer.True(holder ~= nil and holder == UIHolder.Default(), "the displayed battle's one view holder")
    end,
    nobad = "a function of no arguments",
})
Offer.Check("UIHolder.ClientField", {
    call = function()
        Units.Start()
        local field = UIHolder.Default():ClientField()
        Offer.True(#field:FightObjects() > 0, "the field holds the battle's units")
    end,
    bad = function() UIHolder.ClientField(nil) end,
})
Offer.Check("BattleClientField.FightObjects", {
    call = function()
        local hero = Units.Hero()
        local heroes = 0
        for _, view in ipairs(Field():FightObjects()) do
            Offer.True(view:GetShadowObject():IsFightObject(), "a fight object's view")
            if view:GetShadowObject():GetObjectKey() == hero:GetObjectKey() then heroes = heroes + 1 end
        end
        Offer.Equal(heroes, 1, "the hero's one view")
    end,
    bad = function() BattleClientField.FightObjects(Units.Hero()) end,
})
Offer.Check("BattleClientField.ParticleObjects", {
    call = function()
        local effect = Units.Effect()
        local found = false
        for _, view in ipairs(Field():ParticleObjects()) do
            Offer.Equal(view:GetShadowObject():IsFightObject(), false, "a particle's view")
            found = found or view:GetObjectKey() == effect:GetObjectKey()
        end
        Offer.True(found, "the effect's view")
    end,
    bad = function() BattleClientField.ParticleObjects(nil) end,
})
Offer.Check("UIBaseObject.GetObjectKey", {
    call = function()
        local hero, view = Units.Hero()
        Offer.Equal(view:GetObjectKey(), hero:GetObjectKey(), "the key of the object it shows")
    end,
    bad = function() UIBaseObject.GetObjectKey(Units.Hero()) end,
})
Offer.Check("UIBaseObject.GetShadowObject", {
    call = function()
        local hero, view = Units.Hero()
        local shown = view:GetShadowObject()
        Offer.Equal({shown:GetObjectKey(), shown:GetHeroId()}, {hero:GetObjectKey(), hero:GetHeroId()},
            "the hero, by its own face")
    end,
    bad = function() UIBaseObject.GetShadowObject(nil) end,
})
Offer.Check("BattleClientField.GetBattleCamera", {
    call = function()
        Units.Start()
        Offer.Equal(Object.GetName(Field():GetBattleCamera():GetSceneObject()), "BattleSceneCamera",
            "the battle camera's object")
    end,
    bad = function() BattleClientField.GetBattleCamera(nil) end,
})
Offer.Check("BattleCamera.GetMainCamera", {
    call = function()
        Units.Start()
        local camera = Field():GetBattleCamera():GetMainCamera()
        Offer.True(camera:GetSceneObject():GetComponent(BattleCameraMove) ~= nil, "the camera that the mover moves")
    end,
    bad = function() BattleCamera.GetMainCamera(nil) end,
})
Offer.Check("MapScopeData.New", {
    call = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker)
            Offer.Equal(marker:CreateGround(MapScopeData.New("OfferNewScope", 0, 1000, 400, 600)):GetName(),
                "OfferNewScope", "a ground made for the scope")
        end)
    end,
    bad = function() MapScopeData.New("OfferScope", "left", 1000, 400, 600) end,
})

Offer.Check("BattleClientField.UpdateSceneObjsAnimSpeed", {
    -- The views' models get their own speed again, unless the battle is paused.
    call = function()
        local _, view = Units.Hero()
        local speed = Offer.Engine("animSpeed", view)
        Offer.Engine("animSpeed", view, 0.25)
        Field():UpdateSceneObjsAnimSpeed()
        Offer.Equal(Offer.Engine("animSpeed", view), speed, "the model's speed")
        Battle():Pause()
        Offer.Engine("animSpeed", view, 0.25)
        Field():UpdateSceneObjsAnimSpeed()
        Offer.Equal(Offer.Engine("animSpeed", view), 0.25, "left alone in a pause")
        Battle():Resume()
        Field():UpdateSceneObjsAnimSpeed()
    end,
    bad = function() BattleClientField.UpdateSceneObjsAnimSpeed(nil) end,
})

-- A card skill's preview, as a battle skill row gives it: a circle of 5 metres that marks the units of `camp`
-- red, or green with the effect 2.
local function CircleSkill(camp, effect)
    local row = ProtoMessage.New("Zorlo.Config.CfgBattleSkill")
    row:Set("IncidenceType", 3)
    row:Set("Radius", 500)
    row:Set("SkillCamp", camp)
    row:Set("EffectType", effect or 1)
    return row
end

-- What the covered-unit tint holds on the view's model: nil while the model has never been aimed at, else
-- the materials of the model's tinted parts, each followed by ";".
local function Tint(view)
    return Offer.Engine("tint", view)
end

-- The sample's models have nothing to tint: the check gives the model a skin of one part drawn with
-- "OfferCoat" before it is first aimed at, and takes it away after.
local function WithSkin(view, body)
    local skin = Offer.Engine("skin", view)
    local ok, message = pcall(body)
    Field():ResetCoverShine()
    skin:Destroy()
    if not ok then error(message, 0) end
end

local function SceneAt(hero)
    local at = hero:GetPosition()
    return Vector3.New(at.x / 100, at.y / 100, at.z / 100)
end

-- The first hero of the side whose model no skill has been aimed at yet, and its view.
local function UntintedHero(side)
    Units.Start()
    for _, view in ipairs(Field():FightObjects()) do
        local object = view:GetShadowObject()
        if OfType(LObjectType.TYPE_HERO, side)(object) and Tint(view) == nil then
            return object, view
        end
    end
    error("no hero of the side is left untinted")
end

local kRed, kGreen = "FightObj_Select_R;", "FightObj_Select_G;"

Offer.Check("BattleClientField.RefreshCoverShine", {
    call = function()
        local hero, view = UntintedHero(LBattleSide.ASide)
        WithSkin(view, function()
            -- Aimed at the other side, or far away, it leaves one's own hero alone.
            Field():RefreshCoverShine(SceneAt(hero), CircleSkill(2), LBattleSide.BSide)
            Offer.Equal(Tint(view), nil, "the other side's skill")
            local at = SceneAt(hero)
            Field():RefreshCoverShine(Vector3.New(at.x + 100, at.y, at.z + 100), CircleSkill(1), LBattleSide.ASide)
            Offer.Equal(Tint(view), nil, "out of range")
            -- In range of a skill on its side, the model turns red for harm and green for help; leaving the
            -- range takes the tint away.
            Field():RefreshCoverShine(SceneAt(hero), CircleSkill(1), LBattleSide.ASide)
            Offer.Equal(Tint(view), kRed, "harmed")
            Field():RefreshCoverShine(SceneAt(hero), CircleSkill(1, 2), LBattleSide.ASide)
            Offer.Equal(Tint(view), kGreen, "helped")
            Field():RefreshCoverShine(Vector3.New(at.x + 100, at.y, at.z + 100), CircleSkill(1), LBattleSide.ASide)
            Offer.Equal(Tint(view), "OfferCoat;", "out of range again")
        end)
    end,
    bad = function()
        local hero = Units.Hero()
        Field():RefreshCoverShine(SceneAt(hero), hero:GetCfgUnit(), LBattleSide.ASide)
    end,
})

Offer.Check("BattleClientField.ResetCoverShine", {
    call = function()
        -- A skill of no particular side reaches the other side's hero as well.
        local hero, view = UntintedHero(LBattleSide.BSide)
        WithSkin(view, function()
            Field():RefreshCoverShine(SceneAt(hero), CircleSkill(0), LBattleSide.ASide)
            Offer.Equal(Tint(view), kRed, "tinted")
            Field():ResetCoverShine()
            Offer.Equal(Tint(view), "OfferCoat;", "its own material back")
            Field():ResetCoverShine()
            Offer.Equal(Tint(view), "OfferCoat;", "reset again")
        end)
    end,
    bad = function() BattleClientField.ResetCoverShine("field") end,
})

Offer.Check("UIFightObject.InitShadow", {
    call = function()
        local _, view = Units.Hero()
        view:InitShadow(60)
        -- The sample ships no shadow model: the view asks for a hero's, which is missing.
        local errors = Offer.TakeLog().errors
        Offer.Equal(#errors, 1, "the lines logged")
        Offer.True(string.find(errors[1], "Shadow_Hero", 1, true), "the hero's shadow asked for: " .. errors[1])
    end,
    bad = function()
        local _, view = Units.Hero()
        view:InitShadow("wide")
    end,
})

Offer.Check("UIHeroObject.CheckSkillAnimCondition", {
    call = function()
        -- The chance needs a hero with three quarters of its soldiers: a new battle gives it them all.
        Units.Stop()
        local view = Units.FreshHeroView(1)
        local shown = false
        for _ = 1, 60 do
            shown = shown or view:CheckSkillAnimCondition()
        end
        Offer.True(shown, "a chance of more than one in two comes in sixty draws")
    end,
    bad = function() UIHeroObject.CheckSkillAnimCondition(nil) end,
})

Offer.Check("UIHeroObject.BeginSkillAnimCD", {
    call = function()
        local view = Units.FreshHeroView(2)
        view:BeginSkillAnimCD()
        for _ = 1, 60 do
            Offer.Equal(view:CheckSkillAnimCondition(), false, "the chance during the cool-down")
        end
    end,
    bad = function() UIHeroObject.BeginSkillAnimCD(Units.Bullet()) end,
})

-- The battle camera -------------------------------------------------------------------------------------

-- The mover's own state, which no member offered to a script reads back.
local function Following(mover) return (Offer.Engine("cameraMove", mover)) end
local function Destination(mover)
    local _, x, y, z = Offer.Engine("cameraMove", mover)
    return {x = x, y = y, z = z}
end
local function Range(rig) return {Offer.Engine("cameraRange", rig)} end

Offer.Check("BattleCameraMove.SetFollowTarget", {
    call = function()
        local mover = Units.Mover()
        mover:SetFollowTarget(Units.Hero())
        Offer.True(Following(mover), "the camera follows the hero")
        mover:SetFollowTarget(nil)
        Offer.True(Following(mover), "none changes nothing")
    end,
    bad = function() Units.Mover():SetFollowTarget(5) end,
})

-- A linear depth move at a speed that no follow step keeps up with reaches its end within a frame or two.
local function Rig() return Field():GetBattleCamera():GetSceneObject():GetTransform() end

Offer.Check("BattleCameraMove.LinerMove", {
    call = function()
        local mover, rig = Units.Mover(), Rig()
        local from = rig:Position().z
        mover:LinerMove(from + 50, 100000)
        Offer.Until(function() return rig:Position().z > from + 49.9 end, 5000)
        Offer.True(rig:Position().z <= from + 50 + 1e-3, "no further than the end")
    end,
    bad = function() Units.Mover():LinerMove("far", 2) end,
})

Offer.Check("BattleCameraMove.LinerMoveEnd", {
    call = function()
        local mover, rig = Units.Mover(), Rig()
        local from = rig:Position().z
        mover:LinerMove(from + 50, 100000)
        mover:LinerMoveEnd()
        local farthest = from
        for _ = 1, 10 do
            Offer.Frames(1)
            farthest = math.max(farthest, rig:Position().z)
        end
        Offer.True(farthest < from + 25, "the ended move took the rig nowhere near its end")
    end,
    bad = function() BattleCameraMove.LinerMoveEnd(nil) end,
})

Offer.Check("BattleCameraMove.ResetDestinationPos", {
    call = function()
        local mover = Units.Mover()
        mover:ResetDestinationPos()
        local at = Destination(mover)
        mover:ResetDestinationPos()
        local again = Destination(mover)
        Offer.Equal({again.x, again.y, again.z}, {at.x, at.y, at.z}, "the rig's position, twice")
    end,
    bad = function() BattleCameraMove.ResetDestinationPos(Units.Hero()) end,
})

Offer.Check("BattleCameraMove.ResetTargetPos", {
    call = function()
        local mover = Units.Mover()
        mover:ResetDestinationPos()
        local at = Destination(mover)
        mover:ResetTargetPos()
        Offer.True(math.abs(Destination(mover).y - at.y) < 1e-4, "the height stays")
    end,
    bad = function() BattleCameraMove.ResetTargetPos(nil) end,
})

Offer.Check("BattleCameraMove.ShakeMove", {
    call = function()
        local mover = Units.Mover()
        -- The rig steps through the offsets, each from where the last one ended: up 5 metres, then back.
        local rig = Field():GetBattleCamera():GetSceneObject():GetTransform()
        local from = rig:Position().y
        mover:ShakeMove(0, {Vector3.New(0, 2, 0), Vector3.New(0, 3, 0)})
        Offer.Until(function() return rig:Position().y > from + 4.99 end, 5000)
        mover:ShakeMove(0, {Vector3.New(0, -5, 0)})
        Offer.Until(function() return math.abs(rig:Position().y - from) < 1e-3 end, 5000)
        mover:ShakeMove(5, {})
        mover:ShakeMove(0, Units.Endless(Vector3.New(0.1, 0, 0)))
    end,
    bad = function() Units.Mover():ShakeMove(0, {1, 2}) end,
})

-- The second camera rig ---------------------------------------------------------------------------------

local kHeights = {"m_mainCameraInitH", "m_mainCameraCurrH", "m_mainCameraMinH", "m_mainCameraMaxH"}

for _, name in ipairs(kHeights) do
    Offer.Check("BattleMainCamera." .. name, {
        call = function()
            Units.With(BattleMainCamera, function(rig)
                Offer.Equal(rig[name], -30, "the height it is made with")
                rig[name] = -12.5
                Offer.Equal(rig[name], -12.5, "the height set")
            end)
        end,
        bad = function()
            Units.With(BattleMainCamera, function(rig) rig[name] = "high" end)
        end,
    })
end

Offer.Check("BattleMainCamera.m_initPos", {
    call = function()
        Units.With(BattleMainCamera, function(rig)
            rig.m_initPos = Vector3.New(1, 2, 3)
            Offer.Equal({rig.m_initPos.x, rig.m_initPos.y, rig.m_initPos.z}, {1, 2, 3}, "the position set")
        end)
    end,
    bad = function()
        Units.With(BattleMainCamera, function(rig) rig.m_initPos = 3 end)
    end,
})

Offer.Check("BattleMainCamera.SetInitPos", {
    call = function()
        Units.With(BattleMainCamera, function(rig)
            rig:SetInitPos(Vector3.New(4, 0, -2))
            Offer.Equal(rig.m_initPos.x, 4, "the position kept")
            Offer.Equal(Range(rig), {4, 4}, "the lateral range, that point")
            Offer.Equal(rig.m_mainCameraMaxH, -30, "the greatest height, blended with an equal least")
        end)
    end,
    bad = function()
        Units.With(BattleMainCamera, function(rig) rig:SetInitPos(4) end)
    end,
})

Offer.Check("BattleMainCamera.SetCameraScope", {
    call = function()
        Units.With(BattleMainCamera, function(rig)
            rig:SetInitPos(Vector3.New(1, 0, 0))
            rig.m_mainCameraCurrH = -15
            rig:SetCameraScope()
            -- 40 x (-30 - -15) / -30 = 20: from 1 - 0.625 x 20 to 1 + 2 x 20.
            Offer.Equal(Range(rig), {-11.5, 41}, "the lateral range")
        end)
    end,
    bad = function() BattleMainCamera.SetCameraScope(nil) end,
})

Offer.Check("BattleMainCamera.Init", {
    call = function()
        Units.With(BattleMainCamera, function(rig, go)
            rig:Init(false)
            rig:Init(true)
            Offer.Equal(go:GetTransform():ChildCount(), 2, "the two cameras, and no other child")
        end)
    end,
    bad = function()
        Units.With(BattleMainCamera, function(rig) rig:Init("A") end)
    end,
})

Offer.Check("BattleMainCamera.InitMainCamera", {
    call = function()
        Units.With(BattleMainCamera, function(rig, go)
            local camera = rig:InitMainCamera()
            Offer.Equal(go:GetTransform():ChildCount(), 4, "another main camera and another map camera")
            Offer.True(camera:GetTransform() == go:GetTransform():GetChild(2), "the main camera made")
        end)
    end,
    bad = function() BattleMainCamera.InitMainCamera(Units.Hero()) end,
})

Offer.Check("BattleMainCamera.InitMapCamera", {
    call = function()
        Units.With(BattleMainCamera, function(rig, go)
            rig:InitMapCamera()
            local transform = go:GetTransform()
            Offer.Equal(transform:ChildCount(), 3, "another map camera")
            Offer.Equal(transform:GetChild(2):GetSceneObject():GetName(), "MapCamera", "the camera's name")
        end)
    end,
    bad = function()
        local kept
        Units.With(BattleMainCamera, function(rig) kept = rig end)
        kept:InitMapCamera()
    end,
})

-- The springs of a model ---------------------------------------------------------------------------------

Offer.Check("SpringManager.Init", {
    call = function()
        Units.With(SpringManager, function(springs)
            springs:Init()
            Offer.Equal({springs.isRuning, springs.isStoping}, {false, false}, "a manager at rest")
        end)
    end,
    bad = function() SpringManager.Init(Units.Hero()) end,
})

Offer.Check("SpringManager.Run", {
    call = function()
        Units.With(SpringManager, function(springs)
            springs:Stop()
            springs:Run()
            Offer.Equal({springs.isRuning, springs.isStoping}, {true, false}, "running again")
            Offer.Frames(20)
            Offer.Equal(springs.isRuning, true, "running after its window")
        end)
    end,
    bad = function() SpringManager.Run(nil) end,
})

Offer.Check("SpringManager.Stop", {
    call = function()
        Units.With(SpringManager, function(springs)
            springs:Run()
            springs:Stop()
            Offer.Equal({springs.isRuning, springs.isStoping}, {false, true}, "stopped")
        end)
    end,
    bad = function() SpringManager.Stop("springs") end,
})

Offer.Check("SpringManager.isRuning", {
    call = function()
        Units.With(SpringManager, function(springs)
            Offer.Equal(springs.isRuning, false, "a new manager")
            springs:Run()
            Offer.Equal(springs.isRuning, true, "after Run")
        end)
    end,
    bad = function()
        Units.With(SpringManager, function(springs) springs.isRuning = true end)
    end,
})

Offer.Check("SpringManager.isStoping", {
    call = function()
        Units.With(SpringManager, function(springs)
            Offer.Equal(springs.isStoping, false, "a new manager")
            springs:Stop()
            Offer.Equal(springs.isStoping, true, "after Stop")
        end)
    end,
    bad = function()
        Units.With(SpringManager, function(springs) springs.isStoping = false end)
    end,
})

-- The marker of a birth scope -----------------------------------------------------------------------------

local function Scope()
    return MapScopeData.New("OfferScope", 0, 1000, 400, 600)
end

Offer.Check("BrithPlaceCtrl.InitMaxLen", {
    call = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker)
            marker:InitMaxLen()
            marker:SetBrithPlaceLength(0, 2, false)
        end)
    end,
    bad = function() BrithPlaceCtrl.InitMaxLen(nil) end,
})

Offer.Check("BrithPlaceCtrl.CreateGround", {
    call = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker, go)
            local ground = marker:CreateGround(Scope())
            Offer.True(ground == go, "the marker's own object")
            Offer.Equal(ground:GetName(), "OfferScope", "the scope's name")
            Offer.Equal(ground:IsActiveSelf(), false, "the marker waits to be shown")
        end)
    end,
    bad = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker) marker:CreateGround(nil) end)
    end,
})

Offer.Check("BrithPlaceCtrl.InitBrithPlaceBack", {
    call = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker, go)
            -- Side A sees the marker's middle half a longest length in front of the scope's rear edge.
            marker:InitBrithPlaceBack(1000, 600)
            local near = go:GetTransform():Position().z
            marker:InitBrithPlaceBack(2000, 600)
            Near(go:GetTransform():Position().z - near, 10, "the marker moved with the scope")
            Offer.True(near >= 7, "the marker in front of the rear edge")
        end)
    end,
    bad = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker) marker:InitBrithPlaceBack("centre", 600) end)
    end,
})

Offer.Check("BrithPlaceCtrl.SetBrithPlaceLength", {
    call = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker)
            marker:SetBrithPlaceLength(0, 6, false)
            marker:SetBrithPlaceLength(0, 3, true)
            Offer.Frames(10)
        end)
    end,
    bad = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker) marker:SetBrithPlaceLength(0, "deep", false) end)
    end,
})

Offer.Check("BrithPlaceCtrl.GetRenderOffset", {
    call = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker)
            Offer.Equal(marker:GetRenderOffset(), 0, "a marker without a material")
        end)
    end,
    bad = function() BrithPlaceCtrl.GetRenderOffset(nil) end,
})

Offer.Check("BrithPlaceCtrl.SetRenderOffset", {
    call = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker)
            marker:SetRenderOffset(0.5)
            Offer.Equal(marker:GetRenderOffset(), 0, "a marker without a material keeps none")
        end)
    end,
    bad = function()
        Units.Start()
        Units.With(BrithPlaceCtrl, function(marker) marker:SetRenderOffset("half") end)
    end,
})

-- The last check of the section: it also leaves the battle.
Offer.Check("BrithPlaceCtrl.Destroy", {
    call = function()
        local ok, failure = pcall(function()
            Units.Start()
            Units.With(BrithPlaceCtrl, function(marker)
                marker:SetBrithPlaceLength(0, 3, true)
                marker:Destroy()
                marker:Destroy()
                Offer.Frames(10)
            end)
        end)
        Units.Stop()
        if not ok then
            error(failure, 0)
        end
    end,
    bad = function() BrithPlaceCtrl.Destroy("marker") end,
})
