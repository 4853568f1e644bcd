/*
 * Recycles emptied maps and lists as two stacks, so that the one returned last is taken first and
 * its storage is used again.
 */
#include "framework/core/events/ScriptEventSpares.h"

namespace Zorlo {

namespace {

// More than a battle's objects wait for at one time; past it the heap takes them back.
constexpr size_t kMostSpares = 4096;

template <class Item>
std::shared_ptr<Item> TakeFrom(std::vector<std::shared_ptr<Item>>& spares) {
    if (spares.empty())
        return std::make_shared<Item>();
    std::shared_ptr<Item> item = std::move(spares.back());
    spares.pop_back();
    return item;
}

template <class Item>
void BringTo(std::vector<std::shared_ptr<Item>>& spares, std::shared_ptr<Item> item, auto empty) {
    // The parameter itself counts as one holder, so 1 means that nobody else has it.
    if (!item || item.use_count() != 1)
        return;
    // Emptied before the size is checked, since dropping the contents may bring further spares
    // here.
    empty(*item);
    if (spares.size() < kMostSpares)
        spares.push_back(std::move(item));
}

}  // namespace

std::shared_ptr<ScriptEventSpares::Map> ScriptEventSpares::TakeMap() { return TakeFrom(m_maps); }

std::shared_ptr<ScriptEventSpares::List> ScriptEventSpares::TakeList() { return TakeFrom(m_lists); }

void ScriptEventSpares::Bring(std::shared_ptr<Map> map) {
    BringTo(m_maps, std::move(map), [this](Map& spare) {
        // Each list is brought back before the map is cleared, which would otherwise free its
        // storage.
        for (auto& [eventId, list] : spare)
            Bring(std::move(list));
        spare.Clear();
    });
}

void ScriptEventSpares::Bring(std::shared_ptr<List> list) {
    BringTo(m_lists, std::move(list), [](List& spare) { spare.clear(); });
}

}  // namespace Zorlo
