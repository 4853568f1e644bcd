-- The download overlay (1015): shown while a load waits for a bundle that is still being downloaded. It is the
-- busy overlay under another id, on a template of its own.

local WndDownloadCushion = class("ZHotfix.WndDownloadCushion", ZHotfix.WndCushion)
WndDownloadCushion.hasTexts = false
class("ZHotfix.WndDownloadCushionView", ZHotfix.WndCushionView)
