# Run by the build before each library compiles (klyuchik_layer in layers.cmake): fails the build
# when a file of the library includes a header of a layer it may not include. RULES names a file
# that sets layer_name, layer_files, layer_may_include and layer_toolkit_free; STAMP is touched
# once every file passed.
include(${RULES})

set(refused)
foreach(file IN LISTS layer_files)
    file(RELATIVE_PATH shown ${layer_root} ${file})
    set(line_number 0)
    # One list element per line: the semicolons of the code would split lines apart.
    file(READ ${file} content)
    string(REPLACE ";" "," content "${content}")
    string(REPLACE "\n" ";" all_lines "${content}")
    foreach(line IN LISTS all_lines)
        math(EXPR line_number "${line_number} + 1")
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(header ${CMAKE_MATCH_1})
            set(allowed FALSE)
            foreach(entry IN LISTS layer_may_include)
                string(FIND "${header}" "${entry}" at)
                if(at EQUAL 0 AND NOT header MATCHES "\\.\\.")
                    set(allowed TRUE)
                    break()
                endif()
            endforeach()
            if(NOT allowed)
                list(APPEND refused "${shown}:${line_number}: ${layer_name} may not include \"${header}\"")
            endif()
        elseif(layer_toolkit_free AND line MATCHES "^[ \t]*#[ \t]*include[ \t]*<((Q|xcb/|X11/)[^>]*)>")
            list(APPEND refused
                 "${shown}:${line_number}: ${layer_name} is toolkit-free and may not include <${CMAKE_MATCH_1}>")
        endif()
    endforeach()
endforeach()

if(refused)
    list(JOIN layer_may_include " " may)
    list(JOIN refused "\n" message)
    message(FATAL_ERROR "${message}\n${layer_name} may include only: ${may}")
endif()
file(TOUCH ${STAMP})
