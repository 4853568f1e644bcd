# Every library comes from a Debian package that tools/packages.txt lists.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(Protobuf REQUIRED)
find_package(Freetype REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.4-c++)
pkg_check_modules(Pcre2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(SdlImage REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(Zip REQUIRED IMPORTED_TARGET libzip)

# The navigation mesh's voxel builder and its queries ship no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(Recast::Navigation INTERFACE IMPORTED)
target_include_directories(Recast::Navigation INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(Recast::Navigation INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# The web server of the tests and of zorlo-sample-server. A cross build makes neither, and its sysroot has no
# such library.
if(NOT CMAKE_CROSSCOMPILING)
    pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
