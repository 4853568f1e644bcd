/*
 * Gathers one tag's nodes as plain pointers that the canvas does not own, and has a layout from
 * LGFactory position them and give their rectangle.
 */
#include "script/export/graph/LGTagCanvas.h"

#include <algorithm>

#include "script/export/graph/LGNode.h"

namespace Zorlo {

void LGTagCanvas::Add(LGNode& node) {
    if (node.tagName == tagName && std::ranges::find(nodes, &node) == nodes.end())
        nodes.push_back(&node);
}

void LGTagCanvas::ResetLayout(LGLayoutType layoutType, const LGLinkList& links, LGenPoint beginPos) {
    rect = LGFactory::CreateLayoutCtrl(layoutType)->ResetLayout(nodes, links, beginPos);
}

}  // namespace Zorlo
