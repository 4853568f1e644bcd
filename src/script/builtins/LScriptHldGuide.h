/// The built-ins of the tutorial's trigger scripts that have fixed ids. They reach the guide display through
/// GuideHooks.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo::LScriptHldGuide {

BuiltinBindings Bindings();

ScriptHandler Handle_WorldToScreenPoint, Handle_IsSceneObjectActive;

/// The battle has no screen to map to: any position gives (0, 0, 0).
ScriptWorker<const XVector3&> Handle_WorldToScreenPoint_Real;
/// The object's path in the scene.
ScriptWorker<const ScriptText&> Handle_IsSceneObjectActive_Real;

}  // namespace Zorlo::LScriptHldGuide
