-- The fixed layer's message box: the warning window with the buttons that the kind of warning asks for.

local HotWindow = class("ZHotfix.HotWindow")

local kWarningWindow = 1006

-- `callback` receives a WarningResult; absent texts take the language's own.
function HotWindow.MessageBox(content, warningType, callback, okText, cancelText, noText)
    ColdWindow.OpenWindow(kWarningWindow, {
        content = content,
        warningType = warningType,
        callback = callback,
        okText = okText,
        cancelText = cancelText,
        noText = noText,
    }, nil)
end
