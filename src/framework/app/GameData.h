/// Loads the config file and the language file into the config store.
#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"

namespace Zorlo::GameData {

/// The game cannot run without its tables: when the file is missing or damaged, `after` is never called.
void ReInitLocalData(Action after);
/// It can run without its texts, so a missing file is only logged. A damaged one holds the start-up too.
void ReInitLocalLanguage(Action after);

void SetupNewPBData(ByteSpan bytes, std::string_view fileName);
void SetupNewLanguageData(ByteSpan bytes, std::string_view fileName);
void OnPBDataComplete();

}  // namespace Zorlo::GameData
