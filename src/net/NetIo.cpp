#include "net/NetIo.h"

#include "engine/base/ProcessWide.h"
#include "engine/platform/Time.h"
#include "framework/core/log/XLog.h"
#include "net/XProto.h"

namespace Zorlo {

NetIo::NetIo() : m_work(asio::make_work_guard(m_context)) {
    (void)Engine::Time::GetClock();
    (void)XLog::NeedOutputLater();
    XProto::MakeRegistry();
    m_thread = std::thread([this] { Run(); });
}

NetIo& NetIo::Instance() { return ProcessWide<NetIo>(); }

// A handler that throws loses only its own connection's step; the thread goes on with the others.
void NetIo::Run() {
    for (;;) {
        try {
            m_context.run();
            return;
        } catch (const std::exception& error) {
            XLog::LogError("The network thread: ", error);
        }
    }
}

NetIo::~NetIo() {
    m_work.reset();
    m_context.stop();
    m_thread.join();
}

}  // namespace Zorlo
