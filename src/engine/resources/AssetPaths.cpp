/*
 * Cuts paths into views of the caller's text, which must outlive them; only Key builds a new
 * string.
 */
#include "engine/resources/AssetPaths.h"

#include "engine/base/LetterCase.h"

namespace Zorlo::Engine::AssetPaths {

std::string Key(std::string_view path) {
    std::string key = Strings::ToLowerAscii(path);
    // Compared after lowering, so "UI/Door.Template" becomes "ui/door.prefab".
    if (key.ends_with(kOtherTemplateExtension))
        key.replace(key.rfind('.'), std::string::npos, kTemplateExtension);
    return key;
}

// Without a '/', rfind gives npos, and npos + 1 wraps to 0: the whole path.
std::string_view FileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view Stem(std::string_view path) {
    const std::string_view name = FileName(path);
    return name.substr(0, name.rfind('.'));
}

std::string_view Extension(std::string_view path) { return FileName(path).substr(Stem(path).size()); }

}  // namespace Zorlo::Engine::AssetPaths
