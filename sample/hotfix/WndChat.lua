-- The chat window (1401), which the login window's Chat button opens: one chat line with emoji and a map
-- link, which the forbidden-word filter passes first, what a tap on the link reports, and the small widgets:
-- a marquee, a radar chart and a circular layout.

local WndChat = class("ZHotfix.WndChat", WindowBase)
local WndChatView = class("ZHotfix.WndChatView", WindowView)
local UiHelp = ZHotfix.UiHelp

WndChat.kWindowId = 1401
-- Two emoji of the chat atlas (a face, and a heart that beats) and a cell's coordinates, which the text shows
-- as a link after a pin.
WndChat.kLine = "大家到123,45集合[1#EmojiB_01]出发[1#EmojiB_02]"

function WndChatView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.line = UiHelp.Find(self, "ChatLine", InlineText)
    self.clicked = UiHelp.Find(self, "Clicked", TextExt)
    self.marquee = UiHelp.Find(self, "Marquee", UIAutoScrollText)
    self.radar = UiHelp.Find(self, "Radar", RadarChart)
    self.ring = UiHelp.Find(self, "Ring", UICircle)
end

function WndChat:OnInitCtrlListeners()
    UiHelp.OnClick(self.m_coldView, "Close", function() ColdWindow.CloseWindow(WndChat.kWindowId, CloseFlag.Destroy) end)
    self.m_coldView.line:AddHrefClickListener(function(at) self:OnLink(at) end)
end

function WndChat:OnOpen()
    local view = self.m_coldView
    self.link = nil
    view.clicked.text = ""
    -- What a player typed goes through the filter before anyone sees it.
    SensitiveWordMgr.ReplaceFilter(WndChat.kLine, function(line)
        if not self:IsDestroyed() then view.line.text = line end
    end, "*")
    -- The marquee measures its text in the game's font, which the view has just given it.
    view.marquee:JudgeScroll()
    view.radar:refresh()
    view.ring:Reposition()
end

-- The link's cell, as a player would be offered to go there.
function WndChat:OnLink(at)
    self.link = at
    self.m_coldView.clicked.text = UiHelp.Say(UiHelp.Text.LinkAt, math.floor(at.x), math.floor(at.y))
end
