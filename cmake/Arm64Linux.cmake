# Cross-compiles for 64-bit ARM Linux, the game's own processor, with Debian's cross compiler and the arm64
# libraries that tools/arm64-sysroot unpacks into build/arm64-sysroot/root. The programs run under qemu-user:
#
#     qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/bin/zorlo-battle ...
#
# Compiler.cmake adds the flags that determinism depends on, as it does for every build.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

get_filename_component(ZORLO_ARM64_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build/arm64-sysroot/root ABSOLUTE)
if(NOT EXISTS ${ZORLO_ARM64_SYSROOT}/.complete)
    message(FATAL_ERROR "There is no arm64 sysroot: run tools/arm64-sysroot first.")
endif()

# The compiler keeps its own C and C++ libraries, and takes the others from the sysroot's multiarch folders.
set(CMAKE_SYSROOT ${ZORLO_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${ZORLO_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)  # protoc is the host's, of the same version
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ZORLO_ARM64_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    ${ZORLO_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${ZORLO_ARM64_SYSROOT}/usr/share/pkgconfig)

# The sysroot's libraries find each other when linked, and under qemu. An old-style search path also serves
# the libraries' own dependencies, which a new-style one would not.
set(libraries ${ZORLO_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu ${ZORLO_ARM64_SYSROOT}/lib/aarch64-linux-gnu)
list(JOIN libraries : path)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${path} -Wl,--disable-new-dtags")
set(CMAKE_BUILD_RPATH ${libraries})
unset(libraries)
unset(path)
