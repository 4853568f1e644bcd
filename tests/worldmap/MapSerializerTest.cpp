/*
 * Builds cell files in memory, decodes them with MapSerializer and compares the cells with the
 * records that went in. A file is a zlib stream of 13-byte big-endian records, one for each cell
 * in index order. The helpers make streams of any length, so the tests can end them within a
 * record, at a record's end or past the last cell. Short streams are accepted and leave default
 * cells, while damaged or overlong ones throw and leave the caller's list as it was.
 */
#include <gmock/gmock.h>

#include "framework/core/utils/Zlib.h"
#include "support/Fixtures.h"
#include "worldmap/CellImages.h"
#include "worldmap/MapSerializer.h"

namespace Zorlo {
namespace {

constexpr int64_t kRecord = MapSerializer::size;
constexpr int64_t kCells = MapCellList::kCellCount;
constexpr int64_t kFullSize = kCells * kRecord;

/// Numbers that tell every cell from every other, and use the high bits of each field.
MapCell CellOf(int64_t k) {
    // Unsigned arithmetic makes the products wrap instead of overflowing. Cell 1, for example,
    // gets AreaId 40503, ReferId 0, Img2 -2 and Mountain 1. Img2 alone already differs for every
    // cell, and it is -1 for cell 0, so no record is all zeros.
    const auto index = static_cast<uint32_t>(k);
    return {static_cast<uint16_t>(index * 40503u), static_cast<uint16_t>(index >> 4),
            static_cast<int32_t>(index * 2654435761u), static_cast<int32_t>(~index),
            static_cast<uint8_t>(index % 251)};
}

// Writes the highest of the wanted bytes first: 0x0102 in 2 bytes gives 01, then 02. Bits above
// those bytes are dropped.
void AppendBigEndian(std::string& out, uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift & 0xFF));
}

/// The first `size` bytes of a stream of CellOf's records.
std::string DistinctRecords(int64_t size) {
    std::string inflated;
    // The loop appends whole records and may overshoot by up to 12 bytes, which the resize cuts
    // off. For 71 bytes it writes 6 records, 78 bytes, and keeps 5 records and 6 bytes.
    inflated.reserve(static_cast<size_t>(size + kRecord));
    for (int64_t k = 0; std::ssize(inflated) < size; ++k) {
        const MapCell cell = CellOf(k);
        AppendBigEndian(inflated, cell.AreaId, 2);
        AppendBigEndian(inflated, cell.ReferId, 2);
        AppendBigEndian(inflated, static_cast<uint32_t>(cell.Img1), 4);
        AppendBigEndian(inflated, static_cast<uint32_t>(cell.Img2), 4);
        AppendBigEndian(inflated, cell.Mountain, 1);
    }
    inflated.resize(static_cast<size_t>(size));
    return inflated;
}

/// `size` bytes that repeat one record.
std::string RepeatedRecord(std::string_view record, int64_t size) {
    // The record must not be empty, or the loop would never end. The last copy is shortened to the
    // bytes still wanted.
    std::string inflated;
    inflated.reserve(static_cast<size_t>(size));
    while (std::ssize(inflated) < size)
        inflated.append(
            record.substr(0, static_cast<size_t>(std::min<int64_t>(kRecord, size - std::ssize(inflated)))));
    return inflated;
}

Bytes CellFile(std::string_view inflated) { return Zlib::Deflate(AsBytes(inflated)); }

/// Every cell of the map, each with its own record: reads of 1024 bytes split records in all places, end
/// one exactly every 13 reads, and the last read has 320 bytes.
const Bytes& DistinctFile() {
    // Deflating 13 million bytes is slow, so the file is made on first use and shared by the
    // tests.
    static const Bytes file = CellFile(DistinctRecords(kFullSize));
    return file;
}

std::unique_ptr<MapCellList> Decoded(ByteSpan file) {
    std::unique_ptr<MapCellList> list;
    MapSerializer::DeserializeRef(file, list);
    return list;
}

// The index is not checked and must be below kCells.
const MapCell& At(const MapCellList& list, int64_t index) {
    return (*list.Config)[static_cast<size_t>(index)];
}

TEST(MapSerializerTest, ARecordIsBigEndianAndItsBytesUnsigned) {
    // The length is passed because the record starts with a zero byte, where a plain C string
    // would end. The last byte, C9, is 201, the mountain number of entry 0.
    const std::string record("\x00\x01\x00\x02\x01\x02\x03\x04\x05\x06\x07\x08\xC9", kRecord);
    const auto list = Decoded(CellFile(RepeatedRecord(record, kFullSize)));
    for (const int64_t index : {int64_t{0}, int64_t{1}, int64_t{500'000}, kCells - 1}) {
        const MapCell& cell = At(*list, index);
        EXPECT_EQ(cell.AreaId, 1);
        EXPECT_EQ(cell.ReferId, 2);
        for (int32_t layer = 0; layer < CellImages::kGroundLayerCount; ++layer)
            EXPECT_EQ(CellImages::GroundId(cell, layer), layer + 1);
        EXPECT_EQ(CellImages::MountainEntry(cell.Mountain), 0);
    }

    // Every field has its top bit set. Bytes read as signed would spoil the values: the last one
    // must come out as 255, not -1.
    const std::string high("\xFF\xFE\x80\x01\xFF\xFF\xFF\xFF\x80\x00\x00\x00\xFF", kRecord);
    EXPECT_EQ(At(*Decoded(CellFile(RepeatedRecord(high, kFullSize))), 7),
              MapCell(0xFFFE, 0x8001, -1, static_cast<int32_t>(0x80000000u), 255));
}

TEST(MapSerializerTest, EveryCellGetsItsOwnRecordWhereverTheReadsSplitThem) {
    const auto list = Decoded(DistinctFile());
    // Mismatches are counted, so a broken decoder gives one failure instead of up to a million.
    int64_t wrong = 0;
    for (int64_t index = 0; index < kCells; ++index)
        wrong += At(*list, index) != CellOf(index);
    EXPECT_EQ(wrong, 0);
}

// A whole record at the very end of a short stream is dropped; a part of one is dropped as well.
TEST(MapSerializerTest, AShortStreamLeavesTheCellsAfterItsRecordsDefault) {
    struct Case {
        int64_t size;
        int64_t decoded;
    };
    // A record counts only if at least one more byte follows it, unless it fills the last cell. So
    // 65 bytes, five whole records, give 4 cells, while 71 bytes give 5, because the six loose
    // bytes come after the fifth.
    for (const auto& [size, decoded] :
         {Case{kFullSize - kRecord, kCells - 2}, Case{13 * 1024, 1023}, Case{13 * 5 + 6, 5}, Case{13 * 5, 4},
          Case{13, 0}, Case{5, 0}, Case{0, 0}}) {
        const auto list = Decoded(CellFile(DistinctRecords(size)));
        // With nothing decoded there is no last record, and the index would be -1.
        if (decoded > 0) {
            EXPECT_EQ(At(*list, decoded - 1), CellOf(decoded - 1)) << size;
        }
        for (const int64_t index : {decoded, decoded + 1, kCells - 1})
            EXPECT_EQ(At(*list, index), MapCell()) << size << " bytes, cell " << index;
    }
}

TEST(MapSerializerTest, AStreamLongerThanTheMapIsRefusedAndChangesNothing) {
    const std::string record(kRecord, '\x07');
    std::unique_ptr<MapCellList> list = Decoded(DistinctFile());
    // The same address afterwards shows that the old array was kept, not replaced by an equal
    // copy.
    const MapCellList::Cells* before = list->Config.get();
    for (const int64_t size : {kFullSize + kRecord, kFullSize + 2 * kRecord}) {
        EXPECT_THROW(MapSerializer::DeserializeRef(CellFile(RepeatedRecord(record, size)), list),
                     MapCellFileError)
            << size;
        EXPECT_EQ(list->Config.get(), before);
        EXPECT_EQ(At(*list, kCells - 1), CellOf(kCells - 1));
    }
}

// Less than a record after the last cell is no record: the map is kept, the bytes are dropped and said so.
class MapSerializerLogTest : public Testing::FrameworkTest {};

TEST_F(MapSerializerLogTest, APartOfARecordAfterTheLastCellIsDropped) {
    // 1 and 12 are the shortest and longest tails that are not a record; a 13th byte would make
    // the stream too long and be refused.
    for (const int64_t tail : {int64_t{1}, kRecord - 1}) {
        const auto list = Decoded(CellFile(DistinctRecords(kFullSize + tail)));
        ASSERT_NE(list, nullptr) << tail;
        EXPECT_EQ(At(*list, 0), CellOf(0));
        EXPECT_EQ(At(*list, kCells - 1), CellOf(kCells - 1)) << tail;
        EXPECT_THAT(m_log.TakeOthers(),
                    ::testing::Contains(::testing::HasSubstr(std::to_string(tail) + " bytes")));
    }
}

TEST(MapSerializerTest, ADamagedStreamIsRefused) {
    const Bytes good = CellFile(DistinctRecords(13 * 100));
    Bytes badCheck = good;
    // A zlib stream ends with a checksum of its data. Flipping one bit there leaves the data
    // whole, so only the check itself can catch it.
    badCheck.back() ^= 1;
    const Bytes cases[] = {
        {},
        ToBytes("not a zlib stream at all"),
        Bytes(good.begin(), good.begin() + std::ssize(good) / 2),
        Bytes(good.begin(), good.end() - 1),
        badCheck,
        Zlib::Deflate(AsBytes(DistinctRecords(13 * 100)), Zlib::Format::Gzip),
    };
    for (const Bytes& file : cases) {
        std::unique_ptr<MapCellList> list;
        EXPECT_THROW(MapSerializer::DeserializeRef(file, list), MapCellFileError) << file.size() << " bytes";
        // No half-filled list may be handed out when decoding fails.
        EXPECT_EQ(list, nullptr);
    }
}

TEST(MapSerializerTest, AListIsMadeWhenMissingAndGetsAFreshArrayEachTime) {
    std::unique_ptr<MapCellList> list = Decoded(DistinctFile());
    const MapCellList::Cells* before = list->Config.get();
    // Three whole records fill only cells 0 and 1, since the one at the very end is dropped. Cell
    // 2 held a record before, so its default value shows that the array is new.
    MapSerializer::DeserializeRef(CellFile(DistinctRecords(13 * 3)), list);
    EXPECT_NE(list->Config.get(), before);
    EXPECT_EQ(At(*list, 1), CellOf(1));
    EXPECT_EQ(At(*list, 2), MapCell()) << "nothing of the earlier array is left";
}

}  // namespace
}  // namespace Zorlo
