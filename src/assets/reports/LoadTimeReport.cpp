/*
 * Stamps the second at which assets were first loaded and later writes the stamps as a
 * tab-separated table. An object given to Mark is turned into a list of objects to look up, and
 * each of these is matched by name and extension against the manifest rows of its bundle and of
 * that bundle's dependencies. The times are stored in the bundles themselves, not in the report,
 * so marking is const here. Write then walks the registry and joins the stored times with the same
 * rows, so it shows what was marked up to that moment.
 */
#include "assets/reports/LoadTimeReport.h"

#include <fmt/format.h>

#include "assets/ABPath.h"
#include "assets/proto/PackageVersion.pb.h"
#include "assets/registry/AssetRegistry.h"
#include "assets/registry/XBundle.h"
#include "assets/reports/BundlePurpose.h"
#include "assets/reports/ReportSupport.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Device.h"
#include "engine/platform/Time.h"
#include "engine/resources/AssetPaths.h"
#include "engine/ui/Image.h"
#include "framework/core/text/Utf.h"
#include "math/NumberText.h"

namespace Zorlo {

using namespace Engine;
using namespace ReportSupport;

namespace {

/// The byte-order mark, then: name, first load in ms, size in MB, purpose, assets.
constexpr std::string_view kHeading =
    "\uFEFFAssetBundleName\t首次加载的时间(毫秒)\t文件大小(MB)\t用途\t包含哪些资源\n";
/// A spreadsheet's cell holds not much more.
constexpr size_t kMaxCellLength = 31'000;

// Casts pointers, so a type that does not match gives null instead of throwing. Each instantiation
// has the same signature, which lets Suits keep them in one table.
template <class... Types>
bool IsOneOf(const Object& obj) {
    return (dynamic_cast<const Types*>(&obj) || ...);
}

// An extension that is not in the table suits no object, so its path is never stamped. One
// extension may stand for several kinds: ".fbx" suits a Mesh or an AnimationClip, but not a
// Material.
bool Suits(std::string_view extension, const Object& obj) {
    constexpr std::pair<std::string_view, bool (*)(const Object&)> kKinds[] = {
        {".jpg", IsOneOf<Texture, Sprite>},           {".bmp", IsOneOf<Texture, Sprite>},
        {".png", IsOneOf<Texture, Sprite>},           {".tga", IsOneOf<Texture, Sprite>},
        {".dds", IsOneOf<Texture, Sprite>},           {".mat", IsOneOf<Material>},
        {".fbx", IsOneOf<AnimationClip, Mesh>},       {".mesh", IsOneOf<Mesh>},
        {".controller", IsOneOf<AnimatorController>}, {".anim", IsOneOf<AnimationClip>},
    };
    return std::ranges::any_of(kKinds,
                               [&](const auto& kind) { return kind.first == extension && kind.second(obj); });
}

template <class Range>
void Append(AssetObjects& objects, const Range& more) {
    objects.insert(objects.end(), more.begin(), more.end());
}

// The list may hold nulls and repeats, such as a material that two renderers share.
// MarkInOneBundle passes over the nulls and lets a repeat change nothing.
void GatherRendered(const SceneObject& obj, AssetObjects& objects) {
    for (const auto renderer : AllUnder<Renderer>(obj)) {
        Append(objects, renderer->sharedMaterials);
        for (const auto material : renderer->sharedMaterials)
            Append(objects, TexturesOf(material));
    }
    for (const auto renderer : AllUnder<SpriteRenderer>(obj))
        objects.push_back(renderer->sprite);
    for (const auto renderer : AllUnder<SkinnedMeshRenderer>(obj))
        objects.push_back(renderer->sharedMesh);
    for (const auto renderer : AllUnder<ParticleRenderer>(obj)) {
        // In the other render modes a mesh that is still assigned is left out.
        if (renderer->renderMode == ParticleRenderMode::Mesh)
            objects.push_back(renderer->mesh);
    }
    for (const auto filter : AllUnder<MeshFilter>(obj))
        objects.push_back(filter->sharedMesh);
    for (const auto image : AllUnder<Image>(obj))
        objects.insert(objects.end(), {image->material, image->sprite});
}

// The controller goes in unchecked, as a null entry does no harm; only reading its clips needs the
// test.
void GatherAnimations(const SceneObject& obj, AssetObjects& objects) {
    for (const auto animator : AllUnder<Animator>(obj)) {
        objects.push_back(animator->controller);
        if (animator->controller)
            Append(objects, animator->controller->clips);
    }
}

// Joins the row's paths with bars, each followed by its load time if it has one:
// "a.png[12秒]|b.png|" when only the first was loaded. A tab starts a further cell before the text
// grows too long: after a path of 20,000 units, one of 15,000 makes 35,000, which is over the
// limit, so it goes into the next cell.
std::string AssetCells(const XBundle& bundle, const LoadTimeReport::Row& row) {
    std::string cells;
    size_t cellLength = 0;
    for (const std::string& path : row) {
        // Counts UTF-16 units, not bytes: a Chinese character is usually one unit but three bytes
        // of UTF-8.
        cellLength += Utf::ToUtf16(path).size();
        if (cellLength > kMaxCellLength) {
            cells += '\t';
            cellLength = 0;
        }
        cells += path;
        if (const int32_t* seconds = bundle.AssetFirstLoadTime.Find(path))
            cells += fmt::format("[{}秒]", *seconds);
        cells += '|';
    }
    return cells;
}

std::string ReportFolder() {
    return ABPath::instance().readsBuiltBundles() ? Device().dataFolder + "/.."
                                                  : Device().persistentDataFolder;
}

}  // namespace

// The map exists from here on even if `rows` is empty, and that is what turns recording on. The
// paths are copied, so the manifest may go away afterwards.
LoadTimeReport::LoadTimeReport(const BundleRows& rows) : m_cfgBundleInfos(std::in_place) {
    for (const Config::CfgAssetBundle* row : rows)
        m_cfgBundleInfos->Set(row->bundlename(), Row(row->assets().begin(), row->assets().end()));
}

// The last branch dereferences `obj`, so once there are rows the caller must pass an object that
// exists.
void LoadTimeReport::Mark(Handle<Object> obj, XBundle& bundle) const {
    if (!m_cfgBundleInfos)
        return;
    if (const auto sceneObject = obj.As<SceneObject>())
        MarkTemplate(*sceneObject, bundle);
    else if (const auto material = obj.As<Material>())
        MarkMaterial(*material, bundle);
    else
        MarkAsset(*obj, bundle);
}

// Only what the template refers to is listed. The template itself is not, so its own path gets no
// time from this call.
void LoadTimeReport::MarkTemplate(const SceneObject& obj, XBundle& bundle) const {
    AssetObjects objects;
    GatherRendered(obj, objects);
    GatherAnimations(obj, objects);
    MarkAssets(objects, bundle);
}

void LoadTimeReport::MarkMaterial(Material& mat, XBundle& bundle) const {
    AssetObjects objects;
    Append(objects, TexturesOf(mat));
    MarkAssets(objects, bundle);
}

void LoadTimeReport::MarkAsset(Object& obj, XBundle& bundle) const { MarkAssets({obj}, bundle); }

// The owner of an object is not known here, so the whole list is tried on every bundle. A name
// that fits a path in two of them is stamped in both.
void LoadTimeReport::MarkAssets(const AssetObjects& objects, XBundle& bundle) const {
    MarkInOneBundle(objects, bundle);
    for (const auto& dependency : bundle.Depends)
        MarkInOneBundle(objects, *dependency);
}

// Relies on Mark having checked that the map exists. A bundle without a manifest row is skipped.
void LoadTimeReport::MarkInOneBundle(const AssetObjects& objects, XBundle& bundle) const {
    const Row* row = m_cfgBundleInfos->Find(bundle.BundleName);
    if (!row)
        return;
    for (const Handle<Object> object : objects) {
        const std::string* path = object ? AssetObjectToPath(*object, *row) : nullptr;
        // The first time stays: a path that already has one is left alone. The cast drops the
        // fraction, so 12.9 seconds is kept as 12.
        if (path && !bundle.AssetFirstLoadTime.ContainsKey(*path))
            bundle.AssetFirstLoadTime.Add(*path, static_cast<int32_t>(Time::UnscaledSeconds()));
    }
}

// The result points into `row` and is valid only while the row is unchanged. For a Texture named
// "hero", a row with "hero.mat" and "hero.png" gives the second, because ".mat" does not suit a
// Texture.
const std::string* LoadTimeReport::AssetObjectToPath(const Object& obj, const Row& row) {
    for (const std::string& path : row) {
        if (AssetPaths::Stem(path) == obj.Name() && Suits(AssetPaths::Extension(path), obj))
            return &path;
    }
    return nullptr;
}

void LoadTimeReport::Write(const AssetRegistry& registry) const {
    if (!m_cfgBundleInfos)
        return;
    std::string text(kHeading);
    for (const auto& [name, bundle] : registry.bundles()) {
        // Widened before multiplying: 2,200,000 seconds make 2,200,000,000 ms, more than 32 signed
        // bits hold.
        const int64_t firstLoadMS = int64_t{bundle->FirstLoadTime} * 1000;
        const std::string sizeMB = NumberText::General(static_cast<float>(bundle->Length) / kBytesPerMB);
        text += fmt::format("{}\t{}\t{}\t{}", name, firstLoadMS, sizeMB, BundlePurpose(name));
        // The tab belongs to the asset cells, so the line of a bundle without a row ends after its
        // purpose.
        if (const Row* row = m_cfgBundleInfos->Find(name))
            text += '\t' + AssetCells(*bundle, *row);
        text += '\n';
    }
    Save(ReportFolder() + "/AssetsLoadTime.txt", text);
}

}  // namespace Zorlo
