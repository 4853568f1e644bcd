/// The renderer's shader programs: linking them, and the world map's programs that draw a mesh from the
/// device's own copy of it (DeviceShaders.h), with the material properties that each reads by name.
#pragma once

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zorlo::Engine {
struct Material;
}

namespace Zorlo::Engine::Sdl {

/// Throws when the context refuses either shader or their program.
uint32_t LinkProgram(const char* vertexSource, const char* fragmentSource);

/// Where the attributes of a mesh drawn from its own copy are found.
inline constexpr uint32_t kPositionAttribute = 0;
/// Channel c of texture coordinates is attribute kFirstUvAttribute + c.
inline constexpr uint32_t kFirstUvAttribute = 1;
inline constexpr uint32_t kColorAttribute = 9;

/// A material property that a program reads: a uniform whose name begins with "_".
struct ProgramProperty {
    enum class Kind { Texture, ScaleOffset, Vector, Float };

    /// The material's name for it: for a scale and offset, that of the texture ("_MainTex" of "_MainTex_ST").
    std::string name;
    Kind kind = Kind::Vector;
    int32_t location = -1;
    /// The texture unit of a texture.
    int32_t unit = 0;
};

struct MeshProgram {
    /// A program reads at most this many properties and textures.
    static constexpr size_t kMaxProperties = 8;
    static constexpr size_t kMaxTextures = 4;
    /// The span of each channel that a program may ask for ("u_spans"), from channel 0 on.
    static constexpr size_t kSpans = 2;

    std::string_view shader;
    uint32_t program = 0;
    int32_t toClipLocation = -1;
    int32_t timeLocation = -1;
    int32_t spansLocation = -1;
    std::vector<ProgramProperty> properties;

    /// The value that the material gives the property: a colour, a vector, a scale and offset or a float
    /// (in x); absent, as the material answers for it. Not for textures.
    static glm::vec4 ValueOf(const Material& material, const ProgramProperty& property);
};

/// One for each shader of DeviceShaders.h. Throws when the context refuses one.
std::vector<MeshProgram> MakeMeshPrograms();

}  // namespace Zorlo::Engine::Sdl
