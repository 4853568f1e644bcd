/// The script debugger's wire protocol: the commands that head every frame, the states of a debuggable tag
/// and the records that travel in the payloads. CS commands go from the debugging tool to the game, SC
/// commands from the game to the tool.
///
/// A frame is, little-endian: int32 total length (payload + 8), int32 command, payload.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Enum.h"

namespace Zorlo {

/// Several commands are part of the protocol without being served: the service ignores them, and never
/// sends the answers that would go with them.
ZORLO_ENUM(LDBCmd, CSAttach = 0, SCAttachResult = 1, CSBindBreakpoint = 2, SCBindBreakpointResult = 3,
           SCModuleLoaded = 4, SCThreadStarted = 5, SCThreadEnded = 6, SCBreakpointHit = 7,
           CSDeleteBreakpoint = 8, CSExecute = 9, CSStep = 10, SCStepComplete = 11, CSResolveVariable = 12,
           SCResolveVariableResult = 13, CSResolveIndexAccess = 14, SCResolveIndexAccessResult = 15,
           CSEnumChildren = 16, SCEnumChildrenResult = 17);

/// A paused tag executes one statement per step of its task manager; a running one runs on until it waits.
ZORLO_ENUM(LDBState, Running = 0, Pause = 1);

ZORLO_ENUM(AttachResults, OK = 0, AlreadyAttached = 1);
ZORLO_ENUM(BindBreakpointResults, OK = 0, TypeNotFound = 1, CodeNotFound = 2);

struct SCAttachResult {
    AttachResults Result = AttachResults::OK;
    int32_t DebugServerVersion = 0;
};

/// Payload: int32 BreakpointHashCode, byte IsLambda, TypeName and MethodName (each an int32 byte count and
/// UTF-8), int32 StartLine, int32 EndLine. TypeName is a script's name in the script table and MethodName
/// one of its tags. Lines count the tag's statements from 1, each one before those of its branches and loop
/// body.
struct CSBindBreakpoint {
    int32_t BreakpointHashCode = 0;
    bool IsLambda = false;
    std::string TypeName;
    std::string MethodName;
    int32_t StartLine = 0;
    int32_t EndLine = 0;
};

struct SCBindBreakpointResult {
    int32_t BreakpointHashCode = 0;
    BindBreakpointResults Result = BindBreakpointResults::OK;
};

}  // namespace Zorlo
