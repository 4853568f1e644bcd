/// The start-up's fetch of the script file. It is here, and not with the rest of the start-up, because the
/// server build needs it too.
#pragma once

#include <string>

#include "engine/base/Delegate.h"

namespace Zorlo {

class ByteArrayReadOnly;

/// Notes the file's digest in GameConst's JsonMd5 and hands its bytes on, possibly before it returns. Without
/// the file it logs, fails the start-up and never calls back.
void LoadJsonScript(const std::string& fileName, Delegate<void(ByteArrayReadOnly&)> callback);

}  // namespace Zorlo
