/*
 * Fetches a script file at once on the server and asynchronously elsewhere, with both ways ending
 * in the same handler.
 */
#include "script/LoadJsonScript.h"

#include <fmt/core.h>

#include "assets/ABMgr.h"
#include "assets/ABPath.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/Digests.h"

namespace Zorlo {

void LoadJsonScript(const std::string& fileName, Delegate<void(ByteArrayReadOnly&)> callback) {
    // Name and callback are captured by value, because an asynchronous load can finish after this
    // function has returned.
    const auto onArrival = [fileName, callback](std::optional<Bytes> bytes) {
        if (!bytes) {
            XLog::LogError(fmt::format("Load {0} Error", fileName));
            XInterface::GameEngine().DidFailToStart();
            return;
        }
        // The digest has to be taken before the next line moves the bytes away.
        GameConst::Current().JsonMd5 = ColdUtils::Md5Bytes(*bytes);
        ByteArrayReadOnly reader(std::move(*bytes));
        // The reader dies when the handler returns, so the callback must not keep a reference to
        // it.
        callback(reader);
    };

    // The server's asynchronous load never reports a missing file.
    if (ABPath::instance().inServer())
        onArrival(ABMgr::instance().LoadHotfixBytes(fileName));
    else
        ABMgr::instance().LoadHotfixBytesAsync(fileName, onArrival);
}

}  // namespace Zorlo
