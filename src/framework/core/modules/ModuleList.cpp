/*
 * Runs the start-up, backstage and logout calls over the registered modules. Each pass works on a
 * copy of the list, so m_lock is free while a module's code runs. The copies share their entries
 * with the list, which lets a pass see a removal at once. Modules added during a backward pass are
 * not reached by it.
 */
#include "framework/core/modules/ModuleList.h"

#include <algorithm>

#include "engine/base/ProcessWide.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

std::string MessageOf(const std::exception& error) { return error.what(); }

// A module of the hot-update layer names itself in its own code, which may fail as any other.
std::string NameOf(const ILogout& module) {
    try {
        return module.ToString();
    } catch (const std::exception&) {
        return module.ILogout::ToString();
    }
}

}  // namespace

ModuleList& ModuleList::Instance() { return ProcessWide<ModuleList>(); }

// This pointer has no owner and a use count of 0, so adding a listed module again this way keeps
// its present pointer, while an owning one replaces it.
void ModuleList::Add(ILogout& module) { Add(std::shared_ptr<ILogout>(std::shared_ptr<void>(), &module)); }

void ModuleList::Add(std::shared_ptr<ILogout> module) {
    if (!module)
        throw NullError("A null module cannot be registered.");
    const std::scoped_lock lock(m_lock);
    const auto listed = Find(*module);
    if (listed == m_entries.end())
        m_entries.push_back(std::make_shared<Entry>(Entry{std::move(module)}));
    else if (module.use_count() > 0)
        (*listed)->module = std::move(module);
}

void ModuleList::Remove(const ILogout& module) {
    std::shared_ptr<Entry> removed;  // Outlives the lock: the module's destructor comes back here.
    const std::scoped_lock lock(m_lock);
    if (const auto listed = Find(module); listed != m_entries.end()) {
        removed = *listed;
        removed->isListed = false;
        m_entries.erase(listed);
    }
}

void ModuleList::Preload() {
    Entries entries = Snapshot();
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i]->module->OnPreload();
        // Additions go to the end: with A and B listed, a C that B registers is visited at i = 2.
        entries = Snapshot();
    }
}

void ModuleList::Backstage() {
    VisitBackwards([](const Entry& entry) { entry.module->OnBackstage(); }, MessageOf);
}

void ModuleList::Logout() {
    VisitBackwards([](const Entry& entry) { entry.module->OnLogout(); }, DescribeError);
    VisitBackwards(
        [this](const Entry& entry) {
            // A module that KillInstance destroyed has already left the list, so isListed is read
            // before the module is touched again.
            if (entry.module->KillInstance() && entry.isListed)
                Remove(*entry.module);
        },
        MessageOf);
}

template <class Step, class ErrorText>
void ModuleList::VisitBackwards(Step step, ErrorText errorText) {
    // Dropping the copy's entry may release the last share in a singleton just taken off, whose
    // destructor then runs here, outside the lock.
    for (Entries entries = Snapshot(); !entries.empty(); entries.pop_back()) {
        const Entry& entry = *entries.back();
        if (!entry.isListed)
            continue;
        // Named beforehand, since the step may destroy the module.
        const std::string name = NameOf(*entry.module);
        try {
            step(entry);
        } catch (const std::exception& error) {
            XLog::LogError(name + "," + errorText(error));
        }
    }
}

ModuleList::Entries::iterator ModuleList::Find(const ILogout& module) {
    return std::ranges::find(m_entries, &module, [](const auto& entry) { return entry->module.get(); });
}

ModuleList::Entries ModuleList::Snapshot() {
    const std::scoped_lock lock(m_lock);
    return m_entries;
}

}  // namespace Zorlo
