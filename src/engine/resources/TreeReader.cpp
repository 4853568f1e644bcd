/*
 * Builds trees of scene objects from JSON. Both passes walk the same lists in the same order, and
 * the second finds the part that belongs to a record by its index, so a change to what one pass
 * makes or enters must be matched in the other. A template yields its root object; a scene yields
 * a holder with the listed objects below it. The first pass resolves no references, as the tree
 * they may point into is still growing.
 */
#include "engine/resources/TreeReader.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

namespace {

/// Goes over the text twice: first it makes every object and component, and then it sets their fields, which
/// may refer to any of them.
class TreeReader {
public:
    explicit TreeReader(AssetFile& file)
        : m_file(file), m_json(file.content, Bind<&TreeReader::Resolve>(*this)) {}

    void ReadTemplate() {
        SceneObject& root = MakeObject(nullptr);
        m_json.Rewind();
        FillObject(root);
        m_json.Leave();
    }

    void ReadScene() {
        SceneObject& holder = SceneObject::Create(m_file.name, SceneObject::Home::Outside);
        // Listed at once, so that a fault while the children are made leaves the holder where the
        // bundle's Read destroys it.
        m_file.objects.emplace_back(holder);
        MakeChildren("objects", holder);
        m_json.Rewind();
        FillChildren("objects", holder);
        m_json.Leave();
    }

private:
    static constexpr size_t kMaxParts = 100'000;

    /// Calls `read` with each index of a list of records, standing inside the record; `read` leaves it.
    template <class Function>
    void ForEachRecord(std::string_view list, Function read) {
        size_t count = 0;
        if (!m_json.EnterList(list, count))
            return;
        for (size_t i = 0; i < count; ++i) {
            m_json.EnterRecord({});
            read(i);
        }
        m_json.Leave();
    }

    template <class T>
    T& MakePart(const std::string& type) {
        // Counts over the whole file, transforms included: an object with two further components
        // uses up three. The part that would exceed the limit is not made.
        if (++m_partCount > kMaxParts)
            m_json.Fail("too many objects and components");
        Object* part = ResourceTypes::Instance().Create(type, ObjectType::Of<T>());
        if (!part)
            m_json.Fail("unknown component type \"" + type + "\"");
        return static_cast<T&>(*part);
    }

    SceneObject& MakeObject(SceneObject* parent) {
        // A root without a name takes that of the file, and a child without one gets an empty
        // name.
        std::string name = parent ? "" : m_file.name;
        m_json("name", name);
        std::string transformType = "Transform";
        // An object is built around its transform, so the transform's type must be known first.
        // The rest of the record is skipped here and read in the second pass.
        if (m_json.EnterRecord("transform")) {
            m_json("type", transformType);
            m_json.Skip();
        }

        Transform& transform = MakePart<Transform>(transformType);
        SceneObject& object = SceneObject::CreateAround(transform, name, SceneObject::Home::Outside);
        if (parent)
            transform.SetParent(parent->GetTransform(), Transform::Keep::LocalPlacement);
        else
            m_file.objects.emplace_back(object);
        ForEachRecord("components", [&](size_t) { MakeComponent(object); });
        MakeChildren("children", object);
        return object;
    }

    void MakeComponent(SceneObject& owner) {
        std::string type;
        m_json("type", type);
        Component& component = MakePart<Component>(type);
        if (dynamic_cast<Transform*>(&component)) {
            // Not attached or listed anywhere yet, this part would be missed when the file's
            // objects are destroyed.
            component.DestroyNow();
            m_json.Fail("a transform belongs in \"transform\"");
        }
        // Attached in the order of the text, which FillObject relies on.
        owner.Attach(component);
        m_json.Skip();
    }

    void MakeChildren(std::string_view list, SceneObject& parent) {
        ForEachRecord(list, [&](size_t) {
            MakeObject(&parent);
            m_json.Skip();
        });
    }

    void FillObject(SceneObject& object) {
        std::string name;
        bool isActive = true;
        int32_t layer = 0;
        std::string tag;
        // The first pass has already used the name, so here it is read but not applied.
        m_json("name", name);
        m_json("active", isActive);
        m_json("layer", layer);
        m_json("tag", tag);
        object.SetActive(isActive);
        object.SetLayer(layer);
        object.SetTag(std::move(tag));

        if (m_json.EnterRecord("transform"))
            FillComponent(object.GetTransform());
        // Component 0 is the transform, which has a record of its own. The first listed component,
        // with i = 0, is therefore component 1.
        ForEachRecord("components", [&](size_t i) { FillComponent(*object.Components().at(i + 1)); });
        FillChildren("children", object);
    }

    void FillComponent(Component& component) {
        std::string type;
        bool isEnabled = true;
        m_json("type", type);
        m_json("enabled", isEnabled);
        component.SetEnabled(isEnabled);
        component.VisitFields(m_json);
        m_json.Leave();
    }

    void FillChildren(std::string_view list, SceneObject& parent) {
        ForEachRecord(list, [&](size_t i) {
            // Children were added in the order of the text, so record i made child i.
            FillObject(parent.Child(i));
            m_json.Leave();
        });
    }

    /// "/" is the root and "/Body/Arm" lies below it; any other text names a file.
    Handle<Object> Resolve(const std::string& reference, ObjectType type) {
        if (!reference.starts_with('/'))
            return m_file.resolve(reference, type);
        // The front object is the template's root or the scene's holder, so in a scene "/Body/Arm"
        // starts from a top object named "Body". Find gets the path without its leading slash.
        Transform& root = m_file.objects.front().As<SceneObject>()->GetTransform();
        if (const Handle<Transform> target = reference == "/" ? root : root.Find(reference.substr(1))) {
            // The object itself is tried before its components, and the first component that fits
            // is taken, so a second one of the same type cannot be reached by this path.
            if (type.Includes(&target->Owner()))
                return target->Owner();
            for (Component* component : target->Owner().Components()) {
                if (type.Includes(component))
                    return component;
            }
        }
        throw ResourceError("there is no " + type.Name() + " at \"" + reference + "\"");
    }

    AssetFile& m_file;
    JsonReader m_json;
    size_t m_partCount = 0;
};

}  // namespace

void ReadTemplate(AssetFile& file) { TreeReader(file).ReadTemplate(); }
void ReadScene(AssetFile& file) { TreeReader(file).ReadScene(); }

}  // namespace Zorlo::Engine
