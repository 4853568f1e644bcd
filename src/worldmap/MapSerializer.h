/// Reads the cell file "newmapcell.bytes": one zlib stream that inflates to a 13-byte record for each cell
/// in index order, row after row. A record is big-endian, the one such format of the client:
///
///     offset 0  AreaId  uint16      offset 8   Img2      int32
///     offset 2  ReferId uint16      offset 12  Mountain  uint8
///     offset 4  Img1    int32
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "engine/base/Bytes.h"
#include "worldmap/MapCellList.h"

namespace Zorlo {

/// A cell file that cannot be read: its stream is damaged or cut short, or holds more records than the map's
/// cells.
struct MapCellFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class MapSerializer {
public:
    /// The bytes of one record.
    static constexpr int32_t size = 13;
    /// The inflated bytes that the reader takes at a time.
    static constexpr int32_t kReadSize = 1024;

    /// Decodes the file in one pass through a window of kReadSize bytes, into a new array for the list,
    /// which is made when null. A shorter stream leaves the cells after its records at the default, and
    /// loses its last record when that ends the stream whole: a record held at the end of the stream is
    /// decoded only as the map's last cell. A part of a record after the map's last cell is dropped with a
    /// warning. Throws MapCellFileError, and leaves the list as it was, for a stream that is damaged, cut
    /// short or holds a whole record past the map's last cell.
    static void DeserializeRef(ByteSpan compressed, std::unique_ptr<MapCellList>& mapCellList);
};

}  // namespace Zorlo
