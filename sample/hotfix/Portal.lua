-- The way in: the start-up calls EnterGame at every entry into its hot-update data state, on the first
-- login and on every relogin, and waits until the layer says that its data is complete.

local Portal = class("ZHotfix.Portal")

function Portal.EnterGame(needQuickLogin)
    Portal.entries = (Portal.entries or 0) + 1
    Portal.isQuickLogin = needQuickLogin
    XInterface.GameEngine():DidHotfixDataComplete()
end
