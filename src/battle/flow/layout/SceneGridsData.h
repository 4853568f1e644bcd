/// Baked walk grids of many scenes in one file, for the level-baking tools. Battles take their grid from the
/// stage layout instead.
///
/// The file, little-endian: the number of scenes (int16), then for each its name (int32 count of UTF-8
/// bytes, then the bytes), its x and z counts (int16 each) and its cells, x outer and z inner, each a state
/// byte (the low eight bits) and a float32 height.
#pragma once

#include <memory>
#include <string>

#include "battle/flow/layout/SceneGridData.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/containers/XMap.h"
#include "pathfinding/IPathNode.h"

namespace Zorlo {

class SceneGridsData {
public:
    static constexpr std::string_view kFileName = "SceneGridsData.bytes";

    /// Null for a scene that has none.
    const SceneGrid* GetGridsData(const std::string& sceneName) const;
    void Reset() { m_gridsData.Clear(); }
    /// The nodes' combined states, with height 0, under that name in place of an earlier grid.
    template <class Node>
    requires std::derived_from<Node, IPathNode>
    void AddSceneGridsData(const std::string& sceneName, const Array2D<Node>& nodes) {
        Store(sceneName, BakeSceneGrid(nodes));
    }
    void Store(const std::string& sceneName, SceneGrid grid) { m_gridsData.Set(sceneName, std::move(grid)); }

    /// The table in the file's form. Throws std::length_error for a grid of 32768 cells or more on an axis,
    /// which the form cannot hold.
    Bytes Write();
    /// Writes the file into the Windows and Android folders under the data folder's StreamingAssets.
    void Save(const std::string& dataFolder);
    /// Replaces the table by the file's. A file that is cut short or has a negative size throws
    /// std::runtime_error, and leaves the table empty.
    void Read(ByteSpan bytes);
    /// Reads the file directly under the data folder's StreamingAssets, when it is there.
    void TestRead(const std::string& dataFolder);
    /// Ten random grids of 40 x 160 cells, "scene0" to "scene9", saved.
    void TestSave(const std::string& dataFolder);

    int32_t Count() const { return m_gridsData.Count(); }

private:
    XMap<std::string, SceneGrid> m_gridsData;
    std::unique_ptr<ByteArray> m_byteArray;
};

}  // namespace Zorlo
