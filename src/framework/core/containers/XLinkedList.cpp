#include "framework/core/containers/XLinkedList.h"

#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

void Detail::LogBrokenList(const IPoolRoot& root, const char* text) { root.Logger().LogError(text); }

}  // namespace Zorlo
