/// The tool's end of the debugger, as far as the game has one: it steps on by itself whenever a step has
/// ended. It never connects, so it sends nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "framework/core/buffers/ByteArray.h"
#include "script/debugger/LDBCmd.h"

namespace Zorlo {

class LDBService;
class LDBSocket;

class LDBThird {
public:
    explicit LDBThird(LDBService& ds) : m_ds(ds) {}

    void Attach(const std::string&, int32_t) {}
    void Close() {}

    /// Answers an ended step with the next step of the same tag.
    void OnReceive(int32_t cmd, ByteSpan payload);
    void DoSend(LDBCmd cmd);

private:
    std::shared_ptr<LDBSocket> m_clientSocket;  ///< Stays empty.
    LDBService& m_ds;
    ByteArray m_sendStream;
};

}  // namespace Zorlo
