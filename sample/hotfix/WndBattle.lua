-- The battle window (1201), over the field from the battle's start: the clock, the speed, pause and leave
-- buttons, a card for each of the player's heroes, and in a battle that the player plays the auto switch. A
-- card fills with the hero's anger; in a battle that the player plays it turns gold when the big skill can be
-- cast, and a tap on it casts the skill. Auto hands the big skills to the heroes themselves in a campaign,
-- and to the layer in a battle against a peer. In a replay the big skills come from the record alone. Auto
-- and the pace are the player's choices, which the next battle keeps.

local WndBattle = class("ZHotfix.WndBattle", WindowBase)
local WndBattleView = class("ZHotfix.WndBattleView", WindowView)
local UiHelp = ZHotfix.UiHelp
local BattleMgr = ZHotfix.BattleMgr
local RelayBattle = ZHotfix.RelayBattle

local kCards = 5
local kCardPitch = 220
local kCardRowY = -300
local kFramesPerSecond = 10
local kSpeeds = { 1, 2 }
-- Gold on the blue card, brown on the gold one of a hero that is ready, grey for one that has fallen.
local kNameColor = Color.New(1, 0.878, 0.541, 1)
local kStateColor = Color.New(0.812, 0.878, 1, 1)
local kReadyColor = Color.New(0.231, 0.141, 0.024, 1)
local kFallenColor = Color.New(0.55, 0.55, 0.6, 1)

function WndBattleView:OnInitCtrl()
    UiHelp.UseGameFont(self:sceneNode())
    self.clock = UiHelp.Find(self, "ClockLabel", TextExt)
    self.auto = self:Find("Auto")
    self.speed = self:Find("Speed")
    self.autoLabel = UiHelp.Find(self, "AutoLabel", TextExt)
    self.replayBadge = self:Find("ReplayBadge")
    self.speedLabel = UiHelp.Find(self, "SpeedLabel", TextExt)
    self.pauseLabel = UiHelp.Find(self, "PauseLabel", TextExt)
    self.cards = {}
    for i = 1, kCards do
        local name = "Hero" .. i
        self.cards[i] = {
            go = self:Find(name),
            button = UiHelp.Find(self, name, Button),
            ready = self:Find(name .. "Ready"),
            name = UiHelp.Find(self, name .. "Name", TextExt),
            state = UiHelp.Find(self, name .. "State", TextExt),
            bar = self:Find(name .. "Bar"),
            fill = self:Find(name .. "Fill"):GetTransform(),
        }
    end
end

-- A card of a hero that is not on the field yet stays hidden. Only the player's own battle has cards to tap,
-- and a card takes a tap only while its hero's big skill is ready: otherwise it draws as a disabled button.
function WndBattleView:ShowCard(card, hero, isPlayed, isBattling)
    card.go:SetActive(hero ~= nil)
    if hero == nil then return end
    local isFallen = hero:IsDeath()
    local share = isFallen and 0 or hero:GetArmyObject():GetHeroAngerRate()
    local isReady = isPlayed and isBattling and BattleMgr.CanCast(hero)
    local row = PBData.Get("Unit", hero:GetHeroId())
    card.name.text = row and PBData.Name_2Language(row) or ""
    card.name.color = isFallen and kFallenColor or isReady and kReadyColor or kNameColor
    card.state.color = isReady and kReadyColor or kStateColor
    card.ready:SetActive(isReady)
    card.button:SetEnabled(isReady)
    card.bar:SetActive(not isReady)
    UiHelp.Fill(card.fill, share)
    if isFallen then
        card.state.text = UiHelp.Say(UiHelp.Text.Fallen)
    elseif isReady then
        card.state.text = UiHelp.Say(UiHelp.Text.Ready)
    else
        card.state.text = UiHelp.Say(UiHelp.Text.Percent, math.floor(share * 100))
    end
end

-- The shown cards share the bottom row, centred.
function WndBattleView:LayCards(shown)
    for i = 1, shown do
        self.cards[i].go:GetTransform():SetAnchoredPosition((i - (shown + 1) / 2) * kCardPitch, kCardRowY)
    end
end

function WndBattle:OnInitCtrlListeners()
    for i = 1, kCards do
        UiHelp.OnClick(self.m_coldView, "Hero" .. i, function() self:CastBigSkill(i) end)
    end
    UiHelp.OnClick(self.m_coldView, "Auto", function() self:ToggleAuto() end)
    UiHelp.OnClick(self.m_coldView, "Speed", function() self:NextSpeed() end)
    UiHelp.OnClick(self.m_coldView, "Pause", function() self:TogglePause() end)
    UiHelp.OnClick(self.m_coldView, "Leave", function() BattleMgr.Leave() end)
end

-- The fixed layer passes the start record, which the holder keeps too.
function WndBattle:OnParams(record)
    self.record = record
end

function WndBattle:OnOpen()
    self.holder = BattleMgr.DisplayedBattle()
    self.castAt = {}
    self.isCampaign = self.holder.syncMode & BattleMode.ClientBattle ~= 0
    self.isRelayed = self.holder.syncMode & BattleMode.PVPServer ~= 0
    self.isPlayed = self.isCampaign or self.isRelayed
    local view = self.m_coldView
    view.auto:SetActive(self.isPlayed)
    view.replayBadge:SetActive(not self.isPlayed)
    -- The relay sets the pace of a battle against a peer.
    view.speed:SetActive(not self.isRelayed)
    if not self.isRelayed then self:KeepChoices() end
    self:Refresh()
    WindowBase.SetEnableUpdate(self, true)
end

function WndBattle:OnUpdate()
    self:Refresh()
end

function WndBattle:OnClose()
    WindowBase.SetEnableUpdate(self, false)
end

-- A battle begins at its own pace and on manual: the player's choices are given to it again, Auto as an
-- input that the battle records before its first frame.
function WndBattle:KeepChoices()
    if self.isCampaign and BattleMgr.isAuto then self:SendAuto(true) end
    local pace = BattleMgr.pace
    if pace and pace ~= self:Speed() then self.holder.ServerAgency:ChangeVideoSpeed(pace) end
end

-- The player's choice: the battle takes it in its next frame.
function WndBattle:IsAuto()
    if self.isRelayed then return RelayBattle.auto end
    return self.isCampaign and BattleMgr.isAuto
end

function WndBattle:Refresh()
    local holder, view = self.holder, self.m_coldView
    local isBattling = holder.location == PlayerState.Battling and not holder:InPausing()
    local heroes = BattleMgr.Heroes()
    for i, card in ipairs(view.cards) do view:ShowCard(card, heroes[i], self.isPlayed, isBattling) end
    view:LayCards(math.min(#heroes, kCards))
    local seconds = holder.LogicHolder:GetBattleFrame() // kFramesPerSecond
    view.clock.text = string.format("%d:%02d", seconds // 60, seconds % 60)
    view.autoLabel.text = UiHelp.Say(self:IsAuto() and UiHelp.Text.AutoOn or UiHelp.Text.AutoOff)
    view.speedLabel.text = UiHelp.Say(UiHelp.Text.Speed, self:Speed())
    view.pauseLabel.text = UiHelp.Say(holder:InPausing() and UiHelp.Text.Resume or UiHelp.Text.Pause)
end

-- The replay's speed factor, which paces the battle's frames.
function WndBattle:Speed()
    return math.floor(self.holder.ServerAgency:GetVideoSpeedTimes() + 0.5)
end

-- In a campaign the battle records the skill and casts it in its next frame; a card waits for that frame
-- before it takes another tap. Against a peer the skill goes round by the relay.
function WndBattle:CastBigSkill(index)
    local hero = BattleMgr.Heroes()[index]
    if hero == nil then return end
    if self.isRelayed then
        RelayBattle.Cast(hero)
        return
    end
    local frame = self.holder.LogicHolder:GetBattleFrame()
    if not self.isCampaign or self.holder:InPausing() or not BattleMgr.CanCast(hero)
        or self.castAt[hero:GetObjectKey()] == frame then
        return
    end
    if BattleMgr.SendBigSkill(hero, BattleMgr.kCampaign.AUserId) then
        self.castAt[hero:GetObjectKey()] = frame
    end
end

function WndBattle:ToggleAuto()
    if self.isRelayed then
        RelayBattle.auto = not RelayBattle.auto
        self:Refresh()
        return
    end
    if not self.isCampaign then return end
    BattleMgr.isAuto = not BattleMgr.isAuto
    self:SendAuto(BattleMgr.isAuto)
    self:Refresh()
end

function WndBattle:SendAuto(isOn)
    local input = ProtoMessage.New("ZProto.PvpClientChangeAiSkill")
    input:Set("ActorId", BattleMgr.kCampaign.AUserId)
    input:Set("AiSkillType", isOn and EAiSkillType.SectionAuto or EAiSkillType.SectionManual)
    input:Set("BattleSide", LBattleSide.ASide)
    self.holder.ServerAgency:NotifyServerMsg(input, false)
end

function WndBattle:NextSpeed()
    local next = kSpeeds[1]
    for i, speed in ipairs(kSpeeds) do
        if speed == self:Speed() then next = kSpeeds[i % #kSpeeds + 1] end
    end
    BattleMgr.pace = next
    self.holder.ServerAgency:ChangeVideoSpeed(next)
    self:Refresh()
end

function WndBattle:TogglePause()
    if self.holder:InPausing() then self.holder:Resume() else self.holder:Pause() end
    self:Refresh()
end
