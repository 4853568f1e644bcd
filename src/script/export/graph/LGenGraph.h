/// The flow-graph document of one script, for the visual-scripting editor outside this program. Every tag
/// becomes a group of nodes on a canvas of its own: an entry node, flow nodes for calls, assignments,
/// branches and loops, chained by flow links, and value nodes wired into their ports. The script's
/// variables form one more group, of setters with their initial values.
///
/// The graph is a class generator as well: running the class generator over the tags first fills in the
/// registries of variables and tags, whose types the nodes take.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/export/LGenClass.h"
#include "script/export/graph/LGNodeKinds.h"
#include "script/export/graph/LGTagCanvas.h"
#include "script/export/graph/LGenLink.h"
#include "script/tree/StmtTag.h"

namespace Zorlo {

class CfgScript;
class LMidVal;
class StmtCollection;
class StmtCondCombine;
class StmtCondItem;
class StmtCondition;
class StmtFunction;
class StmtVardef;

/// Where one statement's nodes take the flow in and hand it on. The end's "Value" port gives the result.
struct LGPair {
    LGNode* nodeBegin = nullptr;
    LGNode* nodeEnd = nullptr;
    std::string portBegin = "In";
    std::string portEnd = "Out";
    /// For a branch: the last pair of each of its two bodies, where there is one.
    std::shared_ptr<const LGPair> pair_TrueBranch;
    std::shared_ptr<const LGPair> pair_FalseBranch;

    static LGPair Of(LGNode& node) { return {&node, &node}; }
    bool HasBranches() const { return pair_TrueBranch || pair_FalseBranch; }
};

/// Empty when the statement makes no node. Callers use the first.
using LGPairs = std::vector<LGPair>;

/// A script that has no flow graph: a tuple, an unknown comparison, a loop over a list that no statement
/// sets, a branch that makes no node, a call of a built-in without a worker.
class GraphExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LGenGraph : public LGenClass {
public:
    explicit LGenGraph(std::string_view scriptName);

    /// The document, of the tags in the order given. Throws GraphExportError, or what the class generator
    /// throws.
    std::string GenGraphCode(const std::vector<const StmtTag*>& tags);

    /// Links two ports. A value wired into a call's port of another type passes through a cast node; the
    /// link into the call is answered then.
    LGenLink AddLink(LGNode& srcNode, std::string_view srcPort, LGNode& targetNode,
                     std::string_view targetPort, LGLinkAttr linkAttr, const LGType& dataType = std::nullopt);
    /// From where the pair's flow leaves.
    LGenLink AddLink(const LGPair& srcPair, std::string_view srcPort, LGNode& targetNode,
                     std::string_view targetPort, LGLinkAttr linkAttr, const LGType& dataType = std::nullopt);
    /// To where the pair's flow enters.
    LGenLink AddLink(LGNode& srcNode, std::string_view srcPort, const LGPair& targetPair,
                     std::string_view targetPort, LGLinkAttr linkAttr, const LGType& dataType = std::nullopt);
    /// Registers the node, once, and puts it on the canvas of its tag.
    void AddNode(LGNode& node);
    /// The first registered setter of that variable, or null.
    LGNode* FindPointerNode(std::string_view varKey) const;
    /// The setters of the script's variables, chained, each fed its initial value.
    void GenLocalNodes();

    /// A node that the graph keeps; it joins the document once a link touches it.
    template <class Node = LGNode>
    Node& NewNode(LGNType kind, bool isFlowNode, LCSType csType, const std::string& tagName,
                  const StmtFor* loop, LGNodeValue value = {}) {
        return static_cast<Node&>(
            Keep(LGFactory::CreateNode(kind, isFlowNode, csType, tagName, loop, std::move(value))));
    }

    LGPairs ToNodePair(const StmtBase& stmt, const std::string& tagName, const StmtFor* loop);
    LGPairs ToNodePair(const LMidVal& operand, const std::string& tagName, const StmtFor* loop);
    /// The pairs of the statements that make nodes, chained by flow links.
    LGPairs GenListNodePair(const std::vector<StmtPtr>& stmts, const std::string& tagName,
                            const StmtFor* loop);

    const XMap<int32_t, LGNode*>& nodes() const { return m_dicNodes; }
    const XMap<int32_t, LGenLink>& links() const { return m_dicLinks; }
    const XMap<std::string, LGTagCanvas>& canvases() const { return m_tagCanvas; }
    /// By source node id, then target node id.
    LGLinkList SortedLinks() const;

private:
    LGNode& Keep(std::unique_ptr<LGNode> node);
    /// The script's variables first, then the usual entry tags, then the others as they came.
    std::vector<LGTagCanvas*> OrderedCanvases();
    std::string WriteDocument(const std::vector<LGTagCanvas*>& canvases, const LGLinkList& links) const;
    nlohmann::ordered_json NodeJson(const LGNode& node) const;
    static nlohmann::ordered_json LinkJson(const LGenLink& link);

    // The mapping of each statement kind.
    LGPairs TagPairs(const StmtTag& tag, const std::string& tagName, const StmtFor* loop);
    LGPairs VardefPairs(const StmtVardef& stmt, const std::string& tagName, const StmtFor* loop);
    LGPairs FunctionPairs(const StmtFunction& stmt, const std::string& tagName, const StmtFor* loop);
    LGPairs ConditionPairs(const StmtCondition& stmt, const std::string& tagName, const StmtFor* loop);
    LGPairs CombinePairs(const StmtCondCombine& stmt, const std::string& tagName, const StmtFor* loop);
    LGPairs ItemPairs(const StmtCondItem& stmt, const std::string& tagName, const StmtFor* loop);
    LGPairs LoopPairs(const StmtFor& stmt, const std::string& tagName, const StmtFor* loop);
    /// The pairs of a branch's body, which must make a node.
    LGPairs BranchPairs(const StmtCollection& branch, const std::string& tagName, const StmtFor* loop);

    /// Every node made, whether it joined the document or not.
    std::vector<std::unique_ptr<LGNode>> m_madeNodes;
    XMap<int32_t, LGNode*> m_dicNodes;
    XMap<int32_t, LGenLink> m_dicLinks;
    XMap<std::string, LGTagCanvas> m_tagCanvas;

    static int32_t s_autoLinkId;
};

/// The flow-graph document of a script: its tags sorted as the generators take them. Throws for a script that
/// has none (GraphExportError, or what the class generator throws).
std::string GenFlowGraphDocument(const CfgScript& script);

}  // namespace Zorlo
