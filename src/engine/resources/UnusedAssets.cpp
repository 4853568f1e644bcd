/*
 * Finds unused groups by a flood that starts from the loaded objects outside the groups. A
 * reference into a group marks it as used and queues its parts for scanning too, so use spreads
 * from group to group. Two groups that refer just to each other are not reached and count as
 * unused.
 */
#include "engine/resources/UnusedAssets.h"

#include <unordered_map>

#include "engine/resources/References.h"

namespace Zorlo::Engine {

std::vector<Handle<Object>> FindUnused(const std::vector<std::vector<Handle<Object>>>& groups) {
    if (groups.empty())
        return {};

    std::vector<std::vector<Object*>> parts(groups.size());
    std::unordered_map<ObjectId, size_t> groupOf;
    for (size_t group = 0; group < groups.size(); ++group) {
        for (const Handle<Object> object : groups[group]) {
            if (object)
                CollectParts(*object, parts[group]);
        }
        for (const Object* part : parts[group])
            groupOf[part->Id()] = group;
    }

    std::vector<Object*> users = Object::All();
    std::erase_if(users, [&](const Object* object) { return groupOf.contains(object->Id()); });
    std::vector<bool> isUsed(groups.size());
    const Delegate<void(Handle<Object>&)> markUsed = [&](Handle<Object>& target) {
        const auto found = groupOf.find(target.Id());
        // A target in no group is already among the users. The second test adds a group's parts
        // just once, so circular references cannot keep the loop going.
        if (found == groupOf.end() || isUsed[found->second])
            return;
        isUsed[found->second] = true;
        users.insert(users.end(), parts[found->second].begin(), parts[found->second].end());
    };
    for (size_t i = 0; i < users.size(); ++i)
        ForEachReference(*users[i], markUsed);

    std::vector<Handle<Object>> unused;
    for (size_t group = 0; group < groups.size(); ++group) {
        if (!isUsed[group])
            unused.insert(unused.end(), groups[group].begin(), groups[group].end());
    }
    return unused;
}

}  // namespace Zorlo::Engine
