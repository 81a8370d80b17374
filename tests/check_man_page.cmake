# Renders a manual page with every groff warning turned on. EXPECT=clean: fails on any warning.
# EXPECT=catches_roff_error: fails unless groff warns (the page is a faulty fixture).
#   cmake -D GROFF=<groff> -D PAGE=<file> -D EXPECT=<clean|catches_roff_error> -P this file
execute_process(COMMAND "${GROFF}" -man -ww -z "${PAGE}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE warnings)
if(EXPECT STREQUAL "clean")
    if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
        message(FATAL_ERROR "groff -man -ww finds fault with ${PAGE}:\n${warnings}")
    endif()
    message(STATUS "${PAGE}: no groff warnings")
elseif(EXPECT STREQUAL "catches_roff_error")
    if(warnings STREQUAL "")
        message(FATAL_ERROR "groff -man -ww found nothing wrong with the faulty ${PAGE}")
    endif()
    message(STATUS "${PAGE}: rejected as it should be:\n${warnings}")
else()
    message(FATAL_ERROR "unknown EXPECT=${EXPECT}")
endif()
