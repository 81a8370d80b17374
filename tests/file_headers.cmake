# Shared by the scripts that check a built file's headers.

# Runs <command...> on the file and keeps its output in `headers`; stops when it fails.
function(read_headers)
    execute_process(COMMAND ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed:\n${output}")
    endif()
    set(headers "${output}" PARENT_SCOPE)
    set(failures "" PARENT_SCOPE)
endfunction()

# Notes <what> as missing unless the headers match <regex>.
macro(expect regex what)
    if(NOT headers MATCHES "${regex}")
        list(APPEND failures "${what}")
    endif()
endmacro()

# Stops with every missing property and the headers, or says <summary>.
function(report program summary)
    if(failures)
        string(REPLACE ";" "\n  " listed "${failures}")
        message(FATAL_ERROR "${program} lacks:\n  ${listed}\nIts headers:\n${headers}")
    endif()
    message(STATUS "${program}: ${summary}")
endfunction()
