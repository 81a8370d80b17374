# What `cmake --install` puts where, and on Windows the zip that a Windows user downloads. The
# Debian package is debhelper's (debian/), from this same install.

include(GNUInstallDirs)
include(cmake/DistFolder.cmake) # the names of the files that users download

# Like `install -d`: every folder that the install makes gets rwxr-xr-x, whatever the umask, so
# that an installed tree, and the zip made of one, are the same for every builder.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The manual page, with the default title as roff reads it: \ and " are its own characters there.
string(REPLACE "\\" "\\e" GRADE_REPORT_MAN_TITLE "${GRADE_REPORT_DEFAULT_TITLE}")
string(REPLACE "\"" "\\(dq" GRADE_REPORT_MAN_TITLE "${GRADE_REPORT_MAN_TITLE}")
configure_file("${PROJECT_SOURCE_DIR}/man/grade_report.1.in" "${PROJECT_BINARY_DIR}/man/grade_report.1"
    @ONLY)

if(WIN32)
    # What a Windows user unzips: one folder with the program, its README and its licence. Their
    # lines end in CR LF, which the Notepad of every Windows shows as lines.
    set(docs "")
    foreach(doc IN ITEMS README.md LICENSE)
        file(READ "${PROJECT_SOURCE_DIR}/${doc}" text)
        string(REPLACE "\n" "\r\n" text "${text}")
        file(WRITE "${PROJECT_BINARY_DIR}/crlf/${doc}" "${text}")
        list(APPEND docs "${PROJECT_BINARY_DIR}/crlf/${doc}")
        set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/${doc}")
    endforeach()
    install(TARGETS grade_report RUNTIME DESTINATION .)
    install(FILES ${docs} DESTINATION .)
    # The README's picture, where its link points.
    install(FILES docs/grade_report.png DESTINATION docs)

    # The install, as one folder in a zip, and its checksum beside it (cmake/WindowsZip.cmake).
    grade_report_dist_windows_zip(zip)
    string(REGEX REPLACE "[.]zip$" "" zip_name "${zip}")
    add_custom_command(OUTPUT ${zip_name}.zip ${zip_name}.zip.sha256
        COMMAND "${CMAKE_COMMAND}" -D "BUILD_DIR=${PROJECT_BINARY_DIR}"
            -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}" -D "NAME=${zip_name}"
            -P "${PROJECT_SOURCE_DIR}/cmake/WindowsZip.cmake"
        DEPENDS grade_report ${docs} docs/grade_report.png cmake/WindowsZip.cmake
        VERBATIM)
    add_custom_target(windows_zip ALL DEPENDS ${zip_name}.zip)
else()
    install(TARGETS grade_report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES "${PROJECT_BINARY_DIR}/man/grade_report.1"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(FILES docs/grade_report.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
endif()
