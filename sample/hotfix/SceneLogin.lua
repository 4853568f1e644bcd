-- The login scene: it needs nothing loaded beyond its engine scene, and opens the login window once it is
-- there. After a logout the last frame of the game covers the screen until then.

local SceneLogin = class("ZHotfix.SceneLogin", SceneBase)

local kLoginWindow = 1004

function SceneLogin:OnInitData()
    self:SetProgress(0)
end

function SceneLogin:OnInstanceResource()
    ColdWindow.OpenWindow(kLoginWindow, nil, nil)
    WindowMgr.Instance():CloseCapture()
    self:SetProgress(1)
end

function SceneLogin:Hide()
    self.isHidden = true
end

function SceneLogin:Show()
    self.isHidden = false
end

function SceneLogin:OnLogout()
    self.isHidden = false
end
