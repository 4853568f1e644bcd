/// One file of a bundle while it is being turned into objects.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "engine/base/Handle.h"
#include "engine/base/ObjectType.h"

namespace Zorlo::Engine {

struct AssetFile {
    /// Makes an asset of this file, named after it.
    template <class T>
    T& Add() {
        T& asset = Object::Create<T>();
        asset.SetName(name);
        objects.emplace_back(asset);
        return asset;
    }

    /// Without folders and extension.
    std::string name;
    Bytes content;
    /// The JSON text of the settings file beside it.
    std::optional<Bytes> settings;
    /// Loads what a reference such as "ui/icons.png#sword" names, or throws ResourceError.
    Delegate<Handle<Object>(const std::string& reference, ObjectType type)> resolve;
    /// The main object and then its sub-objects. Each is entered as soon as it exists, so that a reading
    /// that fails leaves nothing behind.
    std::vector<Handle<Object>> objects;
};

}  // namespace Zorlo::Engine
