/// A text dump of an object graph for the engine's log: "<Type>{field=value...}" for an engine object,
/// "[...]" for a list, "{...}" for a record or map, and each plain value followed by ", ". An object that is
/// reached again while it is still being dumped, through a cycle, is written as "<Type>{cycle}" and not
/// entered. Main thread only: the text buffer is shared, so dumps must not overlap.
#pragma once

#include <string>
#include <string_view>

#include "framework/devtools/DumpTree.h"

namespace Zorlo::DevTools::Dumper {

/// Writes the dump to the engine's log.
void Dump(Engine::Object* object, std::string_view hint = {});
std::string DumpAsString(Engine::Object* object, std::string_view hint = {});
std::string DumpAsString(const google::protobuf::Message& message, std::string_view hint = {});
/// The plain values given, as a list.
std::string DumpAsString(const std::vector<DumpNode>& list, std::string_view hint = {});

}  // namespace Zorlo::DevTools::Dumper
