/// What comes inside the application itself rather than in its bundles: the bundle kBundleName in the
/// packaged folder, which the asset manager never loads from and no update replaces. It is opened at the
/// first load, and again after something has closed it. Main thread only.
#pragma once

#include <string_view>

#include "engine/base/Handle.h"
#include "engine/base/ObjectType.h"

namespace Zorlo::Engine::BuiltinResources {

inline constexpr std::string_view kBundleName = "resources.asset";

/// A path without an extension names a template. Empty, without a log line, when the application has no such
/// bundle or the bundle no such asset.
Handle<Object> Load(std::string_view path, ObjectType type);

template <class T>
Handle<T> Load(std::string_view path) {
    return Load(path, ObjectType::Of<T>()).template As<T>();
}

}  // namespace Zorlo::Engine::BuiltinResources
