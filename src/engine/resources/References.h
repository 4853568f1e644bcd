/// Walks over what objects are made of and what they refer to.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Handle.h"

namespace Zorlo::Engine {

/// Appends the object and, for a scene object, its components and everything below it.
void CollectParts(Object& object, std::vector<Object*>& parts);

/// Shows `visit` each reference among the object's own fields, and stores what it leaves there.
void ForEachReference(Object& object, const Delegate<void(Handle<Object>&)>& visit);

/// Which object stands in for which.
using Replacements = std::unordered_map<ObjectId, Handle<Object>>;

/// Gives `copy`, which is of the same class, the fields of `original`, with references replaced.
void CopyFields(Object& original, Object& copy, const Replacements& replacements = {});

}  // namespace Zorlo::Engine
