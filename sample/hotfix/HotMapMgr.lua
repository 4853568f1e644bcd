-- The world map's hooks into the hot-update layer. The sample has no map of its own, so it only follows
-- whether one is built.

local HotMapMgr = class("ZHotfix.HotMapMgr")

function HotMapMgr.Rebuild()
    HotMapMgr.isBuilt = true
end

function HotMapMgr.DestroyStatic()
    HotMapMgr.isBuilt = false
end

function HotMapMgr.GoToSelfPosStatic()
    HotMapMgr.centredOnSelf = HotMapMgr.isBuilt == true
end
