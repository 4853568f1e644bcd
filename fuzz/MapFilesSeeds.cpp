// Links: zorlo_worldmap
//
// Writes files to start from: cell files of a few records, whole and cut, and tile sets of ground and
// mountain images, one of them short of its corners.
#include <fmt/core.h>

#include "engine/base/Files.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"
#include "worldmap/proto/TileSet.pb.h"

int main(int argc, char** argv) {
    using namespace Zorlo;
    if (argc != 3) {
        fmt::print(stderr, "usage: MapFilesSeeds SAMPLE OUT\n");
        return 2;
    }
    const std::string out = argv[2];
    const std::string record("\x00\x01\x00\x02\x01\x02\x03\x04\x05\x06\x07\x08\xC9", 13);
    std::string records;
    for (int count = 0; count < 80; ++count)
        records += record;
    Files::Replace(out + "/cells", Zlib::Deflate(AsBytes(records)));
    Files::Replace(out + "/cells-part", Zlib::Deflate(AsBytes(records.substr(0, 13 * 79 + 5))));
    const Bytes whole = Zlib::Deflate(AsBytes(records));
    Files::Replace(out + "/cells-cut",
                   Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(whole.size() / 2)));

    Server::Config::TileSetUVList tileSet;
    for (int id = 1; id <= 3; ++id) {
        Server::Config::TileSetUV& entry = *tileSet.add_infos();
        entry.set_id(id);
        for (int corner = 0; corner < (id == 3 ? 2 : 4); ++corner) {
            Server::Config::FloatVector2& uv = *entry.add_uvs();
            uv.set_x(0.25f * static_cast<float>(corner));
            uv.set_y(0.5f);
        }
    }
    Files::Replace(out + "/tileset", SerializeProto(tileSet));
}
