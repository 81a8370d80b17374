# The program built by hand, as the README shows a learner: one compiler command, no build system.
#
#   grade_report_by_hand(<name> <compiler word> <compiler> <out_var>)
#
# takes every command of the README's sh blocks (cmake/DocumentBlocks.cmake reads them) that
# starts with <compiler word> (the part before any " && "), and builds it at build time exactly as
# written, with <compiler> in place of that first word, in a folder of its own holding a copy of
# the sources that the command names and of the files that they include. The tests wait for those
# builds. Sets <out_var> to a list of the programs, each as <case>|<program>|<grade's
# code>|<title>: the grade and title that the command gives with -D, or the defaults, which
# main.cpp must have. <name> names the builds' folder and the cases.
include("${PROJECT_SOURCE_DIR}/cmake/DocumentBlocks.cmake")

# Sets <out_var> to the files, from the top of the sources, that <command words> compile and, in
# turn, every file that one of those includes with #include "...".
function(grade_report_by_hand_sources out_var)
    set(queue "")
    foreach(word IN LISTS ARGN)
        if(word MATCHES "[.](c|cc|cpp)$" AND EXISTS "${PROJECT_SOURCE_DIR}/${word}")
            list(APPEND queue "${word}")
        endif()
    endforeach()
    set(sources "")
    while(queue)
        list(POP_FRONT queue source)
        if(source IN_LIST sources)
            continue()
        endif()
        list(APPEND sources "${source}")
        get_filename_component(folder "${source}" DIRECTORY)
        file(STRINGS "${PROJECT_SOURCE_DIR}/${source}" includes
            REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
            # As the compiler looks: beside the file that includes it, then from the top.
            foreach(candidate IN ITEMS "${folder}/${included}" "${included}")
                cmake_path(NORMAL_PATH candidate)
                string(REGEX REPLACE "^/" "" candidate "${candidate}")
                if(EXISTS "${PROJECT_SOURCE_DIR}/${candidate}")
                    list(APPEND queue "${candidate}")
                    break()
                endif()
            endforeach()
        endforeach()
    endwhile()
    set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

function(grade_report_by_hand name compiler_word compiler out_var)
    set(readme "${PROJECT_SOURCE_DIR}/README.md")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${readme}")
    set(blocks "${CMAKE_CURRENT_BINARY_DIR}/by_hand/${name}/blocks")
    grade_report_document_blocks("${blocks}" README.md)
    file(GLOB block_files "${blocks}/*.sh")
    list(SORT block_files)
    set(commands "")
    foreach(block IN LISTS block_files)
        file(STRINGS "${block}" lines)
        foreach(line IN LISTS lines)
            string(FIND "${line}" "${compiler_word} " position)
            if(position EQUAL 0)
                string(REGEX REPLACE " && .*$" "" command "${line}")
                list(APPEND commands "${command}")
            endif()
        endforeach()
    endforeach()
    if(NOT commands)
        message(FATAL_ERROR "README.md shows no command that builds the program with "
            "${compiler_word} by hand")
    endif()

    set(programs "")
    set(outputs "")
    foreach(command IN LISTS commands)
        separate_arguments(words UNIX_COMMAND "${command}")
        set(code ${default_grade_code})
        set(title "${GRADE_REPORT_DEFAULT_TITLE}")
        set(case default)
        set(output "")
        set(take_output FALSE)
        foreach(word IN LISTS words)
            if(take_output)
                set(output "${word}")
                set(take_output FALSE)
            elseif(word STREQUAL "-o")
                set(take_output TRUE)
            elseif(word MATCHES "^-DGRADE='(.)'$")
                grade_report_grade_code("${CMAKE_MATCH_1}" GRADE code)
                set(case "grade_${CMAKE_MATCH_1}")
            elseif(word MATCHES "^-DCONSOLE_TITLE=\"([^\";\\\\]*)\"$")
                set(title "${CMAKE_MATCH_1}")
            elseif(word MATCHES "^-D(GRADE|CONSOLE_TITLE)=")
                message(FATAL_ERROR "README.md: the tests read -DGRADE='X' and "
                    "-DCONSOLE_TITLE=\"text\" (no escapes, no ;) in a command by hand, not ${word}")
            endif()
        endforeach()
        if(output STREQUAL "")
            message(FATAL_ERROR "README.md: ${command} names no -o file")
        endif()
        set(folder "${CMAKE_CURRENT_BINARY_DIR}/by_hand/${name}/${case}")
        if("${folder}/${output}" IN_LIST outputs)
            message(FATAL_ERROR "README.md: two commands by hand build the program of ${case}")
        endif()
        list(APPEND outputs "${folder}/${output}")
        list(POP_FRONT words)
        grade_report_by_hand_sources(sources ${words})
        set(copies "")
        set(originals "")
        foreach(source IN LISTS sources)
            list(APPEND copies COMMAND "${CMAKE_COMMAND}" -E copy
                "${PROJECT_SOURCE_DIR}/${source}" "${folder}/${source}")
            list(APPEND originals "${PROJECT_SOURCE_DIR}/${source}")
        endforeach()
        file(MAKE_DIRECTORY "${folder}")
        add_custom_command(OUTPUT "${folder}/${output}"
            ${copies}
            COMMAND "${compiler}" ${words}
            WORKING_DIRECTORY "${folder}"
            DEPENDS ${originals} "${readme}"
            COMMENT "Building ${name}/${case} by hand, as the README does"
            VERBATIM)
        list(APPEND programs "${case}|${folder}/${output}|${code}|${title}")
    endforeach()
    add_custom_target(by_hand_${name} DEPENDS ${outputs})
    add_dependencies(grade_report_tests by_hand_${name})
    set(${out_var} "${programs}" PARENT_SCOPE)
endfunction()
