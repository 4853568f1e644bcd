/*
 * Turns a table of named grids into bytes and back, and checks that sizes, cells and order survive
 * while damaged bytes throw. Grid fills a grid with running states, and ExpectSame compares two
 * grids cell by cell, with the written state cut to the one byte that the file keeps. The last
 * test goes through real folders, so it also pins where saving writes and where the test read
 * looks.
 */
#include <gmock/gmock.h>

#include "battle/flow/layout/SceneGridsData.h"
#include "engine/base/Files.h"
#include "support/TempFolder.h"

namespace Zorlo {
namespace {

using testing::ElementsAreArray;

SceneGrid Grid(int32_t xCount, int32_t zCount, int32_t firstState) {
    SceneGrid grid(xCount, zCount);
    int32_t state = firstState;
    // Braces evaluate left to right, so the height uses the state already raised: from 1, the
    // first cell gets state 1 and height 0.5.
    for (SceneGridData& cell : grid)
        cell = {state++, 0.25f * static_cast<float>(state)};
    return grid;
}

void ExpectSame(const SceneGrid& read, const SceneGrid& written) {
    // A size that differs leaves this helper at once, before At could ask a grid for a cell that
    // it lacks.
    ASSERT_EQ(read.xCount(), written.xCount());
    ASSERT_EQ(read.zCount(), written.zCount());
    for (int32_t x = 0; x < read.xCount(); ++x) {
        for (int32_t z = 0; z < read.zCount(); ++z) {
            // Grid(4, 2, 252) runs from 252 to 259, so its last four cells read back as 0 to 3.
            EXPECT_EQ(read.At(x, z).state, written.At(x, z).state % 256) << x << ", " << z;
            EXPECT_EQ(read.At(x, z).height, written.At(x, z).height) << x << ", " << z;
        }
    }
}

TEST(SceneGridsDataTest, AGridFileReadsBackAsWritten) {
    SceneGridsData written;
    written.Store("arena", Grid(2, 3, 1));
    written.Store("fort", Grid(4, 2, 252));  // 256 and over keep their low bits.
    written.Store("empty", SceneGrid(0, 7));
    const Bytes bytes = written.Write();

    SceneGridsData read;
    read.Read(bytes);
    EXPECT_EQ(read.Count(), 3);
    for (const std::string name : {"arena", "fort", "empty"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(read.GetGridsData(name), nullptr);
        ExpectSame(*read.GetGridsData(name), *written.GetGridsData(name));
    }
    EXPECT_EQ(read.GetGridsData("elsewhere"), nullptr);
    EXPECT_EQ(read.Write(), bytes) << "in the same order";
}

TEST(SceneGridsDataTest, TheBytesAreCountNameSizesAndCellsXOuter) {
    SceneGridsData data;
    EXPECT_EQ(data.Write(), (Bytes{0, 0})) << "an empty table";

    SceneGrid grid(2, 3);
    for (int32_t x = 0; x < 2; ++x)
        for (int32_t z = 0; z < 3; ++z)
            grid.At(x, z).state = 10 * x + z;
    data.Store("ab", grid);
    const Bytes bytes = data.Write();
    // Two bytes of count, four of name length, two of name, two for either size, then six cells of
    // five bytes: 42 in all.
    ASSERT_EQ(bytes.size(), 2u + 4 + 2 + 2 + 2 + 6 * 5);
    EXPECT_THAT(Bytes(bytes.begin(), bytes.begin() + 12),
                ElementsAreArray(Bytes{1, 0, 2, 0, 0, 0, 'a', 'b', 2, 0, 3, 0}));
    std::vector<int32_t> states;
    // Cells begin at byte 12 and lead with their state, so steps of five pick out the states
    // alone.
    for (size_t i = 12; i < bytes.size(); i += 5)
        states.push_back(bytes[i]);
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 10, 11, 12}));
}

TEST(SceneGridsDataTest, ABrokenFileIsRefusedAndLeavesNoGrids) {
    SceneGridsData data;
    data.Store("arena", Grid(2, 3, 0));
    Bytes bytes = data.Write();
    bytes.pop_back();
    EXPECT_THROW(data.Read(bytes), std::runtime_error);
    // The failed read also drops the grid that was stored before it.
    EXPECT_EQ(data.Count(), 0);

    // The first size, FF FF, is -1 as a signed 16-bit number.
    const Bytes negative{1, 0, 1, 0, 0, 0, 'a', 0xFF, 0xFF, 1, 0};
    EXPECT_THROW(data.Read(negative), std::runtime_error);
    data.Read(Bytes{0xFF, 0xFF});
    EXPECT_EQ(data.Count(), 0) << "a count below 1 is an empty table";

    // One more than a signed 16-bit size can hold. The grid has no cells, so the size alone makes
    // Write throw.
    data.Store("wide", SceneGrid(32768, 0));
    EXPECT_THROW(data.Write(), std::length_error);
}

TEST(SceneGridsDataTest, SavingWritesBothPlatformFoldersAndTheTestReadTakesTheFolderAbove) {
    Testing::TempFolder folder;
    SceneGridsData data;
    data.TestSave(folder.Path());
    EXPECT_EQ(data.Count(), 10);
    const std::string assets = folder.Path() + "/StreamingAssets/";
    const Bytes windows = Files::Read(assets + "Windows/SceneGridsData.bytes");
    EXPECT_EQ(Files::Read(assets + "Android/SceneGridsData.bytes"), windows);
    // An entry takes 4 bytes of name length, 6 of a name such as scene9, 4 of sizes and 32000 of
    // cells.
    EXPECT_EQ(windows.size(), 2 + 10 * (4 + 6 + 4 + 40 * 160 * 5));

    SceneGridsData read;
    read.TestRead(folder.Path());
    EXPECT_EQ(read.Count(), 0) << "nothing directly under StreamingAssets";
    // The test read ignores the platform folders, so it finds the table only after this copy one
    // level up.
    Files::Replace(assets + "SceneGridsData.bytes", windows);
    read.TestRead(folder.Path());
    ASSERT_EQ(read.Count(), 10);
    for (const SceneGridData& cell : *read.GetGridsData("scene9")) {
        EXPECT_LT(cell.state, 5);
        EXPECT_EQ(cell.height, 0.12f);
    }
}

}  // namespace
}  // namespace Zorlo
