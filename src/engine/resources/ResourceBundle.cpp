/*
 * Turns names into shared objects: a lookup finds an entry of the zip, its file is read on first
 * use, and later loads get the same objects while they live. A reader that meets a reference comes
 * back through Resolve, which may read further entries here or in another open bundle, so reading
 * is recursive. The list of open bundles and the depth of that recursion are shared by the
 * process. A handle that tests false marks a destroyed object, and the next load of its file fills
 * the gap.
 */
#include "engine/resources/ResourceBundle.h"

#include <algorithm>

#include "engine/base/ProcessWide.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Log.h"
#include "engine/resources/AssetPaths.h"
#include "engine/resources/References.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/UnusedAssets.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

namespace {

using Objects = std::vector<Handle<Object>>;

/// How many files may be waiting, each for the next that it refers to.
constexpr int kMaxReferenceDepth = 16;

// Kept apart from the bundles, since a chain of references can run through several of them and
// spared objects outlive the one they came from.
struct BundleState {
    std::vector<Handle<ResourceBundle>> open;
    /// The objects of each file whose bundle was closed without them.
    std::vector<Objects> spared;
    int referenceDepth = 0;
};

BundleState& State() { return ProcessWide<BundleState>(); }

bool IsAlive(Handle<Object> object) { return static_cast<bool>(object); }
bool IsScene(std::string_view path) { return AssetPaths::Key(path).ends_with(AssetPaths::kSceneExtension); }

void DestroyAll(const Objects& objects) {
    for (const Handle<Object> object : objects) {
        if (object)
            object->DestroyNow();
    }
}

/// The border between files and the game: a fault is logged, and the answer is empty.
template <class Function>
auto OrNothing(const std::string& bundle, Function function) -> decltype(function()) {
    // An exception that is not a ResourceError passes through to the caller.
    try {
        return function();
    } catch (const ResourceError& error) {
        Log::Write(LogKind::Error, bundle + ": " + error.what());
        return {};
    }
}

/// After a file was read again: the survivors of `objects` stay, since they are in use, and `fresh` fills
/// the gaps between them.
void FillGaps(Objects& objects, const Objects& fresh) {
    objects.resize(fresh.size());
    Replacements replacements;
    // Say the slots held ids 5 and 6, and 6 was destroyed. The file now gives 8 and 9: object 8 is
    // destroyed and its id mapped to 5, while 9 takes the second slot and id 6 is mapped to it.
    // References to 8 or 6 among these objects then become 5 or 9.
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (objects[i]) {
            replacements[fresh[i].Id()] = objects[i];
            fresh[i]->DestroyNow();
        } else if (const Handle<Object> lost = std::exchange(objects[i], fresh[i]); lost.Id() != 0) {
            replacements[lost.Id()] = fresh[i];
        }
    }
    // On a first read no slot held anything before, so no reference has to be changed.
    if (replacements.empty())
        return;
    for (const Handle<Object> object : objects) {
        ForEachReference(*object, [&](Handle<Object>& target) {
            if (replacements.contains(target.Id()))
                target = replacements[target.Id()];
        });
    }
}

}  // namespace

ResourceBundle::ResourceBundle(Key, const std::string& path) : Object(path), m_zip(path) {
    // The list must be complete before the map takes pointers into it, and must not grow
    // afterwards, or they would dangle. Its order is also what ContentOf counts on.
    for (std::string& name : m_zip->Names())
        m_entries.push_back({std::move(name)});

    // Where a short name fits several files, a whole path wins over a file name, and that over a stem.
    for (Entry& entry : m_entries)
        m_byName.emplace(AssetPaths::Key(entry.path), &entry);
    // emplace keeps a key that is already there, so an earlier pass beats a later one, and within
    // a pass the earlier entry wins. With "ui/icon.png" and "fx/icon.mat", the stem "icon" leads
    // to whichever comes first in the zip.
    for (const auto shorten : {AssetPaths::FileName, AssetPaths::Stem}) {
        for (Entry& entry : m_entries) {
            // Settings files get no short name, so they cannot take one from an asset.
            if (!entry.path.ends_with(AssetPaths::kSettingsExtension))
                m_byName.emplace(AssetPaths::Key(shorten(entry.path)), &entry);
        }
    }
}

Handle<ResourceBundle> ResourceBundle::Open(const std::string& path) {
    // The bundle is added after its constructor has finished, so one that cannot be opened leaves
    // the list as it was.
    return OrNothing(path, [&] { return State().open.emplace_back(Create<ResourceBundle>(Key(), path)); });
}

std::vector<Handle<ResourceBundle>> ResourceBundle::AllOpen() { return State().open; }

Handle<Object> ResourceBundle::Load(std::string_view name, ObjectType type) {
    const Objects found = HandOut(name, type, 1);
    return found.empty() ? nullptr : found.front();
}

Objects ResourceBundle::LoadAll(std::string_view name, ObjectType type) {
    return HandOut(name, type, SIZE_MAX);
}

std::shared_ptr<AssetRequest> ResourceBundle::LoadAsync(std::string name, ObjectType type) {
    // Holds a handle and not a bare `this`, since the bundle may be destroyed before the request
    // runs; the handle then tests false.
    return AssetRequest::Start([bundle = Handle(this), name = std::move(name), type] {
        return bundle ? bundle->HandOut(name, type, 1) : Objects();
    });
}

std::shared_ptr<AssetRequest> ResourceBundle::LoadAllAsync(std::string name, ObjectType type) {
    return AssetRequest::Start([bundle = Handle(this), name = std::move(name), type] {
        return bundle ? bundle->LoadAll(name, type) : Objects();
    });
}

void ResourceBundle::Unload(bool unloadLoadedObjects) {
    // Destroying the objects first leaves OnDispose nothing alive to spare.
    if (unloadLoadedObjects) {
        for (const Entry& entry : m_entries)
            DestroyAll(entry.objects);
    }
    DestroyNow();
}

void ResourceBundle::OnDispose() {
    for (Entry& entry : m_entries) {
        // The whole list moves over, dead handles included, so that the objects of one file stay
        // together as one group for UnloadUnusedAssets.
        if (std::ranges::any_of(entry.objects, IsAlive))
            State().spared.push_back(std::move(entry.objects));
    }
    // Off the list, this bundle is passed by when other bundles resolve references. The name map
    // is cleared before the entries that it points into.
    std::erase(State().open, Handle(this));
    m_byName.clear();
    m_entries.clear();
    m_zip.reset();
}

void ResourceBundle::UnloadAsset(Handle<Object> asset) {
    if (!asset)
        return;
    if (!asset.As<Asset>())
        throw std::invalid_argument("'" + asset->Name() +
                                    "' is not an asset that can be unloaded by itself.");
    // The entry keeps the dead handle, and that is how ObjectsOf notices that the file must be
    // read again.
    asset->DestroyNow();
}

void ResourceBundle::UnloadUnusedAssets() {
    std::vector<Objects> candidates = State().spared;
    for (const Handle<ResourceBundle> bundle : State().open) {
        for (const Entry& entry : bundle->m_entries) {
            // A file is a candidate as a whole: one object that was handed out and still lives
            // keeps its siblings off the list too. Spared groups need no such test, as their
            // bundle is closed.
            if (std::ranges::any_of(entry.objects, IsAlive) && std::ranges::none_of(entry.handedOut, IsAlive))
                candidates.push_back(entry.objects);
        }
    }
    DestroyAll(FindUnused(candidates));
    // Groups without a survivor are dropped, or the list would go on growing with dead handles.
    std::erase_if(State().spared,
                  [](const Objects& objects) { return std::ranges::none_of(objects, IsAlive); });
}

bool ResourceBundle::HasScene(std::string_view name) const { return FindScene(name) != nullptr; }

Handle<SceneObject> ResourceBundle::ReadScene(std::string_view name) {
    Entry* entry = FindScene(name);
    // Calls Read directly and not ObjectsOf, because a scene's tree is taken apart when it is
    // swapped in. Each call builds a new tree that the entry does not keep.
    return entry ? OrNothing(Name(), [&] { return Read(*entry).at(0).As<SceneObject>(); }) : nullptr;
}

std::set<std::string> ResourceBundle::Inspect(std::string_view path) {
    Entry* entry = FindByPath(path);
    if (!entry)
        throw ResourceError(std::string(path) + ": there is no such file");
    // A scene's tree is not kept by the entry, so it is destroyed here, while an asset stays
    // loaded. An asset that was loaded before is not read again, but the set filled during its
    // first reading is still there.
    if (IsScene(path))
        DestroyAll(Read(*entry));
    else
        ObjectsOf(*entry);
    return entry->bundlesUsed;
}

ResourceBundle::Entry* ResourceBundle::Find(std::string_view name) const {
    const auto found = m_byName.find(AssetPaths::Key(name));
    return found == m_byName.end() ? nullptr : found->second;
}

ResourceBundle::Entry* ResourceBundle::FindByPath(std::string_view path) const {
    Entry* entry = Find(path);
    // Find also answers to file names and stems, so the whole path is compared as well: "icon.png"
    // may find "ui/icon.png", which is then turned away.
    return entry && AssetPaths::Key(entry->path) == AssetPaths::Key(path) ? entry : nullptr;
}

ResourceBundle::Entry* ResourceBundle::FindScene(std::string_view name) const {
    // "Main" is looked up as "Main.scene", so an asset with the stem "Main" does not get in the
    // way.
    Entry* entry = Find(std::string(name).append(AssetPaths::kSceneExtension));
    return entry && IsScene(entry->path) ? entry : nullptr;
}

Objects ResourceBundle::HandOut(std::string_view name, ObjectType type, size_t most) {
    Entry* entry = Find(name);
    if (!entry || IsScene(entry->path))
        return {};
    const Objects objects = OrNothing(Name(), [&] { return ObjectsOf(*entry); });
    // Both lists use the same index for the same object. After a failed read `objects` is empty,
    // and the loop marks nothing.
    entry->handedOut.resize(entry->objects.size());
    Objects found;
    for (size_t i = 0; i < objects.size() && found.size() < most; ++i) {
        if (type.Includes(objects[i].Get()))
            entry->handedOut[i] = found.emplace_back(objects[i]);
    }
    return found;
}

const Objects& ResourceBundle::ObjectsOf(Entry& entry) {
    // One dead object is enough to read the whole file again. Read finishes before FillGaps
    // touches the list, so a fault leaves the survivors in place.
    if (entry.objects.empty() || !std::ranges::all_of(entry.objects, IsAlive))
        FillGaps(entry.objects, Read(entry));
    return entry.objects;
}

Objects ResourceBundle::Read(Entry& entry) {
    // Without this, two files that refer to each other would read one another without end.
    if (entry.isBeingRead)
        throw ResourceError(entry.path + ": the references lead in a circle");
    // Tested before the count goes up, so sixteen readings can be nested and the seventeenth is
    // refused.
    if (State().referenceDepth == kMaxReferenceDepth)
        throw ResourceError(entry.path + ": the chain of references is too long");
    entry.isBeingRead = true;
    ++State().referenceDepth;
    // Made after both checks, so a refused call does not clear the mark or lower the count that
    // belong to the readings still under way.
    const ScopeExit finish([&] {
        entry.isBeingRead = false;
        --State().referenceDepth;
    });

    AssetFile file{.name = std::string(AssetPaths::Stem(entry.path))};
    file.resolve = [&](const std::string& reference, ObjectType type) {
        return Resolve(entry, reference, type);
    };
    try {
        const auto read =
            ResourceTypes::Instance().ReaderFor(AssetPaths::Key(AssetPaths::Extension(entry.path)));
        file.content = ContentOf(entry);
        if (const Entry* settings = FindByPath(entry.path + std::string(AssetPaths::kSettingsExtension)))
            file.settings = ContentOf(*settings);
        read(file);
    } catch (const std::exception& error) {
        // Objects made before the fault are not in the entry yet, so nothing else would destroy
        // them.
        DestroyAll(file.objects);
        throw ResourceError(entry.path + ": " + error.what());
    }
    return std::move(file.objects);
}

// The entry's distance from the start of the list is its index in the zip, 2 for the third. It
// must therefore be an element of this bundle's own list, not a copy.
Bytes ResourceBundle::ContentOf(const Entry& entry) const { return m_zip->Read(&entry - m_entries.data()); }

// A reference is a whole path, and after a '#' the name of a sub-object.
Handle<Object> ResourceBundle::Resolve(Entry& user, const std::string& reference, ObjectType type) {
    const size_t mark = reference.find('#');
    // For "ui/icons.png#star" the path is "ui/icons.png" and the name compared below is "star".
    // Without a '#', `mark` is npos and substr takes the whole text.
    const std::string path = reference.substr(0, mark);
    ResourceBundle* holder = this;
    Entry* entry = FindByPath(path);
    // This bundle is asked first, then the open ones from the oldest on, and the first that has
    // the path wins.
    for (size_t i = 0; !entry && i < State().open.size(); ++i) {
        holder = State().open[i].Get();
        entry = holder->FindByPath(path);
    }
    if (!entry || IsScene(path))
        throw ResourceError("there is no asset \"" + path + "\"");

    if (holder != this)
        user.bundlesUsed.insert(holder->Name());
    // ObjectsOf may start a nested Read in the other bundle. What is found here is not marked as
    // handed out; being referred to is what keeps it in use.
    for (const Handle<Object> object : holder->ObjectsOf(*entry)) {
        if (type.Includes(object.Get()) &&
            (mark == std::string::npos || object->Name() == &reference[mark + 1]))
            return object;
    }
    throw ResourceError("there is no " + type.Name() + " at \"" + reference + "\"");
}

}  // namespace Zorlo::Engine
