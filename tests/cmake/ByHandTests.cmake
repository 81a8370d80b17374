# The program built by hand, as the README shows a learner: one compiler command, no build system.
#
#   grade_report_by_hand(<name> <compiler word> <compiler> <out_var>)
#
# takes every command of the README's sh blocks that starts with <compiler word> (the part before
# any " && "), and builds it at build time exactly as written, with <compiler> in place of that
# first word, in a folder of its own holding a copy of the sources that the command names. The
# tests wait for those builds. Sets <out_var> to a list of the programs, each as
# <case>|<program>|<grade's code>|<title>: the grade and title that the command gives with -D, or
# the defaults, which main.cpp must have. <name> names the builds' folder and the cases.
function(grade_report_by_hand name compiler_word compiler out_var)
    set(readme "${PROJECT_SOURCE_DIR}/README.md")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${readme}")
    file(STRINGS "${readme}" lines)
    set(in_block FALSE)
    set(commands "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^```sh$")
            set(in_block TRUE)
        elseif(line MATCHES "^```")
            set(in_block FALSE)
        elseif(in_block)
            string(FIND "${line}" "${compiler_word} " position)
            if(position EQUAL 0)
                string(REGEX REPLACE " && .*$" "" command "${line}")
                list(APPEND commands "${command}")
            endif()
        endif()
    endforeach()
    if(NOT commands)
        message(FATAL_ERROR "README.md shows no command that builds the program with "
            "${compiler_word} by hand")
    endif()

    set(programs "")
    set(outputs "")
    set(sources main.cpp console/console_title.h console/windows_xp.h console/console_title.cpp)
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
