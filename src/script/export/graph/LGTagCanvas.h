/// The nodes of one tag, which a layout places together on their own region of the document.
#pragma once

#include <optional>
#include <string>

#include "script/export/graph/LGLayout.h"

namespace Zorlo {

struct LGTagCanvas {
    std::string tagName;
    /// Where the layout put the nodes; absent until one ran, and after a layout that gives none.
    std::optional<LGenRect> rect;
    /// In the order in which they came.
    LGNodeList nodes;

    /// Takes only a node of its own tag that it does not hold yet.
    void Add(LGNode& node);
    /// Places the nodes with a layout of that type, starting at `beginPos`.
    void ResetLayout(LGLayoutType layoutType, const LGLinkList& links, LGenPoint beginPos);
};

}  // namespace Zorlo
