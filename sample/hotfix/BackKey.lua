-- The phone's back key, which is a desktop's Escape and Backspace too: it closes the window on top, asks
-- before a battle is left, and on the map and the login asks whether to quit the game. The layer polls the
-- key once a frame, as a phone's game does; a logout ends every timer, so each entry into the game starts
-- the poll again. The map's Log out and Quit buttons ask the same questions.

local BackKey = class("ZHotfix.BackKey")

local kLogin, kLoading, kWarning, kBusy, kUpdate, kDownloading = 1004, 1005, 1006, 1009, 1014, 1015
local kMap, kBattle, kResult, kCamp, kChat, kGuide = 1101, 1201, 1203, 1301, 1401, 3000

local kQuitAsk, kLogoutAsk, kLeaveAsk = 40073, 40074, 40075

-- The sample's windows from the top of the screen down: the first of them that shows takes the key.
local kFromTop = { kGuide, kBusy, kDownloading, kLoading, kWarning, kUpdate, kResult, kChat, kCamp, kBattle,
    kMap, kLogin }

local function Shown(winId)
    local window = ColdWindow.FindWindow(winId)
    if window and not window:IsDestroyed() and window:GetWindowSceneObject():IsActiveInHierarchy() then
        return window
    end
    return nil
end

-- A question with Cancel and OK; `onYes` runs on OK alone.
local function Ask(textId, onYes)
    ColdWindow.ShowWarning(ZHotfix.UiHelp.Say(textId), WarningType.CancelAndSure, function(result)
        if result == WarningResult.Yes then onYes() end
    end, nil, nil, nil)
end

function BackKey.AskToQuit()
    Ask(kQuitAsk, function() XInterface.QuitApplication() end)
end

function BackKey.AskToLogOut()
    Ask(kLogoutAsk, function() XInterface.LogoutGame(LogoutReason.TouchExit) end)
end

-- The battle window's own way out, once the player has said yes, unless the battle has gone meanwhile.
function BackKey.AskToLeaveBattle()
    Ask(kLeaveAsk, function()
        if Shown(kBattle) then ZHotfix.BattleMgr.Leave() end
    end)
end

-- What waits for the player to be done (the tutorial's image, the busy overlays, the loading) holds the
-- key: it does nothing then.
local function Hold() end

-- The tutorial's hand leaves the controls under it their own taps, the close button among them, so the key
-- goes on to the windows below it, as a tap on that button would; the guide goes with the window it points
-- into, and the step waits for it to open again. An image waits for its tap.
local function PassUnderAHand(window)
    return window.targetWindow ~= nil
end

-- An answer of true passes the key on to the next window down.
local kOnBack = {
    [kGuide] = PassUnderAHand,
    [kBusy] = Hold,
    [kDownloading] = Hold,
    [kLoading] = Hold,
    -- As its close button does.
    [kWarning] = function(window) window:Answer(WarningResult.Close) end,
    -- The question's Later; the news that only a new installation helps, and a download, leave the game.
    [kUpdate] = function(window)
        if window.m_coldView.buttons:IsActiveSelf() then window:Answer(false) else BackKey.AskToQuit() end
    end,
    [kResult] = function() ZHotfix.BattleMgr.Leave() end,
    [kBattle] = BackKey.AskToLeaveBattle,
    [kMap] = BackKey.AskToQuit,
    [kLogin] = BackKey.AskToQuit,
}

-- Any other window of the list is closed.
function BackKey.Back()
    for _, winId in ipairs(kFromTop) do
        local window = Shown(winId)
        if window then
            local onBack = kOnBack[winId]
            local passes = false
            if onBack then passes = onBack(window) else ColdWindow.CloseWindow(winId, CloseFlag.Destroy) end
            if not passes then return winId end
        end
    end
    return nil
end

function BackKey.Poll()
    if Input.GetKeyDown(KeyCode.Escape) then BackKey.Back() end
end

function BackKey.Listen()
    if BackKey.poll then BackKey.poll:Stop() end
    BackKey.poll = XInterface.TimerMgr():AddTimer(0, BackKey.Poll, -1, false)
end
