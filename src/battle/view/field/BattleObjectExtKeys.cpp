/*
 * Turns a model's name, side and the device's memory class into the key under which its asset is
 * loaded. Plain types keep the name whole, folder included; other types lose the folder and get
 * their suffixes in front of the extension.
 */
#include "battle/view/field/BattleObjectExt.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/utils/DeviceMemory.h"

namespace Zorlo::BattleObjectExt {

namespace {

bool IsPlainModel(Config::ECUnitType unitType) {
    return unitType == Config::UtUndefine || unitType == Config::UtBullet || unitType == Config::UtEffect;
}

}  // namespace

// Each memory class and side has a variant of its own: "units/knight.ab" of side A is "knight_H_A.ab".
std::string GetCacheUnitTemplate(const UIHolder& /*holder*/, LBattleSide side, Config::ECUnitType unitType,
                                 std::string_view modelName, std::string_view /*path*/) {
    if (IsPlainModel(unitType))
        return std::string(modelName);
    const size_t folderEnd = modelName.find_last_of('/');
    const std::string_view fileName =
        folderEnd == std::string_view::npos ? modelName : modelName.substr(folderEnd + 1);
    // The dot is sought in the file name alone, so a dot in a folder's name is not taken for an
    // extension.
    const size_t dot = fileName.find_last_of('.');
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
    std::string key(fileName.substr(0, fileName.size() - extension.size()));
    key += XUtils::IsLowMemoryDevice() ? "_L" : "_H";
    // Side None adds nothing: "units/knight.ab" becomes "knight_L.ab" on a low-memory device.
    if (side == LBattleSide::ASide)
        key += "_A";
    else if (side != LBattleSide::None)
        key += "_B";
    key += extension;
    return key;
}

}  // namespace Zorlo::BattleObjectExt
