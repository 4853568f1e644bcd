#include "framework/core/buffers/Stream.h"

#include "engine/base/Errors.h"

namespace Zorlo::IO {

void Stream::Refuse() { throw NotImplementedError("The stream does not support this operation."); }

}  // namespace Zorlo::IO
