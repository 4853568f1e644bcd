/*
 * Keeps two tables, one from type names to functions that make an object, the other from file
 * extensions to functions that read such a file. A bundle picks its reader from the second table.
 * The readers for JSON records make an asset, let it visit its fields with the JSON as the source,
 * and then have it check itself. The reader for records that name their own type turns to the
 * first table for the object, so both tables must be filled before loading begins.
 */
#include "engine/resources/ResourceTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SequenceAsset.h"
#include "engine/animation/SequenceDirector.h"
#include "engine/audio/WaveReader.h"
#include "engine/base/ProcessWide.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ImageReader.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessLayer.h"
#include "engine/graphics/PostProcessResources.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/ShaderVariantCollection.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/AssetPaths.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/TreeReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace Zorlo::Engine {

namespace {

// Moves the bytes out instead of copying them, so `file.content` must not be used afterwards.
void ReadText(AssetFile& file) { file.Add<TextAsset>().bytes = std::move(file.content); }

// The asset is already listed in the file when this runs, so if a step throws, the bundle's Read
// finds it there and destroys it. The check comes last because it needs the fields to be filled
// in.
void ReadFields(JsonReader& reader, Asset& asset) {
    asset.VisitFields(reader);
    reader.Leave();
    asset.CheckFields();
}

template <class T>
void ReadRecord(AssetFile& file) {
    // References are resolved while the record is read, so reading one record can set off the
    // loading of other files.
    JsonReader reader(file.content, file.resolve);
    ReadFields(reader, file.Add<T>());
}

void ReadRecordOfNamedType(AssetFile& file) {
    JsonReader reader(file.content, file.resolve);
    std::string type;
    // Read ahead of the other fields, since it decides which class will visit them.
    reader("type", type);
    // Create answers null for an object that is not an Asset, and the cast down from Object relies
    // on that. A registered type that is no asset therefore ends in the same failure as an unknown
    // name.
    auto* asset = static_cast<Asset*>(ResourceTypes::Instance().Create(type, ObjectType::Of<Asset>()));
    if (!asset)
        reader.Fail("unknown asset type \"" + type + "\"");
    asset->SetName(file.name);
    // Listed before its fields are read, so that a fault in them does not leave the asset without
    // an owner.
    file.objects.emplace_back(asset);
    ReadFields(reader, *asset);
}

}  // namespace

ResourceTypes::ResourceTypes() {
    // These names are what the "type" in a file is compared with, so renaming one makes the files
    // that use it fail to load.
    AddType<Transform>("Transform");
    AddType<RectTransform>("RectTransform");
    AddType<Animator>("Animator");
    AddType<BoxCollider>("BoxCollider");
    AddType<Camera>("Camera");
    AddType<Button>("Button");
    AddType<Canvas>("Canvas");
    AddType<CanvasScaler>("CanvasScaler");
    AddType<Image>("Image");
    AddType<MeshFilter>("MeshFilter");
    AddType<LineRenderer>("LineRenderer");
    AddType<MeshRenderer>("MeshRenderer");
    AddType<Outline>("Outline");
    AddType<ParticleRenderer>("ParticleRenderer");
    AddType<ParticleSystem>("ParticleSystem");
    AddType<PostProcessLayer>("PostProcessLayer");
    AddType<PostProcessProfile>("PostProcessProfile");
    AddType<PostProcessResources>("PostProcessResources");
    AddType<PostProcessVolume>("PostProcessVolume");
    AddType<RectMask>("RectMask");
    AddType<Shadow>("Shadow");
    AddType<SequenceDirector>("SequenceDirector");
    AddType<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    AddType<SphereCollider>("SphereCollider");
    AddType<SpriteRenderer>("SpriteRenderer");
    AddType<Text>("Text");
    AddType<TextMesh>("TextMesh");
    AddType<TrailRenderer>("TrailRenderer");

    // Extensions are written with their dot and in lower case, because ReaderFor looks up the text
    // just as it is given.
    AddFileKind(std::string(AssetPaths::kTemplateExtension), ReadTemplate);
    AddFileKind(std::string(AssetPaths::kSceneExtension), ReadScene);
    // Here the extension alone settles the class, with one ReadRecord for each, while an ".asset"
    // file names its class inside the record.
    AddFileKind(".anim", ReadRecord<AnimationClip>);
    AddFileKind(".asset", ReadRecordOfNamedType);
    AddFileKind(".bytes", ReadText);
    AddFileKind(".controller", ReadRecord<AnimatorController>);
    AddFileKind(".jpg", ReadImage);
    AddFileKind(".mat", ReadRecord<Material>);
    AddFileKind(".mesh", ReadRecord<Mesh>);
    AddFileKind(".otf", ReadFont);
    AddFileKind(".playable", ReadRecord<SequenceAsset>);
    AddFileKind(".png", ReadImage);
    AddFileKind(".shadervariants", ReadRecord<ShaderVariantCollection>);
    AddFileKind(".ttc", ReadFont);
    AddFileKind(".ttf", ReadFont);
    AddFileKind(".wav", ReadWave);
    AddFileKind(".xml", ReadText);
}

ResourceTypes& ResourceTypes::Instance() { return ProcessWide<ResourceTypes>(); }

Object* ResourceTypes::Create(std::string_view name, ObjectType wanted) const {
    const auto creator = m_creators.find(name);
    if (creator == m_creators.end())
        return nullptr;
    // The table knows no types, so the object is made first and tested afterwards. A "BoxCollider"
    // asked for as a Transform is built, destroyed and answered with null. One that fits is the
    // caller's to attach or list.
    Object& object = creator->second();
    if (wanted.Includes(&object))
        return &object;
    object.DestroyNow();
    return nullptr;
}

ResourceTypes::FileReader ResourceTypes::ReaderFor(std::string_view extension) const {
    const auto reader = m_readers.find(extension);
    // Throws where Create answers null; the bundle's Read catches this and puts the file's path in
    // front.
    if (reader == m_readers.end())
        throw ResourceError("unknown kind of file");
    return reader->second;
}

}  // namespace Zorlo::Engine
