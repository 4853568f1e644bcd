# The shapes that the project's targets come in.

# zorlo_library(<name> [PUBLIC <library>...] [PRIVATE <library>...] [WITH <folder>...] [EXCLUDE <folder>...])
#
# A library of every source in and below the current folder and the folders named by WITH. EXCLUDE names
# the subfolders that are libraries of their own.
function(zorlo_library name)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE;WITH;EXCLUDE" ${ARGN})
    list(TRANSFORM ARG_WITH APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp ${ARG_WITH})
    foreach(folder IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    set_property(GLOBAL APPEND PROPERTY ZORLO_LIBRARIES ${name})
endfunction()

# zorlo_schemas(<name> <file.proto>... [IMPORTS <schema library>...])
#
# A library of the classes that protoc generates. Schemas import each other, and code includes the
# generated headers, by their path below src/: "net/proto/Core.pb.h".
function(zorlo_schemas name)
    cmake_parse_arguments(ARG "" "" "IMPORTS" ${ARGN})
    set(output ${PROJECT_BINARY_DIR}/generated)
    file(MAKE_DIRECTORY ${output})
    foreach(schema IN LISTS ARG_UNPARSED_ARGUMENTS)
        cmake_path(ABSOLUTE_PATH schema)
        list(APPEND schemas ${schema})
        cmake_path(RELATIVE_PATH schema BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src)
        cmake_path(REMOVE_EXTENSION schema)
        list(APPEND generated ${output}/${schema}.pb.cc ${output}/${schema}.pb.h)
    endforeach()
    add_custom_command(
        OUTPUT ${generated}
        COMMAND protobuf::protoc --proto_path=${PROJECT_SOURCE_DIR}/src --cpp_out=${output} ${schemas}
        DEPENDS ${schemas}
        COMMENT "Generating ${name}")
    add_library(${name} STATIC ${generated})
    target_compile_options(${name} PRIVATE -w)
    target_include_directories(${name} SYSTEM PUBLIC ${output})
    target_link_libraries(${name} PUBLIC protobuf::libprotobuf ${ARG_IMPORTS})
endfunction()

# zorlo_program(<name> SOURCES <file>... LIBRARIES <library>...)
function(zorlo_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    set_property(GLOBAL APPEND PROPERTY ZORLO_PROGRAMS ${name})
endfunction()
