/// The lines of a tag, as the debugger counts them: its statements from 1 in the order of the source, each
/// one before those of its branches and of its loop body.
#pragma once

#include <vector>

namespace Zorlo {

class StmtBase;
class StmtTag;

/// Line n is element n - 1.
std::vector<const StmtBase*> StatementLines(const StmtTag& tag);

}  // namespace Zorlo
