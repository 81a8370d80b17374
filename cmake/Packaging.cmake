# What `cmake --install` puts where, and the packages cpack makes of it: a zip on Windows, a
# tarball elsewhere, a Debian package with GRADE_REPORT_DEBIAN_PACKAGE (the deb preset).

include(GNUInstallDirs)

# Files get fixed modes from install(); the folders it makes get the umask taken off theirs. Like
# `install -d`, the install gives every folder it makes rwxr-xr-x whatever the builder's umask, so
# that the installed tree and the packages made of it are the same for every builder. Folders
# that were there before are left as they are. Call before the install() rules, with the
# destinations they use.
function(grade_report_install_folders)
    set(folders "")
    foreach(destination IN LISTS ARGN)
        while(NOT destination STREQUAL "." AND NOT destination STREQUAL "")
            list(APPEND folders "${destination}")
            get_filename_component(destination "${destination}" DIRECTORY)
        endwhile()
    endforeach()
    list(APPEND folders .)
    list(REMOVE_DUPLICATES folders)
    install(CODE "
        set(grade_report_new_folders \"\")
        foreach(folder IN ITEMS ${folders})
            set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${folder}\")
            if(NOT EXISTS \"\${path}\")
                list(APPEND grade_report_new_folders \"\${path}\")
            endif()
        endforeach()")
endfunction()
option(GRADE_REPORT_DEBIAN_PACKAGE
    "Install as a Debian package does (compressed manual, Debian copyright and changelog) and have cpack make a .deb"
    OFF)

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
    grade_report_install_folders(. docs)
    install(TARGETS grade_report RUNTIME DESTINATION .)
    install(FILES ${docs} DESTINATION .)
    # The README's picture, where its link points.
    install(FILES docs/grade_report.png DESTINATION docs)
    set(CPACK_GENERATOR ZIP)
elseif(GRADE_REPORT_DEBIAN_PACKAGE)
    include(cmake/DebianPackage.cmake)
else()
    grade_report_install_folders(${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
        ${CMAKE_INSTALL_DOCDIR}/docs)
    install(TARGETS grade_report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES "${PROJECT_BINARY_DIR}/man/grade_report.1"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(FILES docs/grade_report.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
    set(CPACK_GENERATOR TGZ)
endif()
install(CODE "
    foreach(path IN LISTS grade_report_new_folders)
        file(CHMOD \"\${path}\" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
            GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endforeach()")

set(CPACK_PACKAGE_VENDOR "the grade_report developers")
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Every file in a package is dated by the last commit, so that two packages of one commit are
# identical (cmake/CPackProjectConfig.cmake; SOURCE_DATE_EPOCH, when set, wins).
find_package(Git QUIET)
set(CPACK_GRADE_REPORT_GIT "${GIT_EXECUTABLE}")
set(CPACK_GRADE_REPORT_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/CPackProjectConfig.cmake")
# Folder modes, the zip's file order and the .deb's member modes, whatever the umask and the file
# system.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/CPackReproducible.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/CPackReproducible.cmake")
include(CPack)
