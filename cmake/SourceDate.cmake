# grade_report_source_date(<top of the sources> <variable>)
# Sets <variable> to the time, in seconds since 1970, that the files of a download are dated by:
# SOURCE_DATE_EPOCH where the environment sets it (dpkg-buildpackage sets it from
# debian/changelog), else the last commit's time; stops where it is neither. So every builder of
# one commit dates them alike. Used by WindowsZip.cmake and DistProgram.cmake.
function(grade_report_source_date source_dir variable)
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    if(epoch STREQUAL "")
        execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "The files of a download are dated by SOURCE_DATE_EPOCH or the last "
            "commit: set SOURCE_DATE_EPOCH (seconds since 1970) where the sources are not a git "
            "checkout")
    endif()
    set(${variable} ${epoch} PARENT_SCOPE)
endfunction()
