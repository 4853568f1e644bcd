/// Turns the JSON in which scripts are written into the trees that the script file holds. Only tools do this;
/// docs/content.md describes the form. Calls get their ids from LInterface::ScriptHandlerMgr.
#pragma once

#include "script/source/SourceNode.h"
#include "script/tree/CfgScript.h"
#include "script/tree/LMidVal.h"

namespace Zorlo {

// All of these throw ScriptSourceError.

namespace ScriptSource {

std::shared_ptr<CfgScript> Decode(int32_t scriptId, std::string scriptName, std::string_view text,
                                  OnSlip onSlip);

/// An operand. One that is absent is VOID.
LMidVal DecodeJson(const std::optional<SourceNode>& operand);

}  // namespace ScriptSource

namespace LStmtUtils {

/// The statement that the object's "type" names. An unknown type is a slip, which is logged and gives null.
StmtPtr CreateStmt(const SourceNode& obj, std::string jsonKey);

}  // namespace LStmtUtils

}  // namespace Zorlo
