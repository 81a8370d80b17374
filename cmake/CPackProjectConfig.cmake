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

# dpkg-shlibdeps looks for the program's libraries among those of the architecture that
# DEB_HOST_ARCH names, by default this machine's: a package for another machine names its own.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    set(ENV{DEB_HOST_ARCH} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
endif()
