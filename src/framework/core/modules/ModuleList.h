/// The registered modules, and the passes over them. A module may add or remove modules during a pass.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/modules/ILogout.h"

namespace Zorlo {

class ModuleList {
public:
    static ModuleList& Instance();

    /// A module that is already listed keeps its place. The second form also keeps the module alive for as
    /// long as it is listed.
    void Add(ILogout& module);
    void Add(std::shared_ptr<ILogout> module);
    void Remove(const ILogout& module);

    /// Reaches the modules that register meanwhile too. An error ends the pass.
    void Preload();
    /// In these two a module that fails is logged and the pass goes on.
    void Backstage();
    void Logout();

private:
    struct Entry {
        std::shared_ptr<ILogout> module;
        bool isListed = true;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    template <class Step, class ErrorText>
    void VisitBackwards(Step step, ErrorText errorText);
    Entries::iterator Find(const ILogout& module);
    Entries Snapshot();

    std::mutex m_lock;  ///< A singleton registers on whichever thread first uses it.
    Entries m_entries;
};

}  // namespace Zorlo
