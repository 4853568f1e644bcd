/// Where a running tag goes on once the branch that it has entered is over.
#pragma once

#include <cstdint>

#include "framework/core/containers/XStack.h"
#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class StmtBase;

struct ScriptStmtData {
    const StmtBase* m_stmt = nullptr;  ///< The statement whose list was being walked.
    int32_t m_stepCount = 0;           ///< The index in that list.
};

/// A running tag's frames, in its battle's blocks.
using ScriptStmtStack = XStack<ScriptStmtData, ScriptPool::Allocator<ScriptStmtData>>;

}  // namespace Zorlo
