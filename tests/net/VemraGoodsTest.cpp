#include <gmock/gmock.h>

#include "framework/core/proto/ParseProto.h"
#include "net/proto/vemra/Goods.pb.h"
#include "support/WireForm.h"

namespace Zorlo {
namespace {

using namespace Vemra;

TEST(VemraGoodsTest, GoodsAndTheirUse) {
    // A successful answer carries no result code.
    ExpectWireForm<GetGoodsListRes>(
        "IErrorNo: ErrSuccess IGoodsType: GoodsType_Speed KGoodsList { MIID: 3 MINum: 4 }",
        {16, 1, 26, 4, 8, 3, 16, 4});
    ExpectWireForm<GoodsAddGain>("EResType: Estamps LlResNum: 2147483648", {16, 128, 128, 128, 128, 8});
    // The three lists go out in field order, each in its own order, and the two of one record type stay
    // apart.
    ExpectWireForm<UseGoodsRes>(
        "KGoodsAddRes { EResType: Ecoin LlResNum: 1 } KDrawGainGoods { IGainID: 7 } KDrawGainGoods { "
        "IGainID: 8 } "
        "KDrawGainRes { LlGainNum: 9 }",
        {42, 4, 8, 3, 16, 1, 50, 2, 8, 7, 50, 2, 8, 8, 58, 2, 16, 9});
    ExpectWireForm<TestAddGoodsRes>("IErrorNo: ErrGoodsInvalidNum IGoodsID: 1 IGoodsNum: -1",
                                    {8, 18, 16, 1, 24, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1});
}

TEST(VemraGoodsTest, Shops) {
    ExpectWireForm<GetSaleGoodsReq>("IGoodsType: GoodsType_None IStoreType: StoreType_None", {});
    ExpectWireForm<GetSaleGoodsReq>("IGoodsType: GoodsType_Battle IStoreType: StoreType_Alli", {8, 4, 16, 2});
    ExpectWireForm<GetSaleGoodsRes>(
        "IStoreType: StoreType_Diam KGoodsList { IID: 1 IDiamPrice: 2 IAlliPrice: 3 }",
        {24, 1, 34, 6, 8, 1, 16, 2, 24, 3});
    ExpectWireForm<BuySaleGoodsRes>("IErrorNo: ErrGoodsLack IID: 1 INum: 2 EType: Ediamond",
                                    {8, 20, 16, 1, 24, 2, 32, 1});
}

TEST(VemraGoodsTest, Merchant) {
    ExpectWireForm<MerctLockReq>("IID: 5 BSetLock: false", {8, 5});
    ExpectWireForm<MerctLockReq>("IID: 5 BSetLock: true", {8, 5, 16, 1});
    ExpectWireForm<MerctInfRes>(
        "IErrorNo: ErrFuncLock IFlashTime: 60 KMerctList { IID: 1 IConfID: 2 EState: MerctItemOver }",
        {8, 23, 16, 60, 26, 6, 8, 1, 16, 2, 24, 3});
    // A state that no value names is kept and written back.
    ExpectWireForm<MerctItem>("EState: 9", {24, 9});
}

}  // namespace
}  // namespace Zorlo
