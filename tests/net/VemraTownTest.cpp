#include <gmock/gmock.h>

#include "framework/core/proto/ParseProto.h"
#include "net/proto/vemra/Town.pb.h"
#include "support/WireForm.h"

namespace Zorlo {
namespace {

using namespace Vemra;

TEST(VemraTownTest, PlotRequestsAndAnswers) {
    ExpectWireForm<CreateBuildingReq>("ITownID: 1 IAreaID: 2 ILandID: 3 IBuildID: 1001",
                                      {0x08, 0x01, 0x10, 0x02, 0x18, 0x03, 0x20, 0xE9, 0x07});
    // The result code comes first, so the plot ids move up by one.
    ExpectWireForm<CreateBuildingRes>("IErrorNo: ErrLackRes ITownID: 1 IBuildID: 1001",
                                      {8, 12, 16, 1, 40, 233, 7});
    ExpectWireForm<CanlcelBuildingRes>("IErrorNo: 42 ILandID: 3", {8, 42, 32, 3});
    ExpectWireForm<UnLockLand>("ITownID: 1 IAreaID: 2 ILandID: 3", {8, 1, 16, 2, 24, 3});
    ExpectWireForm<SetCityDefenseHeroRes>("IErrorNo: ErrFuncLock CardDeckId: 4", {8, 23, 40, 4});
}

TEST(VemraTownTest, CollectionAndStorage) {
    // No result code: the plot ids are fields 1 to 3, and a zero kind and amount are not written.
    ExpectWireForm<BuildCollectRes>("ITownID: 1 IAreaID: 2 ILandID: 3 EType: Estamps Count: 0",
                                    {0x08, 0x01, 0x10, 0x02, 0x18, 0x03});
    ExpectWireForm<BuildCollectRes>("EType: Ewood Count: 4294967296", {32, 4, 40, 128, 128, 128, 128, 16});
    ExpectWireForm<BuildRepertoryRes>(
        "ITownID: 1 KRepertoryData { EType: Etroop IRepertoryRes: 300 } "
        "KRepertoryData {}",
        {8, 1, 18, 5, 8, 6, 16, 172, 2, 18, 0});
}

// ITime is an int32 on a plot and an int64 on a tavern card; ISpdType is a plain int32, not a SpdType.
TEST(VemraTownTest, FieldWidths) {
    ExpectWireForm<LandData>("ITime: -1", {40, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1});
    ExpectWireForm<TavernCardData>("ICardID: 1 ITime: 4294967296", {8, 1, 16, 128, 128, 128, 128, 16});
    ExpectWireForm<SpeedUpBuildReq>("ISpdType: 9 ISpdID: 2 INum: 3", {32, 9, 40, 2, 48, 3});
    ExpectWireForm<SpeedUpTroopReq>("ISpdType: -1", {24, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1});
    ExpectWireForm<SpeedUpTroopRes>("IProdTroopID: 7 LlCountdown: 4294967296",
                                    {24, 7, 32, 128, 128, 128, 128, 16});
}

TEST(VemraTownTest, TownDataKeepsItsListsApart) {
    ExpectWireForm<TownDataRes>(
        "ITownID: 1 KTownArea { IAreaID: 2 } KLandData { EState: ElandUngrade } KBuildWorker { IWorkerID: 3 "
        "} "
        "KBuildWorker { KLandData {} } KProdTroop { LlCountdown: -1 }",
        {8,  1, 18, 2,  8,  2,   26,  2,   24,  4,   34,  2,   8,   3,   34, 2,
         26, 0, 42, 11, 32, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1});

    // Entries of two lists arrive interleaved; each list keeps its own order.
    const auto town = ParseProto<TownDataRes>(Bytes{18, 2, 8, 5, 26, 2, 8, 7, 18, 2, 8, 6});
    ASSERT_EQ(town.ktownarea_size(), 2);
    EXPECT_EQ(town.ktownarea(0).iareaid(), 5);
    EXPECT_EQ(town.ktownarea(1).iareaid(), 6);
    ASSERT_EQ(town.klanddata_size(), 1);
    EXPECT_EQ(town.klanddata(0).iareaid(), 7);

    // An idle builder carries no plot at all, which differs from an empty one.
    EXPECT_FALSE(ParseProto<BuildWorker>(Bytes{8, 3}).has_klanddata());
    EXPECT_TRUE(ParseProto<BuildWorker>(Bytes{8, 3, 26, 0}).has_klanddata());
}

}  // namespace
}  // namespace Zorlo
