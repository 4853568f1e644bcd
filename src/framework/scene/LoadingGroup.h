/// The steps of each loading group, and what each step weighs in the loading window's total.
#pragma once

#include <span>

#include "framework/scene/LoadingTypes.h"

namespace Zorlo {

/// One step of a group. Its duration serves only to weigh it against the group's other steps.
struct LoadingRes {
    ResId id;
    int32_t duration;  ///< Milliseconds.

    static const LoadingRes LoginServer;
    static const LoadingRes MainUI;
    static const LoadingRes Scene;
    static const LoadingRes Armys;
};

struct LoadingGroup {
    LoadingGroupId groupId;
    std::span<const LoadingRes> resList;

    static const LoadingGroup SceneOnly;
    static const LoadingGroup LoginAndLoadScene;
    static const LoadingGroup WorldScene;
    static const LoadingGroup BattleScene;
    /// In the order in which a group id is looked up.
    static std::span<const LoadingGroup> AllGroup();
};

}  // namespace Zorlo
