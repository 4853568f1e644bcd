#include "framework/core/events/CmdHandler.h"

#include "engine/base/ProcessWide.h"

namespace Zorlo {

namespace {

struct HandlerKeys {
    /// Atomic because any thread may build a battle holder, which registers with a dispatcher of its own.
    std::atomic<int32_t> s_autoKey = 0;
};

}  // namespace

void CmdHandler::Init(CmdType cmdType, int32_t cmdId, CmdCallback listener, const std::type_info* paramType) {
    m_handlerKey = ProcessWide<HandlerKeys>().s_autoKey++;
    m_cmdType = cmdType;
    m_cmdId = cmdId;
    m_parmType = paramType;
    SetOnMsg(std::move(listener));
}

}  // namespace Zorlo
