/*
 * Finds a material's textures for both reports and stores the finished text, so that a file error
 * ends in the log.
 */
#include "assets/reports/ReportSupport.h"

#include "engine/base/Files.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "framework/core/log/XLog.h"

namespace Zorlo::ReportSupport {

// A texture set for two properties is listed twice.
std::vector<Handle<Engine::Texture>> TexturesOf(Handle<Engine::Material> material) {
    std::vector<Handle<Engine::Texture>> textures;
    if (!material)
        return textures;
    for (const auto& [property, texture] : material->textures) {
        if (texture)
            textures.push_back(texture);
    }
    return textures;
}

// Only a std::system_error is caught; other exceptions reach the caller.
void Save(const std::string& path, std::string_view text) {
    try {
        Files::Replace(path, AsBytes(text));
    } catch (const std::system_error& error) {
        XLog::LogError(error);
    }
}

}  // namespace Zorlo::ReportSupport
