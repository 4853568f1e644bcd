# The language, the flags that determinism depends on, warnings and sanitizers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Battles must give the same bits on every processor: no fused multiply-add, and integers wrap.
add_compile_options(-ffp-contract=off -fwrapv)

add_compile_options(
    -Wall -Wextra -Werror -Wdouble-promotion -Wfloat-conversion -Wimplicit-fallthrough
    -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 reports overlaps that are not there inside std::string's operator+.
    add_compile_options(-Wshadow=local -Wno-restrict)
endif()

if(ZORLO_SANITIZE)
    add_compile_options(
        -O1 -g1 -fno-omit-frame-pointer -fsanitize=${ZORLO_SANITIZE} -fno-sanitize-recover=all
        $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${ZORLO_SANITIZE})
    # Asio fences its handlers as well, which the thread sanitizer does not follow; the locked queues that
    # hand the handlers over, it does.
    if(ZORLO_SANITIZE MATCHES "thread")
        add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
    endif()
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM AND NOT CMAKE_CROSSCOMPILING)
    add_link_options(-fuse-ld=mold)
endif()
