# Renders a manual page with every groff warning turned on. EXPECT=clean: fails on any warning,
# and unless the rendered page, 80 columns wide, holds each of the texts in ONE_LINE (a list)
# whole on one line. EXPECT=catches_roff_error: fails unless groff warns (the page is a faulty
# fixture). groff is looked for each time, so that installing it needs no new configure step.
#   cmake -D PAGE=<file> -D EXPECT=<clean|catches_roff_error> [-D ONE_LINE=<texts>] -P this file
find_program(GROFF groff)
if(NOT GROFF)
    message(STATUS "man page test skipped: groff is not installed (Debian package groff-base)")
    return()
endif()
execute_process(COMMAND "${GROFF}" -man -ww -z "${PAGE}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE warnings)
if(EXPECT STREQUAL "clean")
    if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
        message(FATAL_ERROR "groff -man -ww finds fault with ${PAGE}:\n${warnings}")
    endif()
    # man-db sets a line length of 78 ens in an 80-column terminal.
    execute_process(COMMAND "${GROFF}" -man -Tascii -P-cbou -rLL=78n "${PAGE}"
        RESULT_VARIABLE result OUTPUT_VARIABLE rendered)
    foreach(text IN LISTS ONE_LINE)
        string(FIND "${rendered}" "${text}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "${PAGE} at 80 columns does not hold \"${text}\" on one line "
                "(it is missing, or broken across lines):\n${rendered}")
        endif()
    endforeach()
    message(STATUS "${PAGE}: no groff warnings")
elseif(EXPECT STREQUAL "catches_roff_error")
    if(warnings STREQUAL "")
        message(FATAL_ERROR "groff -man -ww found nothing wrong with the faulty ${PAGE}")
    endif()
    message(STATUS "${PAGE}: rejected as it should be:\n${warnings}")
else()
    message(FATAL_ERROR "unknown EXPECT=${EXPECT}")
endif()
