/// Empty maps and lists for the script waits of event hubs, kept with their storage. A battle's bullets and
/// other short-lived objects are hubs that each get a map and a list for the one event that their script
/// waits for; taking those from here, and bringing them back when the hub lets go of them, leaves the heap
/// alone once a battle has made as many as it holds at one time. One thread at a time uses it.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/containers/XMap.h"
#include "framework/core/events/IScriptEvent.h"

namespace Zorlo {

class ScriptEventSpares {
public:
    /// The waits for one event id, in the order of registration.
    using List = std::vector<std::shared_ptr<IScriptEvent>>;
    using Map = XMap<LEventIdEnum, std::shared_ptr<List>>;

    /// Empty; made anew when none is spare.
    std::shared_ptr<Map> TakeMap();
    std::shared_ptr<List> TakeList();

    /// One that somebody else still holds is only let go of. Any other is emptied and kept; its contents are
    /// dropped first, in their order, and may run any code, this object's calls included.
    void Bring(std::shared_ptr<Map> map);
    void Bring(std::shared_ptr<List> list);

    size_t SpareMaps() const { return m_maps.size(); }
    size_t SpareLists() const { return m_lists.size(); }

private:
    std::vector<std::shared_ptr<Map>> m_maps;
    std::vector<std::shared_ptr<List>> m_lists;
};

}  // namespace Zorlo
