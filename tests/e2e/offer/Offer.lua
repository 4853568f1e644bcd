-- What the checks of the offered members stand on. A section's file declares one check per member that its
-- rows say is bound:
--
--     Offer.Check("WindowMgr.IsOpen", {
--         call = function() ... end,   -- a valid call, which asserts its effect
--         bad = function() ... end,    -- a wrong call, whose error must name the member
--     })
--
-- A member that no call can get wrong (a value, a function of no arguments) gives `nobad = "why"` instead of
-- `bad`. The test adds Offer.Frames(n), which steps n frames of the client, and Offer.TakeLog(), which answers
-- {errors = {...}, others = {...}}, the lines logged since the last take, and Offer.TakeSteps(), which answers
-- what the test client's platform was asked to do since the last take; Offer.IsFolder(path) tells whether a
-- folder is there, Offer.ReadFile(path) answers a file's bytes or nil, Offer.scratch names a folder for the
-- checks' files and Offer.persistentFolder the device's folder for files that persist; Offer.ListenUdp()
-- answers the port of a datagram socket that the test reads, and Offer.TakeUdp() the datagrams it received;
-- Offer.PointerEvent(x, y [, dx, dy [, dragged]]) makes a pointer event at that screen position, pressed just
-- now, as the interface toolkit hands one over, and Offer.Pointer(handler, kind, event) hands it to a pointer
-- handler as the toolkit's dispatcher does ("Down", "Up", "Click", "Enter", "Exit", "BeginDrag", "Drag",
-- "EndDrag", "Drop", "Select", "Deselect"), answering whether the handler takes that kind.
-- Offer.Engine(what, ...) reads state inside the engine that an effect lands in and that nothing offered to the
-- layer reads back (the runner lists what it knows: the battle pause, an interface object's size, the sound
-- switches, the update answer, a renderer's light maps, a battle view's animation speed and tint, the battle
-- camera's follow, destination and lateral range), and starts a loading as a scene switch does.
-- Offer.VoiceNotices(text) has a listener of the voice and chat service hear a message of that text, the same
-- message as a conversation's history, and two contacts, as the service tells them to the client.
Offer = {checks = {}}

function Offer.Check(name, check)
    if Offer.checks[name] then
        error(name .. " is checked twice", 2)
    end
    if type(check.call) ~= "function" then
        error(name .. ": a check needs a call", 2)
    end
    if (type(check.bad) == "function") == (type(check.nobad) == "string") then
        error(name .. ": a check needs either a bad call or the reason why none exists", 2)
    end
    Offer.checks[name] = check
end

local function Show(value, depth)
    depth = depth or 0
    if type(value) == "string" then
        return string.format("%q", value)
    end
    if type(value) ~= "table" or depth > 2 then
        return tostring(value)
    end
    local parts = {}
    for key, each in pairs(value) do
        parts[#parts + 1] = tostring(key) .. " = " .. Show(each, depth + 1)
    end
    table.sort(parts)
    return "{" .. table.concat(parts, ", ") .. "}"
end

local function Same(a, b)
    if a == b then
        return true
    end
    if type(a) ~= "table" or type(b) ~= "table" or getmetatable(a) or getmetatable(b) then
        return false
    end
    for key, value in pairs(a) do
        if not Same(value, b[key]) then
            return false
        end
    end
    for key in pairs(b) do
        if a[key] == nil then
            return false
        end
    end
    return true
end

function Offer.Equal(got, want, what)
    if not Same(got, want) then
        error(string.format("%s: got %s, want %s", what or "the value", Show(got), Show(want)), 2)
    end
end

function Offer.True(condition, what)
    if not condition then
        error((what or "the condition") .. " does not hold", 2)
    end
end

-- The message of the error that `call` raises, which must contain `part`.
function Offer.Raises(call, part)
    local ok, message = pcall(call)
    if ok then
        error("no error was raised" .. (part and " for " .. part or ""), 2)
    end
    message = tostring(message)
    if part and not string.find(message, part, 1, true) then
        error(string.format("the error %q does not say %q", message, part), 2)
    end
    return message
end

-- Steps frames until `done()` holds, at most `most` of them.
function Offer.Until(done, most)
    most = most or 20000
    for _ = 1, most do
        if done() then
            return
        end
        Offer.Frames(1)
    end
    if not done() then
        error("not done after " .. most .. " frames", 2)
    end
end

-- The test's one entry: nil when the member's check passes, else what went wrong.
function Offer.Run(name)
    local check = Offer.checks[name]
    if not check then
        return "no check is declared"
    end
    local ok, failure = pcall(check.call)
    if not ok then
        return "the valid call fails: " .. tostring(failure)
    end
    if check.nobad then
        return nil
    end
    local raised, message = pcall(check.bad)
    if raised then
        return "the bad call raises no error"
    end
    local member = string.match(name, "[^.:]+$")
    if not string.find(tostring(message), member, 1, true) then
        return "the bad call's error does not name " .. member .. ": " .. tostring(message)
    end
    return nil
end

-- The names that have a check, in no order.
function Offer.Names()
    local names = {}
    for name in pairs(Offer.checks) do
        names[#names + 1] = name
    end
    return table.concat(names, "\n")
end
