-- The way in: the start-up calls EnterGame at every entry into its hot-update data state, on the first
-- login and on every relogin, and waits until the layer says that its data is complete. The layer's data is
-- the messages it speaks, which it registers once; then the login scene comes up.

local Portal = class("ZHotfix.Portal")

function Portal.EnterGame(needQuickLogin)
    Portal.entries = (Portal.entries or 0) + 1
    Portal.isQuickLogin = needQuickLogin
    ZHotfix.LoginMgr.PrepareMessages()
    ZHotfix.WndUpdate.Listen()
    local param = SceneOpenParam.New(SceneType.SCENE_LOGIN)
    param:SetNeedQuickLogin(needQuickLogin)
    SceneMgr.Instance():GoToScene(param)
    XInterface.GameEngine():DidHotfixDataComplete()
end
