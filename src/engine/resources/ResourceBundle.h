/// An open bundle: a zip file of assets, templates and scenes. A file in it is named by its path, its file
/// name or its stem, in any letter case. It gives a main object and perhaps sub-objects (a texture and its
/// sprites), which are read once and then shared. What a file refers to is loaded with it, from this bundle
/// or any other that is open.
///
/// A name or type that is not there answers nothing, silently. Anything damaged logs one line and answers
/// nothing.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/ObjectType.h"
#include "engine/resources/AssetRequest.h"
#include "engine/resources/Zip.h"

namespace Zorlo::Engine {

class SceneObject;

class ResourceBundle final : public Object {
public:
    static Handle<ResourceBundle> Open(const std::string& path);
    /// Oldest first.
    static std::vector<Handle<ResourceBundle>> AllOpen();

    /// The first of the file's objects that is of the type.
    Handle<Object> Load(std::string_view name, ObjectType type);
    template <class T>
    Handle<T> Load(std::string_view name) {
        return Load(name, ObjectType::Of<T>()).template As<T>();
    }
    /// Each of the file's objects that is of the type.
    std::vector<Handle<Object>> LoadAll(std::string_view name, ObjectType type);

    // A request whose bundle is closed before its turn finds nothing.

    std::shared_ptr<AssetRequest> LoadAsync(std::string name, ObjectType type);
    std::shared_ptr<AssetRequest> LoadAllAsync(std::string name, ObjectType type);

    /// Closes the bundle; handles to it test false. Objects that are spared stay until UnloadUnusedAssets
    /// finds that nothing refers to them. Copies of templates are never touched.
    void Unload(bool unloadLoadedObjects);

    /// Destroys one loaded asset; the next load reads it again. Throws for a scene object or a component.
    static void UnloadAsset(Handle<Object> asset);
    /// Destroys what was read from bundles and is no longer used. In use is whatever a load of a bundle that
    /// is still open has answered, and whatever a field of an object in use, or of any other object, refers
    /// to.
    static void UnloadUnusedAssets();

    /// For SceneLoader: a new holder, outside the scene, whose children are the named scene's roots.
    Handle<SceneObject> ReadScene(std::string_view name);
    bool HasScene(std::string_view name) const;

    /// For the packer: reads a file and answers the paths of the other bundles that it refers to. Throws
    /// ResourceError.
    std::set<std::string> Inspect(std::string_view path);

private:
    struct Entry {
        std::string path;
        std::vector<Handle<Object>> objects;
        std::vector<Handle<Object>>
            handedOut;  ///< Those of `objects` that a load has answered, in their places.
        std::set<std::string> bundlesUsed;
        bool isBeingRead = false;
    };

    class Key {
        friend class ResourceBundle;
        explicit Key() = default;
    };

public:
    ResourceBundle(Key, const std::string& path);

private:
    void OnDispose() override;

    Entry* Find(std::string_view name) const;
    Entry* FindByPath(std::string_view path) const;
    Entry* FindScene(std::string_view name) const;
    std::vector<Handle<Object>> HandOut(std::string_view name, ObjectType type, size_t most);

    // These throw ResourceError.

    const std::vector<Handle<Object>>& ObjectsOf(Entry& entry);
    std::vector<Handle<Object>> Read(Entry& entry);
    Bytes ContentOf(const Entry& entry) const;
    Handle<Object> Resolve(Entry& user, const std::string& reference, ObjectType type);

    std::optional<ZipReader> m_zip;
    std::vector<Entry> m_entries;  ///< In the zip file's order.
    std::unordered_map<std::string, Entry*> m_byName;
};

}  // namespace Zorlo::Engine
