# Starts or stops the wine server that the Windows tests share.
#   env WINEPREFIX=<prefix> ... cmake -D ACTION=start|stop -D PREFIX=<prefix>
#         -D WINESERVER=<wineserver> -D WINEBOOT=<wineboot> -P this file
#
# One server for the whole run (HACKING.md says why); should a run be interrupted before the
# stop, it still quits on its own a minute after its last client.
set(linger_seconds 60)

function(run)
    execute_process(COMMAND ${ARGN}
        RESULT_VARIABLE result
        # Files, not pipes: the server runs on in the background and must not hold our output.
        INPUT_FILE /dev/null
        OUTPUT_FILE "${PREFIX}.log"
        ERROR_FILE "${PREFIX}.log")
    set(result "${result}" PARENT_SCOPE)
endfunction()

# The server keeps a lock and a socket in <temporary folder>/wine-<user>/server-<device>-<inode>,
# named by the prefix's device and inode numbers in hexadecimal; nothing else of the run is
# outside the build tree, so once the server has gone that folder goes too.
function(remove_server_folder)
    execute_process(COMMAND stat -L -c "%d %i" "${PREFIX}"
        RESULT_VARIABLE result OUTPUT_VARIABLE numbers OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    if(NOT result EQUAL 0)
        return() # no prefix, so no server ever ran for it
    endif()
    separate_arguments(numbers)
    set(name server)
    foreach(number IN LISTS numbers)
        math(EXPR hex "${number}" OUTPUT_FORMAT HEXADECIMAL)
        string(REGEX REPLACE "^0x" "" hex "${hex}")
        string(APPEND name "-${hex}")
    endforeach()
    if(DEFINED ENV{TMPDIR} AND NOT "$ENV{TMPDIR}" STREQUAL "")
        set(temporary "$ENV{TMPDIR}")
    else()
        set(temporary /tmp)
    endif()
    file(GLOB folders "${temporary}/wine-*/${name}")
    foreach(folder IN LISTS folders)
        file(REMOVE_RECURSE "${folder}")
        get_filename_component(user_folder "${folder}" DIRECTORY)
        file(GLOB left "${user_folder}/*")
        if(NOT left)
            file(REMOVE_RECURSE "${user_folder}") # empty
        endif()
    endforeach()
endfunction()

function(stop_server)
    run("${WINESERVER}" --kill)
    run("${WINESERVER}" --wait)
    remove_server_folder()
endfunction()

if(ACTION STREQUAL "start")
    # A server left by an interrupted run would keep its old lifetime.
    stop_server()
    # The server needs its prefix directory; wineboot fills it in.
    file(MAKE_DIRECTORY "${PREFIX}")
    run("${WINESERVER}" "--persistent=${linger_seconds}")
    if(NOT result EQUAL 0)
        file(READ "${PREFIX}.log" log)
        message(FATAL_ERROR "wineserver did not start (${result}):\n${log}")
    endif()
    run("${WINEBOOT}" --init)
    if(NOT result EQUAL 0)
        file(READ "${PREFIX}.log" log)
        message(FATAL_ERROR "wineboot --init failed (${result}):\n${log}")
    endif()
elseif(ACTION STREQUAL "stop")
    stop_server()
else()
    message(FATAL_ERROR "ACTION must be start or stop, not '${ACTION}'")
endif()
