/// Fills the config store from rows in protobuf text format, the way the sample's tables are written.
#pragma once

#include <string>

#include "engine/base/Bytes.h"

namespace Zorlo::Testing {

/// A config file or a language file with these rows. A text that does not parse throws.
Bytes ConfigFile(const std::string& rows);
Bytes LanguageFile(const std::string& rows);

/// Replace that half of the store.
void LoadConfig(const std::string& rows);
void LoadLanguage(const std::string& rows);

}  // namespace Zorlo::Testing
