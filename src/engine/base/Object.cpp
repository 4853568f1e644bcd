/*
 * Keeps one process-wide table that maps ids to live objects, which is how a handle learns that
 * its object is gone. The constructor takes a slot, Adopt gives the table ownership, and
 * DestroyNow empties the slot at once but leaves the memory to FreeDestroyed.
 */
#include "engine/base/Object.h"

#include <vector>

#include "engine/base/ProcessWide.h"
#include "engine/base/ScopeExit.h"

namespace Zorlo::Engine {

namespace {

// Not part of the table, so that a handle that outlives a reset stays false.
uint32_t g_lastSerial = 0;

struct ObjectTable {
    struct Slot {
        ObjectId id = 0;
        Object* object = nullptr;
        std::unique_ptr<Object> owner;  ///< Empty for an object that somebody holds by value.
    };

    ObjectId Add(Object& object) {
        if (freeSlots.empty()) {
            freeSlots.push_back(static_cast<uint32_t>(slots.size()));
            slots.emplace_back();
        }
        const uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        // Serial 0 is skipped when the counter wraps, since with slot 0 it would make the id 0,
        // which names nothing.
        if (++g_lastSerial == 0)
            g_lastSerial = 1;
        // Serial 7 in slot 2 gives 0x0000000700000002. A later occupant of slot 2 has another
        // serial, so the old id no longer matches in Find.
        slots[index] = {ObjectId{g_lastSerial} << 32 | index, &object, nullptr};
        return slots[index].id;
    }

    Slot* Find(ObjectId id) {
        const auto index = static_cast<uint32_t>(id);
        return id != 0 && index < slots.size() && slots[index].id == id ? &slots[index] : nullptr;
    }

    void Remove(ObjectId id) {
        Slot* slot = Find(id);
        if (!slot)
            return;
        // The object is parked, not freed, because one of its own methods may be what is
        // destroying it.
        if (slot->owner)
            destroyed.push_back(std::move(slot->owner));
        *slot = {};
        freeSlots.push_back(static_cast<uint32_t>(id));
    }

    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<std::unique_ptr<Object>> destroyed;
};

}  // namespace

Object::Object(std::string name) : m_id(ProcessWide<ObjectTable>().Add(*this)), m_name(std::move(name)) {}

Object::~Object() {
    // During a reset the table's pointer is already null while its objects are being deleted, so
    // they leave the table alone. An object that DestroyNow has removed finds no slot here, and
    // nothing happens twice.
    if (auto* table = ExistingProcessWide<ObjectTable>())
        table->Remove(m_id);
}

Object& Object::Adopt(std::unique_ptr<Object> object) {
    auto& table = ProcessWide<ObjectTable>();
    ObjectTable::Slot* slot = table.Find(object->m_id);
    // An object destroyed within its own constructor has no slot left. It joins the parked ones,
    // so the returned reference holds until FreeDestroyed.
    return slot ? *(slot->owner = std::move(object)) : *table.destroyed.emplace_back(std::move(object));
}

Object* Object::Find(ObjectId id) {
    auto* table = ExistingProcessWide<ObjectTable>();
    const ObjectTable::Slot* slot = table ? table->Find(id) : nullptr;
    return slot ? slot->object : nullptr;
}

std::vector<Object*> Object::All() {
    std::vector<Object*> objects;
    // The order is that of the slots, which are reused, and not that of creation.
    for (const ObjectTable::Slot& slot : ProcessWide<ObjectTable>().slots) {
        if (slot.object)
            objects.push_back(slot.object);
    }
    return objects;
}

void Object::FreeDestroyed() {
    // One at a time: a destructor may destroy further objects.
    auto& destroyed = ProcessWide<ObjectTable>().destroyed;
    while (!destroyed.empty()) {
        // Taken off the list before it dies at the end of the pass, so its destructor may add to
        // the list.
        const std::unique_ptr<Object> last = std::move(destroyed.back());
        destroyed.pop_back();
    }
}

void Object::SetName(std::string name) {
    m_name = std::move(name);
    m_hasName = true;
}

void Object::ClearName() {
    m_name.clear();
    m_hasName = false;
}

void Object::DestroyNow() {
    if (std::exchange(m_isDying, true))
        return;
    // Runs after OnDispose, even if that throws, so handles still resolve during the disposal and
    // the slot is given up in either case.
    const ScopeExit remove([this] { ProcessWide<ObjectTable>().Remove(m_id); });
    OnDispose();
}

}  // namespace Zorlo::Engine
