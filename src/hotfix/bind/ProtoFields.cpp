/*
 * Lets scripts read and change protobuf messages by field name, through descriptors and reflection
 * instead of code for each message type. The bound functions on a message find its box in stack
 * slot 1, the field name in slot 2 and a value or index in slot 3; PushField and StoreField then
 * choose the reflection call that fits the field's type. A handle on a sub-record shares its
 * root's owner and carries a lease from one process-wide table. Code here that is about to free
 * sub-records must end their leases first, while the records can still be walked.
 */
#include "hotfix/bind/ProtoFields.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "hotfix/bind/ClassBinder.h"

namespace Zorlo::HotBind {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

const ClassInfo& MessageInfo() { return ClassInfo::Of<Message>(); }

// Callers that change the message pass forWrite as true; those that only read it, or copy from it,
// pass false.
Message& MessageAt(lua_State* L, int index, bool forWrite) {
    return *static_cast<Message*>(ObjectAt(L, index, MessageInfo(), false, forWrite));
}

// Checks that the field's kind matches what the caller is going to do, because protobuf's
// reflection treats a singular call on a repeated field, or the reverse, as a fatal error rather
// than one a script could catch. The descriptor belongs to the schema, so the reference outlives
// the message.
const FieldDescriptor& FieldAt(lua_State* L, const Message& message, bool repeated) {
    const std::string name = Stack<std::string>::Get(L, 2);
    const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
    if (!field)
        ArgumentError(L, 2, message.GetDescriptor()->full_name() + " has no field " + name);
    if (field->is_repeated() != repeated)
        ArgumentError(L, 2,
                      "the field " + name + " is " + (field->is_repeated() ? "repeated" : "not repeated"));
    return *field;
}

// A script's handle on a sub-record must not outlive it: clearing a field frees the sub-records under it
// (and setting a message field frees those under the one it overwrites). Each sub-record that a script
// holds a handle on has one lease, found by its address, which those operations end first.
std::unordered_map<const Message*, std::weak_ptr<BoxLease>>& SubRecordLeases() {
    // The entries are weak, so the table never keeps a lease alive; only the handles do.
    static std::unordered_map<const Message*, std::weak_ptr<BoxLease>> leases;
    return leases;
}

// Handles on the same sub-record share one lease, so ending it ends them all at once. An expired
// entry, perhaps left by an earlier record at the same address, is replaced with a fresh lease.
std::shared_ptr<BoxLease> LeaseOf(const Message& sub) {
    auto& leases = SubRecordLeases();
    std::weak_ptr<BoxLease>& entry = leases[&sub];
    if (std::shared_ptr<BoxLease> lease = entry.lock())
        return lease;
    auto lease = std::make_shared<BoxLease>(BoxLease{false, false, "was cleared from its message"});
    entry = lease;
    // Sub-records whose handles are all gone leave their entries behind; they go now and then.
    static size_t pruneAt = 64;
    // The new lease is still held by the local variable, so its own entry survives the sweep. The
    // threshold follows the number of survivors: with 50 left the next sweep comes at 100 entries,
    // with 10 left at 64 again, which keeps the cost of sweeping small per lease.
    if (leases.size() >= pruneAt) {
        std::erase_if(leases, [](const auto& each) { return each.second.expired(); });
        pruneAt = std::max<size_t>(64, leases.size() * 2);
    }
    return lease;
}

// Declared early because the walk is mutually recursive: a record leads to its fields, and a field
// to the records it holds.
void EndLeasesWithin(const Message& message);

// Ends the lease of one sub-record and of everything below it. The walk goes on even when this
// record has no entry, because a script may have dropped its handle on the record and kept one on
// something deeper.
void EndLeaseOf(const Message& sub) {
    auto& leases = SubRecordLeases();
    if (auto found = leases.find(&sub); found != leases.end()) {
        if (std::shared_ptr<BoxLease> lease = found->second.lock())
            lease->ended = true;
        // The entry must go with the lease: a later record allocated at this address would
        // otherwise be handed the ended one.
        leases.erase(found);
    }
    EndLeasesWithin(sub);
}

/// Ends the leases of the sub-records that `field` of `message` holds, and of everything under them.
void EndLeasesOfField(const Message& message, const FieldDescriptor& field) {
    // Only message fields hold sub-records, and with no leases recorded there is nothing to end,
    // so the walk is skipped.
    if (field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE || SubRecordLeases().empty())
        return;
    const Reflection& r = *message.GetReflection();
    if (field.is_repeated()) {
        for (int i = 0; i < r.FieldSize(message, &field); ++i)
            EndLeaseOf(r.GetRepeatedMessage(message, &field, i));
    } else if (r.HasField(message, &field)) {
        // Reached only when the field is set. For an unset one GetMessage would answer the shared
        // default instance, which is never leased.
        EndLeaseOf(r.GetMessage(message, &field));
    }
}

/// Setting one field of a oneof clears the one set before it, and frees the sub-record that it held: the
/// leases under that field end first.
void EndLeasesOfRival(const Message& message, const FieldDescriptor& field) {
    // The "real" variant leaves out the hidden oneof that protobuf makes for a proto3 optional
    // field, which has no rival to clear.
    const google::protobuf::OneofDescriptor* oneof = field.real_containing_oneof();
    if (!oneof || SubRecordLeases().empty())
        return;
    // Null when no member of the oneof is set. When the field being set is already the active one,
    // nothing is ended here: its sub-record stays in place, and StoreField ends the leases beneath
    // it.
    const FieldDescriptor* rival = message.GetReflection()->GetOneofFieldDescriptor(message, oneof);
    if (rival && rival != &field)
        EndLeasesOfField(message, *rival);
}

/// Ends the leases of every sub-record under `message`, but not its own.
void EndLeasesWithin(const Message& message) {
    if (SubRecordLeases().empty())
        return;
    std::vector<const FieldDescriptor*> fields;
    // ListFields gives just the fields that are set, and repeated ones that are not empty, so
    // unset branches cost nothing.
    message.GetReflection()->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields)
        EndLeasesOfField(message, *field);
}

/// The sub-message shares its root's owner and its read-only flag. One that is absent is the library's
/// default instance, shared by the whole process: it reads as the defaults, and only reads.
void PushSubMessage(lua_State* L, int rootIndex, const Message& sub, bool absent = false) {
    // The box may itself be a handle on a sub-record. Its owner is passed on unchanged, so a
    // handle several levels down still keeps the outermost message alive.
    const Box* root = BoxAt(L, rootIndex);
    // A sub-record whose generated class is bound is shown as that class, any other as a plain
    // Message.
    const ClassInfo* dynamic = ClassInfo::ByType(typeid(sub));
    const ClassInfo& shown = dynamic && dynamic->IsA(MessageInfo()) ? *dynamic : MessageInfo();
    // A void pointer keeps no type, so the address has to suit the class it is shown as: the
    // Message part for the general class, the start of the complete object for a generated one.
    void* object = &shown == &MessageInfo() ? static_cast<void*>(const_cast<Message*>(&sub))
                                            : dynamic_cast<void*>(const_cast<Message*>(&sub));
    // The default instance is never cleared, so it needs no lease, and it is forced read-only even
    // when the root can be written.
    if (absent)
        PushLeased(L, shown, root->owner, object, nullptr, true);
    else
        PushLeased(L, shown, root->owner, object, LeaseOf(sub), root->readOnly);
}

template <class T>
T Whole(lua_State* L, int index) {
    return Stack<T>::Get(L, index);
}

// Pushes exactly one value. The index counts only for a repeated field and must already be in
// range, as At makes sure; Get passes 0, which is ignored. A singular field that is not set reads
// as its default.
void PushField(lua_State* L, const Message& message, const FieldDescriptor& field, int index) {
    const Reflection& r = *message.GetReflection();
    const bool repeated = field.is_repeated();
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            lua_pushinteger(
                L, repeated ? r.GetRepeatedInt32(message, &field, index) : r.GetInt32(message, &field));
            return;
        case FieldDescriptor::CPPTYPE_INT64:
            lua_pushinteger(
                L, repeated ? r.GetRepeatedInt64(message, &field, index) : r.GetInt64(message, &field));
            return;
        case FieldDescriptor::CPPTYPE_UINT32:
            lua_pushinteger(
                L, repeated ? r.GetRepeatedUInt32(message, &field, index) : r.GetUInt32(message, &field));
            return;
        // Lua's integers are signed, so values above the signed 64-bit maximum come out negative:
        // 18446744073709551615 reads as -1.
        case FieldDescriptor::CPPTYPE_UINT64:
            lua_pushinteger(L, static_cast<lua_Integer>(repeated ? r.GetRepeatedUInt64(message, &field, index)
                                                                 : r.GetUInt64(message, &field)));
            return;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            lua_pushnumber(
                L, repeated ? r.GetRepeatedDouble(message, &field, index) : r.GetDouble(message, &field));
            return;
        case FieldDescriptor::CPPTYPE_FLOAT:
            lua_pushnumber(L, static_cast<lua_Number>(repeated ? r.GetRepeatedFloat(message, &field, index)
                                                               : r.GetFloat(message, &field)));
            return;
        case FieldDescriptor::CPPTYPE_BOOL:
            lua_pushboolean(
                L, repeated ? r.GetRepeatedBool(message, &field, index) : r.GetBool(message, &field));
            return;
        // Enums cross as their numbers, so a number that the schema does not name can still be
        // read.
        case FieldDescriptor::CPPTYPE_ENUM:
            lua_pushinteger(L, repeated ? r.GetRepeatedEnumValue(message, &field, index)
                                        : r.GetEnumValue(message, &field));
            return;
        // Covers bytes fields as well as text, which is why the length is passed explicitly: zero
        // bytes inside the value are kept.
        case FieldDescriptor::CPPTYPE_STRING: {
            const std::string text =
                repeated ? r.GetRepeatedString(message, &field, index) : r.GetString(message, &field);
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        // The literal 1 is the slot of the message's own box, whose owner and read-only flag the
        // handle takes over, so this function works only where that box is in slot 1.
        case FieldDescriptor::CPPTYPE_MESSAGE:
            if (repeated)
                PushSubMessage(L, 1, r.GetRepeatedMessage(message, &field, index));
            else
                PushSubMessage(L, 1, r.GetMessage(message, &field), !r.HasField(message, &field));
            return;
    }
}

/// Sets (or, for a repeated field, adds) the value at `value`.
void StoreField(lua_State* L, Message& message, const FieldDescriptor& field, int value) {
    // In every scalar case the Lua value is converted as an argument of the reflection call, so a
    // value of the wrong type raises before that call changes the field.
    const Reflection& r = *message.GetReflection();
    const bool add = field.is_repeated();
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            add ? r.AddInt32(&message, &field, Whole<int32_t>(L, value))
                : r.SetInt32(&message, &field, Whole<int32_t>(L, value));
            return;
        case FieldDescriptor::CPPTYPE_INT64:
            add ? r.AddInt64(&message, &field, Whole<int64_t>(L, value))
                : r.SetInt64(&message, &field, Whole<int64_t>(L, value));
            return;
        case FieldDescriptor::CPPTYPE_UINT32:
            add ? r.AddUInt32(&message, &field, Whole<uint32_t>(L, value))
                : r.SetUInt32(&message, &field, Whole<uint32_t>(L, value));
            return;
        case FieldDescriptor::CPPTYPE_UINT64:
            add ? r.AddUInt64(&message, &field, Whole<uint64_t>(L, value))
                : r.SetUInt64(&message, &field, Whole<uint64_t>(L, value));
            return;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            add ? r.AddDouble(&message, &field, Stack<double>::Get(L, value))
                : r.SetDouble(&message, &field, Stack<double>::Get(L, value));
            return;
        case FieldDescriptor::CPPTYPE_FLOAT:
            add ? r.AddFloat(&message, &field, Stack<float>::Get(L, value))
                : r.SetFloat(&message, &field, Stack<float>::Get(L, value));
            return;
        case FieldDescriptor::CPPTYPE_BOOL:
            add ? r.AddBool(&message, &field, Stack<bool>::Get(L, value))
                : r.SetBool(&message, &field, Stack<bool>::Get(L, value));
            return;
        case FieldDescriptor::CPPTYPE_ENUM:
            add ? r.AddEnumValue(&message, &field, Whole<int32_t>(L, value))
                : r.SetEnumValue(&message, &field, Whole<int32_t>(L, value));
            return;
        case FieldDescriptor::CPPTYPE_STRING:
            add ? r.AddString(&message, &field, Stack<std::string>::Get(L, value))
                : r.SetString(&message, &field, Stack<std::string>::Get(L, value));
            return;
        case FieldDescriptor::CPPTYPE_MESSAGE: {
            const Message& source = MessageAt(L, value, false);
            // CopyFrom between different message types is a fatal error in protobuf, so a mismatch
            // is turned into an argument error first.
            if (source.GetDescriptor() != field.message_type())
                ArgumentError(L, value,
                              field.message_type()->full_name() + " expected, got " +
                                  source.GetDescriptor()->full_name());
            // Copying over a sub-record first frees what it holds.
            if (!add && r.HasField(message, &field))
                EndLeasesWithin(r.GetMessage(message, &field));
            (add ? r.AddMessage(&message, &field) : r.MutableMessage(&message, &field))->CopyFrom(source);
            // The value was copied in full, so later changes to the source do not reach this
            // field, and handles on the source still refer to the source.
            return;
        }
    }
}

// An absent sub-record comes back as a read-only view of the defaults and not as nil. Has tells
// the two apart, and Mutable creates one that can be filled.
int Get(lua_State* L) {
    const Message& message = MessageAt(L, 1, false);
    PushField(L, message, FieldAt(L, message, false), 0);
    return 1;
}

// For a proto3 field without presence tracking, HasField is true only when the value differs from
// the default, so a number set to 0 answers false.
int Has(lua_State* L) {
    const Message& message = MessageAt(L, 1, false);
    const FieldDescriptor& field = FieldAt(L, message, false);
    lua_pushboolean(L, message.GetReflection()->HasField(message, &field));
    return 1;
}

int Set(lua_State* L) {
    Message& message = MessageAt(L, 1, true);
    const FieldDescriptor& field = FieldAt(L, message, false);
    // A sub-record set to nil is absent again; a text or a number refuses nil.
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && lua_isnoneornil(L, 3)) {
        // The leases end before the clearing, because the walk to nested records reads the very
        // sub-record that ClearField takes away.
        EndLeasesOfField(message, field);
        message.GetReflection()->ClearField(&message, &field);
        return 0;
    }
    // Must come before the store: writing this field drops the oneof's active member, after which
    // its sub-records could no longer be found.
    EndLeasesOfRival(message, field);
    StoreField(L, message, field, 3);
    return 0;
}

int Count(lua_State* L) {
    const Message& message = MessageAt(L, 1, false);
    lua_pushinteger(L, message.GetReflection()->FieldSize(message, &FieldAt(L, message, true)));
    return 1;
}

// Indices start at 0, unlike Lua's own sequences: with three items 0 to 2 are accepted and 3
// raises. The check belongs here, since PushField makes none.
int At(lua_State* L) {
    const Message& message = MessageAt(L, 1, false);
    const FieldDescriptor& field = FieldAt(L, message, true);
    const lua_Integer index = Whole<int32_t>(L, 3);
    const int size = message.GetReflection()->FieldSize(message, &field);
    if (index < 0 || index >= size)
        ArgumentError(L, 3,
                      fmt::format("index {} out of range for {}, which has {}", index, field.name(), size));
    PushField(L, message, field, static_cast<int>(index));
    return 1;
}

// No lease is ended, because protobuf keeps repeated messages behind pointers: appending one does
// not move those already there, and handles on them stay good.
int Add(lua_State* L) {
    Message& message = MessageAt(L, 1, true);
    StoreField(L, message, FieldAt(L, message, true), 3);
    return 0;
}

/// The sub-message of a singular field, made when absent, to fill in place.
int Mutable(lua_State* L) {
    Message& message = MessageAt(L, 1, true);
    const FieldDescriptor& field = FieldAt(L, message, false);
    if (field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
        ArgumentError(L, 2, "the field " + std::string(field.name()) + " holds no message");
    // Creating this member of a oneof drops the one that was set, just as Set does.
    EndLeasesOfRival(message, field);
    // When the sub-record already exists, the same one is answered with its contents kept, and the
    // handle shares the lease of any earlier handle on it.
    PushSubMessage(L, 1, *message.GetReflection()->MutableMessage(&message, &field));
    return 1;
}

// Takes singular and repeated fields alike, which is why it looks the name up itself instead of
// using FieldAt. Clearing a repeated field ends the leases of all its items.
int Clear(lua_State* L) {
    Message& message = MessageAt(L, 1, true);
    const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(Stack<std::string>::Get(L, 2));
    if (!field)
        ArgumentError(L, 2, message.GetDescriptor()->full_name() + " has no field " + lua_tostring(L, 2));
    EndLeasesOfField(message, *field);
    message.GetReflection()->ClearField(&message, field);
    return 0;
}

/// A new message of a generated class by its full name. A name that no schema declares is the script's
/// mistake, and raises rather than leave it a nil to trip over later.
std::shared_ptr<Message> New(const std::string& fullName) {
    // The pool knows the generated schemas linked into the program, and the name must be the full
    // one with its package.
    const auto* descriptor =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
    const Message* prototype =
        descriptor ? google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)
                   : nullptr;
    if (!prototype)
        throw std::invalid_argument("No message class is named " + fullName + ".");
    // The prototype is the class's shared default instance, so a fresh object is made from it.
    // This shared pointer is the ownership that handles on its sub-records later share.
    return std::shared_ptr<Message>(prototype->New());
}

}  // namespace

// New is called on the class and makes a root message; the other functions expect the message
// first, so a script writes msg:Get("id") or msg:At("items", 0).
void BindProtoMessages(lua_State* L) {
    ClassBinder<Message>(L, "ProtoMessage")
        .Static<&New>("New")
        .Raw("Get", &Get)
        .Raw("Has", &Has)
        .Raw("Set", &Set)
        .Raw("Count", &Count)
        .Raw("At", &At)
        .Raw("Add", &Add)
        .Raw("Mutable", &Mutable)
        .Raw("Clear", &Clear);
}

}  // namespace Zorlo::HotBind
