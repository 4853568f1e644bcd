/*
 * Looks into objects through visitors: an object's VisitFields calls back for its fields, and the
 * visitor decides what happens to them. One visitor hands references to a delegate, the other
 * records the values of one object and replays them into a second. Neither follows a reference or
 * goes down into child objects, so for a whole tree the parts are collected first and then visited
 * one by one.
 */
#include "engine/resources/References.h"

#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

namespace {

class ReferenceWalker final : public FieldVisitor {
public:
    explicit ReferenceWalker(const Delegate<void(Handle<Object>&)>& visit) : m_visit(visit) {}

private:
    void VisitReference(std::string_view, Handle<Object>& target, ObjectType) override { m_visit(target); }

    // Refers to the caller's delegate, so a walker must not outlive it.
    const Delegate<void(Handle<Object>&)>& m_visit;
};

/// Notes down one object's values, and then plays them into another's fields in the same order.
class FieldCopier final : public FieldVisitor {
public:
    explicit FieldCopier(const Replacements& replacements) : m_replacements(replacements) {}

    void Copy(Object& original, Object& copy) {
        // The first visit records, and once the flag is set the same calls write. Both visits must
        // meet the same fields in the same order, since a value is found by its position alone:
        // another type there makes std::get throw, and a missing value makes at() throw.
        original.VisitFields(*this);
        m_isPlaying = true;
        copy.VisitFields(*this);
    }

private:
    using Value = std::variant<bool, int32_t, float, std::string, Vector2, Vector3, glm::vec4, Quaternion,
                               Color, Handle<Object>, size_t, std::vector<std::string>>;

    template <class T>
    void Transfer(T& value) {
        if (m_isPlaying)
            value = std::move(std::get<T>(m_values.at(m_played++)));
        else
            m_values.emplace_back(std::in_place_type<T>, value);
    }

    void VisitPlain(std::string_view, PlainField field) override {
        std::visit([this](auto* value) { Transfer(*value); }, field);
    }

    void VisitReference(std::string_view, Handle<Object>& target, ObjectType) override {
        Transfer(target);
        if (!m_isPlaying)
            return;
        // The id looked up is that of the original's target, which was just copied in. If 7 is
        // mapped to B, a field that referred to object 7 ends up with B; a target without an entry
        // is shared by both objects.
        if (const auto found = m_replacements.find(target.Id()); found != m_replacements.end())
            target = found->second;
    }

    bool EnterList(std::string_view, size_t& count) override {
        Transfer(count);
        return true;
    }

    bool EnterMap(std::string_view, std::vector<std::string>& keys) override {
        Transfer(keys);
        return true;
    }

    const Replacements& m_replacements;
    std::vector<Value> m_values;
    size_t m_played = 0;
    bool m_isPlaying = false;
};

}  // namespace

void CollectParts(Object& object, std::vector<Object*>& parts) {
    parts.push_back(&object);
    const auto* node = dynamic_cast<SceneObject*>(&object);
    if (!node)
        return;
    // Components come before children, and a child is followed by its own parts before the next
    // child.
    parts.insert(parts.end(), node->Components().begin(), node->Components().end());
    for (size_t i = 0; i < node->ChildCount(); ++i)
        CollectParts(node->Child(i), parts);
}

void ForEachReference(Object& object, const Delegate<void(Handle<Object>&)>& visit) {
    ReferenceWalker walker(visit);
    object.VisitFields(walker);
}

void CopyFields(Object& original, Object& copy, const Replacements& replacements) {
    FieldCopier(replacements).Copy(original, copy);
}

}  // namespace Zorlo::Engine
