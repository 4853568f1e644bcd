/// What bundles can hold. The engine's own components and assets are known from the start; a higher layer
/// adds its own before it loads anything.
#pragma once

#include <string_view>

#include "engine/resources/Asset.h"
#include "engine/resources/AssetFile.h"

namespace Zorlo::Engine {

class ResourceTypes {
public:
    /// Fills AssetFile::objects, or throws ResourceError.
    using FileReader = void (*)(AssetFile& file);

    ResourceTypes();
    static ResourceTypes& Instance();

    /// A component that templates and scenes may name as a "type", or an asset that an ".asset" file may.
    template <std::derived_from<Object> T>
    void AddType(std::string name) {
        m_creators[std::move(name)] = []() -> Object& { return Object::Create<T>(); };
    }

    /// A kind of file, by its lower-case extension.
    void AddFileKind(std::string extension, FileReader reader) { m_readers[std::move(extension)] = reader; }

    /// Null unless the name is that of a type, and the type is one of `wanted`.
    Object* Create(std::string_view name, ObjectType wanted) const;
    /// Throws ResourceError for an unknown kind.
    FileReader ReaderFor(std::string_view extension) const;

private:
    NamedValues<Object& (*)()> m_creators;
    NamedValues<FileReader> m_readers;
};

}  // namespace Zorlo::Engine
