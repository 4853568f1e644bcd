/// What a bundle is for, going by its name.
#pragma once

#include <string_view>

namespace Zorlo {

std::string_view BundlePurpose(std::string_view bundleName);

}  // namespace Zorlo
