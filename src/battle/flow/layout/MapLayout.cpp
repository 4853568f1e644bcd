/*
 * Turns the bytes of a layout file into a MapLayout and back. Read accepts older versions, passing
 * the file's version to each record and filling in what they lack, while Serialize writes the
 * newest form alone. The two must go through the fields in the same order, as nothing in the data
 * marks where a field begins. Read builds a fresh layout and returns it only when all of it was
 * there.
 */
#include "battle/flow/layout/MapLayout.h"

#include "battle/flow/layout/LayoutFormat.h"
#include "engine/base/Errors.h"

namespace Zorlo {

using namespace LayoutFormat;

namespace {

std::shared_ptr<SceneGrid> ReadGrid(ByteArrayReadOnly& in) {
    const int32_t xCount = in.ReadInt();
    const int32_t zCount = in.ReadInt();
    // Each cell takes one byte, so the product can be tested before the grid is allocated. It is
    // made in 64 bits: 70,000 by 70,000 cells would overflow 32.
    RequireWhole(xCount >= 0 && zCount >= 0 && int64_t{xCount} * zCount <= in.Remaining());
    auto grid = std::make_shared<SceneGrid>(xCount, zCount);
    for (SceneGridData& cell : *grid)
        cell.state = in.ReadByte();
    return grid;
}

void WriteGrid(ByteArray& out, const SceneGrid& grid) {
    out.Write(grid.xCount());
    out.Write(grid.zCount());
    for (const SceneGridData& cell : grid)
        out.Write(static_cast<uint8_t>(cell.state));
}

}  // namespace

MapLayout MapLayout::Read(ByteArrayReadOnly& in) {
    MapLayout layout;
    const float version = layout.m_version = in.ReadFloat();
    layout.m_sceneName = in.ReadString();
    layout.m_lisUnit = ReadRecords<MapUnitData>(in, version);
    layout.m_lisCondition = ReadRecords<MapConditionData>(in, version);
    layout.m_lisScope = ReadRecords<MapScopeData>(in, version);
    // An older file has no trigger count at all and goes straight on to the grid, so trying to
    // read one would take the grid's width for it.
    if (version >= kTriggers) {
        for (MapTriggerData& trigger : ReadRecords<MapTriggerData>(in, version))
            layout.m_lisTrigger.push_back(std::make_shared<MapTriggerData>(std::move(trigger)));
    }
    layout.m_gridData = ReadGrid(in);
    layout.m_gridOrigin = ReadPosition(in);
    layout.m_bShowMask = in.ReadBoolean();
    layout.m_bNotHurt = in.ReadBoolean();
    // A stored 0 means the default, so the length stays at 100.
    if (const int32_t gridLength = in.ReadInt(); gridLength != 0)
        layout.m_gridLength = gridLength;
    layout.m_collider = ReadNumbers(in);
    // Covers the fields after the last list of records, whose reads are not tested one by one.
    RequireWhole(!in.HasOverrun());
    return layout;
}

void MapLayout::Serialize(ByteArray& out) const {
    // Tested before the first write, so `out` is untouched when this throws.
    if (!m_gridData)
        throw NullError("A layout cannot be written without its grid.");
    // A layout read as 1.6 is written as 2.8, because its records now have the newest form. A
    // higher number is kept.
    out.Write(m_version >= kNewest ? m_version : kNewest);
    out.Write(m_sceneName);
    WriteRecords(out, m_lisUnit);
    WriteRecords(out, m_lisCondition);
    WriteRecords(out, m_lisScope);
    // Written out by hand because the list holds pointers; the bytes have the form that
    // ReadRecords expects.
    WriteCount(out, m_lisTrigger.size());
    for (const std::shared_ptr<MapTriggerData>& trigger : m_lisTrigger)
        trigger->Serialize(out);
    WriteGrid(out, *m_gridData);
    WritePosition(out, m_gridOrigin);
    out.Write(m_bShowMask);
    out.Write(m_bNotHurt);
    out.Write(m_gridLength);
    WriteNumbers(out, m_collider);
}

Bytes MapLayout::ToBytes() const {
    ByteArray out;
    Serialize(out);
    return out.ToBytes();
}

}  // namespace Zorlo
