#include "battle/flow/holders/PubWidget.h"

#include <utility>

#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/parts/ILoadingMgr.h"
#include "framework/core/facades/XInterface.h"

namespace Zorlo {

PubWidget::PubWidget(RootHolder& root)
    : m_root(root),
      m_hardCode(root),
      m_stageInfo(m_rolePlayer),
      m_mapDataMgr(std::make_unique<Zorlo::MapDataMgr>(root)),
      m_loadingMgr(HolderParts::Make(&HolderParts::loadingMgr, root)) {}

PubWidget::~PubWidget() = default;

void PubWidget::DoBegin() {
    // A battle begun over another that has not ended keeps what the first one found.
    if (m_root.IsDefaultHolder() && !std::exchange(m_bInBattle, true))
        m_gamePlayer = GamePlayer{m_rolePlayer.m_userLevel, m_rolePlayer.m_userName};
    BeginWidgets({&m_rolePlayer, &m_hardCode, &m_stageInfo, &MapDataMgr(), LoadingMgr()});
}

void PubWidget::DoEnd() {
    EndWidgets({&m_rolePlayer, &m_hardCode, &m_stageInfo, &MapDataMgr(), LoadingMgr()});
    m_bInBattle = false;
    // A logout leaves no player behind for the next login.
    if (!XInterface::isLogin())
        m_gamePlayer.reset();
    if (m_gamePlayer) {
        m_rolePlayer.m_userLevel = m_gamePlayer->level;
        m_rolePlayer.m_userName = m_gamePlayer->name;
    }
}

}  // namespace Zorlo
