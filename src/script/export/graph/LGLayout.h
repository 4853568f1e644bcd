/// The layouts that give the nodes of one canvas their places. The variables of a script stand in a column;
/// a tag's flow runs diagonally down to the right, with the values that feed each step stacked to its left.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Enum.h"
#include "script/export/graph/LGenRect.h"

namespace Zorlo {

class LGNode;
struct LGenLink;

ZORLO_ENUM(LGLayoutType, Vertical = 0, Horizontal = 1, Tree = 2, FlowOrder = 3);

using LGNodeList = std::vector<LGNode*>;
/// The document's links, by source node id and then target node id.
using LGLinkList = std::vector<const LGenLink*>;

class LGLayoutBase {
public:
    /// Every node that a layout places is this large.
    static constexpr float kNodeWidth = 200;
    static constexpr float kNodeHeight = 80;

    virtual ~LGLayoutBase() = default;

    /// Places the nodes and answers the rectangle that they occupy, if the layout gives one.
    virtual std::optional<LGenRect> ResetLayout(LGNodeList nodes, const LGLinkList& links,
                                                LGenPoint beginPos) = 0;

protected:
    static LGenRect NodeRectAt(LGenPoint at) { return {at.x, at.y, kNodeWidth, kNodeHeight}; }
    static void SortById(LGNodeList& nodes);
};

class LGLayout_FlowOrder : public LGLayoutBase {
public:
    LGLayout_FlowOrder() : LGLayout_FlowOrder(300, 80) {}

    std::optional<LGenRect> ResetLayout(LGNodeList nodes, const LGLinkList& links,
                                        LGenPoint beginPos) override;

    /// In link order, the other ends of the flow links that leave `node` within its own tag.
    static LGNodeList FindNextFlowNodes(const LGLinkList& links, const LGNode& node);
    /// In link order, the other ends of the value links of `node` that lie in its own tag or among the
    /// script's variables.
    static LGNodeList FindValueNodes(const LGLinkList& links, const LGNode& node);

protected:
    LGLayout_FlowOrder(float offsetX, float offsetY) : m_offsetX(offsetX), m_offsetY(offsetY) {}

private:
    LGenRect OrderFlowNodes(LGNodeList flowNodes, const LGLinkList& links, LGenPoint start, LGenPoint space);
    std::optional<LGenRect> ResetValueNodes(LGNode& valNode, const LGLinkList& links, LGNodeList& doneNodes);

    /// How far a step stands right of the one before it, and a value left of what it feeds.
    float m_offsetX;
    /// How far apart the values that feed one node are stacked.
    float m_offsetY;
};

class LGLayoutVertical final : public LGLayout_FlowOrder {
public:
    LGLayoutVertical() : LGLayout_FlowOrder(0, 80) {}

    std::optional<LGenRect> ResetLayout(LGNodeList nodes, const LGLinkList& links,
                                        LGenPoint beginPos) override;
};

/// Places nothing and gives no rectangle.
class LGLayoutHorizontal final : public LGLayoutBase {
public:
    std::optional<LGenRect> ResetLayout(LGNodeList nodes, const LGLinkList& links,
                                        LGenPoint beginPos) override;
};

/// Places nothing and gives a fixed rectangle.
class LGLayoutTree final : public LGLayoutBase {
public:
    std::optional<LGenRect> ResetLayout(LGNodeList nodes, const LGLinkList& links,
                                        LGenPoint beginPos) override;
};

namespace LGFactory {
/// The tree layout for Tree and for any unknown value.
std::unique_ptr<LGLayoutBase> CreateLayoutCtrl(LGLayoutType layoutType);
}  // namespace LGFactory

}  // namespace Zorlo
