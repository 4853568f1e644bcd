-- The windows, their bases and the texts, as a script of the layer reaches them, on the running client with the
-- world map shown. Every check leaves the windows as it found them: what it opens it destroys.

local W = WindowMgr.Instance()
local kLogin, kWarning, kCushion, kDownload, kMap, kChat = 1004, 1006, 1009, 1015, 1101, 1401
-- Every window of the sample's table.
local kAllWindows = { 1004, 1005, 1006, 1009, 1014, 1015, 1101, 1201, 1203, 1301, 1401, 3000 }

-- The log since the last take holds a line with `part`.
local function Logged(part)
    local log = Offer.TakeLog()
    for _, list in ipairs({ log.errors, log.others }) do
        for _, line in ipairs(list) do
            if string.find(line, part, 1, true) then return end
        end
    end
    error("no line logged with " .. part)
end

-- The ids of the windows that are registered now.
local function Registered()
    local ids = {}
    for _, id in ipairs(kAllWindows) do
        if W:IsOpen(id) then ids[#ids + 1] = id end
    end
    return ids
end

-- Runs `body` with the chat window open, then destroys the window, whatever the body did.
local function WithChat(body)
    ColdWindow.OpenWindow(kChat, nil, nil)
    local window = W:FindWindow(kChat)
    local ok, failure = pcall(body, window, window.m_coldView)
    if W:IsOpen(kChat) then W:CloseWindow(kChat, CloseFlag.Destroy) end
    if not ok then error(failure, 0) end
end

-- The enumeration's table holds exactly these values.
local function HasValues(values, want, what)
    local count, wanted = 0, 0
    for name, value in pairs(want) do
        wanted = wanted + 1
        Offer.Equal(values[name], value, what .. " " .. name)
    end
    for _ in pairs(values) do count = count + 1 end
    Offer.Equal(count, wanted, "the number of " .. what)
end

-- A widget of the layer's own that counts its hooks.
local Widget = class("ZHotfix.OfferUiWidget", UIWidget)
function Widget:OnInitCtrl() self.ctrls = (self.ctrls or 0) + 1 end
function Widget:OnInitEvents() self.events = (self.events or 0) + 1 end
function Widget:OnDestroy() self.destroyed = (self.destroyed or 0) + 1 end

-- The window manager.

Offer.Check("WindowMgr.Instance", {
    call = function()
        Offer.True(WindowMgr.Instance() == W, "one manager")
        Offer.True(W:IsOpen(kMap), "the map's window is registered")
    end,
    nobad = "a static function of no arguments",
})

Offer.Check("WindowMgr.Init", {
    call = function()
        W:Init()
        Offer.True(W:IsWindowActive(kMap), "a second Init leaves the windows alone")
    end,
    bad = function() WindowMgr.Init(5) end,
})

Offer.Check("WindowMgr.OpenWindow", {
    call = function()
        local opened, param = nil, nil
        local WndChat = ZHotfix.WndChat
        local own = rawget(WndChat, "OnParams")
        WndChat.OnParams = function(_, p) param = p end
        local ok, failure = pcall(function()
            W:OpenWindow(kChat, "hello", function(window) opened = window end)
        end)
        WndChat.OnParams = own
        if not ok then error(failure, 0) end
        Offer.Equal(opened and opened:windowId(), kChat, "the callback's window")
        Offer.Equal(param, "hello", "the open parameter")
        Offer.True(W:IsWindowActive(kChat), "shown")
        W:CloseWindow(kChat, CloseFlag.Destroy)
        W:OpenWindow(42, nil, nil)
        Logged("WindowID not exist:42")
    end,
    bad = function() W:OpenWindow("chat", nil, nil) end,
})

Offer.Check("WindowMgr.CloseWindow", {
    call = function()
        W:OpenWindow(kChat, nil, nil)
        Offer.Equal(W:CloseWindow(kChat, CloseFlag.DefaultHide), true, "closed by id")
        Offer.True(W:IsOpen(kChat) and not W:IsWindowActive(kChat), "closed, still registered")
        Offer.Equal(W:CloseWindow(W:FindWindow(kChat), CloseFlag.Destroy), true, "destroyed by the window")
        Offer.Equal(W:IsOpen(kChat), false, "gone")
        Offer.Equal(W:CloseWindow(kChat, CloseFlag.Destroy), false, "nothing left to close")
    end,
    bad = function() W:CloseWindow("chat", CloseFlag.Destroy) end,
})

Offer.Check("WindowMgr.CloseAll", {
    call = function()
        W:OpenWindow(kChat, nil, nil)
        local keep = Registered()
        table.remove(keep, (function() for i, id in ipairs(keep) do if id == kChat then return i end end end)())
        W:CloseAll(keep, CloseFlag.Destroy)
        Offer.Equal(W:IsOpen(kChat), false, "the chat is destroyed")
        Offer.Equal(Registered(), keep, "the excluded windows stay")
        Offer.True(W:IsWindowActive(kMap), "the map stays shown")
        -- Without exclusions every window closes, but for the busy overlay.
        W:CloseAll(nil, CloseFlag.DefaultHide)
        Offer.Equal(W:IsWindowActive(kMap), false, "the map closed too")
        Offer.Equal(Registered(), keep, "closed, not destroyed")
        W:OpenWindow(kMap, nil, nil)
        Offer.True(W:IsWindowActive(kMap), "the map shows again")
    end,
    bad = function() W:CloseAll(kChat, CloseFlag.Destroy) end,
})

-- The login window is stacked over the map's; the map's opening or going back destroys it.
Offer.Check("WindowMgr.GetLastWindow", {
    call = function()
        local before = W:GetLastWindow()
        W:OpenWindow(kLogin, nil, nil)
        Offer.Equal(W:GetLastWindow(), kMap, "the map's window is below the login's")
        W:CloseWindow(kLogin, CloseFlag.Destroy)
        Offer.Equal(W:GetLastWindow(), before, "the login's is off the stack")
    end,
    bad = function() WindowMgr.GetLastWindow(nil) end,
})

Offer.Check("WindowMgr.GoBackLastWindow", {
    call = function()
        W:OpenWindow(kLogin, nil, nil)
        W:GoBackLastWindow()
        Offer.Equal(W:IsOpen(kLogin), false, "the top window is destroyed")
        Offer.True(W:IsWindowActive(kMap), "the window below it shows")
    end,
    bad = function() WindowMgr.GoBackLastWindow("back") end,
})

Offer.Check("WindowMgr.RemoveStackWindow", {
    call = function()
        local before = W:GetLastWindow()
        W:OpenWindow(kLogin, nil, nil)
        W:RemoveStackWindow(kLogin)
        Offer.Equal(W:GetLastWindow(), before, "off the stack")
        Offer.True(W:IsOpen(kLogin), "still registered")
        W:CloseWindow(kLogin, CloseFlag.Destroy)
    end,
    bad = function() W:RemoveStackWindow("login") end,
})

Offer.Check("WindowMgr.CheckLoopWindow", {
    call = function()
        W:OpenWindow(kLogin, nil, nil)
        W:CheckLoopWindow(kMap)
        Offer.Equal(W:IsOpen(kLogin), false, "the window above the map's is destroyed")
        Offer.True(W:IsWindowActive(kMap), "the map's stays")
        W:CheckLoopWindow(42)
        Offer.True(W:IsWindowActive(kMap), "an id off the stack changes nothing")
    end,
    bad = function() W:CheckLoopWindow({}) end,
})

Offer.Check("WindowMgr.FindWindow", {
    call = function()
        Offer.Equal(W:FindWindow(kMap):windowId(), kMap, "the map's window")
        Offer.Equal(W:FindWindow(42), nil, "no window")
    end,
    bad = function() W:FindWindow("map") end,
})

Offer.Check("WindowMgr.GetNowOpenWindow", {
    call = function()
        WithChat(function(window)
            Offer.True(W:GetNowOpenWindow() == window, "the window opened last")
        end)
    end,
    bad = function() WindowMgr.GetNowOpenWindow(7) end,
})

Offer.Check("WindowMgr.IsOpen", {
    call = function()
        Offer.Equal(W:IsOpen(kMap), true, "the map's")
        Offer.Equal(W:IsOpen(kChat), false, "the chat's")
    end,
    bad = function() W:IsOpen("map") end,
})

Offer.Check("WindowMgr.IsWindowActive", {
    call = function()
        WithChat(function()
            Offer.Equal(W:IsWindowActive(kChat), true, "shown")
            W:CloseWindow(kChat, CloseFlag.DefaultHide)
            Offer.Equal(W:IsWindowActive(kChat), false, "closed")
        end)
        Offer.Equal(W:IsWindowActive(kChat), false, "destroyed")
    end,
    bad = function() W:IsWindowActive(nil) end,
})

-- The busy overlay shows unless it shows already; closed, it stays registered, and it shows again the next
-- time it is asked for: the sessions show it around every connect, not only the first.
local function ChecksCushion(show, close)
    local wasShown = W:IsWindowActive(kCushion)
    show()
    show()
    Offer.Equal(W:IsWindowActive(kCushion), true, "shown")
    close()
    Offer.Equal(W:IsWindowActive(kCushion), false, "closed")
    Offer.Equal(W:IsOpen(kCushion), true, "kept")
    show()
    Offer.Equal(W:IsWindowActive(kCushion), true, "shown again")
    close()
    if wasShown then show() end
end

local function ChecksDownloadCushion(show, close)
    show()
    Offer.Equal(W:IsWindowActive(kDownload), true, "shown")
    close()
    Offer.Equal(W:IsWindowActive(kDownload), false, "closed")
end

Offer.Check("WindowMgr.ShowCushion", {
    call = function() ChecksCushion(function() W:ShowCushion() end, function() W:CloseCushion() end) end,
    bad = function() WindowMgr.ShowCushion(nil) end,
})
Offer.Check("WindowMgr.CloseCushion", {
    call = function() ChecksCushion(function() W:ShowCushion() end, function() W:CloseCushion() end) end,
    bad = function() WindowMgr.CloseCushion(1) end,
})
Offer.Check("WindowMgr.ShowDownloadCushion", {
    call = function()
        ChecksDownloadCushion(function() W:ShowDownloadCushion() end, function() W:CloseDownloadCushion() end)
    end,
    bad = function() WindowMgr.ShowDownloadCushion("x") end,
})
Offer.Check("WindowMgr.CloseDownloadCushion", {
    call = function()
        ChecksDownloadCushion(function() W:ShowDownloadCushion() end, function() W:CloseDownloadCushion() end)
    end,
    bad = function() WindowMgr.CloseDownloadCushion({}) end,
})

Offer.Check("WindowMgr.causeHideCount", {
    call = function()
        local old = W.causeHideCount
        W.causeHideCount = old + 2
        Offer.Equal(W:GetCauseHideCount(), old + 2, "stored")
        W.causeHideCount = old
        Offer.Equal(W.causeHideCount, old, "restored")
    end,
    bad = function() W.causeHideCount = "many" end,
})

Offer.Check("WindowMgr.GetCauseHideCount", {
    call = function() Offer.Equal(W:GetCauseHideCount(), W.causeHideCount, "the count") end,
    bad = function() WindowMgr.GetCauseHideCount(false) end,
})

Offer.Check("WindowMgr.canScrollWheel", {
    call = function()
        local old = W.canScrollWheel
        W.canScrollWheel = not old
        Offer.Equal(W.canScrollWheel, not old, "switched")
        W.canScrollWheel = old
    end,
    bad = function() W.canScrollWheel = 5 end,
})

Offer.Check("WindowMgr.CloseCapture", {
    call = function()
        W:CloseCapture()
        W:CloseCapture()
        Offer.True(W:IsWindowActive(kMap), "no capture to close leaves everything")
    end,
    bad = function() WindowMgr.CloseCapture(5) end,
})

-- The facade.

Offer.Check("ColdWindow.Init", {
    call = function()
        ColdWindow.Init()
        Offer.True(W:IsWindowActive(kMap), "a second Init leaves the windows alone")
    end,
    nobad = "a static function of no arguments",
})

Offer.Check("ColdWindow.OpenWindow", {
    call = function()
        local opened = nil
        ColdWindow.OpenWindow(kChat, nil, function(window) opened = window end)
        Offer.Equal(opened and opened:windowId(), kChat, "the callback's window")
        Offer.True(W:IsWindowActive(kChat), "shown")
        ColdWindow.CloseWindow(kChat, CloseFlag.Destroy)
    end,
    bad = function() ColdWindow.OpenWindow(kChat, nil, 5) end,
})

Offer.Check("ColdWindow.CloseWindow", {
    call = function()
        ColdWindow.OpenWindow(kChat, nil, nil)
        Offer.Equal(ColdWindow.CloseWindow(kChat, CloseFlag.Restore), true, "parked")
        Offer.Equal(ColdWindow.FindWindow(kChat), nil, "a parked window is not open")
        Offer.Equal(ColdWindow.CloseWindow(kChat, CloseFlag.Destroy), false, "a parked one is destroyed quietly")
        ColdWindow.OpenWindow(kChat, nil, nil)
        Offer.True(W:FindWindow(kChat).m_coldView ~= nil, "a new window")
        ColdWindow.CloseWindow(kChat, CloseFlag.Destroy)
    end,
    bad = function() ColdWindow.CloseWindow("chat", CloseFlag.Destroy) end,
})

Offer.Check("ColdWindow.FindWindow", {
    call = function()
        Offer.Equal(ColdWindow.FindWindow(kMap):windowId(), kMap, "the map's window")
        Offer.Equal(ColdWindow.FindWindow(kChat), nil, "no chat")
    end,
    bad = function() ColdWindow.FindWindow(nil) end,
})

Offer.Check("ColdWindow.CloseAll", {
    call = function()
        ColdWindow.OpenWindow(kChat, nil, nil)
        local keep = {}
        for _, id in ipairs(Registered()) do
            if id ~= kChat then keep[#keep + 1] = id end
        end
        ColdWindow.CloseAll(keep)
        Offer.Equal(W:IsOpen(kChat), false, "the chat is destroyed")
        Offer.Equal(Registered(), keep, "the excluded windows stay")
        -- Without exclusions all go but the busy overlay; the map's window is made again.
        ColdWindow.CloseAll()
        for _, id in ipairs(Registered()) do Offer.Equal(id, kCushion, "what is left") end
        ColdWindow.OpenWindow(kMap, nil, nil)
        Offer.True(W:IsWindowActive(kMap), "the map shows again")
    end,
    bad = function() ColdWindow.CloseAll(kMap) end,
})

Offer.Check("ColdWindow.ShowCushion", {
    call = function() ChecksCushion(ColdWindow.ShowCushion, ColdWindow.CloseCushion) end,
    nobad = "a static function of no arguments",
})
Offer.Check("ColdWindow.CloseCushion", {
    call = function() ChecksCushion(ColdWindow.ShowCushion, ColdWindow.CloseCushion) end,
    nobad = "a static function of no arguments",
})
Offer.Check("ColdWindow.ShowDownloadCushion", {
    call = function() ChecksDownloadCushion(ColdWindow.ShowDownloadCushion, ColdWindow.CloseDownloadCushion) end,
    nobad = "a static function of no arguments",
})
Offer.Check("ColdWindow.CloseDownloadCushion", {
    call = function() ChecksDownloadCushion(ColdWindow.ShowDownloadCushion, ColdWindow.CloseDownloadCushion) end,
    nobad = "a static function of no arguments",
})

Offer.Check("ColdWindow.ShowNotice", {
    call = function()
        local before = Registered()
        ColdWindow.ShowNotice("a notice")
        Offer.Equal(Registered(), before, "nothing shows")
    end,
    bad = function() ColdWindow.ShowNotice({}) end,
})

Offer.Check("ColdWindow.ShowWarning", {
    call = function()
        local answer = nil
        ColdWindow.ShowWarning("Go on?", WarningType.CancelAndSure, function(result) answer = result end, "Sure", nil, nil)
        local window = W:FindWindow(kWarning)
        Offer.True(window and W:IsWindowActive(kWarning), "the message box shows")
        local view = window.m_coldView
        Offer.Equal(view.content.text, "Go on?", "its content")
        Offer.Equal(view.buttons.Ok.label.text, "Sure", "the given OK text")
        Offer.Equal(view.buttons.Cancel.label.text, TextMgr.GetUIText(40008), "the language's Cancel")
        Offer.Equal(view.buttons.No.go:IsActiveSelf(), false, "no No button")
        window:Answer(WarningResult.Cancel)
        Offer.Equal(answer, WarningResult.Cancel, "the answer")
        Offer.Equal(W:IsOpen(kWarning), false, "answered, the box goes")
    end,
    bad = function() ColdWindow.ShowWarning(nil, WarningType.OnlySure, nil, nil, nil, nil) end,
})

Offer.Check("ColdWindow.Contains", {
    call = function()
        Offer.Equal(ColdWindow.Contains(CloseFlag.Destroy | CloseFlag.Restore, CloseFlag.Restore), true, "set")
        Offer.Equal(ColdWindow.Contains(CloseFlag.Destroy, CloseFlag.Destroy | CloseFlag.Restore), false, "not all")
        Offer.Equal(ColdWindow.Contains(CloseFlag.Restore, CloseFlag.DefaultHide), true, "no bits")
    end,
    bad = function() ColdWindow.Contains("destroy", CloseFlag.Destroy) end,
})
Offer.Check("ColdWindow.AddFlag", {
    call = function()
        Offer.Equal(ColdWindow.AddFlag(CloseFlag.Destroy, CloseFlag.Restore), 3, "both")
        Offer.Equal(ColdWindow.AddFlag(CloseFlag.Destroy, CloseFlag.Destroy), CloseFlag.Destroy, "once")
    end,
    bad = function() ColdWindow.AddFlag(CloseFlag.Destroy, nil) end,
})
Offer.Check("ColdWindow.RemoveFlag", {
    call = function()
        Offer.Equal(ColdWindow.RemoveFlag(3, CloseFlag.Destroy), CloseFlag.Restore, "one left")
        Offer.Equal(ColdWindow.RemoveFlag(CloseFlag.Restore, CloseFlag.Destroy), CloseFlag.Restore, "none to clear")
    end,
    bad = function() ColdWindow.RemoveFlag({}, CloseFlag.Destroy) end,
})

-- The enumerations.

Offer.Check("WindowConst", {
    call = function()
        HasValues(WindowConst, {
            WINDOW_TYPE_XXX = 1000, WINDOW_TEST1 = 1001, WINDOW_TEST2 = 1002, WINDOW_TEST3 = 1003,
            WINDOW_LOGIN = 1004, WINDOW_LOADING = 1005, WINDOW_WARNING = 1006, WINDOW_NOTICE = 1007,
            WINDOW_WARNING_THREE = 1008, WINDOW_CUSHION = 1009, WINDOW_TIPS = 1010, WINDOW_MUL_TIPS = 1011,
            WINDOW_GM_COMMOND = 1012, WINDOW_BIG_TIPS = 1013, WINDOW_DOWNLOAD_CUSHION = 1015, WINDOW_MAIN = 1101,
            WINDOW_PLAYERINFO = 1102, WINDOW_RANK = 1103, WINDOW_MAINCITY = 1104, WINDOW_MINIMAP = 1126,
            WINDOW_SELECTCONSCRIPTION = 1129, WINDOW_BATTLE = 1201, WINDOW_BATTLE_END = 1203, WndMapCellOp = 2001,
            WndLookMarch = 2005, WndMark = 2013, WndFallEmoji = 2015, WINDOW_GUIDE = 3000, WINDOW_COVERRAY = 3011,
        }, "the window ids")
    end,
    nobad = "a table of values",
})

Offer.Check("WindowType", {
    call = function()
        HasValues(WindowType, {
            LOWEST = 0, SCENEUI = 1, MAINWINDOW1 = 2, MAINWINDOW2 = 3, FLOORWINDOW = 4, WARNING = 5, GUIDE = 6,
            TOPPEST = 7, MAPDYNAMIC = 8, MAPSCENEUI = 9, WINTYPECOUNT = 10,
        }, "the layers")
    end,
    nobad = "a table of values",
})

Offer.Check("CloseFlag", {
    call = function() HasValues(CloseFlag, { DefaultHide = 0, Destroy = 1, Restore = 2 }, "the flags") end,
    nobad = "a table of values",
})

Offer.Check("WarningType", {
    call = function()
        HasValues(WarningType, { OnlySure = 0, None = 1, CancelAndSure = 2, CancelSureAndNo = 3 }, "the kinds")
    end,
    nobad = "a table of values",
})

Offer.Check("WarningResult", {
    call = function() HasValues(WarningResult, { Yes = 0, No = 1, Cancel = 2, Close = 3 }, "the answers") end,
    nobad = "a table of values",
})

-- The window as the layer's windows see it.

Offer.Check("IWindowBase.windowId", {
    call = function() WithChat(function(window) Offer.Equal(window:windowId(), kChat, "the id") end) end,
    bad = function() IWindowBase.windowId(5) end,
})

Offer.Check("IWindowBase.AddUiBase", {
    call = function()
        WithChat(function(window, view)
            local widget = Widget.New()
            widget:DoInit(view:Find("Widgets"), window, false)
            window:AddUiBase(widget)
            local bases = window.m_uiBases
            Offer.Equal(#bases, 2, "the view and the widget")
            Offer.True(bases[2] == widget, "the widget last")
            W:CloseWindow(kChat, CloseFlag.Destroy)
            Offer.Equal(widget:IsDestroyed(), true, "the window took the widget with it")
        end)
    end,
    bad = function() WithChat(function(window) window:AddUiBase(nil) end) end,
})

Offer.Check("IWindowBase.RemoveUiBase", {
    call = function()
        WithChat(function(window, view)
            local widget = Widget.New()
            widget:DoInit(view:Find("Widgets"), window, true)
            Offer.Equal(window:RemoveUiBase(widget), true, "owned")
            Offer.Equal(window:RemoveUiBase(widget), false, "no longer")
            Offer.Equal(#window.m_uiBases, 1, "the view alone")
            W:CloseWindow(kChat, CloseFlag.Destroy)
            Offer.Equal(widget:IsDestroyed(), false, "a widget let go outlives the window")
        end)
    end,
    bad = function() WithChat(function(window) window:RemoveUiBase(5) end) end,
})

Offer.Check("IWindowBase.IsDestroyed", {
    call = function()
        local kept = nil
        WithChat(function(window)
            kept = window
            Offer.Equal(window:IsDestroyed(), false, "open")
        end)
        Offer.Equal(kept:IsDestroyed(), true, "destroyed")
    end,
    bad = function() IWindowBase.IsDestroyed("window") end,
})

Offer.Check("IWindowBase.GetWindowSceneObject", {
    call = function()
        local kept = nil
        WithChat(function(window, view)
            kept = window
            Offer.True(window:GetWindowSceneObject() == view:sceneObject(), "the view's object")
            Offer.True(window:GetWindowSceneObject():IsActiveInHierarchy(), "shown")
        end)
        Offer.Equal(kept:GetWindowSceneObject(), nil, "none once destroyed")
    end,
    bad = function() IWindowBase.GetWindowSceneObject(nil) end,
})

Offer.Check("WindowBase.m_coldView", {
    call = function()
        WithChat(function(window, view)
            Offer.True(view.clicked ~= nil and view.line ~= nil, "the layer's view with its controls")
            Offer.True(view:masterWindow() == window, "owned by the window")
            Offer.Equal(rawget(window, "m_coldView"), nil, "the native field, not one of the instance's own")
            window.m_coldView = nil
            Offer.Equal(window.m_coldView, nil, "cleared")
            window.m_coldView = view
            Offer.True(window.m_coldView == view, "stored")
        end)
    end,
    bad = function() WithChat(function(window) window.m_coldView = 5 end) end,
})

-- The window's class given a hook of its own for the length of `body`, which runs with the chat open.
local function WithChatHook(hook, run, body)
    local WndChat = ZHotfix.WndChat
    local own = rawget(WndChat, hook)
    WndChat[hook] = run
    local ok, failure = pcall(WithChat, body)
    WndChat[hook] = own
    if not ok then error(failure, 0) end
end

-- A hook switched on runs; switched off it does not.
local function ChecksSwitch(switch, hook, frames)
    local runs = 0
    WithChatHook(hook, function(_) runs = runs + 1 end, function(window)
        WindowBase[switch](window, true)
        Offer.Until(function() return runs > 0 end, frames)
        WindowBase[switch](window, false)
        local seen = runs
        Offer.Frames(3)
        Offer.Equal(runs, seen, "switched off")
    end)
end

Offer.Check("WindowBase.SetEnableUpdate", {
    call = function() ChecksSwitch("SetEnableUpdate", "OnUpdate", 5) end,
    bad = function() WithChat(function(window) WindowBase.SetEnableUpdate(window, "on") end) end,
})
Offer.Check("WindowBase.SetEnableSecondsUpdate", {
    call = function() ChecksSwitch("SetEnableSecondsUpdate", "OnSecondsUpdate", 5000) end,
    bad = function() WithChat(function(window) WindowBase.SetEnableSecondsUpdate(window, nil) end) end,
})
Offer.Check("WindowBase.SetEnableSecondsUpdate_OneTenth", {
    call = function() ChecksSwitch("SetEnableSecondsUpdate_OneTenth", "OnSecondsUpdate_OneTenth", 5000) end,
    bad = function() WithChat(function(window) WindowBase.SetEnableSecondsUpdate_OneTenth(window, 1) end) end,
})

Offer.Check("WindowBase.SetEnableLateUpdate", {
    call = function()
        local runs = 0
        WithChatHook("OnLateUpdate", function(_) runs = runs + 1 end, function(window)
            window:DoLateUpdate()
            Offer.Equal(runs, 0, "off at first")
            WindowBase.SetEnableLateUpdate(window, true)
            window:DoLateUpdate()
            Offer.Equal(runs, 1, "on")
        end)
    end,
    bad = function() WithChat(function(window) WindowBase.SetEnableLateUpdate(window, {}) end) end,
})

Offer.Check("WindowBase.DoLateUpdate", {
    call = function()
        local runs = 0
        WithChatHook("OnLateUpdate", function(_) runs = runs + 1 end, function(window)
            WindowBase.SetEnableLateUpdate(window, true)
            window:DoLateUpdate()
            window:DoLateUpdate()
            WindowBase.SetEnableLateUpdate(window, false)
            window:DoLateUpdate()
            Offer.Equal(runs, 2, "while switched on")
        end)
    end,
    bad = function() WindowBase.DoLateUpdate(nil) end,
})

Offer.Check("WindowBase.m_hideInLastScene", {
    call = function()
        WithChat(function(window)
            Offer.Equal(window.m_hideInLastScene, false, "shown")
            W:CloseWindow(kChat, CloseFlag.Restore)
            Offer.Equal(window.m_hideInLastScene, true, "parked")
            W:OpenWindow(kChat, nil, nil)
            Offer.True(W:FindWindow(kChat) == window, "the same window restored")
            window.m_hideInLastScene = false
            Offer.Equal(window.m_hideInLastScene, false, "set")
            Offer.Equal(rawget(window, "m_hideInLastScene"), nil, "on the native side")
        end)
    end,
    bad = function() WithChat(function(window) window.m_hideInLastScene = "no" end) end,
})

Offer.Check("WindowBase.m_uiBases", {
    call = function()
        WithChat(function(window, view)
            local bases = window.m_uiBases
            Offer.Equal(#bases, 1, "the view alone")
            Offer.True(bases[1] == view, "the view first")
        end)
    end,
    bad = function() WithChat(function(window) window.m_uiBases = {} end) end,
})

Offer.Check("WindowBase.OnCreated", {
    call = function()
        local made = nil
        local function OnCreated(self, go, name)
            made = name
            WindowBase.OnCreated(self, go, name)
        end
        WithChatHook("OnCreated", OnCreated, function(_, view)
            Offer.Equal(made, "WndChat", "the window's own hook ran")
            Offer.True(view ~= nil and view.clicked ~= nil, "the base made the view")
        end)
    end,
    bad = function() WithChat(function(window) WindowBase.OnCreated(window, window:GetWindowSceneObject(), {}) end) end,
})

-- Each hook called on the base reaches the window's own override, which gets the hook's arguments.
local kHookArguments = {
    OnParams = function() return "the parameter" end,
    OnVisible = function() return true end,
    OnButtonClick = function(window) return window:GetWindowSceneObject() end,
}
for _, hook in ipairs({ "OnInitCtrlListeners", "OnInitEvents", "OnInitProtos", "OnParams", "OnOpen", "OnEnable",
                        "OnDisable", "OnVisible", "OnUpdate", "OnLateUpdate", "OnSecondsUpdate",
                        "OnSecondsUpdate_OneTenth", "OnButtonClick", "OnClose", "OnDestroy" }) do
    Offer.Check("WindowBase." .. hook, {
        call = function()
            local heard = {}
            WithChatHook(hook, function(_, ...)
                local argument = ...
                heard[#heard + 1] = argument or "none"
            end, function(window)
                local before = #heard
                local argument = kHookArguments[hook] and kHookArguments[hook](window)
                WindowBase[hook](window, argument)
                Offer.Equal(#heard, before + 1, "the override ran")
                Offer.True(heard[#heard] == (argument or "none"), "with the hook's argument")
            end)
        end,
        bad = function() WindowBase[hook]("window") end,
    })
end

Offer.Check("WindowBase.Destroy", {
    call = function()
        WithChat(function(window)
            window:Destroy()
            Offer.Equal(W:IsOpen(kChat), false, "destroyed through the manager")
            window:Destroy()
        end)
    end,
    bad = function() WindowBase.Destroy(5) end,
})

-- Views and widgets.

Offer.Check("UIBase.sceneNode", {
    call = function()
        WithChat(function(_, view) Offer.True(view:sceneNode():FindChild("Panel") ~= nil, "the view's node") end)
    end,
    bad = function() UIBase.sceneNode(5) end,
})

Offer.Check("UIBase.sceneObject", {
    call = function()
        WithChat(function(window, view)
            Offer.True(view:sceneObject() == window:GetWindowSceneObject(), "the window's object")
        end)
    end,
    bad = function() UIBase.sceneObject("view") end,
})

Offer.Check("UIBase.masterWindow", {
    call = function()
        WithChat(function(_, view) Offer.Equal(view:masterWindow():windowId(), kChat, "its window") end)
    end,
    bad = function() UIBase.masterWindow(nil) end,
})

Offer.Check("UIBase.DoInit", {
    call = function()
        WithChat(function(window, view)
            local widget, go = Widget.New(), view:Find("Widgets")
            widget:DoInit(go, window, true)
            Offer.Equal(widget.ctrls, 1, "its controls found")
            Offer.Equal(widget.events, 1, "its events set")
            Offer.True(widget:sceneObject() == go and widget:masterWindow() == window, "stored")
            Offer.True(window.m_uiBases[2] == widget, "owned by the window")
        end)
    end,
    bad = function() WithChat(function(window) Widget.New():DoInit(nil, window, true) end) end,
})

Offer.Check("UIBase.DoDestroy", {
    call = function()
        WithChat(function(window, view)
            local widget = Widget.New()
            widget:DoInit(view:Find("Marquee"), window, true)
            widget:DoDestroy()
            widget:DoDestroy()
            Offer.Equal(widget:IsDestroyed(), true, "destroyed")
            Offer.Frames(1)
            Offer.Equal(view:Find("Widgets", "Marquee"), nil, "its object went at the frame's end")
            Offer.TakeLog()
        end)
    end,
    bad = function() UIBase.DoDestroy(5) end,
})

Offer.Check("UIBase.IsDestroyed", {
    call = function()
        local kept = nil
        WithChat(function(_, view)
            kept = view
            Offer.Equal(view:IsDestroyed(), false, "live")
        end)
        Offer.Equal(kept:IsDestroyed(), true, "gone with its window")
    end,
    bad = function() UIBase.IsDestroyed({}) end,
})

Offer.Check("UIBase.Find", {
    call = function()
        WithChat(function(_, view)
            Offer.Equal(view:Find("Clicked"):GetName(), "Clicked", "by name")
            Offer.Equal(view:Find("Panel", "Clicked"):GetName(), "Clicked", "under a parent")
            Offer.Equal(view:Find(TextExt, "Title").ContentId, 40061, "a component")
            Offer.True(view:Find(TextExt, "Panel", "Title") ~= nil, "a component under a parent")
            Offer.Equal(view:Find(Button, "Title"), nil, "no such component")
            Offer.Equal(view:Find("Panel", "Missing"), nil, "a missing child")
            Logged("sceneobject not exists Missing")
        end)
    end,
    bad = function() WithChat(function(_, view) view:Find(nil) end) end,
})

Offer.Check("UIBase.StartTask", {
    call = function()
        WithChat(function(_, view)
            local ran = false
            local task = UIBase.CreateDelayTask(0, function() ran = true end)
            view:StartTask(task)
            Offer.Until(function() return ran end, 10)
        end)
    end,
    bad = function() WithChat(function(_, view) view:StartTask(nil) end) end,
})

Offer.Check("UIBase.DelayToDo", {
    call = function()
        WithChat(function(_, view)
            local runs = {}
            view:DelayToDo(function() runs.frame = true end)
            view:DelayToDo(0, function() runs.zero = true end)
            view:DelayToDo(0.05, function() runs.later = true end)
            view:DelayToDo(UIBase.CreateDelayTask(0, function() runs.task = true end))
            Offer.Equal(runs, {}, "none at once")
            Offer.Until(function() return runs.frame and runs.zero and runs.task and runs.later end, 2000)
        end)
    end,
    bad = function() WithChat(function(_, view) view:DelayToDo("soon") end) end,
})

Offer.Check("UIBase.CreateDelayTask", {
    call = function()
        local ran = false
        local task = UIBase.CreateDelayTask(0, function() ran = true end)
        Offer.Frames(3)
        Offer.Equal(ran, false, "not started")
        XInterface.StartTask(task)
        Offer.Until(function() return ran end, 10)
    end,
    bad = function() UIBase.CreateDelayTask(0, nil) end,
})

Offer.Check("UIBase.OnInitting", {
    call = function()
        WithChat(function(window, view)
            local widget = Widget.New()
            widget:DoInit(view:Find("Widgets"), window, true)
            UIBase.OnInitting(widget)
            Offer.Equal(widget.ctrls, 2, "the controls found again")
            Offer.Equal(widget.events, 2, "and the events set")
        end)
    end,
    bad = function() UIBase.OnInitting(5) end,
})

Offer.Check("UIBase.OnDestroy", {
    call = function()
        WithChat(function(window, view)
            local widget = Widget.New()
            widget:DoInit(view:Find("Widgets"), window, true)
            UIBase.OnDestroy(widget)
            Offer.Equal(widget.destroyed, 1, "the widget's own hook")
            Offer.Equal(widget:IsDestroyed(), false, "the hook alone destroys nothing")
            W:CloseWindow(kChat, CloseFlag.Destroy)
            Offer.Equal(widget.destroyed, 2, "and again as its window goes")
        end)
    end,
    bad = function() UIBase.OnDestroy(nil) end,
})

Offer.Check("WindowView.OnInitCtrl", {
    call = function()
        WithChat(function(_, view)
            view.clicked = nil
            WindowView.OnInitCtrl(view)
            Offer.True(view.clicked ~= nil, "the view's own controls found again")
        end)
    end,
    bad = function() WindowView.OnInitCtrl(5) end,
})

Offer.Check("UIWidget.OnInitCtrl", {
    call = function()
        WithChat(function(window, view)
            local widget = Widget.New()
            widget:DoInit(view:Find("Widgets"), window, true)
            UIWidget.OnInitCtrl(widget)
            Offer.Equal(widget.ctrls, 2, "the widget's own hook")
        end)
    end,
    bad = function() UIWidget.OnInitCtrl(nil) end,
})

Offer.Check("UIWidget.OnInitEvents", {
    call = function()
        WithChat(function(window, view)
            local widget = Widget.New()
            widget:DoInit(view:Find("Widgets"), window, true)
            UIWidget.OnInitEvents(widget)
            Offer.Equal(widget.events, 2, "the widget's own hook")
        end)
    end,
    bad = function() UIWidget.OnInitEvents("widget") end,
})

-- Texts.

Offer.Check("TextMgr.GetUIText", {
    call = function()
        Offer.Equal(TextMgr.GetUIText(40007), "OK", "a text")
        Offer.Equal(TextMgr.GetUIText(40002, -1, { "eu-1" }), "Server  eu-1", "with an argument")
        Offer.Equal(TextMgr.GetUIText(40007, -1, nil), "OK", "no arguments")
        Offer.Equal(TextMgr.GetUIText(7), "", "no row")
        Logged("UIText id{7｝ not found!")
    end,
    bad = function() TextMgr.GetUIText("OK") end,
})

Offer.Check("TextMgr.GetNoticText", {
    call = function()
        Offer.Equal(TextMgr.GetNoticText(40007), "", "the notices have no row of that id")
        Logged("NoticText id{40007｝ not found!")
        Offer.Equal(TextMgr.GetNoticText(8, 0, { "a" }), "", "nor of this one")
        Logged("NoticText id{8｝ not found!")
    end,
    bad = function() TextMgr.GetNoticText({}) end,
})

Offer.Check("TextMgr.GetSysText", {
    call = function()
        Offer.Equal(TextMgr.GetSysText(60002), "Mountains", "a system text")
        Offer.Equal(TextMgr.GetSysText(60002, 0, {}), "Mountains", "its first variant")
        Offer.Equal(TextMgr.GetSysText(9), "", "no row")
        Logged("SysText id{9｝ not found!")
    end,
    bad = function() TextMgr.GetSysText(60002, "first", nil) end,
})

Offer.Check("TextMgr.GetNotify", {
    call = function()
        Offer.Equal(TextMgr.GetNotify(3), nil, "no notification of that id")
        Logged("Notify id{3｝ not found!")
    end,
    bad = function() TextMgr.GetNotify("three") end,
})

Offer.Check("TextMgr.ConverArgsText", {
    call = function()
        Offer.Equal(TextMgr.ConverArgsText("Win^Lose^Draw", 1), "Lose", "a variant")
        Offer.Equal(TextMgr.ConverArgsText("Win^Lose^Draw", -1), "Win^Lose^Draw", "all variants")
        Offer.Equal(TextMgr.ConverArgsText("Win^Lose^Draw", 3), "Win^Lose^Draw", "beyond the variants")
        Logged("GetUIText error,flag is out of text range")
        Offer.Equal(TextMgr.ConverArgsText("{num-0} in {time-1}", { "50", "3 min" }), "50 in 3 min", "typed")
        Offer.Equal(TextMgr.ConverArgsText("a {idui-0}^b", 0, { 40007 }), "a OK", "an interface text by id")
    end,
    bad = function() TextMgr.ConverArgsText(nil, 1) end,
})

Offer.Check("TextMgr.FormatSafe", {
    call = function()
        Offer.Equal(TextMgr.FormatSafe("plain", {}), "plain", "nothing to fill")
        Offer.Equal(TextMgr.FormatSafe("{0}-{1}-{2}", { "a" }), "a--", "the missing ones empty")
        Logged("format set error!!!{0}-{1}-{2}")
    end,
    bad = function() TextMgr.FormatSafe("{0}", nil) end,
})

Offer.Check("TextMgr.GetLanguageResPath", {
    call = function()
        local template = TextMgr.GetLanguageResPath(9101)
        local folder = string.match(template, "^(uisystem/International/[^/]+/)FlyText%.template$")
        Offer.True(folder ~= nil, "a template in the language's folder: " .. template)
        Offer.Equal(TextMgr.GetLanguageResPath(9102), folder .. "atlas/hpbar_a", "a sprite in its atlas folder")
        Offer.Equal(TextMgr.GetLanguageResPath(5), "", "no row")
        Logged("can't find CfgResource by id = 5")
    end,
    bad = function() TextMgr.GetLanguageResPath("FlyText") end,
})

Offer.Check("ColdText.GetSysText", {
    call = function()
        Offer.Equal(ColdText.GetSysText(60001), "Open land", "a system text")
        Offer.Equal(ColdText.GetSysText(0), "", "no text")
        Offer.Equal(ColdText.GetSysText(60001, -1, { "x" }), "Open land", "with arguments")
        Offer.Equal(ColdText.GetSysText(11), "", "no row")
        Logged("Text id{11｝ not found!")
    end,
    bad = function() ColdText.GetSysText({}) end,
})

Offer.Check("TextExt.ContentId", {
    call = function()
        WithChat(function(_, view)
            local title = view:Find(TextExt, "Title")
            Offer.Equal(title.ContentId, 40061, "set in the template")
            title.ContentId = 40007
            Offer.Equal(title.ContentId, 40007, "stored")
        end)
    end,
    bad = function() WithChat(function(_, view) view.clicked.ContentId = "OK" end) end,
})

Offer.Check("TextExt.SetGray", {
    call = function()
        WithChat(function(_, view)
            local text = view.clicked
            text.color = Color.New(1, 0.5, 0, 1)
            text:SetGray(true)
            text:SetGray(true)
            local grey = text.color
            Offer.True(math.abs(grey.r - 0.5) < 1e-4 and grey.r == grey.g and grey.g == grey.b, "grey")
            text:SetGray(false)
            Offer.Equal(text.color.g, 0.5, "the colour it had")
        end)
    end,
    bad = function() WithChat(function(_, view) view.clicked:SetGray("yes") end) end,
})

Offer.Check("TextExt.ChangeFont", {
    call = function()
        WithChat(function(_, view)
            view.clicked:ChangeFont()
            view.clicked:SetTextWithEllipsis("A")
            Offer.Equal(view.clicked.text, "A", "still lays out")
        end)
    end,
    bad = function() TextExt.ChangeFont(nil) end,
})

Offer.Check("TextExt.SetTextWithEllipsis", {
    call = function()
        WithChat(function(_, view)
            local text = view.clicked
            text:SetTextWithEllipsis("fits")
            Offer.Equal(text.text, "fits", "whole")
            local long = string.rep("very long line ", 40)
            text:SetTextWithEllipsis(long)
            Offer.True(#text.text < #long and text.text:sub(-3) == "…", "cut with an ellipsis")
            text:SetTextWithEllipsis("")
            Offer.Equal(text.text, "", "emptied")
        end)
    end,
    bad = function() WithChat(function(_, view) view.clicked:SetTextWithEllipsis({}) end) end,
})

-- A click cannot be made from a script; what shows is that a missing action changes nothing and a given one
-- is taken.
Offer.Check("UIExtend.ClickSound", {
    call = function()
        WithChat(function(_, view)
            local button = view:Find(Button, "Close")
            UIExtend.ClickSound(button, nil)
            UIExtend.ClickSound(button, function() ColdWindow.CloseWindow(kChat, CloseFlag.Destroy) end)
            Offer.True(W:IsOpen(kChat), "nothing runs before a click")
        end)
    end,
    bad = function() UIExtend.ClickSound(5, function() end) end,
})

Offer.Check("UIExtend.uiGray", {
    call = function()
        local grey = UIExtend.uiGray()
        Offer.True(grey ~= nil and UIExtend.uiGray() == grey, "one grey material, kept")
    end,
    nobad = "a static function of no arguments",
})

Offer.Check("UIExtend.SetGray", {
    call = function()
        WithChat(function(_, view)
            local panel = view:Find(Image, "Panel")
            UIExtend.SetGray(panel, true)
            UIExtend.SetGray(panel, false)
            UIExtend.SetGray(nil, true)
            Offer.True(panel.color ~= nil, "the image stays")
        end)
    end,
    bad = function() WithChat(function(_, view) UIExtend.SetGray(view:Find(Image, "Panel"), "grey") end) end,
})

Offer.Check("UIExtend.SetGrayFromNode", {
    call = function()
        WithChat(function(_, view)
            local text = view.clicked
            text.color = Color.New(1, 0.5, 0, 1)
            UIExtend.SetGrayFromNode(view:Find("Panel"), true)
            Offer.True(text.color.r == text.color.b and math.abs(text.color.r - 0.5) < 1e-4, "the text below is grey")
            UIExtend.SetGrayFromNode(view:Find("Panel"), false)
            Offer.Equal(text.color.b, 0, "its colour is back")
        end)
    end,
    bad = function() UIExtend.SetGrayFromNode(5, true) end,
})

Offer.Check("UIExtend.SetButtonGray", {
    call = function()
        WithChat(function(_, view)
            local button = view:Find(Button, "Close")
            UIExtend.SetButtonGray(button, true, true)
            Offer.Equal(button:IsEnabled(), false, "a grey button takes no clicks")
            UIExtend.SetButtonGray(button, false, true)
            Offer.Equal(button:IsEnabled(), true, "clickable again")
            UIExtend.SetButtonGray(button, true, false)
            Offer.Equal(button:IsEnabled(), true, "grey only")
        end)
    end,
    bad = function() WithChat(function(_, view) UIExtend.SetButtonGray(view:Find(Button, "Close"), true, nil) end) end,
})

Offer.Check("UIExtend.SetColor", {
    call = function()
        WithChat(function(_, view)
            for _, graphic in ipairs({ view:Find(Image, "Panel"), view.clicked }) do
                UIExtend.SetColor(graphic, 255, 128, 0, 255)
                local color = graphic.color
                Offer.True(color.r == 1 and math.abs(color.g - 128 / 255) < 1e-5 and color.b == 0, "the colour")
            end
        end)
    end,
    bad = function() WithChat(function(_, view) UIExtend.SetColor(view.clicked, "red", 0, 0, 255) end) end,
})

Offer.Check("UIExtend.SetAlpha", {
    call = function()
        WithChat(function(_, view)
            local panel = view:Find(Image, "Panel")
            local red = panel.color.r
            UIExtend.SetAlpha(panel, 51)
            Offer.True(math.abs(panel.color.a - 0.2) < 1e-5 and panel.color.r == red, "the alpha alone")
        end)
    end,
    bad = function() WithChat(function(_, view) UIExtend.SetAlpha(view:Find(Image, "Panel"), nil) end) end,
})

Offer.Check("UIExtend.SetOutlineColor", {
    call = function()
        WithChat(function(_, view)
            local color = view.clicked.color
            UIExtend.SetOutlineColor(view.clicked)
            Offer.Equal(view.clicked.color.r, color.r, "a text without an outline stays as it is")
        end)
    end,
    bad = function() UIExtend.SetOutlineColor(5) end,
})

Offer.Check("UIExtend.SetBtnText", {
    call = function()
        WithChat(function(_, view)
            UIExtend.SetBtnText(view:Find(Button, "Close"), "Shut")
            Offer.Equal(view:Find(TextExt, "CloseLabel").text, "Shut", "the button's label")
        end)
    end,
    bad = function() WithChat(function(_, view) UIExtend.SetBtnText(view:Find(Button, "Close"), {}) end) end,
})

-- The sprites have no reading from scripts: what shows is that a sprite there loads without a fault, and
-- one that is not there is logged.
Offer.Check("UIExtend.SetUISprite", {
    call = function()
        WithChat(function(_, view)
            UIExtend.SetUISprite(view:Find(Image, "Panel"), "battle", "icon_siege", true)
            Offer.Equal(Offer.TakeLog().errors, {}, "loaded")
            UIExtend.SetUISprite(nil, "battle", "icon_siege", true)
        end)
    end,
    bad = function() WithChat(function(_, view) UIExtend.SetUISprite(view:Find(Image, "Panel"), nil, "x", true) end) end,
})

Offer.Check("UIExtend.SetBigUISprite", {
    call = function()
        WithChat(function(_, view)
            UIExtend.SetBigUISprite(view:Find(Image, "Panel"), "nowhere", false, "neither")
            Offer.True(#Offer.TakeLog().errors > 0, "the failed loads are logged")
        end)
    end,
    bad = function() WithChat(function(_, view) UIExtend.SetBigUISprite(view:Find(Image, "Panel"), "a", "no", "b") end) end,
})

-- A scene object of a sprite renderer for the length of `body`.
local function WithSpriteRenderer(body)
    local go = SceneObject.New("OfferSprite")
    local renderer = go:AddComponent(SpriteRenderer)
    local ok, failure = pcall(body, renderer)
    go:Destroy()
    if not ok then error(failure, 0) end
end

Offer.Check("UIExtend.SetFullUISprite", {
    call = function()
        WithChat(function(_, view)
            UIExtend.SetFullUISprite(view:Find(Image, "Panel"), "uisystem/battle/atlas/icon_siege", false)
        end)
        WithSpriteRenderer(function(renderer)
            UIExtend.SetFullUISprite(renderer, "uisystem/battle/atlas/icon_siege")
        end)
        Offer.Equal(Offer.TakeLog().errors, {}, "both loaded")
        UIExtend.SetFullUISprite(nil, "uisystem/battle/atlas/icon_siege", false)
    end,
    bad = function() WithChat(function(_, view) UIExtend.SetFullUISprite(view:Find(Button, "Close"), "x", false) end) end,
})

Offer.Check("UIExtend.SetSprite", {
    call = function()
        WithSpriteRenderer(function(renderer) UIExtend.SetSprite(renderer, "battle", "icon_siege") end)
        Offer.Equal(Offer.TakeLog().errors, {}, "loaded")
        UIExtend.SetSprite(nil, "battle", "icon_siege")
    end,
    bad = function() WithSpriteRenderer(function(renderer) UIExtend.SetSprite(renderer, {}, "icon_siege") end) end,
})

Offer.Check("UIExtend.WrapWithEllipsis", {
    call = function()
        WithChat(function(_, view)
            local text = view.clicked
            UIExtend.WrapWithEllipsis(text, "fits")
            Offer.Equal(text.text, "fits", "whole")
            UIExtend.WrapWithEllipsis(text, "")
            Offer.Equal(text.text, "fits", "an empty value is ignored")
            local long = string.rep("very long line ", 40)
            UIExtend.WrapWithEllipsis(text, long)
            Offer.True(#text.text < #long and text.text:sub(-3) == "...", "cut with dots")
        end)
    end,
    bad = function() WithChat(function(_, view) UIExtend.WrapWithEllipsis(view.clicked, {}) end) end,
})

Offer.Check("UIExtend.filterTextRich", {
    call = function()
        Offer.Equal(UIExtend.filterTextRich("<color=#ffe050>[12,34]</color>"), "[12,34]", "tags left out")
        Offer.Equal(UIExtend.filterTextRich(nil), "", "no text")
    end,
    bad = function() UIExtend.filterTextRich({}) end,
})

Offer.Check("UIExtend.CalculateLengthOfText", {
    call = function()
        WithChat(function(_, view)
            local text = view.clicked
            local one = UIExtend.CalculateLengthOfText(text, "abc")
            Offer.True(one > 0, "a length")
            Offer.Equal(UIExtend.CalculateLengthOfText(text, "<b>abc</b>abc"), 2 * one, "tags left out")
            text.text = "abc"
            Offer.Equal(UIExtend.CalculateLengthOfText(text), one, "its own content")
            Offer.Equal(UIExtend.CalculateLengthOfText(nil), 0, "no text")
        end)
    end,
    bad = function() UIExtend.CalculateLengthOfText(5) end,
})

-- A filter on the chat's panel for the length of `body`.
local function WithFilter(body)
    WithChat(function(_, view)
        local filter = view:Find("Panel"):AddComponent(ImageRaycastFilter)
        body(filter)
    end)
end

Offer.Check("ImageRaycastFilter.reversed", {
    call = function()
        WithFilter(function(filter)
            Offer.Equal(filter.reversed, false, "at first")
            filter.reversed = true
            Offer.Equal(filter.reversed, true, "set")
        end)
    end,
    bad = function() WithFilter(function(filter) filter.reversed = 1 end) end,
})

Offer.Check("ImageRaycastFilter.alpahThreshold", {
    call = function()
        WithFilter(function(filter)
            Offer.True(math.abs(filter.alpahThreshold - 0.1) < 1e-6, "at first")
            filter.alpahThreshold = 0.5
            Offer.Equal(filter.alpahThreshold, 0.5, "set")
        end)
    end,
    bad = function() WithFilter(function(filter) filter.alpahThreshold = "half" end) end,
})

Offer.Check("TextureE.HightLight", {
    call = function()
        local framed = TextureE.HightLight(nil)
        Offer.True(framed ~= nil and framed ~= TextureE.HightLight(nil), "a new texture each time")
    end,
    bad = function() TextureE.HightLight(5) end,
})

Offer.Check("InputHelp.SetImeEnable", {
    call = function()
        InputHelp.SetImeEnable(true)
        InputHelp.SetImeEnable(false)
    end,
    bad = function() InputHelp.SetImeEnable("on") end,
})

-- The input listeners, on an object of their own or on the chat's controls.

-- The listener of that class on a new scene object, for the length of `body`.
local function WithListener(class, body)
    local go = SceneObject.New("OfferListener")
    local ok, failure = pcall(body, class.Get(go), go)
    go:Destroy()
    if not ok then error(failure, 0) end
end

-- Each field's kind: a callback, or a value with one to store and its reading.
local kValues = {
    bool = { set = true, read = function(v) return v end },
    float = { set = 2.5, read = function(v) return v end },
    int = { set = 3, read = function(v) return v end },
    vec2 = { set = function() return Vector2.New(1, 2) end, read = function(v) return v.x + 10 * v.y end, want = 21 },
    vec3 = { set = function() return Vector3.New(1, 2, 3) end, read = function(v) return v.x + 10 * v.y + 100 * v.z end,
             want = 321 },
}
local kFieldKinds = {
    downPos = "vec3", deltaDis = "float", horizal = "bool", offset = "vec2", isPointerDown = "bool",
    pointerDownTime = "float", triggerCount = "int", isLongPointerDown = "bool", lastLongPointerUp = "bool",
    lastLongPointerDownTime = "float", lastLongPointerDownTimeDelay = "float", downFlag = "bool",
    StartDragPosition = "vec2", upDragLength = "float", isUpDragTrue = "bool", parameter = "any",
}
local kStartValues = { lastLongPointerUp = true, lastLongPointerDownTimeDelay = 0.5, isPointerDown = false }

-- Hands the listener an event of that kind at (x, y), as the toolkit does.
local function Send(listener, kind, x, y, dx, dy, dragged)
    return Offer.Pointer(listener, kind, Offer.PointerEvent(x, y, dx, dy, dragged))
end

local function Tap(listener)
    Send(listener, "Down", 12, 34)
    Send(listener, "Up", 12, 34)
    Send(listener, "Click", 12, 34)
end

-- A drag from (100, 100) to `to`, in one step, and its end there.
local function DragTo(listener, to)
    Send(listener, "Down", 100, 100)
    Send(listener, "BeginDrag", 100, 100, 3, 4)
    Send(listener, "Drag", to[1], to[2], to[1] - 100, to[2] - 100)
    Send(listener, "EndDrag", to[1], to[2])
    Send(listener, "Up", to[1], to[2])
end

local function IsAt(vector, x, y, what) Offer.Equal({ vector.x, vector.y }, { x, y }, what) end

-- What a callback that takes the object alone gets from one firing.
local function ObjectOnce(calls, go)
    Offer.Equal(#calls, 1, "one call")
    Offer.Equal(#calls[1], 1, "one argument")
    Offer.True(calls[1][1] == go, "the listener's object")
end

-- The object and a position or delta, once.
local function ObjectAndVector(x, y)
    return function(calls, go)
        Offer.Equal(#calls, 1, "one call")
        Offer.True(calls[1][1] == go, "the listener's object")
        IsAt(calls[1][2], x, y, "the vector")
    end
end

-- The raw event, once, at that position.
local function EventAt(x, y)
    return function(calls)
        Offer.Equal(#calls, 1, "one call")
        Offer.Equal(#calls[1], 1, "the event alone")
        IsAt(calls[1][1].position, x, y, "the event's position")
    end
end

-- How the toolkit's events raise each callback field (`fire`), and what the callback receives (`got`). A
-- field that `never` fires is carried by the listener and raised by none of its events.
local kRaises = {
    onClick = { fire = Tap, got = ObjectOnce },
    -- Not before the delay is up; once it is, once in the press.
    onLongClick = {
        fire = function(listener)
            listener:SetLongDelayTime(60)
            Send(listener, "Down", 1, 1)
            Offer.Frames(2)
            Offer.Equal(listener.lastLongPointerUp, true, "no long press before the delay")
            listener:SetLongDelayTime(0)
            Offer.Frames(3)
            Send(listener, "Up", 1, 1)
        end,
        got = ObjectOnce,
    },
    onDown = { fire = function(listener) Send(listener, "Down", 1, 1) Send(listener, "Up", 1, 1) end, got = ObjectOnce },
    onUp = { fire = function(listener) Send(listener, "Down", 1, 1) Send(listener, "Up", 1, 1) end, got = ObjectOnce },
    onEnter = { fire = function(listener) Send(listener, "Enter", 1, 1) end, got = ObjectOnce },
    onExit = { fire = function(listener) Send(listener, "Exit", 1, 1) end, got = ObjectOnce },
    onSelect = { fire = function(listener) listener:OnSelect(Offer.PointerEvent(1, 1)) end, got = ObjectOnce },
    onUpdateSelect = {
        fire = function(listener) listener:OnUpdateSelected(Offer.PointerEvent(1, 1)) end,
        got = ObjectOnce,
    },
    -- A tap with no click callback reports where it was.
    onClickPos = { fire = Tap, got = ObjectAndVector(12, 34) },
    -- A press after one held past half a second counts 0; holding past it counts 1.
    onAdd = {
        fire = function(listener)
            listener.pointerDownTime = 0.6
            Send(listener, "Down", 1, 1)
            listener.pointerDownTime = 0.55
            Offer.Frames(1)
            Send(listener, "Up", 1, 1)
        end,
        got = function(calls, go)
            Offer.Equal(#calls, 2, "two calls")
            Offer.True(calls[1][1] == go and calls[2][1] == go, "the listener's object")
            Offer.Equal({ calls[1][2], calls[2][2] }, { 0, 1 }, "the counts")
        end,
    },
    onBeginDrag = { fire = function(listener) DragTo(listener, { 130, 105 }) end, got = ObjectAndVector(3, 4) },
    onDragPosBegin = { fire = function(listener) DragTo(listener, { 130, 105 }) end, got = ObjectAndVector(100, 100) },
    onDrag = { fire = function(listener) DragTo(listener, { 130, 105 }) end, got = ObjectAndVector(30, 5) },
    onDragPos = { fire = function(listener) DragTo(listener, { 130, 105 }) end, got = ObjectAndVector(130, 105) },
    onDragPosEnd = { fire = function(listener) DragTo(listener, { 130, 105 }) end, got = ObjectAndVector(130, 105) },
    onSrBeginDrag = { fire = function(listener) DragTo(listener, { 130, 105 }) end, got = EventAt(100, 100) },
    onSrDrag = { fire = function(listener) DragTo(listener, { 130, 105 }) end, got = EventAt(130, 105) },
    onSrEndDrag = { fire = function(listener) DragTo(listener, { 130, 105 }) end, got = EventAt(130, 105) },
    onSrScroll = { fire = function(listener) listener:OnScroll(Offer.PointerEvent(7, 8)) end, got = EventAt(7, 8) },
    onSrInitializePotentialDrag = {
        fire = function(listener) listener:OnInitializePotentialDrag(Offer.PointerEvent(7, 8)) end,
        got = EventAt(7, 8),
    },
    onDrop = {
        fire = function(listener, go) Send(listener, "Drop", 1, 1, 0, 0, go:GetTransform():GetChild(0):GetSceneObject()) end,
        got = function(calls, go)
            Offer.Equal(#calls, 1, "one call")
            Offer.True(calls[1][1] == go, "the listener's object")
            Offer.Equal(calls[1][2]:GetName(), "OfferDragged", "the dragged object")
        end,
    },
    -- Set to the horizontal with a lead of 5 px, a move of 20 px to the right says so once.
    onDefineDrag = {
        fire = function(listener)
            listener:InitDefineDragInfo(true, Vector2.New(5, 0))
            DragTo(listener, { 120, 100 })
        end,
        got = function(calls) Offer.Equal(calls, { { true } }, "to the right") end,
    },
    -- A drag that ends 25 px left of its start is a swipe to the left.
    onHorizontalDrag = {
        fire = function(listener) DragTo(listener, { 75, 100 }) end,
        got = function(calls, go)
            Offer.Equal(#calls, 1, "one call")
            Offer.True(calls[1][1] == go and calls[1][2] == true, "the object and the left")
        end,
    },
    -- The drag's lead on its axis, and NaN at its end.
    onHorizontalDraging = {
        fire = function(listener) DragTo(listener, { 130, 105 }) end,
        got = function(calls, go)
            Offer.Equal(#calls, 2, "the drag and its end")
            Offer.True(calls[1][1] == go and calls[1][2] == 30, "the object and 30 px")
            Offer.True(calls[2][2] ~= calls[2][2], "the end")
        end,
    },
    onVerticalDraging = {
        fire = function(listener) DragTo(listener, { 105, 130 }) end,
        got = function(calls, go)
            Offer.Equal(#calls, 2, "the drag and its end")
            Offer.True(calls[1][1] == go and calls[1][2] == 30, "the object and 30 px")
            Offer.True(calls[2][2] ~= calls[2][2], "the end")
        end,
    },
    -- Beyond 20 px up it fires, once, and the press's click is lost.
    onUpDraging = {
        fire = function(listener)
            local clicked = false
            listener.upDragLength = 20
            listener.onClick = function() clicked = true end
            DragTo(listener, { 100, 130 })
            Send(listener, "Click", 100, 100)
            listener.onClick = nil
            -- Unset, it neither fires nor takes the click.
            Offer.Equal(clicked, listener.onUpDraging == nil, "the press's click")
        end,
        got = ObjectOnce,
    },
}

-- The tap-only listener carries these fields and raises them on no event; the button listener raises each of
-- its five on its own event, unfiltered.
local kClickNever = { onSelect = true, onUpdateSelect = true }
local kButtonEvents = { onClick = "Click", onDown = "Down", onUp = "Up", onSelect = "Select", onDelSelect = "Deselect" }

-- Sets a callback field, fires it through the events the toolkit hands over and checks what it received; a
-- callback that raises is logged and still gets the next event; cleared, it gets nothing.
local function ChecksCallback(class, className, field)
    local raises = kRaises[field]
    local fire, got = raises and raises.fire, raises and raises.got
    if className == "BtnTriggerListener" then
        fire, got = function(listener) Send(listener, kButtonEvents[field], 1, 1) end, ObjectOnce
    end
    local never = className == "ClickEventTriggerListener" and kClickNever[field]
    if never then
        fire = function(listener)
            Tap(listener)
            for _, kind in ipairs({ "Enter", "Exit", "Select", "Deselect" }) do Send(listener, kind, 1, 1) end
        end
    end
    WithListener(class, function(listener, go)
        SceneObject.New("OfferDragged"):GetTransform():SetParent(go:GetTransform())
        Offer.Equal(listener[field], nil, "unset at first")
        local calls = {}
        listener[field] = function(...) calls[#calls + 1] = table.pack(...) end
        Offer.Equal(type(listener[field]), "function", "set")
        fire(listener, go)
        if never then
            Offer.Equal(#calls, 0, "no event raises it")
            return
        end
        for _, call in ipairs(calls) do call.n = nil end
        got(calls, go)

        local raised = 0
        listener[field] = function() raised = raised + 1 error("offer " .. field .. " raised") end
        fire(listener, go)
        Logged("offer " .. field .. " raised")
        fire(listener, go)
        Logged("offer " .. field .. " raised")
        Offer.Equal(raised, 2 * #calls, "the raising callback gets the next event too")

        listener[field] = nil
        Offer.Equal(listener[field], nil, "cleared")
        fire(listener, go)
    end)
end

local function CheckField(className, field)
    local class, kind = _G[className], kFieldKinds[field] or "callback"
    local name = className .. "." .. field
    -- A wrong value's error names the listener's own class, the shared fields' too; an error that names
    -- another is passed on without the field's name, so that the check fails.
    local function Refuses(value)
        return function()
            local _, message = pcall(WithListener, class, function(listener) listener[field] = value end)
            message = tostring(message)
            if not string.find(message, name, 1, true) then
                error("not named after " .. className .. ": " .. message:gsub(field, "<field>"), 0)
            end
            error(message, 0)
        end
    end
    if kind == "callback" then
        Offer.Check(name, {
            call = function() ChecksCallback(class, className, field) end,
            bad = Refuses(5),
        })
    elseif kind == "any" then
        Offer.Check(name, {
            call = function()
                WithListener(class, function(listener)
                    listener[field] = "the caller's"
                    Offer.Equal(listener[field], "the caller's", "kept")
                end)
            end,
            nobad = "a free slot that takes any value",
        })
    else
        local value = kValues[kind]
        Offer.Check(name, {
            call = function()
                WithListener(class, function(listener)
                    if kStartValues[field] ~= nil then Offer.Equal(listener[field], kStartValues[field], "at first") end
                    local set = value.set
                    if type(set) == "function" then set = set() end
                    if kind == "bool" then set = not listener[field] end
                    listener[field] = set
                    local want = value.want
                    if want == nil then want = set end
                    Offer.Equal(value.read(listener[field]), want, "stored")
                end)
            end,
            bad = Refuses({}),
        })
    end
end

local kHoldFields = { "onClick", "onLongClick", "onDown", "onEnter", "onExit", "onUp", "onSelect", "onUpdateSelect",
    "onClickPos", "downPos", "deltaDis", "horizal", "offset", "onAdd", "isPointerDown", "pointerDownTime",
    "triggerCount", "isLongPointerDown", "lastLongPointerUp", "lastLongPointerDownTime", "lastLongPointerDownTimeDelay" }
local kDragFields = { "onBeginDrag", "onDragPosBegin", "onDrag", "onDragPos", "onDragPosEnd", "onDrop", "onDefineDrag",
    "onSrBeginDrag", "onSrDrag", "onSrEndDrag", "onSrScroll", "onSrInitializePotentialDrag", "downFlag",
    "onHorizontalDrag", "StartDragPosition", "onHorizontalDraging", "onVerticalDraging", "parameter", "onUpDraging",
    "upDragLength", "isUpDragTrue" }
for _, field in ipairs(kHoldFields) do
    CheckField("EventTriggerListener", field)
    CheckField("ClickEventTriggerListener", field)
end
for _, field in ipairs(kDragFields) do CheckField("EventTriggerListener", field) end
for _, field in ipairs({ "onClick", "onDown", "onUp", "onSelect", "onDelSelect" }) do
    CheckField("BtnTriggerListener", field)
end

-- Get finds or adds the listener; the two trigger listeners make the object's graphic a raycast target.
for className, makesTarget in pairs({ EventTriggerListener = true, ClickEventTriggerListener = true,
                                      BtnTriggerListener = false }) do
    Offer.Check(className .. ".Get", {
        call = function()
            WithChat(function(_, view)
                local class, title = _G[className], view:Find(TextExt, "Title")
                title.raycastTarget = false
                local listener = class.Get(title:GetSceneObject())
                Offer.True(listener ~= nil and class.Get(title:GetSceneObject()) == listener, "one listener")
                Offer.Equal(title.raycastTarget, makesTarget, "the title's raycast target")
            end)
        end,
        bad = function() _G[className].Get(nil) end,
    })
end

for _, className in ipairs({ "EventTriggerListener", "ClickEventTriggerListener" }) do
    Offer.Check(className .. ".SetLongDelayTime", {
        call = function()
            WithListener(_G[className], function(listener)
                listener:SetLongDelayTime(2)
                Offer.Equal(listener.lastLongPointerDownTimeDelay, 2, "the long press's delay")
            end)
        end,
        bad = function() WithListener(_G[className], function(listener) listener:SetLongDelayTime("long") end) end,
    })
end

Offer.Check("EventTriggerListener.InitDefineDragInfo", {
    call = function()
        WithListener(EventTriggerListener, function(listener)
            listener:InitDefineDragInfo(true, Vector2.New(3, 0))
            Offer.Equal(listener.horizal, true, "horizontal")
            Offer.Equal(listener.offset.x, 3, "the offset")
        end)
    end,
    bad = function() WithListener(EventTriggerListener, function(listener) listener:InitDefineDragInfo(true, 5) end) end,
})

-- The handlers that the toolkit never calls: a caller hands them an event, and they raise their callbacks.
local function ChecksHandler(handler, field, wantsEvent)
    WithListener(EventTriggerListener, function(listener, go)
        local got
        listener[field] = function(...) got = { ... } end
        listener[handler](listener, Offer.PointerEvent(12, 34))
        Offer.Equal(#got, 1, "one argument")
        if wantsEvent then
            Offer.Equal(got[1].position.x, 12, "the event's position")
            Offer.Equal(got[1].position.y, 34, "the event's position")
        else
            Offer.True(got[1] == go, "the listener's object")
        end
        listener[field] = function() error("offer " .. handler) end
        listener[handler](listener, Offer.PointerEvent(0, 0))
        Logged("offer " .. handler)
        listener[field] = nil
        listener[handler](listener, Offer.PointerEvent(0, 0))
    end)
end

for handler, raised in pairs({ OnSelect = { "onSelect", false }, OnUpdateSelected = { "onUpdateSelect", false },
                               OnScroll = { "onSrScroll", true },
                               OnInitializePotentialDrag = { "onSrInitializePotentialDrag", true } }) do
    Offer.Check("EventTriggerListener." .. handler, {
        call = function() ChecksHandler(handler, raised[1], raised[2]) end,
        bad = function()
            WithListener(EventTriggerListener, function(listener) listener[handler](listener, Vector2.New(1, 2)) end)
        end,
    })
end

-- The forbidden-word filter.

Offer.Check("SensitiveWordMgr.ReplaceFilter", {
    call = function()
        local filtered = nil
        SensitiveWordMgr.ReplaceFilter("你是笨蛋吗", function(text) filtered = text end, "*")
        Offer.Until(function() return filtered ~= nil end, 2000)
        Offer.Equal(filtered, "你是**吗", "the word masked")
    end,
    bad = function() SensitiveWordMgr.ReplaceFilter("你是笨蛋吗", function() end, "") end,
})

-- The small widgets: the chat's own, and others on an object of their own.

-- A component of that class on a new scene object, for the length of `body`.
local function WithComponent(class, body)
    local go = SceneObject.New("OfferWidget")
    local ok, failure = pcall(body, go:AddComponent(class), go)
    go:Destroy()
    if not ok then error(failure, 0) end
end

Offer.Check("RadarChart.Init", {
    call = function()
        WithChat(function(_, view)
            local points = {}
            for _, name in ipairs({ "Title", "Clicked", "Close" }) do points[#points + 1] = view:Find(RectTransform, name) end
            view.radar:Init({ 0.5, 1, 0.25 }, { 1, 1, 1 }, points, Color.New(1, 0, 0, 1))
            view.radar:Init({}, {}, {}, Color.New(1, 0, 0, 1))
        end)
    end,
    bad = function() WithChat(function(_, view) view.radar:Init(5, {}, {}, Color.New(1, 0, 0, 1)) end) end,
})

Offer.Check("RadarChart.refresh", {
    call = function() WithChat(function(_, view) view.radar:refresh() end) end,
    bad = function() RadarChart.refresh(5) end,
})

Offer.Check("Circle.DrawCircle", {
    call = function()
        WithComponent(Circle, function(circle, go)
            local before = go:GetTransform():ChildCount()
            circle:DrawCircle(10, 4, Vector3.New(0, 0, 0))
            Offer.True(go:GetTransform():ChildCount() >= before, "drawn")
        end)
    end,
    bad = function() WithComponent(Circle, function(circle) circle:DrawCircle("ten", 4, Vector3.New(0, 0, 0)) end) end,
})

Offer.Check("Circle.color", {
    call = function()
        WithComponent(Circle, function(circle)
            circle.color = Color.New(0, 1, 0, 1)
            Offer.Equal(circle.color.g, 1, "stored")
        end)
    end,
    bad = function() WithComponent(Circle, function(circle) circle.color = "green" end) end,
})

Offer.Check("UICircle.Reposition", {
    call = function()
        WithChat(function(_, view)
            local ring, repositioned = view.ring, 0
            ring:SetOnReposition(function() repositioned = repositioned + 1 end)
            ring:Reposition()
            Offer.Equal(repositioned, 1, "laid out")
        end)
    end,
    bad = function() UICircle.Reposition(nil) end,
})

Offer.Check("UICircle.GetChildList", {
    call = function()
        WithChat(function(_, view)
            local children = view.ring:GetChildList()
            Offer.True(#children > 0, "the placed children")
            Offer.True(children[1] == view.ring:GetChild(0), "in order")
        end)
    end,
    bad = function() UICircle.GetChildList(5) end,
})

Offer.Check("UICircle.GetChild", {
    call = function()
        WithChat(function(_, view)
            Offer.True(view.ring:GetChild(0) ~= nil, "the first")
            Offer.Equal(view.ring:GetChild(99), nil, "none beyond")
        end)
    end,
    bad = function() WithChat(function(_, view) view.ring:GetChild("first") end) end,
})

Offer.Check("UICircle.GetIndex", {
    call = function()
        WithChat(function(_, view)
            local ring = view.ring
            Offer.Equal(ring:GetIndex(ring:GetChild(1)), 1, "its place")
            Offer.Equal(ring:GetIndex(view:sceneNode()), -1, "not a child")
            Offer.Equal(ring:GetIndex(nil), -1, "none")
        end)
    end,
    bad = function() WithChat(function(_, view) view.ring:GetIndex(5) end) end,
})

Offer.Check("UICircle.TweenToDestination", {
    call = function()
        WithChat(function(_, view)
            local done = false
            view.ring:TweenToDestination(0.05, function() done = true end)
            Offer.Until(function() return done end, 2000)
        end)
    end,
    bad = function() WithChat(function(_, view) view.ring:TweenToDestination("soon", nil) end) end,
})

Offer.Check("UICircle.SortByName", {
    call = function()
        WithChat(function(_, view)
            local title, close = view:Find("Title"):GetTransform(), view:Find("Close"):GetTransform()
            Offer.True(UICircle.SortByName(close, title) < 0, "Close before Title")
            Offer.True(UICircle.SortByName(title, close) > 0, "Title after Close")
            Offer.Equal(UICircle.SortByName(title, title), 0, "the same")
        end)
    end,
    bad = function() UICircle.SortByName(5, 6) end,
})

Offer.Check("UICircle.GetActive", {
    call = function()
        WithChat(function(_, view)
            Offer.Equal(UICircle.GetActive(view:Find("Title")), true, "shown")
            Offer.Equal(UICircle.GetActive(nil), false, "none")
        end)
    end,
    bad = function() UICircle.GetActive("Title") end,
})

-- Each setting of the circular layout, stored and read back.
for field, value in pairs({ clockwise = false, arrangement = Arrangement.left, sorting = Sorting.Alphabetic,
                            Sector = 180, radius = 75, angleOffset = 15, hideInactive = true, keepRotation = true }) do
    Offer.Check("UICircle." .. field, {
        call = function()
            WithChat(function(_, view)
                view.ring[field] = value
                Offer.Equal(view.ring[field], value, field)
                view.ring:Reposition()
            end)
        end,
        bad = function() WithChat(function(_, view) view.ring[field] = {} end) end,
    })
end

Offer.Check("UICircle.SetOnReposition", {
    call = function()
        WithChat(function(_, view)
            local runs = 0
            view.ring:SetOnReposition(function() runs = runs + 1 end)
            view.ring:Reposition()
            view.ring:SetOnReposition(nil)
            view.ring:Reposition()
            Offer.Equal(runs, 1, "once, until cleared")
        end)
    end,
    bad = function() WithChat(function(_, view) view.ring:SetOnReposition(5) end) end,
})

Offer.Check("UICircle.SetOnCustomSort", {
    call = function()
        WithChat(function(_, view)
            local ring, asked = view.ring, 0
            ring.sorting = Sorting.Custom
            ring:SetOnCustomSort(function(a, b)
                asked = asked + 1
                return UICircle.SortByName(b, a)
            end)
            ring:Reposition()
            Offer.True(asked > 0, "the layout asked the comparison")
            local children = ring:GetChildList()
            Offer.True(UICircle.SortByName(children[1], children[#children]) >= 0, "in the given order")
        end)
    end,
    bad = function() WithChat(function(_, view) view.ring:SetOnCustomSort("by name") end) end,
})

Offer.Check("Arrangement", {
    call = function() HasValues(Arrangement, { left = 0, up = 1, right = 2, down = 3 }, "the arrangements") end,
    nobad = "a table of values",
})
Offer.Check("Sorting", {
    call = function() HasValues(Sorting, { None = 0, Alphabetic = 1, Custom = 2 }, "the sortings") end,
    nobad = "a table of values",
})
Offer.Check("EAdaptType", {
    call = function() HasValues(EAdaptType, { Scale = 0, Size = 1 }, "the adaptations") end,
    nobad = "a table of values",
})

Offer.Check("UIAutoScrollText.JudgeScroll", {
    call = function()
        WithChat(function(_, view)
            view.marquee.Text.text = "short"
            view.marquee:JudgeScroll()
        end)
    end,
    bad = function() UIAutoScrollText.JudgeScroll({}) end,
})

Offer.Check("UIAutoScrollText.Mask", {
    call = function()
        WithChat(function(_, view)
            local mask = view.marquee.Mask
            Offer.True(mask ~= nil, "set in the template")
            view.marquee.Mask = nil
            Offer.Equal(view.marquee.Mask, nil, "cleared")
            view.marquee.Mask = mask
        end)
    end,
    bad = function() WithChat(function(_, view) view.marquee.Mask = 5 end) end,
})

Offer.Check("UIAutoScrollText.Text", {
    call = function()
        WithChat(function(_, view)
            local text = view.marquee.Text
            Offer.True(text ~= nil and text:GetSceneObject():GetName() == "MarqueeText", "set in the template")
            view.marquee.Text = view.clicked
            Offer.True(view.marquee.Text == view.clicked, "stored")
            view.marquee.Text = text
        end)
    end,
    bad = function() WithChat(function(_, view) view.marquee.Text = "text" end) end,
})

for field, value in pairs({ Difference = 12, ScrollSpeed = 3 }) do
    Offer.Check("UIAutoScrollText." .. field, {
        call = function()
            WithChat(function(_, view)
                view.marquee[field] = value
                Offer.Equal(view.marquee[field], value, field)
            end)
        end,
        bad = function() WithChat(function(_, view) view.marquee[field] = "fast" end) end,
    })
end

Offer.Check("BgAdapt.AdaptScale", {
    call = function() WithComponent(BgAdapt, function(adapt) adapt:AdaptScale() end) end,
    bad = function() BgAdapt.AdaptScale(5) end,
})
Offer.Check("BgAdapt.AdaptSize", {
    call = function() WithComponent(BgAdapt, function(adapt) adapt:AdaptSize() end) end,
    bad = function() BgAdapt.AdaptSize("bg") end,
})
Offer.Check("BgAdapt.AdaptType", {
    call = function()
        WithComponent(BgAdapt, function(adapt)
            Offer.Equal(adapt.AdaptType, EAdaptType.Scale, "at first")
            adapt.AdaptType = EAdaptType.Size
            Offer.Equal(adapt.AdaptType, EAdaptType.Size, "stored")
        end)
    end,
    bad = function() WithComponent(BgAdapt, function(adapt) adapt.AdaptType = "size" end) end,
})

Offer.Check("PhysicsMoveCtrl.StartMove", {
    call = function()
        WithComponent(PhysicsMoveCtrl, function(move)
            local moved, ended = 0, false
            move:StartMove(Vector3.New(100, 0, 0), 0.5, 150, 300, function(delta) moved = moved + delta.x end,
                function() ended = true end)
            Offer.Until(function() return ended end, 5000)
            Offer.True(moved > 0, "it moved along the delta")
        end)
    end,
    bad = function()
        WithComponent(PhysicsMoveCtrl, function(move) move:StartMove(5, 0.5, 150, 300, nil, nil) end)
    end,
})

Offer.Check("PhysicsMoveCtrl.Reset", {
    call = function()
        WithComponent(PhysicsMoveCtrl, function(move)
            local ended = false
            move:StartMove(Vector3.New(100, 0, 0), 0.5, 150, 300, nil, function() ended = true end)
            move:Reset()
            Offer.Frames(5)
            Offer.Equal(ended, false, "stopped without its end")
        end)
    end,
    bad = function() PhysicsMoveCtrl.Reset(nil) end,
})

Offer.Check("PlayUIAnimator.Play", {
    call = function() WithComponent(PlayUIAnimator, function(player) player:Play(0) end) end,
    bad = function() WithComponent(PlayUIAnimator, function(player) player:Play("first") end) end,
})

local kCrest = "uisystem/common/Crest"

Offer.Check("UITemplateLoader.LoadBy", {
    call = function()
        WithComponent(UITemplateLoader, function(loader, go)
            local clone = loader:LoadBy(kCrest, false)
            Offer.True(clone ~= nil and loader.Clone == clone, "a clone")
            Offer.Equal(go:GetTransform():ChildCount(), 1, "under the loader")
        end)
    end,
    bad = function() WithComponent(UITemplateLoader, function(loader) loader:LoadBy(nil, false) end) end,
})

Offer.Check("UITemplateLoader.Load", {
    call = function()
        WithComponent(UITemplateLoader, function(loader)
            Offer.Equal(loader:Load(false), nil, "nothing to load")
            Logged("预制件不存在")
            loader:LoadBy(kCrest, false)
            local second = loader:Load(false)
            Offer.True(second ~= nil and loader.Clone == second, "a second clone")
        end)
    end,
    bad = function() WithComponent(UITemplateLoader, function(loader) loader:Load("shell") end) end,
})

Offer.Check("UITemplateLoader.Save", {
    call = function()
        WithComponent(UITemplateLoader, function(loader)
            loader:LoadBy(kCrest, false)
            loader.Clone:GetTransform():SetLocalScale(Vector3.New(2, 2, 2))
            loader:Save()
            local again = loader:Load(false)
            Offer.Equal(again:GetTransform():LocalScale().x, 2, "the saved layout")
        end)
    end,
    bad = function() UITemplateLoader.Save(5) end,
})

Offer.Check("UITemplateLoader.Delete", {
    call = function()
        WithComponent(UITemplateLoader, function(loader)
            loader:LoadBy(kCrest, false)
            loader:Delete()
            Offer.Equal(loader.Clone, nil, "no clone")
        end)
    end,
    bad = function() UITemplateLoader.Delete({}) end,
})

Offer.Check("UITemplateLoader.Template", {
    call = function()
        WithComponent(UITemplateLoader, function(loader)
            Offer.Equal(loader.Template, nil, "none at first")
            loader:LoadBy(kCrest, false)
            local template = loader.Template
            Offer.True(template ~= nil, "the loaded asset")
            loader.Template = nil
            Offer.Equal(loader.Template, nil, "cleared")
            loader.Template = template
            Offer.True(loader:Load(false) ~= nil, "loads from it")
        end)
    end,
    bad = function() WithComponent(UITemplateLoader, function(loader) loader.Template = 5 end) end,
})

Offer.Check("UITemplateLoader.Clone", {
    call = function()
        WithComponent(UITemplateLoader, function(loader)
            Offer.Equal(loader.Clone, nil, "none at first")
            Offer.True(loader:LoadBy(kCrest, false) == loader.Clone, "the last clone")
        end)
    end,
    bad = function() WithComponent(UITemplateLoader, function(loader) loader.Clone = nil end) end,
})

-- The rich text of the chat line.

-- The chat's line once the filter has passed its text. These checks step frames without drawing them, so the
-- conversion that the drawing makes is not seen here (the chat's own test draws it).
local function WithChatLine(body)
    WithChat(function(window, view)
        Offer.Until(function() return view.line.text ~= "" end, 2000)
        body(view.line, view, window)
    end)
end

Offer.Check("InlineText.AddHrefClickListener", {
    call = function()
        WithChatLine(function(line)
            local heard = function() end
            line:AddHrefClickListener(heard)
            line:RemoveHrefClickListener(heard)
        end)
    end,
    bad = function() WithChatLine(function(line) line:AddHrefClickListener("tap") end) end,
})

Offer.Check("InlineText.RemoveHrefClickListener", {
    call = function()
        WithChatLine(function(line)
            local heard = function() end
            line:AddHrefClickListener(heard)
            line:RemoveHrefClickListener(heard)
            line:RemoveHrefClickListener(heard)
        end)
    end,
    bad = function() WithChatLine(function(line) line:RemoveHrefClickListener(5) end) end,
})

Offer.Check("InlineText.RemoveAllHrefClickListeners", {
    call = function() WithChatLine(function(line) line:RemoveAllHrefClickListeners() end) end,
    bad = function() InlineText.RemoveAllHrefClickListeners(nil) end,
})

Offer.Check("InlineText.Manager", {
    call = function()
        WithChatLine(function(line)
            local manager = line:Manager()
            Offer.True(manager ~= nil and line:Manager() == manager, "the canvas's manager")
        end)
    end,
    bad = function() InlineText.Manager(5) end,
})

Offer.Check("InlineText.OutputText", {
    call = function()
        WithChatLine(function(line)
            local shown = line.OutputText
            Offer.Equal(type(shown), "string", "the text as laid out")
            Offer.Equal(string.find(shown, "[1#EmojiB_01]", 1, true), nil, "never an emoji tag")
        end)
    end,
    bad = function() WithChatLine(function(line) line.OutputText = "typed" end) end,
})

Offer.Check("InlineText.SelfChangeLine", {
    call = function()
        WithChatLine(function(line) Offer.True(math.type(line.SelfChangeLine) == "integer", "a count") end)
    end,
    bad = function() WithChatLine(function(line) line.SelfChangeLine = 2 end) end,
})

-- The manager's settings, stored, read back and restored.
for field, value in pairs({ RenderType = EmojiRenderType.RenderGroup, AnimationSpeed = 8, EmojiSize = 36 }) do
    Offer.Check("InlineManager." .. field, {
        call = function()
            WithChatLine(function(line)
                local manager = line:Manager()
                local old = manager[field]
                manager[field] = value
                Offer.Equal(manager[field], value, field)
                manager[field] = old
            end)
        end,
        bad = function() WithChatLine(function(line) line:Manager()[field] = "more" end) end,
    })
end

Offer.Check("InlineManager.ForceRebuild", {
    call = function()
        WithChatLine(function(line)
            line:Manager():ForceRebuild()
            Offer.Frames(2)
            Offer.True(line.text ~= "", "the line keeps its text")
        end)
    end,
    bad = function() InlineManager.ForceRebuild(5) end,
})

Offer.Check("InlineManager.ClearAllSprites", {
    call = function() WithChatLine(function(line) line:Manager():ClearAllSprites() end) end,
    bad = function() InlineManager.ClearAllSprites("all") end,
})

Offer.Check("EmojiRenderType", {
    call = function() HasValues(EmojiRenderType, { RenderGroup = 0, RenderUnit = 1, RenderBoth = 2 }, "the renderers") end,
    nobad = "a table of values",
})

Offer.Check("ParserTransmit.AddParser", {
    call = function()
        local parser = HrefParser.New()
        ParserTransmit.AddParser(parser)
        Offer.Equal(ParserTransmit.RemoveParser(parser), true, "it was added")
    end,
    bad = function() ParserTransmit.AddParser(5) end,
})

Offer.Check("ParserTransmit.RemoveParser", {
    call = function()
        local parser = HrefParser.New()
        ParserTransmit.AddParser(parser)
        Offer.Equal(ParserTransmit.RemoveParser(parser), true, "removed")
        Offer.Equal(ParserTransmit.RemoveParser(parser), false, "no longer there")
    end,
    bad = function() ParserTransmit.RemoveParser("emoji") end,
})

Offer.Check("IParser.Hot", {
    call = function()
        local parser = EmojiParser.New()
        Offer.Equal(parser.Hot, 0, "unused")
        parser.Hot = 5
        Offer.Equal(parser.Hot, 5, "stored")
    end,
    bad = function() EmojiParser.New().Hot = "hot" end,
})

Offer.Check("EmojiParser.New", {
    call = function() Offer.True(EmojiParser.New() ~= EmojiParser.New(), "a parser each") end,
    nobad = "a constructor without arguments",
})

Offer.Check("HrefParser.New", {
    call = function() Offer.True(HrefParser.New() ~= HrefParser.New(), "a parser each") end,
    nobad = "a constructor without arguments",
})

-- The tutorial's trigger engine of the displayed battle. The checks put its progress back as they found it.

local kGuide = 3000
local kNoSuchTrigger = 999001

-- Runs `body` with the engine, then loads the progress it had before. The tutorial's first step runs from the
-- first window after the login, its script waiting for the camp: the checks leave it running.
local function WithTriggers(body)
    local triggers = TriggerMgr.Displayed()
    Offer.True(triggers ~= nil, "the displayed battle's engine")
    local finished, running = triggers:GetFinishTriggerList(), triggers.CurRunningTrgId
    local ok, failure = pcall(body, triggers, finished, running)
    triggers:ClearUnfinishDic()
    triggers:InitTrigger(finished)
    triggers.CurRunningTrgId = running
    if not ok then error(failure, 0) end
end

local function Contains(list, value)
    for _, each in ipairs(list) do
        if each == value then return true end
    end
    return false
end

Offer.Check("TriggerMgr.Displayed", {
    call = function() Offer.True(TriggerMgr.Displayed() == TriggerMgr.Displayed(), "one engine outside battle") end,
    nobad = "a static function of no arguments",
})

Offer.Check("TriggerMgr.InitTrigger", {
    call = function()
        WithTriggers(function(triggers, finished)
            triggers:ClearUnfinishDic()
            local conditions = triggers:InitTrigger(finished)
            Offer.Equal(conditions, triggers:GetUnFinishedTrgIdCount(), "the conditions with rows")
            Offer.Equal(triggers:GetFinishTriggerList(), finished, "the progress")
            triggers:ClearUnfinishDic()
            Offer.True(triggers:InitTrigger({ 101, 102 }) <= conditions, "fewer rows left when more are done")
        end)
    end,
    bad = function() WithTriggers(function(triggers) triggers:InitTrigger(5) end) end,
})

Offer.Check("TriggerMgr.ClearUnfinishDic", {
    call = function()
        WithTriggers(function(triggers)
            triggers:ClearUnfinishDic()
            Offer.Equal(triggers:GetUnFinishedTrgIdCount(), 0, "no rows left")
            Offer.Equal(triggers:IsGuideFinish(ECTrgType.OpenWindow), true, "nothing to start")
        end)
    end,
    bad = function() TriggerMgr.ClearUnfinishDic(5) end,
})

Offer.Check("TriggerMgr.DoTrigger", {
    call = function()
        WithTriggers(function(triggers)
            Offer.Equal(triggers:DoTrigger(ECTrgType.FirstFarm, nil, {}), false, "no row of that condition")
            Offer.Equal(triggers:DoTrigger(ECTrgType.OpenWindow, function() end, nil), false, "no window named")
        end)
    end,
    bad = function() WithTriggers(function(triggers) triggers:DoTrigger("farm", nil, {}) end) end,
})

Offer.Check("TriggerMgr.OnTriggerEnd", {
    call = function()
        WithTriggers(function(triggers)
            -- A step of a real id would end the running one; an id of 0 or less ends nothing.
            local running = triggers.CurRunningTrgId
            triggers:OnTriggerEnd(0)
            Logged("TriggerId is less than 0 !!!")
            triggers:OnTriggerEnd(-3)
            Logged("TriggerId is less than 0 !!!")
            Offer.Equal(triggers.CurRunningTrgId, running, "the running step goes on")
        end)
    end,
    bad = function() WithTriggers(function(triggers) triggers:OnTriggerEnd("done") end) end,
})

Offer.Check("TriggerMgr.AddFinishTrigger", {
    call = function()
        WithTriggers(function(triggers)
            triggers:AddFinishTrigger(kNoSuchTrigger)
            local list = triggers:GetFinishTriggerList()
            Offer.Equal(list[#list], kNoSuchTrigger, "finished last")
            triggers:AddFinishTrigger(kNoSuchTrigger)
            Logged("TriggerId is exist !!!")
        end)
    end,
    bad = function() WithTriggers(function(triggers) triggers:AddFinishTrigger(nil) end) end,
})

Offer.Check("TriggerMgr.AddFinishStep", {
    call = function()
        WithTriggers(function(triggers)
            triggers:AddFinishStep(kNoSuchTrigger, 5)
            triggers:AddFinishStep(kNoSuchTrigger, 3)
            Offer.Equal(Contains(triggers:GetFinishTriggerList(), kNoSuchTrigger), false, "a step does not finish it")
        end)
    end,
    bad = function() WithTriggers(function(triggers) triggers:AddFinishStep(kNoSuchTrigger, "five") end) end,
})

Offer.Check("TriggerMgr.QuitCurScript", {
    call = function()
        -- This stops the first step's waiting script for good: nothing later here needs it.
        WithTriggers(function(triggers, _, running)
            local wasRunning = triggers:IsGuideRunning()
            triggers:QuitCurScript(true)
            Offer.Equal(triggers.CurRunningTrgId, 0, "no step runs")
            Offer.Equal(triggers:IsGuideRunning(), wasRunning, "running until the step ends")
        end)
    end,
    bad = function() TriggerMgr.QuitCurScript(nil, true) end,
})

Offer.Check("TriggerMgr.IsGuideRunning", {
    call = function()
        WithTriggers(function(triggers, _, running)
            Offer.Equal(triggers:IsGuideRunning(), running ~= 0, "a step's script runs")
        end)
    end,
    bad = function() TriggerMgr.IsGuideRunning("x") end,
})

Offer.Check("TriggerMgr.IsGuideFinish", {
    call = function()
        WithTriggers(function(triggers)
            Offer.Equal(triggers:IsGuideFinish(ECTrgType.FirstFarm), true, "no row of that condition")
            triggers:ClearUnfinishDic()
            triggers:InitTrigger({})
            Offer.Equal(triggers:IsGuideFinish(ECTrgType.EnterMainCity), false, "the camp's row waits")
        end)
    end,
    bad = function() WithTriggers(function(triggers) triggers:IsGuideFinish("farm") end) end,
})

Offer.Check("TriggerMgr.IsBtnOpened", {
    call = function()
        WithTriggers(function(triggers, finished)
            Offer.Equal(triggers:IsBtnOpened("Nothing"), false, "no row names it")
            triggers:ClearUnfinishDic()
            triggers:InitTrigger({})
            Offer.Equal(triggers:IsBtnOpened("Train"), false, "its trigger waits")
        end)
    end,
    bad = function() WithTriggers(function(triggers) triggers:IsBtnOpened({}) end) end,
})

Offer.Check("TriggerMgr.GetUnFinishedTrgIdCount", {
    call = function()
        WithTriggers(function(triggers)
            triggers:ClearUnfinishDic()
            Offer.Equal(triggers:InitTrigger({}), triggers:GetUnFinishedTrgIdCount(), "the conditions")
        end)
    end,
    bad = function() TriggerMgr.GetUnFinishedTrgIdCount(5) end,
})

Offer.Check("TriggerMgr.GetFinishTriggerList", {
    call = function()
        WithTriggers(function(triggers)
            triggers:ClearUnfinishDic()
            triggers:InitTrigger({ 101 })
            Offer.Equal(triggers:GetFinishTriggerList(), { 101 }, "the loaded progress")
        end)
    end,
    bad = function() TriggerMgr.GetFinishTriggerList("x") end,
})

Offer.Check("TriggerMgr.StopTriggerByPriority", {
    call = function()
        WithTriggers(function(triggers)
            local before = triggers:GetUnFinishedTrgIdCount()
            triggers:StopTriggerByPriority(1)
            Offer.Equal(triggers:GetUnFinishedTrgIdCount(), before, "nothing changes")
        end)
    end,
    bad = function() WithTriggers(function(triggers) triggers:StopTriggerByPriority("high") end) end,
})

Offer.Check("TriggerMgr.QuitAllTrigger", {
    call = function()
        WithTriggers(function(triggers)
            local before = triggers:GetUnFinishedTrgIdCount()
            triggers:QuitAllTrigger()
            Offer.Equal(triggers:GetUnFinishedTrgIdCount(), before, "nothing changes")
        end)
    end,
    bad = function() TriggerMgr.QuitAllTrigger(5) end,
})

Offer.Check("TriggerMgr.CurRunningTrgId", {
    call = function()
        WithTriggers(function(triggers, _, running)
            triggers.CurRunningTrgId = running + 1
            Offer.Equal(triggers.CurRunningTrgId, running + 1, "stored")
        end)
    end,
    bad = function() WithTriggers(function(triggers) triggers.CurRunningTrgId = "none" end) end,
})

Offer.Check("ECTrgType", {
    call = function()
        HasValues(ECTrgType, {
            TrgNone = 0, PlayerLvUp = 1, EnterBigMapScene = 2, EnterBattleScene = 3, EnterMainCity = 4,
            EnterSummonScene = 5, BattleEnd = 6, OpenWindow = 7, TriggerEnd = 8, EnterScience = 9, FirstFarm = 10,
            GoToAttack1 = 11, GoToAttack2 = 12, SetRoleName = 13,
        }, "the conditions")
    end,
    nobad = "a table of values",
})

-- The guide: the hand and the image open the guide window, which is destroyed again.

-- Runs `show` and hands `body` the record that the guide window was opened with.
local function WithGuide(show, body)
    show(GuideMgr.Instance())
    local ok, failure = pcall(function()
        Offer.True(W:IsWindowActive(kGuide), "the guide window shows")
        body(W:FindWindow(kGuide).param)
    end)
    W:CloseWindow(kGuide, CloseFlag.Destroy)
    if not ok then error(failure, 0) end
end

Offer.Check("GuideMgr.Instance", {
    call = function() Offer.True(GuideMgr.Instance() == GuideMgr.Instance(), "one guide") end,
    nobad = "a static function of no arguments",
})

Offer.Check("GuideMgr.ShowHand", {
    call = function()
        WithGuide(function(guide) guide:ShowHand("1101/Send", true) end, function(param)
            Offer.True(GuideHandData.Is(param), "a hand")
            Offer.Equal(param.goPath, "1101/Send", "its target")
        end)
    end,
    bad = function() GuideMgr.Instance():ShowHand(nil, true) end,
})

Offer.Check("GuideMgr.ShowImage", {
    call = function()
        WithGuide(function(guide) guide:ShowImage("guide_train") end, function(param)
            Offer.True(GuideImageData.Is(param), "an image")
            Offer.Equal(param.m_imgName, "guide_train", "its name")
        end)
    end,
    bad = function() GuideMgr.Instance():ShowImage({}) end,
})

-- The guide's other operations are there for the scripts and do nothing.
local kQuietGuide = {
    ShowHandReset = { call = function(g) g:ShowHandReset() end, bad = function(g) GuideMgr.ShowHandReset(5) end },
    ShowHandWithObj = { call = function(g) g:ShowHandWithObj(nil, true) end,
                        bad = function(g) g:ShowHandWithObj(nil, "mask") end },
    ShowHandWithGo = { call = function(g) g:ShowHandWithGo(nil, "1101/Send", false) end,
                       bad = function(g) g:ShowHandWithGo(nil, {}, false) end },
    ShowHandInPos = { call = function(g) g:ShowHandInPos(Vector3.New(1, 2, 3), true) end,
                      bad = function(g) g:ShowHandInPos(5, true) end },
    CloseHand = { call = function(g) g:CloseHand() end, bad = function(g) GuideMgr.CloseHand("x") end },
    ShowCircle = { call = function(g) g:ShowCircle("1101/Send", true, Vector3.New(0, 0, 0)) end,
                   bad = function(g) g:ShowCircle("1101/Send", true, 5) end },
    CloseCircle = { call = function(g) g:CloseCircle() end, bad = function(g) GuideMgr.CloseCircle(5) end },
    ShowDialog = { call = function(g) g:ShowDialog("head", "Name", "Hello", true) end,
                   bad = function(g) g:ShowDialog("head", "Name", "Hello", "typing") end },
    CloseDialog = { call = function(g) g:CloseDialog(false) end, bad = function(g) g:CloseDialog(nil) end },
    CloseImage = { call = function(g) g:CloseImage() end, bad = function(g) GuideMgr.CloseImage({}) end },
    SetUIVisible = { call = function(g) g:SetUIVisible("1101/Send", false) end,
                     bad = function(g) g:SetUIVisible("1101/Send", "no") end },
    CloseMask = { call = function(g) g:CloseMask() end, bad = function(g) GuideMgr.CloseMask(5) end },
    CloseBg = { call = function(g) g:CloseBg() end, bad = function(g) GuideMgr.CloseBg(5) end },
    GuideMoveHand = { call = function(g) g:GuideMoveHand(Vector3.New(1, 1, 0)) end,
                      bad = function(g) g:GuideMoveHand("there") end },
}
for name, calls in pairs(kQuietGuide) do
    Offer.Check("GuideMgr." .. name, {
        call = function()
            local before = Registered()
            calls.call(GuideMgr.Instance())
            Offer.Equal(Registered(), before, "no window opens or closes")
        end,
        bad = function() calls.bad(GuideMgr.Instance()) end,
    })
end

Offer.Check("GuideMgr.IsSceneObjectActive", {
    call = function() Offer.Equal(GuideMgr.Instance():IsSceneObjectActive("1101/Send"), false, "never looked at") end,
    bad = function() GuideMgr.Instance():IsSceneObjectActive(nil) end,
})

Offer.Check("GuideMgr.FindObject", {
    call = function() Offer.Equal(GuideMgr.Instance():FindObject("1101/Send"), nil, "never found") end,
    bad = function() GuideMgr.Instance():FindObject({}) end,
})

-- What the hand's record holds, as the guide window reads it.
local kHandFields = {
    bHand = function(param) Offer.Equal(param.bHand, true, "a hand") end,
    goPath = function(param) Offer.Equal(param.goPath, "1101/Send", "the path") end,
    bShowMask = function(param) Offer.Equal(param.bShowMask, false, "no mask") end,
    vecOff = function(param) Offer.Equal(param.vecOff.x + param.vecOff.y + param.vecOff.z, 0, "no offset") end,
    goParent = function(param)
        Offer.Equal(param.goParent, nil, "not set by the guide")
        param.goParent = W:FindWindow(kMap):GetWindowSceneObject()
        Offer.True(param.goParent ~= nil, "set by the window")
    end,
    go = function(param)
        Offer.Equal(param.go, nil, "not set by the guide")
        param.go = W:FindWindow(kMap):GetWindowSceneObject()
        Offer.True(param.go == W:FindWindow(kMap):GetWindowSceneObject(), "set by the window")
    end,
}
for field, check in pairs(kHandFields) do
    Offer.Check("GuideHandData." .. field, {
        call = function() WithGuide(function(guide) guide:ShowHand("1101/Send", false) end, check) end,
        bad = function()
            WithGuide(function(guide) guide:ShowHand("1101/Send", false) end, function(param) param[field] = {} end)
        end,
    })
end

Offer.Check("GuideImageData.m_imgName", {
    call = function()
        WithGuide(function(guide) guide:ShowImage("guide_train") end, function(param)
            Offer.Equal(param.m_imgName, "guide_train", "the image")
        end)
    end,
    bad = function()
        WithGuide(function(guide) guide:ShowImage("guide_train") end, function(param) param.m_imgName = "other" end)
    end,
})

-- The guide window is opened with either record: the window's script tells them apart by these tests.
local function Kinds(param) return {GuideHandData.Is(param), GuideImageData.Is(param)} end

Offer.Check("GuideHandData.Is", {
    call = function()
        WithGuide(function(guide) guide:ShowHand("1101/Send", false) end, function(param)
            Offer.Equal(Kinds(param), {true, false}, "a hand is no image")
        end)
        local others = {GuideHandData.Is(nil), GuideHandData.Is("1101/Send"), GuideHandData.Is(W)}
        Offer.Equal(others, {false, false, false}, "nothing, a text and another object")
    end,
    nobad = "any value may be asked about",
})

Offer.Check("GuideImageData.Is", {
    call = function()
        WithGuide(function(guide) guide:ShowImage("guide_train") end, function(param)
            Offer.Equal(Kinds(param), {false, true}, "an image is no hand")
        end)
        local others = {GuideImageData.Is(nil), GuideImageData.Is(3000), GuideImageData.Is(W)}
        Offer.Equal(others, {false, false, false}, "nothing, a number and another object")
    end,
    nobad = "any value may be asked about",
})

-- The classes that scripts extend: an instance of each stands on a native object of its base.

local OwnWindow = class("ZHotfix.OfferUiWindow", WindowBase)
function OwnWindow:OnOpen() self.opened = (self.opened or 0) + 1 end
local OwnView = class("ZHotfix.OfferUiView", WindowView)
function OwnView:OnInitCtrl() self.found = (self.found or 0) + 1 end

Offer.Check("WindowBase", {
    call = function()
        local window = OwnWindow.New()
        Offer.Equal(window:IsDestroyed(), false, "a native window")
        Offer.Equal(window:windowId(), 0, "not yet made by the manager")
        WindowBase.OnOpen(window)
        Offer.Equal(window.opened, 1, "its own hook")
    end,
    bad = function() WindowBase.OnOpen(OwnView.New()) end,
})

Offer.Check("WindowView", {
    call = function()
        WithChat(function(window, view)
            local own = OwnView.New()
            own:DoInit(view:Find("Widgets"), window, true)
            Offer.Equal(own.found, 1, "its controls found through its own hook")
            Offer.True(window.m_uiBases[2] == own, "owned like a widget")
        end)
    end,
    bad = function() WindowView.OnInitCtrl(OwnWindow.New()) end,
})

Offer.Check("UIWidget", {
    call = function()
        WithChat(function(window, view)
            local widget = Widget.New()
            widget:DoInit(view:Find("Widgets"), window, true)
            Offer.True(widget.ctrls == 1 and widget.events == 1, "both of its hooks")
            W:CloseWindow(kChat, CloseFlag.Destroy)
            Offer.Equal(widget.destroyed, 1, "destroyed with its window")
        end)
    end,
    bad = function() UIWidget.OnInitEvents(OwnView.New()) end,
})

-- A component class of the layer's own, on a scene object.
local OwnComponent = class("ZHotfix.OfferUiComponent", Component)
function OwnComponent:Ctor() self.steps = { "ctor" } end
function OwnComponent:OnCreate() table.insert(self.steps, "create") end
function OwnComponent:OnEnable() table.insert(self.steps, "enable") end
function OwnComponent:OnDestroy() OwnComponent.destroyed = true end

-- A scene object for the length of `body`, destroyed whatever the body did.
local function WithComponentObject(body)
    local go = SceneObject.New("OfferComponent")
    local ok, failure = pcall(body, go)
    go:Destroy()
    if not ok then error(failure, 0) end
end

Offer.Check("SceneObject.AddComponent", {
    call = function()
        local go = SceneObject.New("OfferComponent")
        local own = go:AddComponent(OwnComponent)
        Offer.Equal(own.steps, { "ctor", "create", "enable" }, "made and told")
        Offer.True(go:AddComponent(ImageRaycastFilter) ~= nil, "a native component too")
        OwnComponent.destroyed = false
        go:Destroy()
        Offer.Frames(1)
        Offer.Equal(OwnComponent.destroyed, true, "told of its destruction")
    end,
    bad = function() WithComponentObject(function(go) go:AddComponent(5) end) end,
})

Offer.Check("SceneObject.GetComponent", {
    call = function()
        local go = SceneObject.New("OfferComponent")
        local own = go:AddComponent(OwnComponent)
        Offer.True(rawequal(go:GetComponent(OwnComponent), own), "the layer's own instance")
        Offer.Equal(go:GetComponent(ImageRaycastFilter), nil, "no such native component")
        go:Destroy()
    end,
    bad = function() WithComponentObject(function(go) go:GetComponent("OwnComponent") end) end,
})

-- The other bases and interfaces that the layer's classes stand on. A call that the fixed layer makes through
-- the native base reaches the class's own method.

local OwnModule = class("ZHotfix.OfferUiModule", ILogout)
function OwnModule:ctor() self.steps = {} end
function OwnModule:OnPreload() table.insert(self.steps, "preload") end
function OwnModule:OnBackstage() table.insert(self.steps, "backstage") end
function OwnModule:OnLogout() table.insert(self.steps, "logout") end
function OwnModule:KillInstance() return not self.keep end
local HalfModule = class("ZHotfix.OfferUiHalfModule", ILogout)
function HalfModule:OnPreload() end

Offer.Check("ILogout", {
    call = function()
        local module = OwnModule.New()
        ILogout.OnPreload(module)
        ILogout.OnBackstage(module)
        ILogout.OnLogout(module)
        Offer.Equal(module.steps, { "preload", "backstage", "logout" }, "its own steps")
        Offer.Equal(ILogout.KillInstance(module), true, "its own answer")
        module.keep = true
        Offer.Equal(ILogout.KillInstance(module), false, "its own answer")
    end,
    -- An interface's method that the class lacks is a failure of the call.
    bad = function() ILogout.OnLogout(HalfModule.New()) end,
})

-- A message class of the layer's own: the parser reads a body into a new instance through its MergeFrom.
local OwnMessage = class("ZHotfix.OfferUiMessage", IMessage)
function OwnMessage:MergeFrom(input)
    local tag = CodedInputStream.ReadTag(input)
    while tag ~= 0 do
        self.value = CodedInputStream.ReadInt32(input)
        tag = CodedInputStream.ReadTag(input)
    end
end
local HalfMessage = class("ZHotfix.OfferUiHalfMessage", IMessage)

Offer.Check("IMessage", {
    call = function()
        local parser = MessageParser.New("ZHotfix.OfferUiMessage")
        Offer.Equal(parser:ParseFrom("\8\7").value, 7, "read by its own MergeFrom")
        Offer.Equal(parser:ParseFrom("").value, nil, "nothing in no bytes")
    end,
    bad = function() MessageParser.New("ZHotfix.OfferUiHalfMessage"):ParseFrom("\8\7") end,
})

local OwnEvent = class("ZHotfix.OfferUiEvent", IEvent)
local kOwnEvent = 990101

Offer.Check("IEvent", {
    call = function()
        local event = OwnEvent.New()
        event:SetParam1("through the interface")
        local heard
        local function Listener(got) heard = got end
        ColdEvent.RegisterEvent(kOwnEvent, Listener)
        ColdEvent.SendEvent(kOwnEvent, event)
        ColdEvent.UnregisterEvent(kOwnEvent, Listener)
        Offer.True(rawequal(heard, event), "the layer's own event, handed back as itself")
    end,
    bad = function() IEvent.SetParam1(OwnModule.New(), "x") end,
})

local OwnTask = class("ZHotfix.OfferUiTask", ITask)
function OwnTask:ctor(steps) self.left, self.done = steps, 0 end
function OwnTask:MoveNext()
    if self.left == 0 then return false end
    self.left, self.done = self.left - 1, self.done + 1
    return true
end

Offer.Check("ITask", {
    call = function()
        Offer.Equal(ITask.MoveNext(OwnTask.New(1)), true, "a step")
        local task = OwnTask.New(3)
        XInterface.StartTask(task)
        Offer.Until(function() return task.left == 0 end, 20)
        Offer.Equal(task.done, 3, "stepped a frame at a time to its end")
        -- Another class of the layer's own, named by its own name.
        Offer.Raises(function() ITask.MoveNext(OwnEvent.New()) end, "ITask expected, got ZHotfix.OfferUiEvent")
    end,
    bad = function() ITask.MoveNext(OwnEvent.New()) end,
})

local OwnScene = class("ZHotfix.OfferUiScene", SceneBase)
function OwnScene:Hide() end
function OwnScene:Show() end
function OwnScene:OnLogout() end

Offer.Check("SceneBase", {
    call = function()
        local scene = OwnScene.New()
        scene:SetProgress(0.25)
        Offer.Equal(SceneBase.GetProgress(scene), 0.25, "the native half keeps the progress")
    end,
    bad = function() SceneBase.GetProgress(OwnEvent.New()) end,
})

local OwnNotifier = class("ZHotfix.OfferUiNotifier", NotiferMgr)

Offer.Check("NotiferMgr", {
    call = function()
        local notifier = OwnNotifier.New()
        notifier:PushMsg("Gold", "long ago", 1, 0)
        Logged("PushMsg timestamp is error, title:Gold, msg:long ago, targetTimestamp:1")
    end,
    bad = function() NotiferMgr.PushMsg(OwnScene.New(), "Gold", "soon", 1, 0) end,
})
