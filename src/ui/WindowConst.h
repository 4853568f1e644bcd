/// The window ids that the fixed layer knows, the layers that windows live on, and how a window closes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Enum.h"

namespace Zorlo {

/// Window ids: the keys of the window table.
namespace WindowConst {

inline constexpr int32_t WINDOW_TYPE_XXX = 1000;
inline constexpr int32_t WINDOW_TEST1 = 1001;
inline constexpr int32_t WINDOW_TEST2 = 1002;
inline constexpr int32_t WINDOW_TEST3 = 1003;
inline constexpr int32_t WINDOW_LOGIN = 1004;
inline constexpr int32_t WINDOW_LOADING = 1005;
/// Opens from a row of its own, whatever the table holds.
inline constexpr int32_t WINDOW_WARNING = 1006;
inline constexpr int32_t WINDOW_NOTICE = 1007;
inline constexpr int32_t WINDOW_WARNING_THREE = 1008;
/// The busy overlay, which closing all windows leaves alone.
inline constexpr int32_t WINDOW_CUSHION = 1009;
inline constexpr int32_t WINDOW_TIPS = 1010;
inline constexpr int32_t WINDOW_MUL_TIPS = 1011;
/// The developer's command window.
inline constexpr int32_t WINDOW_GM_COMMOND = 1012;
inline constexpr int32_t WINDOW_BIG_TIPS = 1013;
inline constexpr int32_t WINDOW_DOWNLOAD_CUSHION = 1015;
/// Where going back ends.
inline constexpr int32_t WINDOW_MAIN = 1101;
inline constexpr int32_t WINDOW_PLAYERINFO = 1102;
inline constexpr int32_t WINDOW_RANK = 1103;
inline constexpr int32_t WINDOW_MAINCITY = 1104;
inline constexpr int32_t WINDOW_MINIMAP = 1126;
inline constexpr int32_t WINDOW_SELECTCONSCRIPTION = 1129;
inline constexpr int32_t WINDOW_BATTLE = 1201;
inline constexpr int32_t WINDOW_BATTLE_END = 1203;
inline constexpr int32_t WndMapCellOp = 2001;
inline constexpr int32_t WndLookMarch = 2005;
inline constexpr int32_t WndMark = 2013;
inline constexpr int32_t WndFallEmoji = 2015;
inline constexpr int32_t WINDOW_GUIDE = 3000;
inline constexpr int32_t WINDOW_COVERRAY = 3011;

}  // namespace WindowConst

/// What a window is made of, by name. The fixed layer keeps it for the hot-update layer and reads none of it.
struct WindowData {
    std::string templateName;
    std::string packName;
    std::string className;
    std::string assemblyName;
    std::string windowName;
};

/// The layer of a window, each with a parent object of its own; MAINWINDOW1 and MAINWINDOW2 also go on the
/// back stack. WINTYPECOUNT counts the layers.
ZORLO_ENUM(WindowType, LOWEST = 0, SCENEUI = 1, MAINWINDOW1 = 2, MAINWINDOW2 = 3, FLOORWINDOW = 4,
           WARNING = 5, GUIDE = 6, TOPPEST = 7, MAPDYNAMIC = 8, MAPSCENEUI = 9, WINTYPECOUNT = 10);

/// Bits. With neither, a closed window stays registered and only turns inactive; Restore wins over Destroy.
ZORLO_ENUM(CloseFlag, DefaultHide = 0, Destroy = 1, Restore = 2);

}  // namespace Zorlo
