# Read by cpack before it makes each package. Archives record every file's time: taking it from
# the last commit makes two packages of one commit identical.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_GRADE_REPORT_GIT)
    execute_process(
        COMMAND "${CPACK_GRADE_REPORT_GIT}" -C "${CPACK_GRADE_REPORT_SOURCE_DIR}"
            log -1 --format=%ct
        RESULT_VARIABLE result
        OUTPUT_VARIABLE commit_time
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    if(result EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
    endif()
endif()
