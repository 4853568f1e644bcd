#include "battle/flow/holders/PubWidget.h"

#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/parts/ILoadingMgr.h"

namespace Zorlo {

PubWidget::PubWidget(RootHolder& root)
    : m_root(root),
      m_hardCode(root),
      m_stageInfo(m_rolePlayer),
      m_mapDataMgr(std::make_unique<Zorlo::MapDataMgr>(root)),
      m_loadingMgr(HolderParts::Make(&HolderParts::loadingMgr, root)) {}

PubWidget::~PubWidget() = default;

void PubWidget::DoBegin() {
    BeginWidgets({&m_rolePlayer, &m_hardCode, &m_stageInfo, &MapDataMgr(), LoadingMgr()});
}

void PubWidget::DoEnd() {
    EndWidgets({&m_rolePlayer, &m_hardCode, &m_stageInfo, &MapDataMgr(), LoadingMgr()});
}

}  // namespace Zorlo
