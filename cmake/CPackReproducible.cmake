# Run by cpack twice (CPACK_PRE_BUILD_SCRIPTS and CPACK_POST_BUILD_SCRIPTS) to settle what it
# would otherwise leave to the builder's machine, so that every builder of one commit gets the
# same bytes. Before it packs the staging folder:
# - the folders there get rwxr-xr-x, whatever the umask they were made under (the prefix folder
#   is made by cpack itself, before the install).
# Once it has made each package, before it copies it out of the staging folder and writes the
# checksum:
# - a zip lists its files in the order the staging folder's directory gives them, which differs
#   from one file system to the next: the zip is made again with its files sorted by name;
# - a .deb's ar members (debian-binary, control.tar.gz, data.tar.gz) carry the modes their files
#   got from the builder's umask: each is set to 0644, as dpkg-deb writes them.

function(grade_report_sorted_zip package)
    # The staging folder holds the package's top folder, named as the package.
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${CPACK_TOPLEVEL_DIRECTORY}"
        "${CPACK_TEMPORARY_DIRECTORY}/*")
    list(SORT files)
    file(REMOVE "${package}")
    # cmake -E tar writes the files in the order given, and dates them as cpack does: no later
    # than SOURCE_DATE_EPOCH, which cpack's project config has set, with the zip's MS-DOS times
    # (which have no time zone) in UTC.
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC
            "${CMAKE_COMMAND}" -E tar cf "${package}" --format=zip -- ${files}
        WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "could not make ${package} again with its files sorted")
    endif()
endfunction()

# An ar archive is "!<arch>\n", then for each member a 60-byte header and the member's bytes,
# padded to an even length. In the header, the mode is 8 characters at offset 40, the size 10 at
# offset 48, in ASCII.
function(grade_report_fixed_ar_modes package)
    set(mode_field "${CPACK_TOPLEVEL_DIRECTORY}/ar-mode")
    file(WRITE "${mode_field}" "100644  ")
    file(SIZE "${package}" package_size)
    set(offset 8)
    while(offset LESS package_size)
        file(READ "${package}" header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 size)
        string(STRIP "${size}" size)
        if(NOT size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
        endif()
        math(EXPR mode_offset "${offset} + 40")
        execute_process(
            COMMAND dd "of=${package}" bs=1 "seek=${mode_offset}" conv=notrunc status=none
            INPUT_FILE "${mode_field}"
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "${package}: could not set the mode of the member at ${offset}")
        endif()
        math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
    endwhile()
    file(REMOVE "${mode_field}")
endfunction()

if(NOT DEFINED CPACK_PACKAGE_FILES) # before packing
    file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
    foreach(folder IN ITEMS "${CPACK_TEMPORARY_DIRECTORY}" ${folders})
        if(IS_DIRECTORY "${folder}")
            file(CHMOD "${folder}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        endif()
    endforeach()
    return()
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.zip$")
        grade_report_sorted_zip("${package}")
    elseif(package MATCHES "\\.deb$")
        grade_report_fixed_ar_modes("${package}")
    endif()
endforeach()
