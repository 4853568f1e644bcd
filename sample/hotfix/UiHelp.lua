-- What the sample's windows share: the ids of their texts and sounds, and small helpers to find controls.

local UiHelp = class("ZHotfix.UiHelp")

-- Interface texts of the language tables.
UiHelp.Text = {
    Start = 40001,
    Server = 40002,
    Account = 40003,
    Loading = 40004,
    Connecting = 40005,
    Downloading = 40006,
    Ok = 40007,
    Cancel = 40008,
    No = 40009,
    Notice = 40010,
    UpdateFound = 40011,
    Update = 40012,
    UpdateProgress = 40013,
    LoginFailed = 40014,
    Title = 40015,
    UpdateFailed = 40016,
    Unreachable = 40017,
    Welcome = 40018,
    Later = 40019,
    InstallNew = 40020,
    Battle = 40021,
    AutoOff = 40023,
    AutoOn = 40024,
    Speed = 40025,
    Pause = 40026,
    Resume = 40027,
    Victory = 40031,
    Defeat = 40032,
    Draw = 40033,
    Ready = 40034,
    Fallen = 40038,
    Percent = 40039,
    Cell = 40040,
    Send = 40041,
    Marching = 40042,
    Recall = 40043,
    Chat = 40061,
    LinkAt = 40063,
    LinkLost = 40081,
    Reconnecting = 40082,
    NoAnswer = 40083,
    LinkNotRestored = 40084,
    GuideCamp = 40103,
    GuideTrain = 40104,
}

-- Every text below `node` takes the game's shared font, which the templates cannot name.
function UiHelp.UseGameFont(node)
    local text = node:GetSceneObject():GetComponent(TextExt)
    if text then text:ChangeFont() end
    for i = 0, node:ChildCount() - 1 do UiHelp.UseGameFont(node:GetChild(i)) end
end

-- The component of a named control of the view, or nil with the miss logged by Find.
function UiHelp.Find(view, name, componentClass)
    local go = view:Find(name)
    return go and go:GetComponent(componentClass)
end

-- A bar's fill, stretched from the bar's left edge over `share` (0 to 1) of its width.
function UiHelp.Fill(rect, share)
    rect:SetAnchorMax(math.max(0, math.min(1, share)), 1)
end

-- An amount of megabytes as the player reads it: in kilobytes below one megabyte.
function UiHelp.Size(megabytes)
    if megabytes < 1 then return string.format("%d KB", math.ceil(megabytes * 1024)) end
    return string.format("%.1f MB", megabytes)
end

-- A text of the language tables by id, with up to three arguments inserted as they stand; the arguments end
-- at the first that is absent.
function UiHelp.Say(id, a, b, c)
    if a == nil then return TextMgr.GetUIText(id) end
    local args = { a }
    if b ~= nil then
        args[2] = b
        if c ~= nil then args[3] = c end
    end
    return TextMgr.GetUIText(id, -1, args)
end

-- The button plays the click sound, then runs `action`.
function UiHelp.OnClick(view, name, action)
    local button = UiHelp.Find(view, name, Button)
    if button then UIExtend.ClickSound(button, action) end
    return button
end
