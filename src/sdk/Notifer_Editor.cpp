/*
 * Reads the server's time and drops it, so a reminder pushed here is neither scheduled nor
 * refused.
 */
#include "sdk/Notifer_Editor.h"

#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"

namespace Zorlo {

void Notifer_Editor::PushMsg(const std::string&, const std::string&, int32_t, int32_t) {
    [[maybe_unused]] const int32_t now = XInterface::GameEngine().GetServerTimeNow();
}

}  // namespace Zorlo
