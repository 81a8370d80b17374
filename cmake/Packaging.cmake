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

# A program that links others' code statically is passed on with their notices: after each link,
# cmake/LinkNotices.cmake finds them from the linker's map with Debian's package database. Where
# dpkg-query is missing (another system than Debian), the program is made without them, fit for
# this machine alone: no other source says which package each file linked came from.
grade_report_dist_notices(notices_name)
set(notices "")
if(MINGW OR GRADE_REPORT_LINK MATCHES "^static")
    find_program(GRADE_REPORT_DPKG_QUERY dpkg-query)
    if(GRADE_REPORT_DPKG_QUERY)
        set(notices_default ON)
    else()
        set(notices_default OFF)
    endif()
    option(GRADE_REPORT_NOTICES
        "Write the notices of the code of others linked into the program, and install them beside it (needs Debian's dpkg-query)."
        ${notices_default})
    if(GRADE_REPORT_NOTICES AND NOT GRADE_REPORT_DPKG_QUERY)
        message(FATAL_ERROR "GRADE_REPORT_NOTICES needs Debian's dpkg-query, which is not found: "
            "the notices are found in Debian's package database")
    elseif(NOT GRADE_REPORT_NOTICES)
        message(STATUS "The program links the C and C++ runtimes in, and is made without their "
            "notices (GRADE_REPORT_NOTICES is off; it needs Debian's dpkg-query): do not pass it "
            "on")
    else()
        if(WIN32)
            # CR LF, as the zip's other text files.
            set(notices "${PROJECT_BINARY_DIR}/crlf/${notices_name}")
            set(crlf ON)
        else()
            set(notices "${PROJECT_BINARY_DIR}/${notices_name}")
            set(crlf OFF)
            # MinGW's programs have their map already (GradeReport.cmake).
            target_link_options(grade_report PRIVATE "-Wl,-Map=$<TARGET_FILE:grade_report>.map")
        endif()
        # The command that builds this program again, for the LGPL's relinking.
        if(WIN32)
            set(relink "cmake --workflow --preset windows")
        elseif(GRADE_REPORT_LINUX_ARCH)
            set(relink "cmake --preset ${GRADE_REPORT_LINUX_ARCH}")
            string(APPEND relink " && cmake --build --preset ${GRADE_REPORT_LINUX_ARCH}")
        else()
            set(relink "cmake --preset release && cmake --build --preset release")
        endif()
        # The project's own files in the link: the program's objects, and the archives that
        # its targets make. Every other file linked, in the build tree too, is someone's code.
        set(own "$<TARGET_OBJECTS:grade_report>")
        get_target_property(console_type grade_report::console_title TYPE)
        if(console_type STREQUAL "STATIC_LIBRARY")
            list(APPEND own "$<TARGET_FILE:grade_report::console_title>")
        endif()
        # ld writes the map's headings, which LinkNotices.cmake reads, in the builder's language
        # (LANGUAGE too outranks any locale but C).
        set_property(TARGET grade_report PROPERTY CXX_LINKER_LAUNCHER
            "${CMAKE_COMMAND}" -E env --unset=LANGUAGE LC_ALL=C)
        add_custom_command(TARGET grade_report POST_BUILD
            COMMAND "${CMAKE_COMMAND}" "-DMAP=$<TARGET_FILE:grade_report>.map"
                "-DBUILD_DIR=${PROJECT_BINARY_DIR}" "-DOWN=${own}" "-DOUTPUT=${notices}"
                "-DPROGRAM=$<TARGET_FILE_NAME:grade_report>" "-DRELINK=${relink}"
                "-DCRLF=${crlf}" "-DDPKG_QUERY=${GRADE_REPORT_DPKG_QUERY}"
                -P "${PROJECT_SOURCE_DIR}/cmake/LinkNotices.cmake"
            BYPRODUCTS "${notices}"
            VERBATIM)
    endif()
endif()

if(WIN32)
    # What a Windows user unzips: one folder with the program, its README, its licence, the
    # notices and the manual page. Their lines end in CR LF, which the Notepad of every Windows shows as lines.
    set(docs "")
    foreach(doc IN ITEMS README.md LICENSE)
        file(READ "${PROJECT_SOURCE_DIR}/${doc}" text)
        string(REPLACE "\n" "\r\n" text "${text}")
        file(WRITE "${PROJECT_BINARY_DIR}/crlf/${doc}" "${text}")
        list(APPEND docs "${PROJECT_BINARY_DIR}/crlf/${doc}")
        set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/${doc}")
    endforeach()
    # The manual page, as text: groff renders it (cmake/ManualText.cmake).
    find_program(GRADE_REPORT_GROFF groff)
    if(NOT GRADE_REPORT_GROFF)
        message(FATAL_ERROR "The Windows zip carries the manual page as text, which groff renders: "
            "install groff (Debian package groff-base)")
    endif()
    grade_report_dist_manual_text(manual_name)
    set(manual "${PROJECT_BINARY_DIR}/crlf/${manual_name}")
    add_custom_command(OUTPUT "${manual}"
        COMMAND "${CMAKE_COMMAND}" "-DGROFF=${GRADE_REPORT_GROFF}"
            "-DPAGE=${PROJECT_BINARY_DIR}/man/grade_report.1" "-DOUTPUT=${manual}"
            -P "${PROJECT_SOURCE_DIR}/cmake/ManualText.cmake"
        DEPENDS "${PROJECT_BINARY_DIR}/man/grade_report.1" cmake/ManualText.cmake
        VERBATIM)
    add_custom_target(manual_text ALL DEPENDS "${manual}")
    install(TARGETS grade_report RUNTIME DESTINATION .)
    install(FILES ${docs} ${notices} "${manual}" DESTINATION .)
    # The README's picture, where its link points.
    install(FILES docs/grade_report.png DESTINATION docs)

    # The install, as one folder in a zip, and its checksum beside it (cmake/WindowsZip.cmake):
    # a file of the release's name is what a user may be given, so never without its notices.
    grade_report_dist_windows_zip(zip)
    if(NOT notices)
        message(STATUS "No ${zip}: it would lack the notices (GRADE_REPORT_NOTICES is off)")
    else()
        find_program(GRADE_REPORT_ZIP zip)
        if(NOT GRADE_REPORT_ZIP)
            message(FATAL_ERROR "The Windows zip is made with Info-ZIP's zip: install it (Debian "
                "package zip)")
        endif()
        string(REGEX REPLACE "[.]zip$" "" zip_name "${zip}")
        add_custom_command(OUTPUT ${zip_name}.zip ${zip_name}.zip.sha256
            COMMAND "${CMAKE_COMMAND}" -D "BUILD_DIR=${PROJECT_BINARY_DIR}"
                -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}" -D "NAME=${zip_name}"
                -D "ZIP=${GRADE_REPORT_ZIP}" -P "${PROJECT_SOURCE_DIR}/cmake/WindowsZip.cmake"
            DEPENDS grade_report ${docs} ${notices} "${manual}" docs/grade_report.png
                cmake/WindowsZip.cmake
            VERBATIM)
        add_custom_target(windows_zip ALL DEPENDS ${zip_name}.zip)
    endif()
else()
    install(TARGETS grade_report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES "${PROJECT_BINARY_DIR}/man/grade_report.1"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES README.md LICENSE ${notices} DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(FILES docs/grade_report.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
endif()
