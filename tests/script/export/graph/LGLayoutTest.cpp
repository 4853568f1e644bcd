// The layouts, on nodes and links made by hand; every expected place is worked out from the rules.
#include <gmock/gmock.h>

#include <deque>

#include "script/export/LGenUtils.h"
#include "script/export/graph/LGLayout.h"
#include "script/export/graph/LGNode.h"
#include "script/export/graph/LGenLink.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::Eq;
using testing::Optional;

/// A node with no value ports: the layouts look at kinds, flags, tags and links only.
class PlainNode final : public LGNode {
public:
    PlainNode(LGNType kind, bool isFlow, std::string tag) : LGNode(kind) {
        IsFlowNode = isFlow;
        tagName = std::move(tag);
    }
    LGType GetInputValuePortType(const std::string&) const override { return std::nullopt; }
    LGType GetOutputValuePortType(const std::string&) const override { return std::nullopt; }
};

// Flow and Value make nodes whose ids grow in the order of the calls, and Link joins them. The
// order of the Link calls matters too, since it decides which row a value gets and which branch is
// followed first.
class FlowGraphLayoutTest : public testing::Test {
protected:
    PlainNode& Flow(LGNType kind = LGNType::Function) { return m_nodes.emplace_back(kind, true, "main"); }
    PlainNode& Value(std::string tag = "main") { return m_nodes.emplace_back(LGNType::Constant, false, tag); }

    void Link(LGNode& from, LGNode& to, LGLinkAttr attr) {
        m_links.push_back(
            {static_cast<int32_t>(m_links.size()) + 1, &from, "Out", &to, "In", std::nullopt, attr});
    }
    // Holds pointers to the links made so far, so a test has to make its links before it asks for
    // a layout.
    LGLinkList Links() const {
        LGLinkList links;
        for (const LGenLink& link : m_links)
            links.push_back(&link);
        return links;
    }
    std::optional<LGenRect> FlowLayout(LGNodeList nodes) {
        return LGFactory::CreateLayoutCtrl(LGLayoutType::FlowOrder)
            ->ResetLayout(std::move(nodes), Links(), {0, 0});
    }

    // A deque keeps its elements in place when it grows at the end. The tests hold references to
    // the nodes, and the links and layouts hold pointers to them, which a growing vector would
    // leave dangling.
    std::deque<PlainNode> m_nodes;
    std::deque<LGenLink> m_links;
};

LGenRect At(float x, float y) { return {x, y, 200, 80}; }

// The far edge is the larger of 10 + 10 and 0 + 5, so 20, and measured from the new corner at 0
// the size is 20, not the old 10.
TEST(LGenRectTest, MergeHoldsBothAndMeasuresFromTheNewCorner) {
    LGenRect rect{10, 10, 10, 10};
    rect.Merge(LGenRect{0, 0, 5, 5});
    EXPECT_EQ(rect, (LGenRect{0, 0, 20, 20}));
    const LGenRect same = rect;
    rect.Merge(same);
    EXPECT_EQ(rect, same);
    rect.Merge(nullptr);
    EXPECT_EQ(rect, same);
}

TEST_F(FlowGraphLayoutTest, AColumnStacksTheNodesByIdAndFramesThem) {
    PlainNode& first = Value(std::string(LGenUtils::AUTO_TAG_NAME));
    PlainNode& second = Value(std::string(LGenUtils::AUTO_TAG_NAME));
    PlainNode& third = Value(std::string(LGenUtils::AUTO_TAG_NAME));
    // The nodes are passed out of order on purpose, as only their ids may decide the places. Each
    // is 80 high with a gap of 50, so the tops are 50, 180 and 310. The frame ends 20 below the
    // last one: 310 + 80 + 20 = 410.
    const auto rect = LGFactory::CreateLayoutCtrl(LGLayoutType::Vertical)
                          ->ResetLayout({&third, &first, &second}, {}, {0, 0});
    EXPECT_THAT(first.Rect, Optional(At(20, 50)));
    EXPECT_THAT(second.Rect, Optional(At(20, 180)));
    EXPECT_THAT(third.Rect, Optional(At(20, 310)));
    EXPECT_THAT(rect, Optional(LGenRect{0, 0, 240, 410}));
}

TEST_F(FlowGraphLayoutTest, AFlowRunsDownToTheRightAndTheCanvasLeavesAMargin) {
    PlainNode& first = Flow();
    PlainNode& second = Flow();
    Link(first, second, LGLinkAttr::Flow);
    const auto rect = FlowLayout({&second, &first});
    // The first step stands (300, 50) from the start point (20, 50), and each further step goes
    // 300 right and 130 down.
    EXPECT_THAT(first.Rect, Optional(At(320, 100)));
    EXPECT_THAT(second.Rect, Optional(At(620, 230)));
    // From the start point (20, 50) to the far corner (820, 310), grown by (20, 100).
    EXPECT_THAT(rect, Optional(LGenRect{20, 50, 820, 360}));
}

TEST_F(FlowGraphLayoutTest, TheEntryLeadsAndABranchNotTakenGoesOnFromTheLastStepPlaced) {
    Value();  // Takes id 1, which would lead too, when the test runs first.
    PlainNode& other = Flow();
    PlainNode& branch = Flow(LGNType::If);
    PlainNode& entry = Flow(LGNType::TagInit);  // the highest id, yet first
    Link(entry, branch, LGLinkAttr::Flow);
    Link(branch, other, LGLinkAttr::Flow);
    PlainNode& falseStep = Flow();
    Link(branch, falseStep, LGLinkAttr::Flow);
    FlowLayout({&other, &branch, &entry, &falseStep});
    EXPECT_THAT(entry.Rect, Optional(At(320, 100)));
    EXPECT_THAT(branch.Rect, Optional(At(620, 230)));
    EXPECT_THAT(other.Rect, Optional(At(920, 360)));
    // Measured from the branch at (620, 230), this step would land at (920, 360), on top of
    // `other`. Counting from the last step placed gives (1220, 490).
    EXPECT_THAT(falseStep.Rect, Optional(At(1220, 490)));
}

TEST_F(FlowGraphLayoutTest, AValueSharedByTwoStepsStandsLeftOfTheFirst) {
    PlainNode& first = Flow();
    PlainNode& second = Flow();
    Link(first, second, LGLinkAttr::Flow);
    PlainNode& shared = Value();
    Link(shared, first, LGLinkAttr::Value);
    Link(shared, second, LGLinkAttr::Value);
    const auto rect = FlowLayout({&first, &second, &shared});
    EXPECT_THAT(first.Rect, Optional(At(320, 100)));
    // A value goes 300 left of the step it feeds, in that step's first row: 320 - 300 = 20, at the
    // same height of 100.
    EXPECT_THAT(shared.Rect, Optional(At(20, 100)));
    EXPECT_THAT(second.Rect, Optional(At(620, 230)));
    // The walk from the shared value met `second` before the flow did and put it at (-280, 180) for a while.
    EXPECT_THAT(rect, Optional(LGenRect{-280, 50, 1120, 360}));
}

TEST_F(FlowGraphLayoutTest, AValueKeepsTheRowOfItsLinkEvenWhenTheRowAboveWasPlacedElsewhere) {
    PlainNode& first = Flow();
    PlainNode& second = Flow();
    Link(first, second, LGLinkAttr::Flow);
    PlainNode& variable = Value(std::string(LGenUtils::AUTO_TAG_NAME));
    variable.Rect = At(5, 5);  // as the column of the script's variables leaves it
    PlainNode& foreign = Value("other");
    PlainNode& own = Value();
    PlainNode& feedsOwn = Value();
    // The order of these links sets the rows at `second`. The variable uses up row 0 though it is
    // not moved, so `own` comes in row 1, at 230 + 80 = 310.
    Link(variable, second, LGLinkAttr::Value);
    Link(foreign, second, LGLinkAttr::Value);
    Link(own, second, LGLinkAttr::Value);
    Link(feedsOwn, own, LGLinkAttr::Value);
    FlowLayout({&first, &second, &variable, &foreign, &own, &feedsOwn});
    EXPECT_THAT(second.Rect, Optional(At(620, 230)));
    EXPECT_THAT(variable.Rect, Optional(At(5, 5)));
    // A value of another tag is not listed, so it takes no row.
    EXPECT_THAT(own.Rect, Optional(At(320, 310)));
    // The rows of `own` count its value links at both ends: the one to `second` is row 0 and the
    // one from here is row 1, so the height is 310 + 80 = 390.
    EXPECT_THAT(feedsOwn.Rect, Optional(At(20, 390)));
    EXPECT_EQ(foreign.Rect, std::nullopt);
    EXPECT_EQ(foreign.pos(), LGNode::kDefaultPos);
}

TEST_F(FlowGraphLayoutTest, ACanvasWithoutAFlowKeepsItsNodesUnplaced) {
    PlainNode& lone = Flow();
    PlainNode& value = Value();
    Link(value, lone, LGLinkAttr::Value);
    // With no step placed, the frame is the size of one node at the start point, 200 by 80, grown
    // by (20, 100).
    EXPECT_THAT(FlowLayout({&lone, &value}), Optional(LGenRect{20, 50, 220, 180}));
    EXPECT_EQ(lone.Rect, std::nullopt);
    EXPECT_EQ(value.pos(), LGNode::kDefaultPos);
}

TEST_F(FlowGraphLayoutTest, TheOtherLayoutsPlaceNothing) {
    PlainNode& node = Flow();
    EXPECT_EQ(LGFactory::CreateLayoutCtrl(LGLayoutType::Horizontal)->ResetLayout({&node}, {}, {0, 0}),
              std::nullopt);
    // The number 9 still yields a controller and a rectangle, but that rectangle says nothing
    // about the node, which stays unplaced.
    EXPECT_THAT(LGFactory::CreateLayoutCtrl(static_cast<LGLayoutType>(9))->ResetLayout({&node}, {}, {0, 0}),
                Optional(LGenRect{4836, 4910, 1818, 811}));
    EXPECT_EQ(node.Rect, std::nullopt);
}

}  // namespace
}  // namespace Zorlo
