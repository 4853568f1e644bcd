/*
 * Checks every read of a script file against the bytes that remain before it touches them. Copies
 * of a reader share one position but have a depth of their own.
 */
#include "script/tree/RecordReader.h"

#include <fmt/core.h>

#include "framework/core/buffers/ByteArrayReadOnly.h"

namespace Zorlo {

void CheckStmtDepth(int32_t depth) {
    if (depth > kMaxStmtDepth)
        throw ScriptFileError(fmt::format("statements are nested more than {} deep", kMaxStmtDepth));
}

RecordReader RecordReader::Inside() const {
    // Only the copy goes deeper, so siblings read from the same reader start at equal depth. Depth
    // 256 passes, 257 throws.
    RecordReader inside = *this;
    CheckStmtDepth(++inside.m_depth);
    return inside;
}

bool RecordReader::Bool() {
    Require(1);
    return m_bytes.ReadBoolean();
}

int32_t RecordReader::Int() {
    Require(sizeof(int32_t));
    return m_bytes.ReadInt();
}

double RecordReader::Double() {
    Require(sizeof(double));
    return m_bytes.ReadDouble();
}

std::string RecordReader::String() {
    const int32_t length = Int();
    Require(length);
    return m_bytes.ReadUTFBytes(length);
}

int32_t RecordReader::Count() {
    const int32_t count = Int();
    // Multiplied in 64 bits, as a large count times 4 could overflow 32. With 100 bytes left, 25
    // is the highest count accepted.
    Require(count * int64_t{sizeof(int32_t)});
    return count;
}

void RecordReader::Require(int64_t size) const {
    if (size < 0)
        throw ScriptFileError(fmt::format("a negative count ends at byte {}", m_bytes.Position()));
    if (size > m_bytes.Remaining())
        throw ScriptFileError(
            fmt::format("what starts at byte {} passes the end of the file", m_bytes.Position()));
}

}  // namespace Zorlo
