/// Why the client logs out. A higher value replaces a logout that is in progress.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LogoutReason, TryReconnect = 0, TestQuickRelogin = 1, ReconnTerminationByCushion = 2,
           ReconnTermination = 3, LoginGameRespError = 4, BeKickOut = 5, SDKLoginFail = 6, CreateRoleBack = 7,
           ChangeLanguage = 8, TouchExit = 9, SDKNormalExit = 10, ReloadGame = 11, ApplicationQuit = 99);

}  // namespace Zorlo
