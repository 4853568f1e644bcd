/*
 * Checks the value type of a map cell and the functions that turn its packed bytes into image
 * entries. A cell's two ground words are split into layer ids, an id becomes a position in a tile
 * set, and the position is looked up there. These are plain functions on values, so the tests need
 * no fixture and can run in any order.
 */
#include <gmock/gmock.h>

#include "worldmap/CellImages.h"
#include "worldmap/MapCell.h"
#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo {
namespace {

using namespace CellImages;

TEST(MapCellTest, EveryFieldCountsForEquality) {
    const MapCell cell(1, 2, 3, 4, 5);
    EXPECT_EQ(cell, MapCell(1, 2, 3, 4, 5));
    // Each of these differs from the cell in a single field, so a field left out of the comparison
    // fails here.
    for (const MapCell& other : {MapCell(9, 2, 3, 4, 5), MapCell(1, 9, 3, 4, 5), MapCell(1, 2, 9, 4, 5),
                                 MapCell(1, 2, 3, 9, 5), MapCell(1, 2, 3, 4, 9)})
        EXPECT_NE(cell, other);
    EXPECT_EQ(MapCell(), MapCell(0, 0, 0, 0, 0));
}

// Worked out by hand: 1; 397 ^ 2 = 399; 399 * 397 = 158403, ^ 3 = 158400; * 397 = 62884800, ^ 4 = 62884804;
// * 397 = 24965267188, which is 3490430708 after wrapping, ^ 5 = 3490430705, or -804536591 signed.
TEST(MapCellTest, TheHashMultipliesAndWrapsInThirtyTwoBits) {
    EXPECT_EQ(MapCell(1, 2, 3, 4, 5).GetHashCode(), -804536591);
    EXPECT_EQ(MapCell().GetHashCode(), 0);
    // The same 32 bits read as unsigned: -804536591 + 4294967296 = 3490430705. Sign extension to a
    // wider size_t would give another number.
    EXPECT_EQ(std::hash<MapCell>()(MapCell(1, 2, 3, 4, 5)), 3490430705u);
}

TEST(CellImagesTest, EachByteOfTheTwoWordsIsALayerFromTheMostSignificant) {
    const MapCell cell(0, 0, 0x01020304, 0x05060708, 201);
    for (int32_t layer = 0; layer < kGroundLayerCount; ++layer)
        EXPECT_EQ(GroundId(cell, layer), layer + 1);

    // The ids are unsigned bytes, whatever the sign of their word.
    const MapCell high(0, 0, static_cast<int32_t>(0xFF00807Fu), static_cast<int32_t>(0x80000000u), 0);
    // 0xFF must come out as 255 and not -1. The parentheses around the vector keep its commas from
    // splitting the macro's arguments.
    EXPECT_THAT((std::vector{GroundId(high, 0), GroundId(high, 1), GroundId(high, 2), GroundId(high, 3),
                             GroundId(high, 4), GroundId(high, 7)}),
                testing::ElementsAre(255, 0, 128, 127, 128, 0));
    EXPECT_THROW(GroundId(cell, -1), std::out_of_range);
    EXPECT_THROW(GroundId(cell, 8), std::out_of_range);
}

TEST(CellImagesTest, IdsNameEntriesByPosition) {
    struct Case {
        int32_t entry;
        int32_t expected;
    };
    // Id 0 means no image, so ground and shadow ids are one more than their entry. Mountain ids
    // start at 201: 200 still names nothing, and 255 gives 255 - 201 = 54.
    for (const auto& [entry, expected] :
         {Case{GroundEntry(0), kNoEntry}, Case{GroundEntry(1), 0}, Case{GroundEntry(255), 254},
          Case{ShadowEntry(0), kNoEntry}, Case{ShadowEntry(191), 190}, Case{ShadowEntry(199), 198},
          Case{MountainEntry(0), kNoEntry}, Case{MountainEntry(200), kNoEntry}, Case{MountainEntry(201), 0},
          Case{MountainEntry(255), 54}})
        EXPECT_EQ(entry, expected);
}

TEST(CellImagesTest, CoordinatesBeyondTheEdgeMirrorWithoutRepeatingTheEdge) {
    // Below zero the result is 1 - value, so -9 gives 10; above 999 it is 1999 - value, so 1021
    // gives 978.
    for (const auto& [value, mirrored] : {std::pair{-1, 2},
                                          {-9, 10},
                                          {-22, 23},
                                          {0, 0},
                                          {500, 500},
                                          {999, 999},
                                          {1000, 999},
                                          {1001, 998},
                                          {1021, 978}})
        EXPECT_EQ(MirrorCoordinate(value), mirrored) << value;
}

TEST(CellImagesTest, AnEntryOutOfRangeOrShortOfCoordinatesIsNoImage) {
    Server::Config::TileSetUVList tileSet;
    Server::Config::TileSetUV& first = *tileSet.add_infos();
    first.set_id(77);  // Not looked at.
    for (int32_t corner = 0; corner < kUvCount; ++corner)
        first.add_uvs()->set_x(static_cast<float>(corner));
    // One coordinate short of a full image, which makes entry 1 unusable although it exists.
    Server::Config::TileSetUV& second = *tileSet.add_infos();
    for (int32_t corner = 0; corner < kUvCount - 1; ++corner)
        second.add_uvs();

    // The result points into the tile set itself, so it is valid only as long as the set is.
    EXPECT_EQ(TileSetEntry(tileSet, 0), &tileSet.infos(0));
    for (const int32_t entry : {1, 2, -1, kNoEntry})
        EXPECT_EQ(TileSetEntry(tileSet, entry), nullptr) << entry;
}

}  // namespace
}  // namespace Zorlo
