-- The way in: the start-up calls EnterGame at every entry into its hot-update data state, on the first
-- login and on every relogin, and waits until the layer says that its data is complete. The layer's data is
-- the messages it speaks, which it registers once; then the login scene comes up, unless the command line
-- named a battle's start file to show in its place, or asked for the world map. After a logout that asks for a
-- quick login, a link lost in the game above all, the login window logs in again by itself.

local Portal = class("ZHotfix.Portal")

function Portal.EnterGame(needQuickLogin)
    Portal.entries = (Portal.entries or 0) + 1
    Portal.isQuickLogin = needQuickLogin
    ZHotfix.LoginMgr.OnEnterGame(needQuickLogin)
    ZHotfix.LoginMgr.PrepareMessages()
    ZHotfix.WndUpdate.Listen()
    ZHotfix.BackKey.Listen()
    if BattleCommand.StartFile() ~= "" then
        ZHotfix.HotBattleUtils.ShowStartFile()
    elseif MapCommand.StartsOnMap() then
        ZHotfix.HotMapMgr.Enter()
    else
        local param = SceneOpenParam.New(SceneType.SCENE_LOGIN)
        param.needQuickLogin = needQuickLogin
        SceneMgr.Instance():GoToScene(param)
    end
    XInterface.GameEngine():DidHotfixDataComplete()
end
