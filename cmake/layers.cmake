# klyuchik_layer(<target> MAY_INCLUDE <folder or header>... [TOOLKIT_FREE])
#
# Makes the build of <target> fail when one of its sources includes a header of the project
# outside the folders and headers named (paths from the repository's root, as the includes are
# written). With TOOLKIT_FREE it also refuses Qt, xcb and Xlib headers. Every header is within
# reach of the one include root, so the compiler alone would let an include run back up a layer;
# the check runs before the target's own sources compile, and again whenever one of them changes.
function(klyuchik_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "TOOLKIT_FREE" "" "MAY_INCLUDE")
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(files)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE file)
        if(file MATCHES "\\.(h|cpp)$" AND file MATCHES "^${PROJECT_SOURCE_DIR}/")
            list(APPEND files ${file})
        endif()
    endforeach()
    set(may_include)
    foreach(entry IN LISTS arg_MAY_INCLUDE)
        if(NOT entry MATCHES "\\.h$")
            set(entry ${entry}/)
        endif()
        list(APPEND may_include ${entry})
    endforeach()
    set(toolkit_free FALSE)
    if(arg_TOOLKIT_FREE)
        set(toolkit_free TRUE)
    endif()

    set(rules ${CMAKE_CURRENT_BINARY_DIR}/${target}_layer.cmake)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_layer.stamp)
    # Written only when it changes, so that an unchanged layer is not checked again.
    file(CONFIGURE OUTPUT ${rules} CONTENT
         "set(layer_name ${target})
set(layer_root \"${PROJECT_SOURCE_DIR}\")
set(layer_files \"${files}\")
set(layer_may_include \"${may_include}\")
set(layer_toolkit_free ${toolkit_free})
")
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DRULES=${rules} -DSTAMP=${stamp}
                -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
        DEPENDS ${files} ${rules} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
        COMMENT "Checking the includes of ${target}"
        VERBATIM)
    add_custom_target(${target}_layer DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layer)
    set_property(GLOBAL APPEND PROPERTY klyuchik_layer_files ${files})
endfunction()

# klyuchik_every_source_in_a_layer(<folder>...)
#
# Stops the configuration when a C++ file under the folders belongs to no library checked by
# klyuchik_layer: its includes would escape the check, and a source file would not be built.
function(klyuchik_every_source_in_a_layer)
    set(patterns)
    foreach(folder IN LISTS ARGN)
        list(APPEND patterns ${PROJECT_SOURCE_DIR}/${folder}/*.h
             ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    endforeach()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
    get_property(listed GLOBAL PROPERTY klyuchik_layer_files)
    set(unlisted)
    foreach(file IN LISTS found)
        if(NOT file IN_LIST listed)
            file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
            list(APPEND unlisted ${shown})
        endif()
    endforeach()
    if(unlisted)
        list(JOIN unlisted "\n  " shown)
        message(FATAL_ERROR
                "Not in the source list of any library (see its folder's CMakeLists.txt):\n"
                "  ${shown}")
    endif()
endfunction()
