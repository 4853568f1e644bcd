-- The chat window (1401), which the login window's Chat button opens: one chat line with emoji and a map
-- link, and what a tap on the link reports.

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
    self:masterWindow().view = self
end

function WndChat:OnInitCtrlListeners()
    UiHelp.OnClick(self.view, "Close", function() ColdWindow.CloseWindow(WndChat.kWindowId, CloseFlag.Destroy) end)
    self.view.line:AddHrefClickListener(function(at) self:OnLink(at) end)
end

function WndChat:OnOpen()
    self.link = nil
    self.view.line.text = WndChat.kLine
    self.view.clicked.text = ""
end

-- The link's cell, as a player would be offered to go there.
function WndChat:OnLink(at)
    self.link = at
    self.view.clicked.text = UiHelp.Say(UiHelp.Text.LinkAt, math.floor(at.x), math.floor(at.y))
end
