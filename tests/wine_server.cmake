# Starts or stops the wine server that the Windows tests share.
#   env WINEPREFIX=<prefix> ... cmake -D ACTION=start|stop -D PREFIX=<prefix>
#         -D WINESERVER=<wineserver> -D WINEBOOT=<wineboot> -P this file
#
# Debian's wineserver quits as soon as its last client has gone. A test whose wine starts just
# then is told "recvmsg: Connection reset by peer" and fails for no fault of the program, so the
# tests get one server that stays up until the last of them is done. Should a run be interrupted
# before the stop, the server still quits on its own a minute after its last client.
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

function(stop_server)
    run("${WINESERVER}" --kill)
    run("${WINESERVER}" --wait)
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
