#include "net/CmdNetDispatcher.h"

#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

void LogMessageFailure(const std::string& callback, int32_t cmd, const std::exception& failure) {
    XLog::LogError(callback + " ,cmd:" + std::to_string(cmd), failure);
}

}  // namespace

void CmdNetDispatcher::Dispatch(CmdNetMsg&& netMsg) {
    const int32_t cmd = netMsg.cmd();
    CallHandlers(cmd, CmdBody(std::move(netMsg).TakeMsg()), LogMessageFailure);
}

}  // namespace Zorlo
