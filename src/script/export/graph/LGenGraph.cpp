/*
 * Turns a script's tags into a laid-out node graph and hands it to the document writer.
 * GenGraphCode drives the run: the class generator fills the variable registry, GenLocalNodes and
 * ToNodePair make nodes and links, and then the links are sorted and the canvases placed side by
 * side. NewNode gives ownership of a node to m_madeNodes, while AddLink registers both its ends in
 * m_dicNodes and on their canvases. The layout reads positions and order from the links, so it has
 * to wait until they are complete.
 */
#include "script/export/graph/LGenGraph.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/core/log/XLog.h"
#include "math/XVector3.h"
#include "script/export/graph/LGraphNames.h"
#include "script/tree/CfgScript.h"

namespace Zorlo {

namespace {

using namespace LGraphNames;

/// Where the first canvas begins, and the gap between neighbouring canvases.
constexpr LGenPoint kFirstCanvasAt{5362, 5031};
constexpr float kCanvasGap = 100;
/// The level at which the class generator writes a tag's method.
constexpr int32_t kTagCodeLevel = 2;

/// The script's variables and its usual entry tags come first, in this order.
int32_t SpecialRank(std::string_view tagName) {
    // These names rank 0 to 3 and any other name 4, so the stable sorts on this rank keep the
    // remaining tags in their incoming order.
    constexpr std::string_view kFirst[] = {kLocalVarTag, "global", "init", "main"};
    const auto found = std::ranges::find(kFirst, tagName);
    return found == std::end(kFirst) ? static_cast<int32_t>(std::size(kFirst))
                                     : static_cast<int32_t>(found - std::begin(kFirst));
}

/// The value that a variable of that type starts with, as a new instance of its real type.
///
/// The static description can make the plain values: numbers, booleans, vectors and enumerations, and a
/// script value, which starts as null. A text, and every class of the battle, has no form that could be made
/// without arguments here.
LGNodeValue DefaultInstance(const LRealType& type) {
    using Kind = LRealType::Kind;
    switch (type.kind) {
        case Kind::Value: return LGNodeValue::Null();
        case Kind::Bool: return LGNodeValue::Of(false);
        case Kind::Double: return LGNodeValue::Of(0.0);
        // A whole or single-precision zero is neither a double nor a boolean, so it is written as its text.
        case Kind::Int16:
        case Kind::Int32:
        case Kind::UInt32:
        case Kind::Int64:
        case Kind::UInt64:
        case Kind::Float:
        case Kind::Decimal: return LGNodeValue::OfInt(0);
        case Kind::Vector: return LGNodeValue::Of(XVector3::zero.ToString());
        case Kind::Enumeration: {
            // The first member with the value 0 gives its name; an enumeration without such a
            // member falls back on the text "0".
            const auto zero = std::ranges::find(type.members, 0, &EnumMember::value);
            return LGNodeValue::Of(zero != type.members.end() ? std::string(zero->name) : "0");
        }
        default: break;
    }
    // GenLocalNodes catches this and goes on with a constant that has no value; another caller has
    // to be ready for the exception too.
    throw std::invalid_argument(
        fmt::format("The type '{}' has no value to start from without arguments.", LGTypes::FullName(type)));
}

}  // namespace

// Shared by all graphs and raised before use, so the first link gets 1 and a second graph counts
// on from where the first stopped.
int32_t LGenGraph::s_autoLinkId = 0;

LGenGraph::LGenGraph(std::string_view scriptName) : LGenClass(scriptName) {}

LGNode& LGenGraph::Keep(std::unique_ptr<LGNode> node) {
    if (!node)
        throw GraphExportError("a node of an unknown kind");
    // The vector owns the node through a unique_ptr, so the reference stays valid when the vector
    // grows.
    return *m_madeNodes.emplace_back(std::move(node));
}

LGenLink LGenGraph::AddLink(LGNode& srcNode, std::string_view srcPort, LGNode& targetNode,
                            std::string_view targetPort, LGLinkAttr linkAttr, const LGType& dataType) {
    // Leaving out cast nodes at both ends is what stops the recursion below: the two links around
    // a new cast skip the type check. A value link without a data type is not checked either.
    const bool mayNeedCast = linkAttr == LGLinkAttr::Value && dataType && !dataType->IsEnum() &&
                             targetNode.NodeType == LGNType::Function && srcNode.NodeType != LGNType::Cast &&
                             targetNode.NodeType != LGNType::Cast;
    if (mayNeedCast) {
        const LGType from = srcNode.GetOutputValuePortType(std::string(srcPort));
        const LGType to = targetNode.GetInputValuePortType(std::string(targetPort));
        // Two absent types count as equal, and two numeric types fit each other, so an integer
        // going into a float port gets no cast. If just one of the types is absent, they do not
        // fit.
        const bool fits = from == to || (from && to &&
                                         ((LCSTypeUtils::IsNumeric(*from) && LCSTypeUtils::IsNumeric(*to)) ||
                                          LGTypes::DerivesFrom(*from, *to) || from->Accepts(*to)));
        if (!fits) {
            auto& cast = NewNode<LGN_Cast>(LGNType::Cast, false, LCSTypeUtils::GetCSType(dataType->name),
                                           srcNode.tagName, srcNode.stmtLoop);
            cast.entityType = to;
            AddLink(srcNode, srcPort, cast, kPortCastSource, LGLinkAttr::Value, LGTypes::Of(LCSType::Object));
            return AddLink(cast, kPortCastTarget, targetNode, targetPort, LGLinkAttr::Value, dataType);
        }
    }
    LGenLink link{++s_autoLinkId, &srcNode, std::string(srcPort), &targetNode, std::string(targetPort),
                  dataType,       linkAttr};
    // Flow links and value links both count, at each of their ends; the total is written out with
    // a setter's value port.
    ++srcNode.Connections;
    ++targetNode.Connections;
    AddNode(srcNode);
    AddNode(targetNode);
    return m_dicLinks.Add(link.LinkId, link);
}

LGenLink LGenGraph::AddLink(const LGPair& srcPair, std::string_view srcPort, LGNode& targetNode,
                            std::string_view targetPort, LGLinkAttr linkAttr, const LGType& dataType) {
    return AddLink(*srcPair.nodeEnd, srcPort, targetNode, targetPort, linkAttr, dataType);
}

LGenLink LGenGraph::AddLink(LGNode& srcNode, std::string_view srcPort, const LGPair& targetPair,
                            std::string_view targetPort, LGLinkAttr linkAttr, const LGType& dataType) {
    return AddLink(srcNode, srcPort, *targetPair.nodeBegin, targetPort, linkAttr, dataType);
}

void LGenGraph::AddNode(LGNode& node) {
    // Linking a node many times leaves one entry. GenLocalNodes builds on this as well: a setter
    // put straight into the map is not brought onto a canvas by a later link.
    if (!m_dicNodes.TryAdd(node.NodeId, &node))
        return;
    const std::string canvasName = node.tagName.empty() ? std::string(kLocalVarTag) : node.tagName;
    LGTagCanvas* canvas = m_tagCanvas.Find(canvasName);
    if (!canvas)
        canvas = &m_tagCanvas.Add(canvasName, LGTagCanvas{canvasName, std::nullopt, {}});
    canvas->Add(node);
}

LGNode* LGenGraph::FindPointerNode(std::string_view varKey) const {
    const std::string name(varKey);
    for (const auto& [id, node] : m_dicNodes) {
        if (node->IsSameWith(LGNType::Pointer, name, nullptr))
            return node;
    }
    return nullptr;
}

void LGenGraph::GenLocalNodes() {
    const std::string tag(kLocalVarTag);
    LGNode* previous = nullptr;
    for (const auto& [name, var] : variables()) {
        if (!var.needGenLocalField)
            continue;
        auto& setter = NewNode(LGNType::Pointer, true, var.varType, tag, nullptr, LGNodeValue::Of(name));
        if (var.varType == LCSType::Void) {
            // Nothing can be stored in it, so it stands alone, outside every canvas.
            m_dicNodes.TryAdd(setter.NodeId, &setter);
        } else {
            LGNodeValue initial;
            try {
                initial = DefaultInstance(LGTypes::Of(var.varType));
            } catch (const std::exception& error) {
                // The constant is written without a value, which the editor takes as the type's default.
                XLog::LogWarning(error.what());
            }
            auto& constant = NewNode(LGNType::Constant, false, var.varType, tag, nullptr, std::move(initial));
            AddLink(constant, kPortValue, setter, kPortValue, LGLinkAttr::Value);
            if (previous)
                AddLink(*previous, LGenUtils::PortOut, setter, kPortIn, LGLinkAttr::Flow);
            // A Void variable leaves `previous` as it was, so for a, b and c, where b is Void, the
            // flow runs from a straight to c.
            previous = &setter;
        }
    }
}

// The pointers lead into m_dicLinks, so take the list once all links are made. Links between the
// same two nodes keep their order from the map.
LGLinkList LGenGraph::SortedLinks() const {
    LGLinkList sorted;
    for (const auto& [id, link] : m_dicLinks)
        sorted.push_back(&link);
    std::ranges::stable_sort(sorted, {}, [](const LGenLink* link) {
        return std::pair(link->SrcNode->NodeId, link->TargetNode->NodeId);
    });
    return sorted;
}

std::string LGenGraph::GenGraphCode(const std::vector<const StmtTag*>& tags) {
    // Run for its effect on the registries, with no use made of a result; GenLocalNodes reads
    // variables() and so must come after it.
    for (const StmtTag* tag : tags)
        GenStmtCode(*tag, *this, kTagCodeLevel, *tag);
    GenLocalNodes();

    // A sorted copy: the class generator has taken the tags in the caller's order, while the nodes
    // are made in rank order.
    std::vector<const StmtTag*> ordered = tags;
    std::ranges::stable_sort(ordered, {}, [](const StmtTag* tag) { return SpecialRank(tag->tagName()); });
    for (const StmtTag* tag : ordered)
        ToNodePair(*tag, tag->tagName(), nullptr);

    const LGLinkList links = SortedLinks();
    const std::vector<LGTagCanvas*> canvases = OrderedCanvases();
    LGenPoint beginAt = kFirstCanvasAt;
    for (LGTagCanvas* canvas : canvases) {
        const bool variables = canvas->tagName == kLocalVarTag;
        canvas->ResetLayout(variables ? LGLayoutType::Vertical : LGLayoutType::FlowOrder, links, beginAt);
        // The next canvas starts 100 to the right of this one, at the same top: a left edge of
        // 5362 and a width of 400 put it at x 5862. A canvas without a rectangle leaves the start
        // where it was.
        if (canvas->rect)
            beginAt = {canvas->rect->left() + canvas->rect->width + kCanvasGap, canvas->rect->top()};
    }
    return WriteDocument(canvases, links);
}

// Points at the canvases held in m_tagCanvas instead of copying them, because ResetLayout stores
// in them the rectangle that WriteDocument reads later.
std::vector<LGTagCanvas*> LGenGraph::OrderedCanvases() {
    std::vector<LGTagCanvas*> canvases;
    for (auto& [name, canvas] : m_tagCanvas)
        canvases.push_back(&canvas);
    std::ranges::stable_sort(canvases, {},
                             [](const LGTagCanvas* canvas) { return SpecialRank(canvas->tagName); });
    return canvases;
}

std::string GenFlowGraphDocument(const CfgScript& script) {
    LGenGraph graph(script.GetScriptName());
    return graph.GenGraphCode(LGenUtils::SortTags(script));
}

}  // namespace Zorlo
