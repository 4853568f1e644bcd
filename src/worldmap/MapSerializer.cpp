#include "worldmap/MapSerializer.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

using Cells = MapCellList::Cells;
constexpr size_t kRecordSize = MapSerializer::size;
constexpr int64_t kFileSize = int64_t{MapCellList::kCellCount} * MapSerializer::size;

constexpr uint16_t Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]); }

constexpr int32_t Long(const uint8_t* bytes) {
    return static_cast<int32_t>(uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 |
                                uint32_t{bytes[2]} << 8 | bytes[3]);
}

constexpr MapCell Decode(const uint8_t* record) {
    return {Word(record), Word(record + 2), Long(record + 4), Long(record + 8), record[12]};
}

/// The inflated stream, kReadSize bytes at a time.
class InflatedReads {
public:
    explicit InflatedReads(ByteSpan compressed) {
        m_stream.next_in = compressed.data();
        m_stream.avail_in =
            static_cast<uInt>(std::min<size_t>(compressed.size(), std::numeric_limits<uInt>::max()));
        if (inflateInit(&m_stream) != Z_OK)
            throw MapCellFileError("The cell file's reader could not start");
    }
    InflatedReads(const InflatedReads&) = delete;
    InflatedReads& operator=(const InflatedReads&) = delete;
    ~InflatedReads() { inflateEnd(&m_stream); }

    /// The next bytes; empty once the stream has ended.
    ByteSpan Read() {
        while (!m_ended) {
            m_stream.next_out = m_window.data();
            m_stream.avail_out = static_cast<uInt>(m_window.size());
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            const size_t count = m_window.size() - m_stream.avail_out;
            m_ended = status == Z_STREAM_END;
            if (!m_ended && status != Z_OK && status != Z_BUF_ERROR)
                throw MapCellFileError(std::string("The cell file is damaged: ") +
                                       (m_stream.msg ? m_stream.msg : zError(status)));
            if (count > 0 || m_ended)
                return {m_window.data(), count};
            // With room for output, only a lack of input stops the stream short of its end.
            if (m_stream.avail_in == 0 || status == Z_BUF_ERROR)
                throw MapCellFileError("The cell file is cut short");
        }
        return {};
    }

private:
    z_stream m_stream{};
    std::array<uint8_t, MapSerializer::kReadSize> m_window{};
    bool m_ended = false;
};

/// Hands the records to the cells in order. A record that ends exactly where a read ends waits for the next
/// read, so that the end of the stream can tell it apart.
class RecordSink {
public:
    explicit RecordSink(Cells& cells) : m_cells(cells) {}

    void Take(ByteSpan read) {
        m_inflated += static_cast<int64_t>(read.size());
        // Only a whole record past the map's last cell is one too many; a part of one is dropped at the end.
        if (m_inflated >= kFileSize + static_cast<int64_t>(kRecordSize))
            throw MapCellFileError("The cell file holds more than " +
                                   std::to_string(MapCellList::kCellCount) + " records");
        if (m_heldCount == kRecordSize)
            Store(m_held.data());
        else if (m_heldCount > 0) {
            const size_t taken = std::min(kRecordSize - m_heldCount, read.size());
            std::memcpy(m_held.data() + m_heldCount, read.data(), taken);
            m_heldCount += taken;
            read = read.subspan(taken);
            if (m_heldCount < kRecordSize || read.empty())
                return;
            Store(m_held.data());
        }
        // Whole records that some byte of this read follows.
        while (read.size() > kRecordSize) {
            Store(read.data());
            read = read.subspan(kRecordSize);
        }
        std::memcpy(m_held.data(), read.data(), read.size());
        m_heldCount = read.size();
    }

    /// The held record counts only as the map's last cell.
    void End() {
        if (m_heldCount == kRecordSize && m_next == MapCellList::kCellCount - 1)
            Store(m_held.data());
        else if (m_inflated > kFileSize)
            XLog::LogWarning("The cell file ends with " + std::to_string(m_inflated - kFileSize) +
                             " bytes past its last record; they are dropped");
    }

private:
    void Store(const uint8_t* record) {
        m_cells[static_cast<size_t>(m_next++)] = Decode(record);
        m_heldCount = 0;
    }

    Cells& m_cells;
    std::array<uint8_t, kRecordSize> m_held{};
    size_t m_heldCount = 0;
    int32_t m_next = 0;
    int64_t m_inflated = 0;
};

}  // namespace

void MapSerializer::DeserializeRef(ByteSpan compressed, std::unique_ptr<MapCellList>& mapCellList) {
    InflatedReads reads(compressed);
    // Most damaged files fail in their first bytes, before the array is made.
    ByteSpan read = reads.Read();
    auto cells = std::make_unique<Cells>();
    RecordSink sink(*cells);
    for (; !read.empty(); read = reads.Read())
        sink.Take(read);
    sink.End();

    if (!mapCellList)
        mapCellList = std::make_unique<MapCellList>();
    mapCellList->Config = std::move(cells);
}

}  // namespace Zorlo
