/// Sets fields from a JSON text. A field that the text leaves out keeps its value; a member that no field
/// takes, or a value of the wrong kind, is a ResourceError that names the place.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>

#include "engine/base/Bytes.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

class JsonReader final : public FieldVisitor {
public:
    /// Finds what a reference's text names, or throws ResourceError.
    using Resolver = Delegate<Handle<Object>(const std::string& reference, ObjectType type)>;

    /// Stands inside the text's outermost object, which the last Leave closes.
    explicit JsonReader(ByteSpan text, Resolver resolver = nullptr);
    ~JsonReader() override;

    /// Fills a record from a whole text.
    template <class Record>
    static void Read(ByteSpan text, Record& record) {
        JsonReader reader(text);
        record.VisitFields(reader);
        reader.Leave();
    }

    // For a caller that walks the text by itself.

    bool EnterRecord(std::string_view name) override;
    bool EnterList(std::string_view name, size_t& count) override;
    void Leave() override;
    /// Leaves without asking whether every member was taken.
    void Skip();
    /// Goes back to the start of the text, for a second pass.
    void Rewind();
    [[noreturn]] void Fail(std::string_view fault) const;

private:
    /// An object or array that has been entered.
    struct Level {
        const nlohmann::json* node;
        std::string place;
        size_t nextElement = 0;
        std::vector<const nlohmann::json*> taken;
    };

    void VisitPlain(std::string_view name, PlainField field) override;
    void VisitEnum(std::string_view name, int32_t& value, std::span<const EnumMember> members) override;
    void VisitReference(std::string_view name, Handle<Object>& target, ObjectType type) override;
    bool EnterMap(std::string_view name, std::vector<std::string>& keys) override;

    /// The member, or the next element of a list. Null when it is left out.
    const nlohmann::json* Take(std::string_view name);
    /// Runs `read` on what Take gives, and adds the place to its errors.
    template <class Function>
    bool ReadField(std::string_view name, Function read);
    /// Of the field that was taken last.
    std::string PlaceOf(std::string_view name) const;

    std::unique_ptr<nlohmann::json> m_document;
    Resolver m_resolver;
    std::vector<Level> m_levels;
};

}  // namespace Zorlo::Engine
