/// The lines of a tag, as the debugger counts them: its statements from 1 in the order of the source, each
/// one before those of its branches and of its loop body.
#pragma once

#include <vector>

namespace Zorlo {

class StmtBase;
class StmtTag;

struct StatementLine {
    const StmtBase* stmt = nullptr;
    /// A loop runs its body in one go, so a tag can stop before a loop but never inside one.
    bool breakable = true;
};

/// Line n is element n - 1.
std::vector<StatementLine> StatementLines(const StmtTag& tag);

}  // namespace Zorlo
