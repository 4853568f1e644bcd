/*
 * Holds the GLSL sources of the mesh programs and turns them into linked programs, each with a
 * table of the material values that it reads. MakeMeshPrograms builds one MeshProgram for each
 * shader: LinkProgram compiles and links the pair of sources, then PropertiesOf lists the active
 * uniforms whose names begin with an underscore. ValueOf gives what a material holds for a listed
 * property, ready to be sent to the stored location. Apart from ValueOf, the functions need a
 * current OpenGL ES 3 context.
 */
#include "engine/sdl/GlPrograms.h"

#include <GLES3/gl3.h>

#include <stdexcept>

#include "engine/graphics/DeviceShaders.h"
#include "engine/graphics/Material.h"

namespace Zorlo::Engine::Sdl {

namespace {

// Only a vec4 uniform is tested for this ending, which is then cut off: _MainTex_ST is filed under
// _MainTex.
constexpr std::string_view kScaleOffsetSuffix = "_ST";

// The vertex shader that all the map's programs share: the mesh's corners moved into clip space, the first
// three channels passed on. The ground's reads all eight.
constexpr const char* kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv0;
layout(location = 2) in vec2 a_uv1;
layout(location = 3) in vec2 a_uv2;
uniform mat4 u_toClip;
out vec2 v_uv0;
out vec2 v_uv1;
out vec2 v_uv2;
void main() {
    gl_Position = u_toClip * vec4(a_position, 1.0);
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
    v_uv2 = a_uv2;
}
)";

// The locations follow the constants in the header: channel c sits at kFirstUvAttribute + c, so
// channel 7 is at 8, just below kColorAttribute at 9. The outputs must keep the names and types
// that the ground's fragment shader takes in.
constexpr const char* kGroundVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv0;
layout(location = 2) in vec2 a_uv1;
layout(location = 3) in vec2 a_uv2;
layout(location = 4) in vec2 a_uv3;
layout(location = 5) in vec2 a_uv4;
layout(location = 6) in vec2 a_uv5;
layout(location = 7) in vec2 a_uv6;
layout(location = 8) in vec2 a_uv7;
uniform mat4 u_toClip;
out vec2 v_uv0;
out vec2 v_uv1;
out vec2 v_uv2;
out vec2 v_uv3;
out vec2 v_uv4;
out vec2 v_uv5;
out vec2 v_uv6;
out vec2 v_uv7;
void main() {
    gl_Position = u_toClip * vec4(a_position, 1.0);
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
    v_uv2 = a_uv2;
    v_uv3 = a_uv3;
    v_uv4 = a_uv4;
    v_uv5 = a_uv5;
    v_uv6 = a_uv6;
    v_uv7 = a_uv7;
}
)";

// A mesh's v counts up from the texture's bottom row, and the device's from the row sent first, the top.
// The atlases have no smaller pictures, so every read is of the picture itself.
#define ZORLO_READ_ATLAS                                              \
    "uniform sampler2D _MainTex;\n"                                   \
    "uniform vec4 _MainTex_ST;\n"                                     \
    "vec4 ReadAtlas(vec2 uv) {\n"                                     \
    "    vec2 at = uv * _MainTex_ST.xy + _MainTex_ST.zw;\n"           \
    "    return textureLod(_MainTex, vec2(at.x, 1.0 - at.y), 0.0);\n" \
    "}\n"

// The picture so far is over black, its alpha how much of the cell the layers cover.
constexpr const char* kGroundFragmentShader =
    "#version 300 es\n"
    "precision highp float;\n" ZORLO_READ_ATLAS R"(
uniform vec4 _Color;
in vec2 v_uv0;
in vec2 v_uv1;
in vec2 v_uv2;
in vec2 v_uv3;
in vec2 v_uv4;
in vec2 v_uv5;
in vec2 v_uv6;
in vec2 v_uv7;
out vec4 fragColor;
void Lay(vec2 uv, inout vec4 picture, inout bool any) {
    if (uv == vec2(0.0))
        return;
    any = true;
    vec4 layer = ReadAtlas(uv);
    picture.rgb = mix(picture.rgb, layer.rgb, layer.a);
    picture.a = layer.a + picture.a * (1.0 - layer.a);
}
void main() {
    vec4 picture = vec4(0.0);
    bool any = false;
    Lay(v_uv0, picture, any);
    Lay(v_uv1, picture, any);
    Lay(v_uv2, picture, any);
    Lay(v_uv3, picture, any);
    Lay(v_uv4, picture, any);
    Lay(v_uv5, picture, any);
    Lay(v_uv6, picture, any);
    Lay(v_uv7, picture, any);
    if (!any)
        discard;
    fragColor = picture * _Color;
}
)";

// Coordinates of exactly (0, 0) mean that there is no shadow here, the same mark that Lay takes
// for an absent layer. Discarding leaves the target's colour and depth untouched.
constexpr const char* kShadowFragmentShader =
    "#version 300 es\n"
    "precision highp float;\n" ZORLO_READ_ATLAS R"(
uniform vec4 _Color;
in vec2 v_uv0;
in vec2 v_uv1;
in vec2 v_uv2;
out vec4 fragColor;
void main() {
    if (v_uv0 == vec2(0.0))
        discard;
    fragColor = ReadAtlas(v_uv0) * _Color;
}
)";

// u_spans: least u, least v, greatest u and greatest v of channels 0 and 1 over the mesh, the rectangles
// that they lay over the quad. How far along the quad a point lies follows from its u in the first.
constexpr const char* kMarchLineFragmentShader =
    "#version 300 es\n"
    "precision highp float;\n" ZORLO_READ_ATLAS R"(
uniform vec4 _Color;
uniform float _ScrollSpeed;
uniform float u_time;
uniform vec4 u_spans[2];
in vec2 v_uv0;
in vec2 v_uv1;
in vec2 v_uv2;
out vec4 fragColor;
void main() {
    vec4 first = u_spans[0];
    float reach = first.z - first.x;
    if (!(reach > 0.0))
        discard;
    float along = clamp((v_uv0.x - first.x) / reach, 0.0, 1.0);
    float slide = fract(along * v_uv2.x - u_time * _ScrollSpeed);
    vec4 rect = first;
    float across = v_uv0.y;
    vec4 second = u_spans[1];
    if (along < v_uv2.y && second.z > second.x) {
        rect = second;
        across = v_uv1.y;
    }
    fragColor = ReadAtlas(vec2(mix(rect.x, rect.z, slide), across)) * _Color;
}
)";

#undef ZORLO_READ_ATLAS

// Returns a shader that the caller has to delete. On failure the device's message, cut to 1023
// characters, goes into the exception once the refused shader is deleted.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("the graphics device refused the shader: ") + log);
}

/// The uniforms of the program that are material properties, each texture given its unit.
std::vector<ProgramProperty> PropertiesOf(GLuint program, std::string_view shader) {
    std::vector<ProgramProperty> properties;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int32_t units = 0;
    // glUniform1i writes to the program in use, so this one is bound before the loop gives
    // textures their units. It is still in use on return.
    glUseProgram(program);
    for (GLint i = 0; i < count; ++i) {
        char name[64] = {};
        GLint size = 0;
        GLenum type = 0;
        // Only active uniforms are listed: one that the shader declares but the linked program
        // does not need takes up no entry and no texture unit.
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        ProgramProperty property;
        property.name = name;
        // Names such as u_toClip, u_time and u_spans belong to the renderer, and MakeMeshProgram
        // fetches them itself.
        if (!property.name.starts_with('_'))
            continue;
        // Asked for by the full name, before the suffix is cut off below.
        property.location = glGetUniformLocation(program, name);
        switch (type) {
            case GL_SAMPLER_2D:
                property.kind = ProgramProperty::Kind::Texture;
                // Units count from 0 in the order in which the device lists the textures, so a
                // texture has to be bound by this number and not by an assumed order of
                // declaration.
                property.unit = units++;
                glUniform1i(property.location, property.unit);
                break;
            case GL_FLOAT_VEC4:
                property.kind = ProgramProperty::Kind::Vector;
                if (property.name.ends_with(kScaleOffsetSuffix)) {
                    property.kind = ProgramProperty::Kind::ScaleOffset;
                    property.name.resize(property.name.size() - kScaleOffsetSuffix.size());
                }
                break;
            case GL_FLOAT: property.kind = ProgramProperty::Kind::Float; break;
            default:
                // A new type of uniform needs a Kind and a branch in ValueOf as well as a case
                // here.
                throw std::logic_error("the shader " + std::string(shader) + " reads " + name +
                                       " of a kind that no material has");
        }
        properties.push_back(std::move(property));
    }
    // The march line program reads four properties, _MainTex, _MainTex_ST, _Color and
    // _ScrollSpeed, one of them a texture, which fits within 8 and 4.
    if (properties.size() > MeshProgram::kMaxProperties ||
        units > static_cast<int32_t>(MeshProgram::kMaxTextures))
        throw std::logic_error("the shader " + std::string(shader) + " reads more properties than it may");
    return properties;
}

// The shader's name is kept as a view, so its characters must outlive the result. The ground and
// shadow programs have no u_time or u_spans; their locations are then -1, for which glUniform
// calls do nothing.
MeshProgram MakeMeshProgram(std::string_view shader, const char* vertexSource, const char* fragmentSource) {
    MeshProgram made;
    made.shader = shader;
    made.program = LinkProgram(vertexSource, fragmentSource);
    made.toClipLocation = glGetUniformLocation(made.program, "u_toClip");
    made.timeLocation = glGetUniformLocation(made.program, "u_time");
    made.spansLocation = glGetUniformLocation(made.program, "u_spans");
    made.properties = PropertiesOf(made.program, shader);
    return made;
}

}  // namespace

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: the program holds on to it until the program
    // itself is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("the graphics device refused the shader program: ") + log);
}

glm::vec4 MeshProgram::ValueOf(const Material& material, const ProgramProperty& property) {
    switch (property.kind) {
        // The name is the texture's own, since PropertiesOf has cut off the suffix.
        case ProgramProperty::Kind::ScaleOffset: return material.TextureScaleOffset(property.name);
        case ProgramProperty::Kind::Float: return {material.GetFloat(property.name), 0, 0, 0};
        case ProgramProperty::Kind::Vector:
            // Colours win: a name found in both tables, or in neither, is answered by GetColor.
            // Only one entered solely as a vector is read as a vector.
            if (material.vectors.contains(property.name) && !material.colors.contains(property.name))
                return material.GetVector(property.name);
            {
                const Color color = material.GetColor(property.name);
                return {color.r, color.g, color.b, color.a};
            }
        case ProgramProperty::Kind::Texture: break;
    }
    return glm::vec4(0);
}

// The ground's program takes eight channels and has a vertex shader of its own; the other two
// share the one with three. The last program made is still in use on return, so a caller that
// needs another must bind it.
std::vector<MeshProgram> MakeMeshPrograms() {
    std::vector<MeshProgram> programs;
    programs.push_back(MakeMeshProgram(DeviceShaders::kGround, kGroundVertexShader, kGroundFragmentShader));
    programs.push_back(MakeMeshProgram(DeviceShaders::kShadow, kMeshVertexShader, kShadowFragmentShader));
    programs.push_back(
        MakeMeshProgram(DeviceShaders::kMarchLine, kMeshVertexShader, kMarchLineFragmentShader));
    return programs;
}

}  // namespace Zorlo::Engine::Sdl
