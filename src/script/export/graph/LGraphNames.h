/// The names of a flow graph's pseudo-tag and ports, beyond those that the generators share.
#pragma once

#include <string_view>

#include "script/export/LGenUtils.h"

namespace Zorlo::LGraphNames {

/// How a document names the namespace of the node classes that the exporter writes for the built-ins.
inline constexpr std::string_view kBuiltinNodeNamespace = "ZGen.FlowNodes.";

inline constexpr std::string_view kLocalVarTag = LGenUtils::AUTO_TAG_NAME;
inline constexpr std::string_view kPortIn = "In";
inline constexpr std::string_view kPortValue = "Value";
inline constexpr std::string_view kPortOwner = "Owner";
inline constexpr std::string_view kPortDo = "Do";
inline constexpr std::string_view kPortCondition = "Condition";
inline constexpr std::string_view kPortTrue = "True";
inline constexpr std::string_view kPortFalse = "False";
inline constexpr std::string_view kPortA = "A";
inline constexpr std::string_view kPortB = "B";
inline constexpr std::string_view kPortCollection = "Collection";
inline constexpr std::string_view kPortCastSource = "source";
inline constexpr std::string_view kPortCastTarget = "target";

}  // namespace Zorlo::LGraphNames
