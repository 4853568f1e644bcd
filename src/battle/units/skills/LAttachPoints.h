/// The named points of a unit's model, where bullets start, hits land and buffs show. The logic knows them as
/// offsets in centimetres, from the tables, and the views as bones.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Handle.h"
#include "framework/core/containers/XMap.h"
#include "math/XVector3.h"

namespace Zorlo {

class GHolder;
namespace Config {
enum ECAttachId : int;
}
namespace Engine {
class Transform;
}

namespace LAttachPoints {

using Bones = XMap<Config::ECAttachId, Handle<Engine::Transform>>;
using Offsets = XMap<Config::ECAttachId, XVector3>;

std::optional<std::string_view> GetAttachName(Config::ECAttachId attachId);
/// The first descendant that bears the point's name, or none.
Handle<Engine::Transform> GetAttachTransform(const Engine::Transform& root, Config::ECAttachId attachId);
/// A bone that the model lacks gets no entry. A point without a name is logged, and gets an empty one.
void InitBones(Bones& bones, Config::ECAttachId attachId, const Engine::Transform& root);

/// A missing row is logged, and gives a zero offset.
void InitAttachDict(Offsets& offsets, Config::ECAttachId attachId, int32_t unitId);
/// All of the points in ascending order, as far as the first missing row, which is logged.
void Init2DAttachDict(const GHolder& holder, Offsets& offsets, int32_t unitId);

}  // namespace LAttachPoints
}  // namespace Zorlo
