/*
 * Keeps walk grids by scene name and converts the whole table to and from the bytes of one file.
 * Write and Read mirror each other field by field, with z running fastest within x, so a change to
 * one needs the same change in the other. Save puts the bytes of a single Write into each platform
 * folder, and TestSave fills the table with random grids before it calls Save.
 */
#include "battle/flow/layout/SceneGridsData.h"

#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/base/Files.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "math/MathX.h"

namespace Zorlo {

namespace {

constexpr std::string_view kStreamingAssets = "/StreamingAssets";
constexpr std::string_view kPlatformFolders[] = {"/Windows", "/Android"};
constexpr int32_t kTestScenes = 10;
constexpr int32_t kTestXCount = 40;
constexpr int32_t kTestZCount = 160;
constexpr int32_t kTestStates = 5;
constexpr float kTestHeight = 0.12f;
/// The bytes of one cell: its state and its height.
constexpr int64_t kCellBytes = 5;

// Refuses what the cast would wrap: 32767 passes, while 32768 would come out as -32768.
int16_t ShortCount(int64_t count) {
    if (count > std::numeric_limits<int16_t>::max())
        throw std::length_error("A grid file holds at most 32767 entries on each count, not " +
                                std::to_string(count) + ".");
    return static_cast<int16_t>(count);
}

void RequireWhole(bool isWhole) {
    if (!isWhole)
        throw std::runtime_error("The grid file is cut short or damaged.");
}

}  // namespace

const SceneGrid* SceneGridsData::GetGridsData(const std::string& sceneName) const {
    return m_gridsData.Find(sceneName);
}

Bytes SceneGridsData::Write() {
    m_byteArray = std::make_unique<ByteArray>();
    ByteArray& out = *m_byteArray;
    out.Write(ShortCount(m_gridsData.Count()));
    for (const auto& [name, grid] : m_gridsData) {
        out.Write(std::string_view(name));
        out.Write(ShortCount(grid.xCount()));
        out.Write(ShortCount(grid.zCount()));
        for (int32_t x = 0; x < grid.xCount(); ++x) {
            for (int32_t z = 0; z < grid.zCount(); ++z) {
                // Only the low eight bits survive, so a state of 261 is stored as 5.
                out.Write(static_cast<uint8_t>(grid.At(x, z).state));
                out.Write(grid.At(x, z).height);
            }
        }
    }
    return out.ToBytes();
}

void SceneGridsData::Save(const std::string& dataFolder) {
    // Built before any folder is touched, so a table too large for the format throws while the old
    // files still stand.
    const Bytes bytes = Write();
    for (const std::string_view platform : kPlatformFolders) {
        const std::string folder = dataFolder + std::string(kStreamingAssets) + std::string(platform);
        std::filesystem::create_directories(folder);
        Files::Replace(folder + "/" + std::string(kFileName), bytes);
    }
}

void SceneGridsData::Read(ByteSpan bytes) {
    m_byteArray = std::make_unique<ByteArray>(Bytes(bytes.begin(), bytes.end()));
    // Emptied first and refilled only by the last line, so a throw in between leaves no half-read
    // table.
    m_gridsData.Clear();
    ByteArrayReadOnly in(Bytes(bytes.begin(), bytes.end()));
    XMap<std::string, SceneGrid> table;
    for (int32_t left = in.ReadShort(); left > 0; --left) {
        std::string name = in.ReadString();
        const int32_t xCount = in.ReadShort();
        const int32_t zCount = in.ReadShort();
        // Checked before the grid is allocated, so damaged counts cannot ask for more cells than
        // the file holds. A 40 x 160 grid needs 32000 bytes. The product is taken in 64 bits
        // because 32767 x 32767 x 5 exceeds 32.
        RequireWhole(!in.HasOverrun() && xCount >= 0 && zCount >= 0 &&
                     int64_t{xCount} * zCount * kCellBytes <= in.Remaining());
        SceneGrid grid(xCount, zCount);
        for (int32_t x = 0; x < xCount; ++x) {
            for (int32_t z = 0; z < zCount; ++z) {
                SceneGridData& cell = grid.At(x, z);
                cell.state = in.ReadByte();
                cell.height = in.ReadFloat();
            }
        }
        table.Set(std::move(name), std::move(grid));
    }
    // Catches a file too short even for the scene count, where the loop may not run at all.
    RequireWhole(!in.HasOverrun());
    m_gridsData = std::move(table);
}

void SceneGridsData::TestRead(const std::string& dataFolder) {
    const std::string path = dataFolder + std::string(kStreamingAssets) + "/" + std::string(kFileName);
    // Without the file the table stays as it was.
    if (Files::Exists(path))
        Read(Files::Read(path));
}

void SceneGridsData::TestSave(const std::string& dataFolder) {
    // Drops the grids held so far, so the saved file has the test scenes alone.
    m_gridsData.Clear();
    for (int32_t scene = 0; scene < kTestScenes; ++scene) {
        SceneGrid grid(kTestXCount, kTestZCount);
        for (SceneGridData& cell : grid)
            cell = {MathX::Random(0, kTestStates), kTestHeight};
        m_gridsData.Set("scene" + std::to_string(scene), std::move(grid));
    }
    Save(dataFolder);
}

}  // namespace Zorlo
