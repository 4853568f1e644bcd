-- The sample's world map: the scene that the player reaches after the login (or straight away with
-- `zorlo --map`), centred on the player's city, and the one army that the player may send to a tapped cell.
-- The army marches there in server seconds, fights the campaign on arrival, and once the player leaves the
-- battle walks back home on the map. The sample server keeps no map of its own, so the layer plays its part:
-- the player's city is the one nearest the map's middle, and the march is settled here. An army on its way
-- out may be recalled: it turns back where it is and walks home for as long as it had walked.

local HotMapMgr = class("ZHotfix.HotMapMgr")

-- The sample player's army; its city is the one nearest the map's middle.
HotMapMgr.kMiddle = 500
HotMapMgr.kUserId = 1
HotMapMgr.kArmyId = 1
-- The army's speed, in the march time's units: a diagonal step takes two seconds.
HotMapMgr.kSpeed = 300

local kSelf = ECRelationShip.Self
local kCityArea = ECLandType.CityArea
-- The land rows of cities, and how far from the middle one is looked for.
local kFirstCity, kLastCity = 501, 505
local kSearched = 100
local kGo, kReturn, kRecall = 1, 2, 3

-- The army on the way, or nil while it is at home: its act, the cells it goes between and its times, with
-- the moment it was recalled.
HotMapMgr.march = nil

local function IsCity(x, y)
    local land = MapMgr.Instance():GetCellData(x, y).ReferId
    return land >= kFirstCity and land <= kLastCity
end

-- The city's cell, found once in the ring nearest the middle that holds one; the middle without any.
function HotMapMgr.City()
    if HotMapMgr.city then return HotMapMgr.city end
    local middle = HotMapMgr.kMiddle
    HotMapMgr.city = { x = middle, y = middle }
    for ring = 0, kSearched do
        for dx = -ring, ring do
            for _, dy in ipairs({ -ring, ring }) do
                if IsCity(middle + dx, middle + dy) then
                    HotMapMgr.city = { x = middle + dx, y = middle + dy }
                    return HotMapMgr.city
                end
                if IsCity(middle + dy, middle + dx) then
                    HotMapMgr.city = { x = middle + dy, y = middle + dx }
                    return HotMapMgr.city
                end
            end
        end
    end
    return HotMapMgr.city
end

function HotMapMgr.CityIndex()
    local city = HotMapMgr.City()
    return MapUtil.LogicToIndex(XVector2.New(city.x, city.y))
end

local function GoToCity()
    local city = HotMapMgr.City()
    MapMgr.Instance():GotoPos(city.x, city.y)
end

function HotMapMgr.Enter()
    SceneMgr.Instance():GoToScene(SceneOpenParam.New(SceneType.SCENE_WORLD_MAP))
end

-- The player's city is the player's own, which lifts the shadow around it.
local function RecordCity()
    local index = HotMapMgr.CityIndex()
    local tile = Tile.New()
    tile.type = kCityArea
    tile.relationShip = kSelf
    tile.originReferId = MapMgr.Instance():GetCellData(index).ReferId
    tile.upperReferId = tile.originReferId
    tile.name = ZHotfix.LoginMgr.playerName or ""
    TileMgr.Instance():Set(index, tile)
end

-- The map has just been built: it looks at the city, and the army that is out shows again.
function HotMapMgr.Rebuild()
    HotMapMgr.isBuilt = true
    RecordCity()
    GoToCity()
    MapMgr.Instance():RefreshShadow()
    if HotMapMgr.march then HotMapMgr.ShowMarch() end
end

function HotMapMgr.DestroyStatic()
    HotMapMgr.isBuilt = false
end

-- After a battle: back over the city.
function HotMapMgr.GoToSelfPosStatic()
    HotMapMgr.centredOnSelf = HotMapMgr.isBuilt == true
    if HotMapMgr.isBuilt then GoToCity() end
end

local function Now()
    return XInterface.GameEngine():GetServerTimeNow()
end

function HotMapMgr.ShowMarch()
    local march = HotMapMgr.march
    local id = MarchId.New(HotMapMgr.kUserId, HotMapMgr.kArmyId)
    local value = MarchValueObject.New(id, kSelf, march.beginTime, march.endTime, march.cancelTime or 0,
        march.act, march.from, march.to, false)
    MapMgr.Instance():HandleMarchSingle(value, true)
end

-- The army sets out from the city for the cell; false when it is out already or the cell is the city.
function HotMapMgr.SendArmy(toIndex)
    local from = HotMapMgr.CityIndex()
    if HotMapMgr.march or toIndex == from or toIndex < 0 then return false end
    local seconds =
        MapUtil.CalcMarchTime(MapUtil.IndexToTile(from), MapUtil.IndexToTile(toIndex), HotMapMgr.kSpeed)
    local now = Now()
    HotMapMgr.march = { act = kGo, from = from, to = toIndex, beginTime = now, endTime = now + seconds }
    HotMapMgr.ShowMarch()
    return true
end

-- When the army arrives: a recalled one is home after walking back as long as it went.
local function ArrivalTime(march)
    if march.act == kRecall then return 2 * march.cancelTime - march.beginTime end
    return march.endTime
end

-- The seconds left to the army's arrival, or nil while it is at home or fighting.
function HotMapMgr.SecondsLeft()
    local march = HotMapMgr.march
    if march == nil or march.isFighting then return nil end
    return math.max(0, ArrivalTime(march) - Now())
end

function HotMapMgr.CanRecall()
    local march = HotMapMgr.march
    return march ~= nil and march.act == kGo and not march.isFighting and Now() < march.endTime
end

-- The army on its way out turns back now; false when there is none.
function HotMapMgr.Recall()
    if not HotMapMgr.CanRecall() then return false end
    HotMapMgr.march.act = kRecall
    HotMapMgr.march.cancelTime = Now()
    HotMapMgr.ShowMarch()
    return true
end

-- Every frame of the map: an army that has arrived fights, or is home.
function HotMapMgr.Step()
    local march = HotMapMgr.march
    if march ~= nil and march.isFighting then
        -- A battle that could not start has gone back to the map without a word to the layer.
        local battle = ZHotfix.BattleMgr.DisplayedBattle()
        if battle == nil or battle.location == PlayerState.Undefined then
            HotMapMgr.OnBattleOver()
            HotMapMgr.ShowMarch()
        end
        return
    end
    if march == nil or Now() < ArrivalTime(march) then return end
    MapMgr.Instance():RmMarchDirectly(MarchId.New(HotMapMgr.kUserId, HotMapMgr.kArmyId))
    if march.act ~= kGo then
        HotMapMgr.march = nil
        return
    end
    march.isFighting = true
    if not ZHotfix.BattleMgr.StartCampaign() then
        XLog.LogError("The army's battle did not start.")
        HotMapMgr.OnBattleOver()
        HotMapMgr.ShowMarch()
    end
end

-- The battle is over: the army walks back the way it came, as long as it took to go.
function HotMapMgr.OnBattleOver()
    local march = HotMapMgr.march
    if march == nil or not march.isFighting then return end
    local now = Now()
    HotMapMgr.march = { act = kReturn, from = march.from, to = march.to, beginTime = now,
        endTime = now + march.endTime - march.beginTime }
end
