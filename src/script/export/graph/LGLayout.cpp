#include "script/export/graph/LGLayout.h"

#include <algorithm>

#include "script/export/graph/LGNode.h"
#include "script/export/graph/LGenLink.h"
#include "script/export/graph/LGraphNames.h"

namespace Zorlo {

namespace {

/// The margin between a canvas's corner and its first node.
constexpr LGenPoint kFirstNodeMargin{20, 50};
/// The gap below one node of a column, or below a step of the flow, before the next.
constexpr float kRowGap = 50;
/// What a flow canvas keeps free right of and below its nodes.
constexpr LGenPoint kFlowCanvasMargin{20, 100};
/// What a column keeps free right of and below its nodes.
constexpr float kColumnMargin = 20;
/// The fixed rectangle of the tree layout.
constexpr LGenRect kTreeRect{4836, 4910, 1818, 811};

bool Contains(const LGNodeList& nodes, const LGNode* node) {
    return std::ranges::find(nodes, node) != nodes.end();
}

bool IsTouchedByFlow(const LGLinkList& links, const LGNode* node) {
    return std::ranges::any_of(links, [&](const LGenLink* link) {
        return link->IsFlow() && (link->SrcNode == node || link->TargetNode == node);
    });
}

bool InTagOrVariables(const LGNode& other, const LGNode& node) {
    return other.tagName == node.tagName || other.tagName == LGraphNames::kLocalVarTag;
}

}  // namespace

void LGLayoutBase::SortById(LGNodeList& nodes) {
    std::ranges::stable_sort(nodes, {}, [](const LGNode* node) { return node->NodeId; });
}

std::optional<LGenRect> LGLayoutVertical::ResetLayout(LGNodeList nodes, const LGLinkList& /*links*/,
                                                      LGenPoint beginPos) {
    SortById(nodes);
    float farRight = 0;
    float farBottom = 0;
    const LGNode* previous = nullptr;
    for (LGNode* node : nodes) {
        const LGenPoint at = previous ? LGenPoint{previous->Rect->left(), previous->Rect->bottom() + kRowGap}
                                      : beginPos + kFirstNodeMargin;
        node->Rect = NodeRectAt(at);
        farRight = std::max(farRight, node->Rect->right());
        farBottom = std::max(farBottom, node->Rect->bottom());
        previous = node;
    }
    return LGenRect{beginPos.x, beginPos.y, farRight - beginPos.x + kColumnMargin,
                    farBottom - beginPos.y + kColumnMargin};
}

std::optional<LGenRect> LGLayout_FlowOrder::ResetLayout(LGNodeList nodes, const LGLinkList& links,
                                                        LGenPoint beginPos) {
    LGNodeList flowNodes;
    for (LGNode* node : nodes) {
        if (node->IsFlowNode && IsTouchedByFlow(links, node))
            flowNodes.push_back(node);
    }
    // The entry of the tag leads, and so does the first node of the run, whatever its kind.
    std::ranges::stable_sort(flowNodes, {}, [](const LGNode* node) {
        const bool leads = node->NodeType == LGNType::TagInit || node->NodeId == 1;
        return std::pair(!leads, node->NodeId);
    });
    LGenRect result = OrderFlowNodes(std::move(flowNodes), links, beginPos + kFirstNodeMargin,
                                     {kFirstNodeMargin.x, kRowGap});
    result.AddSize(kFlowCanvasMargin.x, kFlowCanvasMargin.y);
    return result;
}

// The walk follows each step's first successor; a branch that it did not take goes on from the first flow
// node left, in id order. Every step stands right of and below the step placed before it.
LGenRect LGLayout_FlowOrder::OrderFlowNodes(LGNodeList flowNodes, const LGLinkList& links, LGenPoint start,
                                            LGenPoint space) {
    LGenRect result = NodeRectAt(start);
    LGNodeList doneNodes;
    const LGNode* previous = nullptr;
    LGNode* current = nullptr;
    while (!flowNodes.empty()) {
        if (!current)
            current = flowNodes.front();
        const auto found = std::ranges::find(flowNodes, current);
        if (found == flowNodes.end()) {
            current = nullptr;
            continue;
        }
        flowNodes.erase(found);
        const LGenPoint at =
            previous ? LGenPoint{previous->Rect->left() + m_offsetX, previous->Rect->bottom() + space.y}
                     : LGenPoint{start.x + m_offsetX, start.y + space.y};
        current->Rect = NodeRectAt(at);
        if (const auto values = ResetValueNodes(*current, links, doneNodes))
            result.Merge(*values);
        result.Merge(*current->Rect);
        previous = current;
        const LGNodeList next = FindNextFlowNodes(links, *current);
        current = next.empty() ? nullptr : next.front();
    }
    return result;
}

std::optional<LGenRect> LGLayout_FlowOrder::ResetValueNodes(LGNode& valNode, const LGLinkList& links,
                                                            LGNodeList& doneNodes) {
    if (Contains(doneNodes, &valNode))
        return std::nullopt;
    doneNodes.push_back(&valNode);
    LGenRect result = NodeRectAt(valNode.Rect->min());
    const LGNodeList values = FindValueNodes(links, valNode);
    for (size_t i = 0; i < values.size(); ++i) {
        LGNode& value = *values[i];
        if (value.Rect)
            continue;
        // The place counts every listed value, placed or not, so a value stays in its row.
        value.Rect = NodeRectAt(
            {valNode.Rect->left() - m_offsetX, valNode.Rect->top() + m_offsetY * static_cast<float>(i)});
        result.Merge(*valNode.Rect);
        if (const auto below = ResetValueNodes(value, links, doneNodes))
            result.Merge(*below);
    }
    return result;
}

LGNodeList LGLayout_FlowOrder::FindNextFlowNodes(const LGLinkList& links, const LGNode& node) {
    LGNodeList next;
    for (const LGenLink* link : links) {
        if (link->IsFlow() && link->SrcNode == &node && link->TargetNode != &node &&
            link->TargetNode->tagName == node.tagName)
            next.push_back(link->TargetNode);
    }
    return next;
}

LGNodeList LGLayout_FlowOrder::FindValueNodes(const LGLinkList& links, const LGNode& node) {
    LGNodeList values;
    for (const LGenLink* link : links) {
        if (link->IsFlow())
            continue;
        if (link->SrcNode == &node) {
            if (InTagOrVariables(*link->TargetNode, node))
                values.push_back(link->TargetNode);
        } else if (link->TargetNode == &node && InTagOrVariables(*link->SrcNode, node)) {
            values.push_back(link->SrcNode);
        }
    }
    return values;
}

std::optional<LGenRect> LGLayoutHorizontal::ResetLayout(LGNodeList nodes, const LGLinkList& /*links*/,
                                                        LGenPoint /*beginPos*/) {
    SortById(nodes);
    return std::nullopt;
}

std::optional<LGenRect> LGLayoutTree::ResetLayout(LGNodeList nodes, const LGLinkList& /*links*/,
                                                  LGenPoint /*beginPos*/) {
    SortById(nodes);
    return kTreeRect;
}

std::unique_ptr<LGLayoutBase> LGFactory::CreateLayoutCtrl(LGLayoutType layoutType) {
    switch (layoutType) {
        case LGLayoutType::Vertical: return std::make_unique<LGLayoutVertical>();
        case LGLayoutType::Horizontal: return std::make_unique<LGLayoutHorizontal>();
        case LGLayoutType::FlowOrder: return std::make_unique<LGLayout_FlowOrder>();
        case LGLayoutType::Tree: break;
    }
    return std::make_unique<LGLayoutTree>();
}

}  // namespace Zorlo
