#include "worldmap/SceneWorldMap.h"

#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/scene/LoadingMgr.h"
#include "ui/ColdWindow.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapResMgr.h"
#include "worldmap/SelectionMgr.h"
#include "worldmap/TileMgr.h"

namespace Zorlo {

namespace {

constexpr std::string_view kHotMapMgr = "ZHotfix.HotMapMgr";

}  // namespace

// The answers come later; a scene left meanwhile builds nothing.
void SceneWorldMap::OnInitData() {
    const std::weak_ptr<SceneBase> self = weak_from_this();
    MapMgr::instance().LoadMap([self](bool loaded) {
        if (const auto script = std::static_pointer_cast<SceneWorldMap>(self.lock()))
            script->OnMapLoaded(loaded);
    });
}

void SceneWorldMap::OnMapLoaded(bool /*loaded*/) {
    if (m_isLeft)
        return;
    TileMgr::instance().Init();
    const std::weak_ptr<SceneBase> self = weak_from_this();
    ColdWindow::OpenWindow(kMapWindowId, {}, [self](const WindowPtr& /*window*/) {
        if (const auto script = std::static_pointer_cast<SceneWorldMap>(self.lock()))
            script->OnMapWindowOpen();
    });
}

void SceneWorldMap::OnMapWindowOpen() {
    if (m_isLeft)
        return;
    // The resources come first: the rebuilds show tiles and marches at once, and a sprite looked up before
    // its sheet is loaded stays missing.
    MapResMgr::instance().Init();
    MapMgr::instance().Rebuild();
    XInterface::HotfixMgr().Invoke(kHotMapMgr, "Rebuild");
    LoadingMgr::Displayed().SetProgress(ResId::MainUI, LoadingMgr::kFullPercent);
    SetProgress(1);
    ColdEvent::SendEvent(ColdEventId::MapSceneLoadFinish,
                         std::make_shared<GameEventArgs>(ColdEventId::MapSceneLoadFinish));
}

void SceneWorldMap::OnDestroy() {
    m_isLeft = true;
    MapMgr::instance().Clear();
    XInterface::HotfixMgr().Invoke(kHotMapMgr, "DestroyStatic");
    MapResMgr::instance().Clear();
    SelectionMgr::instance().Clear();
    TileMgr::instance().Clear();
}

// The modules clear themselves at a logout.
void SceneWorldMap::OnLogout() { m_isLeft = true; }

void SceneWorldMap::Hide() { MapMgr::instance().Hide(); }
void SceneWorldMap::Show() { MapMgr::instance().Show(); }

}  // namespace Zorlo
