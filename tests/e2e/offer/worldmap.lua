-- The world map as the hot-update map module drives it, on the map that the sample player sees after the
-- login: centred on the player's city, whose record in the tile cache lifts the shadow around it. Each
-- check puts the map back as it found it: the camera over the city, no march of its own left, the city's
-- record and views as they were.

local map = MapMgr.Instance()
local cache = TileMgr.Instance()
local selection = SelectionMgr.Instance()
local city = ZHotfix.HotMapMgr.City()
local cityIndex = MapUtil.LogicToIndex(XVector2.New(city.x, city.y))

local kSelf, kAlly, kEnemy = ECRelationShip.Self, ECRelationShip.Ally, ECRelationShip.Enemy
local kFortress, kCityArea, kPlayerArea = ECLandType.Fortress, ECLandType.CityArea, ECLandType.PlayerArea

local function Near(got, want, what, tolerance)
    Offer.True(math.abs(got - want) <= (tolerance or 0.01), what .. ": got " .. got .. ", want " .. want)
end
local function SameCell(got, want, what)
    Offer.Equal({ got.x, got.y }, { want.x, want.y }, what)
end
local function Now() return XInterface.GameEngine():GetServerTimeNow() end
local function CameraNode() return Component.GetSceneObject(map:GetMapCamera()):GetTransform() end

-- Back over the city, as the map module left it; the terrain refreshes its window when it has moved far.
local function BackToCity()
    map:FollowTarget(nil)
    map:GotoPos(city.x, city.y)
    Offer.Frames(2)
end

-- The terrain's window made afresh around the camera: every view as the records and land rows give it.
local function RemakeWindow()
    local center = map:GetCameraCenterLogic()
    map:RefreshMesh(center.x + 40, center.y - center.y % 2)
    map:RefreshMesh(center.x, center.y - center.y % 2)
end

-- A cell of the view, off the city's own box, that shows a view of its land row and has no record.
local function PlainCell(dx, dy)
    local index = MapUtil.LogicToIndex(XVector2.New(city.x + dx, city.y + dy))
    Offer.True(map:GetLand(index) ~= nil, "cell " .. index .. " shows a view")
    Offer.Equal(cache:Get(index), nil, "cell " .. index .. "'s record")
    return index
end

-- A march of an enemy from the city to a cell 4 columns right, half way there now.
local kEnemyArmy = 77
local function EnemyMarch(army, relation, dummy)
    local now = Now()
    return MarchValueObject.New(MarchId.New(kEnemyArmy, army), relation or kEnemy, now - 50, now + 50, 0, 1,
        cityIndex, cityIndex + 4, dummy or false)
end

-- How far the first march of the map has gone along its line, from the map's description of it, and where
-- the runner of a march of EnemyMarch stands when it has gone that far.
local function Progress() return tonumber(string.match(map:GMTest(), "rateByDis:([^\n]+)")) end
local function RunnerX(rate)
    local from, to = MapUtil.TileToWorldPosRef(cityIndex), MapUtil.TileToWorldPosRef(cityIndex + 4)
    return from.x + (to.x - from.x) * math.min(math.max(rate, 0), 1)
end

-- The cells of the map.

Offer.Check("MapCell.New", {
    call = function()
        local cell = MapCell.New(1, 2, 0x01020304, 0x05060708, 201)
        Offer.Equal({ cell.AreaId, cell.ReferId, cell.Img1, cell.Img2, cell.Mountain },
            { 1, 2, 0x01020304, 0x05060708, 201 }, "fields")
    end,
    bad = function() MapCell.New("one", 2, 3, 4, 5) end,
})
for _, field in ipairs({ "AreaId", "ReferId", "Img1", "Img2", "Mountain" }) do
    Offer.Check("MapCell." .. field, {
        call = function()
            local cell = MapCell.New(11, 12, 13, 14, 15)
            Offer.Equal(cell[field], ({ AreaId = 11, ReferId = 12, Img1 = 13, Img2 = 14, Mountain = 15 })[field],
                field)
            Offer.Equal(math.type(map:GetCellData(cityIndex)[field]), "integer", "the city's " .. field)
        end,
        bad = function() map:GetCellData(cityIndex)[field] = 1 end,
    })
end
Offer.Check("MapCell.Equals", {
    call = function()
        Offer.True(MapCell.Equals(map:GetCellData(cityIndex), map:GetCellData(city.x, city.y)), "same cell")
        Offer.True(not MapCell.Equals(MapCell.New(1, 2, 3, 4, 5), MapCell.New(1, 2, 3, 4, 6)), "other cell")
        Offer.True(MapCell.New(1, 2, 3, 4, 5) == MapCell.New(1, 2, 3, 4, 5), "== compares the fields")
    end,
    bad = function() MapCell.Equals(MapCell.New(1, 2, 3, 4, 5), nil) end,
})
Offer.Check("MapCell.GetHashCode", {
    call = function()
        -- 1, then times 397 xor each further field, wrapping at 32 bits.
        Offer.Equal(MapCell.GetHashCode(MapCell.New(1, 2, 3, 4, 5)), -804536591, "hash")
        Offer.Equal(MapCell.GetHashCode(MapCell.New(0, 0, 0, 0, 0)), 0, "default cell")
    end,
    bad = function() MapCell.GetHashCode("cell") end,
})
Offer.Check("MapCellList.New", {
    call = function()
        local table = MapCellList.New()
        Offer.Equal(table.Config.Length, 1000000, "cells")
        Offer.True(table.Config:Get(999999) == MapCell.New(0, 0, 0, 0, 0), "a new table's cells are the default")
    end,
    nobad = "it takes no arguments",
})
Offer.Check("MapCellList.Config", {
    call = function()
        local mine = MapCellList.New()
        mine.Config = map.MapCellConfigData.Config
        Offer.True(mine.Config:Get(cityIndex) == map:GetCellData(cityIndex), "the copied city cell")
        mine.Config:Set(5, MapCell.New(9, 9, 9, 9, 9))
        Offer.Equal(map:GetCellData(5).AreaId == 9 and map:GetCellData(5).Img1 == 9, false, "the map's own cell")
        mine.Config = nil
        Offer.Equal(mine.Config, nil, "cells after nil")
        Offer.Raises(function() MapCellList.New().Config:Get(1000000) end, "1000000")
    end,
    bad = function() MapCellList.New().Config = 5 end,
})
Offer.Check("MapCellArray.Length", {
    call = function()
        Offer.True(map.MapCellConfigData.Config.Length > cityIndex, "the map's cells reach past the city")
        Offer.Equal(MapCellList.New().Config.Length, map.MapCellConfigData.Config.Length, "a new table's cells")
    end,
    bad = function() map.MapCellConfigData.Config.Length = 3 end,
})
Offer.Check("MapCellArray.Get", {
    call = function()
        local cells = map.MapCellConfigData.Config
        Offer.True(cells:Get(cityIndex) == map:GetCellData(cityIndex), "the city's cell")
        Offer.Raises(function() cells:Get(cells.Length) end, tostring(cells.Length))
    end,
    bad = function() map.MapCellConfigData.Config:Get("city") end,
})
Offer.Check("MapCellArray.Set", {
    call = function()
        local cells = MapCellList.New().Config
        cells:Set(7, MapCell.New(1, 2, 3, 4, 5))
        Offer.Equal({ cells:Get(7).AreaId, cells:Get(7).Mountain }, { 1, 5 }, "the cell put at 7")
    end,
    bad = function() MapCellList.New().Config:Set(7, nil) end,
})
Offer.Check("MapAttackArmyArgs.New", {
    call = function()
        Offer.True(MapAttackArmyArgs.New().TargetCell == MapCell.New(0, 0, 0, 0, 0), "the default cell")
    end,
    nobad = "it takes no arguments",
})
Offer.Check("MapAttackArmyArgs.TargetCell", {
    call = function()
        local args = MapAttackArmyArgs.New()
        args.TargetCell = map:GetCellData(cityIndex)
        Offer.True(args.TargetCell == map:GetCellData(cityIndex), "the city cell")
    end,
    bad = function() MapAttackArmyArgs.New().TargetCell = "city" end,
})
Offer.Check("MapMgr.MapCellConfigData", {
    call = function()
        local saved = MapCellList.New()
        saved.Config = map.MapCellConfigData.Config
        local changed = MapCellList.New()
        changed.Config = saved.Config
        changed.Config:Set(cityIndex, MapCell.New(3, 4, 5, 6, 0))
        map.MapCellConfigData = changed
        local ok, fault = pcall(function()
            Offer.Equal(map:GetCellData(city.x, city.y).ReferId, 4, "the replaced city cell")
            Offer.True(map:GetCellData(cityIndex + 1) == saved.Config:Get(cityIndex + 1), "the others")
        end)
        map.MapCellConfigData = saved
        Offer.True(ok, tostring(fault))
        Offer.True(map:GetCellData(cityIndex) == saved.Config:Get(cityIndex), "the restored city cell")
    end,
    bad = function() map.MapCellConfigData = "cells" end,
})

-- The map manager.

Offer.Check("MapMgr.Instance", {
    call = function()
        SameCell(MapMgr.Instance():GetCameraCenterLogic(), city, "the map over the city")
    end,
    nobad = "it takes no arguments",
})
Offer.Check("MapMgr.GetCellData", {
    call = function()
        local land = map:GetCellData(cityIndex).ReferId
        Offer.True(land >= 501 and land <= 505, "the city's land row " .. land)
        Offer.True(map:GetCellData(city.x, city.y) == map:GetCellData(cityIndex), "by x and y")
        Offer.True(map:GetCellData(999999) == map:GetCellData(999, 999), "the last cell")
        Offer.Raises(function() map:GetCellData(-1) end, "GetCellData--index-1")
        Offer.Raises(function() map:GetCellData(1000000) end, "GetCellData--index1000000")
    end,
    bad = function() map:GetCellData("city") end,
})
Offer.Check("MapMgr.GetCurrentClickCellData", {
    call = function()
        local logic, index = selection.CurrentClickLogic, selection.CurrentClickIndex
        selection:SimulateClick(XVector2.New(city.x + 1, city.y), false)
        Offer.True(map:GetCurrentClickCellData() == map:GetCellData(city.x + 1, city.y), "the clicked cell")
        selection.CurrentClickLogic, selection.CurrentClickIndex = logic, index
    end,
    bad = function() MapMgr.GetCurrentClickCellData("map") end,
})

-- Marches.

Offer.Check("MapMgr.HandleMarchList", {
    call = function()
        local one, two, own = EnemyMarch(1), EnemyMarch(2), EnemyMarch(3, kSelf)
        MapMgr.HandleMarchList(map, { one, two, own }, false)
        Offer.Frames(1)
        for _, value in ipairs({ one, two, own }) do
            Offer.True(map:GetMarchEntity(value.MarchId) ~= nil, "march " .. value.MarchId.ArmyId .. " shown")
        end
        -- Half way: the runner has gone half its line.
        Near(Progress(), 0.5, "the runner's way", 0.02)
        -- A flush keeps what the list holds and the player's own march, and removes the others.
        MapMgr.HandleMarchList(map, { one }, true)
        Offer.True(map:GetMarchEntity(one.MarchId) ~= nil, "kept march")
        Offer.Equal(map:GetMarchEntity(two.MarchId), nil, "flushed march")
        Offer.True(map:GetMarchEntity(own.MarchId) ~= nil, "the own march stays")
        map:RmMarchDirectly(one.MarchId)
        map:RmMarchDirectly(own.MarchId)
        -- A list with a wrong element is refused whole, and the error says which element.
        Offer.Raises(function() MapMgr.HandleMarchList(map, { one, "two" }, false) end,
            "element 2: MarchValueObject expected, got string")
        Offer.Equal(map:GetMarchEntity(one.MarchId), nil, "nothing of the refused list")
        -- The list's own elements count, whatever length the script makes it claim.
        MapMgr.HandleMarchList(map, setmetatable({ one }, { __len = function() return 0 end }), false)
        Offer.True(map:GetMarchEntity(one.MarchId) ~= nil, "the march of a list that claims to be empty")
        map:RmMarchDirectly(one.MarchId)
        MapMgr.HandleMarchList(map, setmetatable({ one }, { __len = function() return math.maxinteger end }), false)
        Offer.True(map:GetMarchEntity(one.MarchId) ~= nil, "the march of a list that claims no end")
        map:RmMarchDirectly(one.MarchId)
    end,
    bad = function() MapMgr.HandleMarchList(map, EnemyMarch(1), true) end,
})
Offer.Check("MapMgr.HandleMarchSingle", {
    call = function()
        local value = EnemyMarch(4)
        map:HandleMarchSingle(value, true)
        Offer.Frames(1)
        local before = Progress()
        -- A later arrival for the same march: the runner has gone less far.
        local later = MarchValueObject.New(value.MarchId, kEnemy, value.BeginTime, value.EndTime + 100, 0, 1,
            value.From, value.To, false)
        map:HandleMarchSingle(later, true)
        Offer.Frames(1)
        Offer.True(Progress() < before - 0.1, "refreshed runner")
        map:RmMarchDirectly(value.MarchId)
        Offer.Equal(map:GetMarchEntity(value.MarchId), nil, "removed")
        -- A dummy that has arrived already ends on the next step.
        local dummy = MarchValueObject.New(MarchId.New(kEnemyArmy, 5), kEnemy, Now() - 100, Now() - 1, 0, 1,
            cityIndex, cityIndex + 4, true)
        map:HandleMarchSingle(dummy, false)
        Offer.True(map:GetMarchEntity(dummy.MarchId) ~= nil, "the dummy march")
        Offer.Frames(2)
        Offer.Equal(map:GetMarchEntity(dummy.MarchId), nil, "the arrived dummy")
    end,
    bad = function() map:HandleMarchSingle(nil, true) end,
})
Offer.Check("MapMgr.RmMarchDirectly", {
    call = function()
        local value = EnemyMarch(6)
        map:HandleMarchSingle(value, true)
        map:RmMarchDirectly(value.MarchId)
        Offer.Equal(map:GetMarchEntity(value.MarchId), nil, "removed")
        map:RmMarchDirectly(MarchId.New(kEnemyArmy, 99))
    end,
    bad = function() map:RmMarchDirectly("(77,6)") end,
})
Offer.Check("MapMgr.GetMarchEntity", {
    call = function()
        local value = EnemyMarch(7)
        map:HandleMarchSingle(value, true)
        local march = map:GetMarchEntity(MarchId.New(kEnemyArmy, 7))
        Offer.True(march ~= nil and march == map:GetMarchEntity(value.MarchId), "the same march")
        local other = EnemyMarch(8)
        map:HandleMarchSingle(other, true)
        local second = map:GetMarchEntity(other.MarchId)
        Offer.True(second ~= nil and march ~= second, "another march")
        map:RmMarchDirectly(other.MarchId)
        Offer.Equal(map:GetMarchEntity(MarchId.New(kEnemyArmy, 98)), nil, "no march")
        map:RmMarchDirectly(value.MarchId)
    end,
    bad = function() map:GetMarchEntity(nil) end,
})

-- The camera.

Offer.Check("MapMgr.GotoPos", {
    call = function()
        map:GotoPos(city.x + 30, city.y + 60)
        Offer.Frames(1)
        SameCell(map:GetCameraCenterLogic(), { x = city.x + 30, y = city.y + 60 }, "the camera's cell")
        local world = MapUtil.TileToWorldPosRef(XVector2.New(city.x + 30, city.y + 60))
        Near(CameraNode():Position().x, world.x, "the camera's x")
        Near(CameraNode():Position().z, world.z, "the camera's z")
        Offer.Equal(map:GetLand(cityIndex), nil, "the city's view, out of the window")
        BackToCity()
        SameCell(map:GetCameraCenterLogic(), city, "back")
        Offer.True(map:GetLand(cityIndex) ~= nil, "the city's view again")
    end,
    bad = function() map:GotoPos("east", 1) end,
})
Offer.Check("MapMgr.GotoWorld", {
    call = function()
        map:GotoWorld(MapUtil.TileToWorldPosRef(cityIndex + 2))
        Offer.Frames(1)
        SameCell(map:GetCameraCenterLogic(), { x = city.x + 2, y = city.y }, "the camera's cell")
        -- Beyond the map the camera stops at its edge.
        map:GotoWorld(Vector3.New(2500, 0, -100))
        Near(CameraNode():Position().x, 1998, "clamped x")
        BackToCity()
    end,
    bad = function() map:GotoWorld(2) end,
})
Offer.Check("MapMgr.TweenToPosition", {
    call = function()
        -- Near: a glide, and true once it has arrived.
        local near = MapUtil.TileToWorldPosRef(XVector2.New(city.x + 2, city.y))
        local arrived
        map:TweenToPosition(near, function(glided) arrived = glided end)
        Offer.Equal(arrived, nil, "before the glide")
        Offer.Until(function() return arrived ~= nil end, 5000)
        Offer.Equal(arrived, true, "glided")
        Near(CameraNode():Position().x, near.x, "glided x")
        -- Far: a jump, and false at once.
        local far = MapUtil.TileToWorldPosRef(XVector2.New(city.x + 40, city.y))
        map:TweenToPosition(far, function(glided) arrived = glided end)
        Offer.Equal(arrived, false, "jumped")
        -- A callback that fails is logged where it runs, and the camera goes on: a glide, then a jump.
        local function Logged()
            for _, line in ipairs(Offer.TakeLog().errors) do
                if string.find(line, "the offer's callback fails", 1, true) then return true end
            end
            return false
        end
        local function Fails() error("the offer's callback fails") end
        map:TweenToPosition(far, nil)
        map:TweenToPosition(near, Fails)
        Offer.Until(Logged, 5000)
        Near(CameraNode():Position().x, near.x, "glided all the same")
        map:TweenToPosition(far, Fails)
        Offer.True(Logged(), "the jump's failing callback is logged")
        Offer.Frames(1)
        Near(CameraNode():Position().x, far.x, "jumped all the same")
        map:TweenToPosition(near, nil)
        Offer.Frames(2)
        BackToCity()
    end,
    bad = function() map:TweenToPosition(MapUtil.TileToWorldPosRef(cityIndex), "done") end,
})
Offer.Check("MapMgr.FollowTarget", {
    call = function()
        local node = SceneObject.New("offer-followed")
        local world = MapUtil.TileToWorldPosRef(XVector2.New(city.x + 3, city.y + 2))
        node:GetTransform():SetPosition(world)
        map:FollowTarget(node:GetTransform())
        Offer.Frames(2)
        Near(CameraNode():Position().x, world.x, "following x")
        Near(CameraNode():Position().z, world.z, "following z")
        map:FollowTarget(nil)
        Object.Destroy(node)
        BackToCity()
        Near(CameraNode():Position().x, MapUtil.TileToWorldPosRef(cityIndex).x, "no longer following")
    end,
    bad = function() map:FollowTarget(5) end,
})
Offer.Check("MapMgr.UpdateView", {
    call = function()
        local last = map:GetNetLogic()
        local near = XVector2.New(last.x + 3, last.y + 5)
        map:UpdateView(near)
        SameCell(map:GetNetLogic(), near, "asked for the surroundings of a near cell")
        map:UpdateView(XVector2.New(near.x + 20, near.y))
        SameCell(map:GetNetLogic(), near, "a far cell is left to the camera")
        map:UpdateView(last)
        SameCell(map:GetNetLogic(), last, "back")
    end,
    bad = function() map:UpdateView(cityIndex) end,
})
Offer.Check("MapMgr.SetOrthographicSize", {
    call = function()
        local camera = map:GetMapCamera()
        local zoom = camera.orthographicSize
        map:SetOrthographicSize(-1)
        map:SetOrthographicSize(3.0)
        Offer.Frames(2)
        -- The size goes to the lens's field of view; the zoom of the orthographic camera stays.
        Offer.Equal(camera.orthographicSize, zoom, "the zoom")
    end,
    bad = function() map:SetOrthographicSize("wide") end,
})
Offer.Check("MapMgr.GetCameraCenterLogic", {
    call = function()
        SameCell(map:GetCameraCenterLogic(), city, "over the city")
        SameCell(map:GetCameraCenterLogic(), MapUtil.WorldToTilePosRef(CameraNode():Position()), "under the camera")
    end,
    bad = function() MapMgr.GetCameraCenterLogic(5) end,
})
Offer.Check("MapMgr.GetNetLogic", {
    call = function()
        -- The camera asks again whenever its centre has gone more than 5 columns or 10 rows from the last.
        BackToCity()
        local net, center = map:GetNetLogic(), map:GetCameraCenterLogic()
        Offer.True(math.abs(net.x - center.x) <= 5 and math.abs(net.y - center.y) <= 10,
            "asked for near the centre: " .. net.x .. "," .. net.y)
        map:GotoPos(city.x + 20, city.y)
        Offer.Frames(2)
        SameCell(map:GetNetLogic(), { x = city.x + 20, y = city.y }, "asked for after a move")
        BackToCity()
        SameCell(map:GetNetLogic(), city, "asked for back over the city")
    end,
    bad = function() MapMgr.GetNetLogic(nil) end,
})
Offer.Check("MapMgr.GetMapCamera", {
    call = function()
        local camera = map:GetMapCamera()
        Offer.True(camera.orthographicSize > 0, "an orthographic camera")
        Offer.True(Component.GetSceneObject(camera) == Component.GetSceneObject(map:GetMapLogicCamera()),
            "on the map camera's object")
    end,
    bad = function() MapMgr.GetMapCamera("map") end,
})
Offer.Check("MapMgr.GetMapLogicCamera", {
    call = function()
        SameCell(map:GetMapLogicCamera():GetCameraCenterLogic(), city, "the camera's centre")
    end,
    bad = function() MapMgr.GetMapLogicCamera({}) end,
})

-- The land views of the window.

Offer.Check("MapMgr.GetLand", {
    call = function()
        local view = map:GetLand(cityIndex)
        Offer.Equal(view.Index, cityIndex, "the city's view")
        Offer.Equal(view.RelationShip, kSelf, "its colour")
        Offer.True(view.landName ~= nil, "a building view")
        Offer.Equal(map:GetLand(MapUtil.LogicToIndex(XVector2.New(city.x + 40, city.y))), nil, "out of the window")
    end,
    bad = function() map:GetLand("city") end,
})
Offer.Check("MapMgr.SetCastleNeighborLands", {
    call = function()
        local center = PlainCell(0, 8)
        local before = {}
        for _, index in ipairs(MapUtil.GetNeighborIndexes(center)) do before[index] = map:GetLand(index) end
        Offer.Equal(#MapUtil.GetNeighborIndexes(center), 8, "neighbours")
        for index, view in pairs(before) do Offer.True(view ~= nil, "a view at " .. index) end
        local centre = map:GetLand(center)
        map:SetCastleNeighborLands(center)
        Offer.True(map:GetLand(center) == centre, "the centre stays")
        for index, old in pairs(before) do
            local wall = map:GetLand(index)
            Offer.True(wall ~= old, "a wall at " .. index)
            Offer.Equal(wall.Index, index, "its cell")
        end
        RemakeWindow()
    end,
    bad = function() map:SetCastleNeighborLands(nil) end,
})
Offer.Check("MapMgr.RevertCastleNeighborLands", {
    call = function()
        local center = PlainCell(0, 8)
        map:SetCastleNeighborLands(center)
        local walls = {}
        for _, index in ipairs(MapUtil.GetNeighborIndexes(center)) do walls[index] = map:GetLand(index) end
        Offer.Equal(#MapUtil.GetNeighborIndexes(center), 8, "neighbours")
        local centre = map:GetLand(center)
        map:RevertCastleNeighborLands(center, 4)
        for index, wall in pairs(walls) do Offer.True(map:GetLand(index) == wall, "grid 4 leaves " .. index) end
        map:RevertCastleNeighborLands(center, 1)
        Offer.True(map:GetLand(center) ~= centre, "grid 1 remakes the centre")
        for index, wall in pairs(walls) do Offer.True(map:GetLand(index) == wall, "grid 1 leaves " .. index) end
        map:RevertCastleNeighborLands(center, 9)
        for index, wall in pairs(walls) do
            Offer.True(map:GetLand(index) ~= wall, "grid 9 restores " .. index)
            Offer.Equal(map:GetLand(index).Index, index, "in its cell")
        end
        RemakeWindow()
    end,
    bad = function() map:RevertCastleNeighborLands(cityIndex, "all") end,
})
Offer.Check("MapMgr.RevertOrigin", {
    call = function()
        local index = PlainCell(2, 6)
        map:GetLand(index):SetColor(kAlly)
        map:RevertOrigin(index, true)
        Offer.Equal(map:GetLand(index).RelationShip, kAlly, "kept colour")
        map:RevertOrigin(index, false)
        Offer.Equal(map:GetLand(index).RelationShip, 0, "no colour")
        RemakeWindow()
    end,
    bad = function() map:RevertOrigin(cityIndex, nil) end,
})

-- A castle of an ally on a plain cell, made from a record of the layer's own.
local function AllyCastle(name)
    local tile = Tile.New()
    tile.type = kPlayerArea
    tile.relationShip = kAlly
    tile.upperReferId = map:GetCellData(cityIndex).ReferId
    tile.name = name
    return tile
end

Offer.Check("MapMgr.ReplaceLandByGivenTile", {
    call = function()
        local index = PlainCell(-2, 6)
        map:ReplaceLandByGivenTile(index, AllyCastle("Offer"))
        local castle = map:GetLand(index)
        Offer.Equal({ castle.landName, castle.RelationShip, castle.Index }, { "Offer", kAlly, index }, "the castle")
        Offer.True(castle.SetFallIcon ~= nil, "a castle view")
        Offer.Equal(cache:Get(index), nil, "no record is written")
        -- A cell out of the window has no view to replace.
        local far = MapUtil.LogicToIndex(XVector2.New(city.x + 40, city.y))
        map:ReplaceLandByGivenTile(far, AllyCastle("Far"))
        Offer.Equal(map:GetLand(far), nil, "out of the window")
        RemakeWindow()
    end,
    bad = function() map:ReplaceLandByGivenTile(cityIndex, nil) end,
})
Offer.Check("MapMgr.ReplaceLandByTile", {
    call = function()
        local index = PlainCell(-2, 8)
        cache:Set(index, AllyCastle("Record"))
        map:ReplaceLandByTile(index)
        Offer.Equal(map:GetLand(index).landName, "Record", "the record's castle")
        cache:Set(index, nil)
        map:ReplaceLandByTile(index)
        Offer.True(map:GetLand(index) == nil or map:GetLand(index).landName ~= "Record", "the record has gone")
        -- The window made afresh shows the land row again.
        RemakeWindow()
        Offer.True(map:GetLand(index) ~= nil, "the land row's view")
    end,
    bad = function() map:ReplaceLandByTile("city") end,
})

-- The shadow.

Offer.Check("MapMgr.RefreshShadow", {
    call = function()
        local index = MapUtil.LogicToIndex(XVector2.New(city.x, city.y + 18))
        Offer.Equal(map:IsBright(index), false, "dark before")
        local tile = Tile.New()
        tile.type = kCityArea
        tile.relationShip = kSelf
        tile.upperReferId = map:GetCellData(cityIndex).ReferId
        cache:Set(index, tile)
        map:RefreshShadow()
        Offer.Equal(map:IsBright(index), true, "bright around a city of the player's")
        tile.relationShip = kEnemy
        map:RefreshShadow()
        Offer.Equal(map:IsBright(index), false, "an enemy city lifts nothing")
        cache:Set(index, nil)
        map:RefreshShadow()
        Offer.Equal(map:IsBright(index), false, "dark again")
    end,
    bad = function() MapMgr.RefreshShadow(nil) end,
})
Offer.Check("MapMgr.IsBright", {
    call = function()
        Offer.Equal(map:IsBright(cityIndex), true, "the city")
        Offer.Equal(map:IsBright(MapUtil.LogicToIndex(XVector2.New(city.x + 12, city.y))), false, "beyond its sight")
        Offer.Equal(map:IsBright(MapUtil.LogicToIndex(XVector2.New(city.x + 40, city.y))), false, "out of the view")
    end,
    bad = function() map:IsBright("city") end,
})
Offer.Check("MapMgr.GetMergeShadow", {
    call = function()
        local shadow = map:GetMergeShadow()
        local count = 0
        for _ in pairs(shadow) do count = count + 1 end
        local center = map:GetCameraCenterLogic()
        local viewCenter = MapUtil.LogicToIndex(XVector2.New(center.x, center.y - center.y % 2))
        Offer.Equal(count, #MapUtil.GetViewIndexes(viewCenter), "a value for each cell of the view")
        Offer.Equal(#shadow, count, "its count")
        Offer.True(shadow[cityIndex] < 16, "the city is bright")
        local index = MapUtil.LogicToIndex(XVector2.New(city.x, city.y + 18))
        Offer.Equal(shadow[index], 16, "a dark cell")
        -- The terrain's own shadow: one kept across a refresh reads the new one.
        local tile = Tile.New()
        tile.type = kCityArea
        tile.relationShip = kSelf
        tile.upperReferId = map:GetCellData(cityIndex).ReferId
        cache:Set(index, tile)
        map:RefreshShadow()
        local lifted = shadow[index]
        cache:Set(index, nil)
        map:RefreshShadow()
        Offer.True(lifted ~= nil and lifted < 16, "the kept shadow, lifted by a city of the player's")
        Offer.Equal(shadow[index], 16, "dark again")
        Offer.Raises(function() shadow[index] = 0 end, "read only")
        Offer.Equal(shadow[index], 16, "unwritten")
    end,
    bad = function() MapMgr.GetMergeShadow("map") end,
})
Offer.Check("MapMgr.RefreshMesh", {
    call = function()
        map:RefreshMesh(city.x + 40, city.y)
        Offer.Equal(map:GetLand(cityIndex), nil, "the city, out of the window")
        Offer.Equal(map:IsBright(cityIndex), false, "and out of the shadow's view")
        map:RefreshMesh(city.x, city.y - city.y % 2)
        Offer.True(map:GetLand(cityIndex) ~= nil, "the city's view again")
        Offer.Equal(map:IsBright(cityIndex), true, "bright again")
    end,
    bad = function() map:RefreshMesh("east", 2) end,
})
Offer.Check("MapMgr.GMTest", {
    call = function()
        Offer.Equal(map:GMTest(), "", "no march")
        local value = EnemyMarch(8)
        map:HandleMarchSingle(value, true)
        Offer.Frames(1)
        local text = map:GMTest()
        Offer.True(string.find(text, "abs:", 1, true) == 1 and string.find(text, "rateByDis:", 1, true) ~= nil,
            "the march's text: " .. text)
        map:RmMarchDirectly(value.MarchId)
    end,
    bad = function() MapMgr.GMTest(5) end,
})

-- The map root's children, and what the layer keeps on the manager.

Offer.Check("MapMgr.CastleRoot", {
    call = function() Offer.Equal(Object.GetName(map.CastleRoot), "CastleRoot", "the root") end,
    bad = function() map.CastleRoot = SceneObject.New("castles"):GetTransform() end,
})
for _, root in ipairs({ "BelongRoot", "MarkRoot", "IncidentRoot" }) do
    Offer.Check("MapMgr." .. root, {
        call = function()
            local found = map[root]
            Offer.Equal(Object.GetName(found), root, "the map root's child")
            local mine = SceneObject.New("offer-" .. root)
            map[root] = mine:GetTransform()
            Offer.Equal(Object.GetName(map[root]), "offer-" .. root, "the layer's own")
            map[root] = found
            Object.Destroy(mine)
            Offer.Equal(Object.GetName(map[root]), root, "restored")
        end,
        bad = function() map[root] = "root" end,
    })
end
Offer.Check("MapMgr.mainCityCamera", {
    call = function()
        local kept = map.mainCityCamera
        map.mainCityCamera = map:GetMapCamera()
        Offer.True(map.mainCityCamera == map:GetMapCamera(), "stored")
        map.mainCityCamera = kept
        Offer.True(map.mainCityCamera == kept, "restored")
    end,
    bad = function() map.mainCityCamera = CameraNode() end,
})
Offer.Check("MapMgr.mainCityRoot", {
    call = function()
        local kept = map.mainCityRoot
        local mine = SceneObject.New("offer-city")
        map.mainCityRoot = mine:GetTransform()
        Offer.Equal(Object.GetName(map.mainCityRoot), "offer-city", "stored")
        map.mainCityRoot = kept
        Object.Destroy(mine)
    end,
    bad = function() map.mainCityRoot = 7 end,
})

-- March records.

Offer.Check("MarchId.New", {
    call = function()
        local id = MarchId.New(7, 3)
        Offer.Equal({ id.UserId, id.ArmyId }, { 7, 3 }, "the id")
    end,
    bad = function() MarchId.New("seven", 3) end,
})
Offer.Check("MarchId.UserId", {
    call = function() Offer.Equal(MarchId.New(-4, 9).UserId, -4, "user") end,
    bad = function() MarchId.New(1, 2).UserId = 3 end,
})
Offer.Check("MarchId.ArmyId", {
    call = function() Offer.Equal(MarchId.New(4, 2147483647).ArmyId, 2147483647, "army") end,
    bad = function() MarchId.New(1, 2).ArmyId = 3 end,
})
Offer.Check("MarchValueObject.New", {
    call = function()
        local value = MarchValueObject.New(MarchId.New(7, 3), kAlly, 100, 200, 150, 3, 5, 6, true)
        Offer.Equal({ value.MarchId.ArmyId, value.Relation, value.BeginTime, value.EndTime, value.CancelTime,
            value.Act, value.From, value.To, value.Dummy }, { 3, kAlly, 100, 200, 150, 3, 5, 6, true }, "fields")
    end,
    bad = function() MarchValueObject.New(nil, kAlly, 100, 200, 150, 3, 5, 6, true) end,
})
local kValue = { MarchId = nil, Relation = kAlly, BeginTime = 100, EndTime = 200, CancelTime = 150, Act = 3,
    From = 5, To = 6, Dummy = true }
for _, field in ipairs({ "MarchId", "Relation", "BeginTime", "EndTime", "CancelTime", "Act", "From", "To",
    "Dummy" }) do
    Offer.Check("MarchValueObject." .. field, {
        call = function()
            local value = MarchValueObject.New(MarchId.New(7, 3), kAlly, 100, 200, 150, 3, 5, 6, true)
            if field == "MarchId" then
                Offer.Equal({ value.MarchId.UserId, value.MarchId.ArmyId }, { 7, 3 }, field)
            else
                Offer.Equal(value[field], kValue[field], field)
            end
        end,
        bad = function()
            MarchValueObject.New(MarchId.New(7, 3), kAlly, 100, 200, 150, 3, 5, 6, true)[field] = 1
        end,
    })
end

-- Tile records and the cache.

local function HasValues(values, want, what)
    local count, wanted = 0, 0
    for name, value in pairs(want) do
        wanted = wanted + 1
        Offer.Equal(values[name], value, what .. " " .. name)
    end
    for _ in pairs(values) do count = count + 1 end
    Offer.Equal(count, wanted, "the number of " .. what)
end
Offer.Check("ECLandType", {
    call = function()
        HasValues(ECLandType, {
            LandTypePass = 0, Mountain = 1, River = 2, Resource = 3, Fortress = 4, CityArea = 5, CityWall = 6,
            Checkpoint = 7, Shipside = 8, Dock = 9, PlayerArea = 10, PlayerWall = 11, Playerfortress = 12,
            PlayerTransfer = 13, PlayerTransferWall = 14, Ferry = 15, FortressUnderCtor = 16, TransferUnderCtor = 17,
            PlayerTransferWallCtor = 18, RecoverSpring = 21, GhostHall = 22, MagicShrine = 23, MarsRelic = 24,
            CurseLand = 25, GateOfHell = 26, Thief = 27, LookoutTowerCtor = 31, LookoutTower = 32,
            TrainCampCtor = 33, TrainCamp = 34, CellarCtor = 35, Cellar = 36, WorkshopCtor = 37, Workshop = 38,
            GoldmineCtor = 39, Goldmine = 40,
        }, "land kinds")
    end,
    nobad = "a table of values",
})
Offer.Check("ECRelationShip", {
    call = function()
        HasValues(ECRelationShip, {
            UnDefined = 0, Self = 1, Ally = 2, Enemy = 3, AllyFriend = 4, AllyEnemy = 5, Master = 6, Slave = 7,
            DummyAlly = 8,
        }, "relations")
    end,
    nobad = "a table of values",
})
Offer.Check("Tile.New", {
    call = function()
        local tile = Tile.New()
        Offer.Equal({ tile.type, tile.relationShip, tile.originReferId, tile.upperReferId, tile.dark, tile.name },
            { 0, 0, 0, 0, 0, "" }, "an empty record")
    end,
    nobad = "it takes no arguments",
})
local kTileValues = { type = kFortress, relationShip = kEnemy, originReferId = -3, upperReferId = 501, dark = 255,
    name = "Kim" }
for _, field in ipairs({ "type", "relationShip", "originReferId", "upperReferId", "dark", "name" }) do
    Offer.Check("Tile." .. field, {
        call = function()
            local tile = Tile.New()
            tile[field] = kTileValues[field]
            Offer.Equal(tile[field], kTileValues[field], field)
            Offer.Equal(cache:Get(cityIndex)[field], ({ type = kCityArea, relationShip = kSelf })[field] or
                cache:Get(cityIndex)[field], "the city's " .. field)
        end,
        bad = function() Tile.New()[field] = {} end,
    })
end
Offer.Check("TileMgr.Instance", {
    call = function() Offer.Equal(TileMgr.Instance():Get(cityIndex).type, kCityArea, "the city's record") end,
    nobad = "it takes no arguments",
})
Offer.Check("TileMgr.Get", {
    call = function()
        local record = cache:Get(cityIndex)
        Offer.Equal({ record.type, record.relationShip }, { kCityArea, kSelf }, "the city's record")
        Offer.Equal(cache:Get(cityIndex + 40), nil, "a cell without")
    end,
    bad = function() cache:Get("city") end,
})
Offer.Check("TileMgr.Set", {
    call = function()
        local index = cityIndex + 40
        local tile = Tile.New()
        tile.name = "Set"
        cache:Set(index, tile)
        Offer.Equal(cache:Get(index).name, "Set", "stored")
        tile.name = "Changed"
        Offer.Equal(cache:Get(index).name, "Changed", "the same record")
        cache:Set(index, nil)
        Offer.Equal(cache:Get(index), nil, "removed")
        cache:Set(index, nil)
    end,
    bad = function() cache:Set(cityIndex + 40, "tile") end,
})
Offer.Check("TileMgr.GetSafeOne", {
    call = function()
        local index = cityIndex + 41
        local made = cache:GetSafeOne(index)
        made.name = "Safe"
        Offer.Equal(cache:GetSafeOne(index).name, "Safe", "the same record")
        Offer.Equal(cache:GetSafeOne(cityIndex).type, kCityArea, "an existing record")
        cache:Set(index, nil)
    end,
    bad = function() cache:GetSafeOne(nil) end,
})

-- The tile views.

-- The city's view made afresh, as the map showed it.
local RemakeCity = RemakeWindow

Offer.Check("TileBase.SetName", {
    call = function()
        local view = map:GetLand(cityIndex)
        view:SetName("Offer")
        Offer.Equal(view.landName, "Offer", "named")
        RemakeCity()
        Offer.True(map:GetLand(cityIndex) ~= view, "made afresh")
        -- The view that went back to the pool is no longer drawn: naming it is an error.
        Offer.Raises(function() view:SetName("gone") end, "gone back to the pool")
    end,
    bad = function() TileBase.SetName(nil, "Offer") end,
})
Offer.Check("TileBase.SetColor", {
    call = function()
        local view = map:GetLand(cityIndex)
        Offer.True(view:SetColor(kAlly) == view, "answers the view")
        Offer.Equal(view.RelationShip, kAlly, "coloured")
        view:SetColor(kSelf)
        RemakeCity()
        Offer.Raises(function() view:SetColor(kAlly) end, "gone back to the pool")
    end,
    bad = function() map:GetLand(cityIndex):SetColor("ally") end,
})
Offer.Check("TileBase.Index", {
    call = function() Offer.Equal(map:GetLand(cityIndex).Index, cityIndex, "the cell") end,
    bad = function() map:GetLand(cityIndex).Index = 1 end,
})
Offer.Check("TileBase.RelationShip", {
    call = function() Offer.Equal(map:GetLand(cityIndex).RelationShip, kSelf, "the city's") end,
    bad = function() map:GetLand(cityIndex).RelationShip = kAlly end,
})
Offer.Check("TileBuilding.landName", {
    call = function()
        local view = map:GetLand(cityIndex)
        local name = view.landName
        view.landName = "Stored"
        Offer.Equal(view.landName, "Stored", "stored")
        view.landName = name
    end,
    bad = function() map:GetLand(cityIndex).landName = {} end,
})

-- An ally's castle on a plain cell, for its markers; the cell shows its land row again afterwards.
local function WithCastle(use)
    local index = PlainCell(-2, 6)
    map:ReplaceLandByGivenTile(index, AllyCastle("Marked"))
    local castle = map:GetLand(index)
    local ok, fault = pcall(use, castle)
    RemakeWindow()
    Offer.True(ok, tostring(fault))
    return castle
end

Offer.Check("TileCastle.SetFallIcon", {
    call = function()
        local castle = WithCastle(function(castle)
            castle:SetFallIcon(true)
            castle:SetFallIcon(false)
        end)
        Offer.Raises(function() castle:SetFallIcon(true) end, "gone back to the pool")
    end,
    bad = function() TileCastle.SetFallIcon(map:GetLand(cityIndex), true) end,
})
Offer.Check("TileCastle.SetFallImageIndex", {
    call = function()
        local castle = WithCastle(function(castle)
            castle:SetFallImageIndex(2)
            castle:SetFallImageIndex(0)
        end)
        Offer.Raises(function() castle:SetFallImageIndex(1) end, "gone back to the pool")
    end,
    bad = function() TileCastle.SetFallImageIndex(map:GetLand(cityIndex), 1) end,
})
Offer.Check("TileFortressType.SetRedDotNum", {
    call = function()
        local index = PlainCell(-2, 6)
        local tile = AllyCastle("Fort")
        tile.type = kFortress
        map:ReplaceLandByGivenTile(index, tile)
        local fortress = map:GetLand(index)
        Offer.True(fortress.SetRedDotNum ~= nil, "a fortress view")
        fortress:SetRedDotNum(5, false)
        fortress:SetRedDotNum(0, true)
        RemakeWindow()
        Offer.Raises(function() fortress:SetRedDotNum(3, true) end, "gone back to the pool")
    end,
    bad = function() TileFortressType.SetRedDotNum(map:GetLand(cityIndex), 1, true) end,
})

-- The map's sprites.

Offer.Check("MapResMgr.Instance", {
    call = function() Offer.True(MapResMgr.Instance():GetSpriteByKey("green_army_select") ~= nil, "loaded") end,
    nobad = "it takes no arguments",
})
Offer.Check("MapResMgr.GetSpriteByKey", {
    call = function()
        local resources = MapResMgr.Instance()
        Offer.Equal(Object.GetName(resources:GetSpriteByKey("green_army_select")), "green_army_select", "sprite")
        Offer.Equal(resources:GetSpriteByKey("no such sprite"), nil, "none")
    end,
    bad = function() MapResMgr.Instance():GetSpriteByKey(nil) end,
})

-- Geometry.

Offer.Check("MapUtil.IndexToTile", {
    call = function()
        SameCell(MapUtil.IndexToTile(34012), { x = 12, y = 34 }, "34012")
        SameCell(MapUtil.IndexToTile(cityIndex), city, "the city")
    end,
    bad = function() MapUtil.IndexToTile("34012x") end,
})
Offer.Check("MapUtil.GetNeighborIndexes", {
    call = function()
        Offer.Equal(MapUtil.GetNeighborIndexes(0), { 1, 1000, 2000 }, "corner")
        Offer.Equal(#MapUtil.GetNeighborIndexes(cityIndex), 8, "inside")
    end,
    bad = function() MapUtil.GetNeighborIndexes(nil) end,
})
Offer.Check("MapUtil.LogicToIndex", {
    call = function()
        Offer.Equal(MapUtil.LogicToIndex(XVector2.New(12, 34)), 34012, "a cell")
    end,
    bad = function() MapUtil.LogicToIndex(12, 34) end,
})
Offer.Check("MapUtil.GetViewIndexes", {
    call = function()
        Offer.Equal(#MapUtil.GetViewIndexes(0), 189, "at the corner")
        Offer.Equal(#MapUtil.GetViewIndexes(500500), 756, "inside")
    end,
    bad = function() MapUtil.GetViewIndexes({}) end,
})
Offer.Check("MapUtil.IsIntersection", {
    call = function()
        local meet, shared = MapUtil.IsIntersection(100, 100, 117, 100)
        Offer.Equal({ meet, #shared }, { true, 42 }, "17 columns apart")
        local kept = { 1, 2, 3 }
        meet, shared = MapUtil.IsIntersection(100, 100, 118, 100, kept)
        Offer.Equal({ meet, #kept, shared == kept }, { false, 0, true }, "18 columns apart")
        -- The set's own cells are emptied, whatever length the script makes it claim.
        local claiming = setmetatable({ 1, 2, 3 }, { __len = function() return 0 end })
        MapUtil.IsIntersection(100, 100, 118, 100, claiming)
        Offer.Equal(rawlen(claiming), 0, "a set that claims to be empty")
        claiming = setmetatable({ 1, 2, 3 }, { __len = function() return math.maxinteger end })
        MapUtil.IsIntersection(100, 100, 118, 100, claiming)
        Offer.Equal(rawlen(claiming), 0, "a set that claims no end")
    end,
    bad = function() MapUtil.IsIntersection(100, 100, 117) end,
})
Offer.Check("MapUtil.GetDifference", {
    call = function()
        Offer.Equal(#MapUtil.GetDifference(500500, 500500), 0, "the same window")
        Offer.Equal(#MapUtil.GetDifference(500500, 500501), 42, "a column over")
    end,
    bad = function() MapUtil.GetDifference(500500) end,
})
Offer.Check("MapUtil.TileToWorldPosRef", {
    call = function()
        local world = MapUtil.TileToWorldPosRef(999999)
        Offer.Equal({ world.x, world.y, world.z }, { 2000, 0, -500 }, "the last cell")
        world = MapUtil.TileToWorldPosRef(XVector2.New(0, 1))
        Offer.Equal({ world.x, world.y, world.z }, { 2, 0, -1 }, "column 0 of row 1")
    end,
    bad = function() MapUtil.TileToWorldPosRef("0") end,
})
Offer.Check("MapUtil.IndexToCoordinateString", {
    call = function() Offer.Equal(MapUtil.IndexToCoordinateString(34012), "(12,34)", "text") end,
    bad = function() MapUtil.IndexToCoordinateString(nil) end,
})
Offer.Check("MapUtil.CalcMarchTime", {
    call = function()
        local seconds = MapUtil.CalcMarchTime(XVector2.New(5, 4), XVector2.New(5, 5), 3)
        Offer.True(seconds > 0, "a diagonal step")
    end,
    bad = function() MapUtil.CalcMarchTime(XVector2.New(5, 4), XVector2.New(5, 5), "fast") end,
})
Offer.Check("MapUtil.WorldToTilePosRef", {
    call = function()
        SameCell(MapUtil.WorldToTilePosRef(Vector3.New(1, 0, 0)), { x = 0, y = 0 }, "a corner of cell 0")
        SameCell(MapUtil.WorldToTilePosRef(Vector3.New(-0.5, 0, -0.5)), { x = -1, y = 0 }, "left of the map")
        SameCell(MapUtil.WorldToTilePosRef(MapUtil.TileToWorldPosRef(cityIndex)), city, "the city")
    end,
    bad = function() MapUtil.WorldToTilePosRef(XVector2.New(1, 1)) end,
})
Offer.Check("MapUtil.CalcDistance", {
    call = function()
        Near(MapUtil.CalcDistance(XVector2.New(5, 4), XVector2.New(5, 6)), math.sqrt(2), "two rows")
        Offer.Equal(MapUtil.CalcDistance(4005, 5005), 1.0, "a diagonal step")
    end,
    bad = function() MapUtil.CalcDistance(XVector2.New(5, 4), 7) end,
})
Offer.Check("MapUtil.GetNeighborByLen", {
    call = function()
        local onMap, cell = MapUtil.GetNeighborByLen(XVector2.New(0, 1), CellDirection.TopRight, 1)
        Offer.Equal({ onMap, cell.x, cell.y }, { true, 1, 0 }, "top right of (0, 1)")
        onMap, cell = MapUtil.GetNeighborByLen(XVector2.New(0, 0), CellDirection.Left, 2)
        Offer.Equal({ onMap, cell.x, cell.y }, { false, -2, 0 }, "off the map")
        Offer.Raises(function() MapUtil.GetNeighborByLen(XVector2.New(0, 0), 9, 1) end, "direction")
    end,
    bad = function() MapUtil.GetNeighborByLen(nil, CellDirection.Top, 1) end,
})
Offer.Check("MapUtil.GetSurroundIndexesByRadius", {
    call = function()
        Offer.Equal(#MapUtil.GetSurroundIndexesByRadius(500500, 0), 0, "radius 0")
        Offer.Equal(#MapUtil.GetSurroundIndexesByRadius(500500, 2), 16, "radius 2")
        -- Only the stretches of a ring that meet the map are walked, whatever its radius.
        Offer.Equal(#MapUtil.GetSurroundIndexesByRadius(0, 1000), 999, "the ring's part on the map")
        Offer.Equal(#MapUtil.GetSurroundIndexesByRadius(0, 2147483647), 0, "a ring round the whole map")
        Offer.Equal(#MapUtil.GetSurroundIndexesByRadius(0, -2147483648), 0, "a negative radius")
    end,
    bad = function() MapUtil.GetSurroundIndexesByRadius(500500, "two") end,
})
Offer.Check("MapUtil.GetBoxIndexesByRadius", {
    call = function()
        local cells, count = MapUtil.GetBoxIndexesByRadius(500500, 0)
        Offer.Equal({ count, cells[1].x, cells[1].y }, { 1, 500, 500 }, "radius 0")
        cells, count = MapUtil.GetBoxIndexesByRadius(500500, 6)
        Offer.Equal({ count, #cells }, { 169, 169 }, "radius 6")
        local _, corner = MapUtil.GetBoxIndexesByRadius(0, 2)
        Offer.True(corner < 25, "a box at the corner holds fewer")
        -- A box past the map's size holds the whole map, and a negative radius nothing.
        local _, all = MapUtil.GetBoxIndexesByRadius(500500, 2147483647)
        Offer.Equal(all, 1000000, "the whole map")
        Offer.Equal(select(2, MapUtil.GetBoxIndexesByRadius(500500, -2147483648)), 0, "a negative radius")
        collectgarbage()
    end,
    bad = function() MapUtil.GetBoxIndexesByRadius(0, 2, "cells") end,
})
Offer.Check("MapUtil.RateToLogic", {
    call = function()
        SameCell(MapUtil.RateToLogic(0.5, 1.0), { x = 500, y = 999 }, "halves to even")
        Offer.Raises(function() MapUtil.RateToLogic(1.01, 0) end)
    end,
    bad = function() MapUtil.RateToLogic("half", 1) end,
})
for _, name in ipairs({ "XzRotation", "LookRotation" }) do
    Offer.Check("MapUtil." .. name, {
        call = function()
            local rotation = MapUtil[name]
            -- A quarter turn about the x axis.
            Near(rotation.x, math.sqrt(0.5), "x")
            Near(rotation.y, 0, "y")
            Near(rotation.z, 0, "z")
            Near(rotation.w, math.sqrt(0.5), "w")
        end,
        nobad = "a value",
    })
end
Offer.Check("CellDirection", {
    call = function()
        Offer.Equal({ CellDirection.Top, CellDirection.TopLeft, CellDirection.Left, CellDirection.TopRight,
            CellDirection.Origin, CellDirection.BottomLeft, CellDirection.Right, CellDirection.BottomRight,
            CellDirection.Bottom }, { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, "the directions")
    end,
    nobad = "a table of values",
})

-- The map camera.

Offer.Check("MapCamera.GetCameraCenterLogic", {
    call = function()
        map:GotoPos(city.x + 1, city.y + 2)
        Offer.Frames(1)
        SameCell(map:GetMapLogicCamera():GetCameraCenterLogic(), { x = city.x + 1, y = city.y + 2 }, "moved")
        BackToCity()
    end,
    bad = function() MapCamera.GetCameraCenterLogic(nil) end,
})
Offer.Check("MapCamera.GetNetLogic", {
    call = function() SameCell(map:GetMapLogicCamera():GetNetLogic(), map:GetNetLogic(), "the manager's") end,
    bad = function() MapCamera.GetNetLogic(map) end,
})

-- Selection and followers.

Offer.Check("SelectionMgr.Instance", {
    call = function()
        Offer.Equal(SelectionMgr.Instance().CurrentClickIndex, selection.CurrentClickIndex, "one selection")
    end,
    nobad = "it takes no arguments",
})
Offer.Check("SelectionMgr.SimulateClick", {
    call = function()
        local heard = {}
        local listener = function() heard[#heard + 1] = selection.CurrentClickIndex end
        -- The map window hears of the choice too, and offers to send the army there.
        local window = ColdWindow.FindWindow(1101)
        local view = window.m_coldView
        local logic, index = selection.CurrentClickLogic, selection.CurrentClickIndex
        local shown, text, target = view.offer:IsActiveSelf(), view.cell.text, window.target
        ColdEvent.RegisterEvent(9007, listener)
        local ok, fault = pcall(function()
            selection:SimulateClick(XVector2.New(city.x + 2, city.y + 2), false)
            Offer.Equal(selection.CurrentClickIndex, cityIndex + 2002, "selected quietly")
            Offer.Equal(#heard, 0, "no word of it")
            Offer.Equal(view.offer:IsActiveSelf(), shown, "the map window's offer, untouched")
            selection:SimulateClick(XVector2.New(city.x + 1, city.y + 2), true)
            Offer.Equal(heard, { cityIndex + 2001 }, "told")
            Offer.True(view.offer:IsActiveSelf(), "the map window offers the cell")
            Offer.Equal(window.target, cityIndex + 2001, "the map window's target")
        end)
        ColdEvent.UnregisterEvent(9007, listener)
        view.offer:SetActive(shown)
        view.cell.text, window.target = text, target
        selection.CurrentClickLogic, selection.CurrentClickIndex = logic, index
        Offer.True(ok, tostring(fault))
    end,
    bad = function() selection:SimulateClick(cityIndex, true) end,
})
Offer.Check("SelectionMgr.LookAtMarchByIdFromUiClick", {
    call = function()
        local value = EnemyMarch(12)
        map:HandleMarchSingle(value, true)
        Offer.Frames(1)
        SelectionMgr.LookAtMarchByIdFromUiClick(value.MarchId)
        -- After the glide the camera follows the runner.
        Offer.Until(function()
            return math.abs(CameraNode():Position().x - RunnerX(Progress())) < 0.05
        end, 5000)
        Offer.Frames(5)
        Near(CameraNode():Position().x, RunnerX(Progress()), "following the runner", 0.05)
        SelectionMgr.LookAtMarchByIdFromUiClick(MarchId.New(kEnemyArmy, 97))
        BackToCity()
        map:RmMarchDirectly(value.MarchId)
        SameCell(map:GetCameraCenterLogic(), city, "back over the city")
    end,
    bad = function() SelectionMgr.LookAtMarchByIdFromUiClick("(77,12)") end,
})
Offer.Check("SelectionMgr.CurrentClickIndex", {
    call = function()
        local kept = selection.CurrentClickIndex
        selection.CurrentClickIndex = 34012
        Offer.Equal(selection.CurrentClickIndex, 34012, "stored")
        selection.CurrentClickIndex = kept
    end,
    bad = function() selection.CurrentClickIndex = "cell" end,
})
Offer.Check("SelectionMgr.CurrentClickLogic", {
    call = function()
        local kept = selection.CurrentClickLogic
        selection.CurrentClickLogic = XVector2.New(12, 34)
        SameCell(selection.CurrentClickLogic, { x = 12, y = 34 }, "stored")
        Offer.True(map:GetCurrentClickCellData() == map:GetCellData(34012), "the manager's clicked cell")
        selection.CurrentClickLogic = kept
    end,
    bad = function() selection.CurrentClickLogic = 34012 end,
})

-- An element of the map window's interface, which a follower may move for a while: the name of the cell on
-- the window's offer, which is shown for that while, since a follower of a hidden element does nothing.
local function WithInterfaceElement(body)
    local offer = ColdWindow.FindWindow(1101).m_coldView.offer
    local shown = offer:IsActiveSelf()
    offer:SetActive(true)
    local ok, fault = pcall(body, ColdWindow.FindWindow(1101).m_coldView:Find("Cell"))
    offer:SetActive(shown)
    if not ok then error(fault, 0) end
end

Offer.Check("FollowSelection.SetWorldPosition", {
    call = function() WithInterfaceElement(function(element)
        local kept, scale = element:GetTransform():LocalPosition(), element:GetTransform():LocalScale()
        local follower = element:AddComponent(FollowSelection)
        follower:SetWorldPosition(MapUtil.TileToWorldPosRef(cityIndex), Vector2.New(0, 0), Vector3.New(0, 0, 0))
        Offer.Frames(2)
        -- Over the camera's centre: the middle of the canvas, less the pivot.
        local placed = element:GetTransform():LocalPosition()
        Offer.True(math.abs(placed.x - kept.x) > 0.01 or math.abs(placed.y - kept.y) > 0.01, "placed")
        Object.Destroy(follower)
        Offer.Frames(1)
        element:GetTransform():SetLocalPosition(kept)
        element:GetTransform():SetLocalScale(scale)
    end) end,
    bad = function() FollowSelection.SetWorldPosition(nil, Vector3.New(0, 0, 0), Vector2.New(0, 0), Vector3.New(0, 0, 0)) end,
})
Offer.Check("FollowBuilding.SetWorldPosition", {
    call = function() WithInterfaceElement(function(element)
        local node = element:GetTransform()
        local position, scale = node:LocalPosition(), node:LocalScale()
        local camera = map.mainCityCamera
        map.mainCityCamera = map:GetMapCamera()
        local follower = element:AddComponent(FollowBuilding)
        follower:SetWorldPosition(MapUtil.TileToWorldPosRef(cityIndex), Vector2.New(0, 0), Vector3.New(0, 0, 0), 3.4)
        Offer.Frames(2)
        -- Zoomed out beyond its own size, the element shrinks by a tenth of the difference.
        local k = (3.4 - map:GetMapCamera().orthographicSize) / 10
        local ok, fault = pcall(function()
            Near(node:LocalScale().x, scale.x + k, "scaled x", 0.001)
            Near(node:LocalScale().y, scale.y + k, "scaled y", 0.001)
        end)
        Object.Destroy(follower)
        map.mainCityCamera = camera
        Offer.Frames(1)
        node:SetLocalPosition(position)
        node:SetLocalScale(scale)
        Offer.True(ok, tostring(fault))
    end) end,
    bad = function()
        FollowBuilding.SetWorldPosition(nil, Vector3.New(0, 0, 0), Vector2.New(0, 0), Vector3.New(0, 0, 0), 3.4)
    end,
})

-- Last: clearing the map's resources takes the sprites until the map is set up again.
Offer.Check("MapResMgr.Clear", {
    call = function()
        local resources = MapResMgr.Instance()
        local view = map:GetLand(cityIndex)
        resources:Clear()
        Offer.Equal(resources:GetSpriteByKey("green_army_select"), nil, "after clearing")
        -- The map scene made afresh sets them up again.
        ZHotfix.HotMapMgr.Enter()
        Offer.Until(function()
            return resources:GetSpriteByKey("green_army_select") ~= nil and ZHotfix.HotMapMgr.isBuilt
        end)
        Offer.Frames(5)
        SameCell(map:GetCameraCenterLogic(), city, "the map over the city again")
        -- A view kept from the map that has gone is no longer drawn.
        Offer.Raises(function() view:SetName("gone") end, "went with its map")
        Offer.True(map:GetLand(cityIndex) ~= view, "the new map's view")
    end,
    bad = function() MapResMgr.Clear(nil) end,
})
