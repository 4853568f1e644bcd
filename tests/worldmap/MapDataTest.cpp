#include <gmock/gmock.h>

#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"
#include "support/Fixtures.h"
#include "worldmap/MapData.h"
#include "worldmap/MapSerializer.h"
#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::Trace;

/// Fetches that wait until the test answers them, in the order asked.
class HeldFetches {
public:
    MapData::Fetch Fetch() {
        return [this](std::string_view fileName, MapData::FetchResult result) {
            m_asked.emplace_back(fileName);
            m_waiting.push_back(std::move(result));
        };
    }

    /// The names asked for since the last call.
    Trace TakeAsked() { return std::exchange(m_asked, {}); }

    /// Answers the oldest fetch still waiting.
    void Answer(std::optional<Bytes> bytes) {
        ASSERT_FALSE(m_waiting.empty());
        const MapData::FetchResult result = m_waiting.front();
        m_waiting.erase(m_waiting.begin());
        result(std::move(bytes));
    }

    bool IsWaiting() const { return !m_waiting.empty(); }

private:
    Trace m_asked;
    std::vector<MapData::FetchResult> m_waiting;
};

/// Cells 0 to 2 with mountains 1 to 3. The fourth record is dropped, as the last of a short file is.
Bytes CellFile() {
    std::string inflated;
    for (const char cell : {'\x01', '\x02', '\x03', '\x04'})
        inflated.append(std::string(MapSerializer::size - 1, '\0') + cell);
    return Zlib::Deflate(AsBytes(inflated));
}

Bytes TileSetFile(int32_t entries) {
    Server::Config::TileSetUVList tileSet;
    for (int32_t entry = 0; entry < entries; ++entry)
        tileSet.add_infos()->set_id(entry);
    return SerializeProto(tileSet);
}

class MapDataTest : public Testing::FrameworkTest {
protected:
    /// m_answers counts how often each LoadMap has answered true.
    void Load() {
        m_answers.push_back(0);
        m_map.LoadMap([this, call = m_answers.size() - 1](bool loaded) {
            EXPECT_TRUE(loaded);
            ++m_answers[call];
        });
    }

    void AnswerAll() {
        m_fetches.Answer(CellFile());
        m_fetches.Answer(TileSetFile(2));
        m_fetches.Answer(TileSetFile(5));
    }

    HeldFetches m_fetches;
    MapData m_map{m_fetches.Fetch()};
    std::vector<int> m_answers;
};

TEST_F(MapDataTest, TheFilesComeOneAfterTheOtherAndTheLoadAnswersOnce) {
    Load();
    EXPECT_THAT(m_fetches.TakeAsked(), ElementsAre("newmapcell.bytes"));
    m_fetches.Answer(CellFile());
    EXPECT_THAT(m_fetches.TakeAsked(), ElementsAre("tileset200x100.bytes"));
    m_fetches.Answer(TileSetFile(2));
    EXPECT_THAT(m_fetches.TakeAsked(), ElementsAre("tileset600x400.bytes"));
    EXPECT_FALSE(m_map.IsLoaded());
    EXPECT_THAT(m_answers, ElementsAre(0));

    m_fetches.Answer(TileSetFile(5));
    EXPECT_THAT(m_answers, ElementsAre(1));
    EXPECT_TRUE(m_map.IsLoaded());
    EXPECT_EQ(m_map.GetCellData(2).Mountain, 3);
    EXPECT_EQ(m_map.TileSetUvList200x100()->infos_size(), 2);
    EXPECT_EQ(m_map.TileSetUvList600x400()->infos_size(), 5);

    // Loaded for good: no file is read again.
    Load();
    EXPECT_THAT(m_answers, ElementsAre(1, 1));
    EXPECT_THAT(m_fetches.TakeAsked(), testing::IsEmpty());
}

TEST_F(MapDataTest, TwoLoadsAtOnceEachReadTheFilesAndBothAnswer) {
    Load();
    Load();
    EXPECT_THAT(m_fetches.TakeAsked(), ElementsAre("newmapcell.bytes", "newmapcell.bytes"));
    m_fetches.Answer(CellFile());
    m_fetches.Answer(CellFile());
    m_fetches.Answer(TileSetFile(2));
    m_fetches.Answer(TileSetFile(2));
    m_fetches.Answer(TileSetFile(5));
    EXPECT_THAT(m_answers, ElementsAre(1, 0));
    m_fetches.Answer(TileSetFile(5));
    EXPECT_THAT(m_answers, ElementsAre(1, 1));
}

TEST_F(MapDataTest, AFileThatCannotBeHadOrReadEndsTheLoadWithoutAnAnswer) {
    struct Case {
        int failingFile;
        std::optional<Bytes> bytes;
        const char* error;
    };
    const Case cases[] = {
        {0, std::nullopt, "newmapcell.bytes: "},
        {0, ToBytes("damaged"), "newmapcell.bytes: The cell file is damaged"},
        {1, std::nullopt, "tileset200x100.bytes: "},
        {1, ToBytes("\x0a\x7f cut"), "tileset200x100.bytes: "},
        // Entries whose length runs past the end: one cut after its Id, one longer than any file.
        {1, ToBytes("\x0a\x09\x08\x01"), "tileset200x100.bytes: The data is not a valid tile set."},
        {1, ToBytes("\x0a\xff\xff\xff\xff\x0f"), "tileset200x100.bytes: The data is not a valid tile set."},
        // An entry whose Id's tag takes six bytes.
        {1, ToBytes(std::string_view("\x0a\x07\x88\x80\x80\x80\x80\x00\x01", 9)),
         "tileset200x100.bytes: The data is not a valid tile set."},
        {2, std::nullopt, "tileset600x400.bytes: "},
    };
    for (const auto& [failingFile, bytes, error] : cases) {
        HeldFetches fetches;
        MapData map(fetches.Fetch());
        int answers = 0;
        map.LoadMap([&](bool) { ++answers; });
        for (int file = 0; file < failingFile; ++file)
            fetches.Answer(file == 0 ? CellFile() : TileSetFile(1));
        fetches.Answer(bytes);
        EXPECT_FALSE(fetches.IsWaiting());
        EXPECT_EQ(answers, 0);
        EXPECT_FALSE(map.IsLoaded());
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr(error)));

        // The next load starts from the first file.
        fetches.TakeAsked();
        map.LoadMap([&](bool) { ++answers; });
        EXPECT_THAT(fetches.TakeAsked(), ElementsAre("newmapcell.bytes"));
    }
}

// A cell's bytes name at most 255 entries, each drawn with four coordinates: a set may hold more of either,
// which are read past but not kept, so that a set of a million empty entries costs what 255 of them do.
TEST_F(MapDataTest, ATileSetKeepsOnlyTheEntriesAndCoordinatesThatCellsCanName) {
    Server::Config::TileSetUVList ground;
    for (int32_t entry = 0; entry < 300; ++entry) {
        Server::Config::TileSetUV& image = *ground.add_infos();
        image.set_id(entry);
        for (int32_t corner = 0; corner < 6; ++corner)
            image.add_uvs()->set_x(static_cast<float>(corner));
    }
    std::string empties;
    for (int32_t entry = 0; entry < 1'000'000; ++entry)
        empties.append({'\x0a', '\x00'});
    Load();
    m_fetches.Answer(CellFile());
    m_fetches.Answer(SerializeProto(ground));
    m_fetches.Answer(ToBytes(empties));
    EXPECT_TRUE(m_map.IsLoaded());
    const Server::Config::TileSetUVList& kept = *m_map.TileSetUvList200x100();
    ASSERT_EQ(kept.infos_size(), 255);
    EXPECT_EQ(kept.infos(254).id(), 254);
    ASSERT_EQ(kept.infos(254).uvs_size(), 4);
    EXPECT_EQ(kept.infos(254).uvs(3).x(), 3);
    EXPECT_EQ(m_map.TileSetUvList600x400()->infos_size(), 255);
}

TEST_F(MapDataTest, ACellIsTheDefaultBeforeTheLoadAndOutOfRangeAfterIt) {
    for (const int32_t index : {-1, 0, 1'000'000})
        EXPECT_EQ(m_map.GetCellData(index), MapCell());

    Load();
    AnswerAll();
    EXPECT_EQ(m_map.GetCellData(0).Mountain, 1);
    EXPECT_EQ(m_map.GetCellData(1, 0).Mountain, 2);
    EXPECT_EQ(m_map.GetCellData(999'999), MapCell());
    EXPECT_EQ(m_map.GetCellData(999, 999), MapCell());
    // The coordinates are not tested apart: column 1000 of row 0 is the first of row 1.
    EXPECT_EQ(m_map.GetCellData(1000, 0), m_map.GetCellData(0, 1));
    for (const int32_t index : {-1, 1'000'000}) {
        try {
            m_map.GetCellData(index);
            ADD_FAILURE() << index;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), ("GetCellData--index" + std::to_string(index)).c_str());
        }
    }
}

TEST_F(MapDataTest, ALoadStopsWhenItsMapIsGone) {
    HeldFetches fetches;
    int answers = 0;
    {
        MapData map(fetches.Fetch());
        map.LoadMap([&](bool) { ++answers; });
    }
    fetches.Answer(CellFile());
    EXPECT_FALSE(fetches.IsWaiting());
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace Zorlo
