/// A link of a flow-graph document: a step of the flow, or a value carried from one port to another.
#pragma once

#include <string>

#include "engine/base/Enum.h"
#include "script/export/graph/LGType.h"

namespace Zorlo {

class LGNode;

ZORLO_ENUM(LGLinkAttr, None = 0, Value = 1, Flow = 2);

struct LGenLink {
    /// Taken from a counter of the whole process, as node ids are.
    int32_t LinkId = 0;
    LGNode* SrcNode = nullptr;
    std::string SrcPort;
    LGNode* TargetNode = nullptr;
    std::string TargetPort;
    /// What a value link carries, when the caller said.
    LGType DataType;
    LGLinkAttr m_linkAttr = LGLinkAttr::None;

    bool IsFlow() const {
        return (static_cast<int32_t>(m_linkAttr) & static_cast<int32_t>(LGLinkAttr::Flow)) != 0;
    }
};

}  // namespace Zorlo
