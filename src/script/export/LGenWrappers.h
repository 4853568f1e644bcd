/// The source that the exporter writes besides the script classes: one wrapper class per built-in library,
/// through which compiled scripts call the workers, the flow-graph editor's node class of each built-in, and
/// the one function that registers every generated script class.
#pragma once

#include <string>
#include <vector>

#include "script/export/LGenUtils.h"

namespace Zorlo {

/// The built-ins of one library, in id order.
struct WrapperGroup {
    std::string className;
    std::vector<LGenMethod> members;
};

/// The registry's definitions grouped by the library that declares them, each group where its first member
/// is.
std::vector<WrapperGroup> GroupBuiltins();
std::string GenWrapperFile(const WrapperGroup& group);
/// One wrapper method.
std::string GenWrapperCode_Real(const LGenMethod& method);
/// The editor's node class of a built-in. It is plausible source for that editor, which lives outside this
/// program; nothing here compiles it.
std::string GenFlowFuncNodeCode(const LGenMethod& method);
/// Includes every class file and registers every class, in the order given.
std::string GenRegistration(const std::vector<std::string>& scriptNames);

}  // namespace Zorlo
