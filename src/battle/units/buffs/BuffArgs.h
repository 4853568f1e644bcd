/// What a buff's script is started with, after the buff itself and its time.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class IXData;

/// The skill's id, its level, and then the skill's records for the buff; in the holder's pool, since every
/// hit that gives a buff makes one.
using BuffArgs = std::vector<std::shared_ptr<IXData>, ScriptPool::Allocator<std::shared_ptr<IXData>>>;

}  // namespace Zorlo
