# What `cmake --install` puts where, and the packages cpack makes of it.

include(GNUInstallDirs)
if(WIN32)
    # What a Windows user unzips: one folder with the program, its README and its licence. Their
    # lines end in CR LF, which the Notepad of every Windows shows as lines.
    set(program_destination .)
    set(doc_destination .)
    set(docs "")
    foreach(doc IN ITEMS README.md LICENSE)
        file(READ "${PROJECT_SOURCE_DIR}/${doc}" text)
        string(REPLACE "\n" "\r\n" text "${text}")
        file(WRITE "${PROJECT_BINARY_DIR}/crlf/${doc}" "${text}")
        list(APPEND docs "${PROJECT_BINARY_DIR}/crlf/${doc}")
        set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/${doc}")
    endforeach()
    set(CPACK_GENERATOR ZIP)
else()
    set(program_destination ${CMAKE_INSTALL_BINDIR})
    set(doc_destination ${CMAKE_INSTALL_DOCDIR})
    set(docs README.md LICENSE)
    set(CPACK_GENERATOR TGZ)
endif()
install(TARGETS grade_report RUNTIME DESTINATION ${program_destination})
install(FILES ${docs} DESTINATION ${doc_destination})

set(CPACK_PACKAGE_VENDOR "the grade_report developers")
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Every file in a package is dated by the last commit, so that two packages of one commit are
# identical (cmake/CPackProjectConfig.cmake; SOURCE_DATE_EPOCH, when set, wins).
find_package(Git QUIET)
set(CPACK_GRADE_REPORT_GIT "${GIT_EXECUTABLE}")
set(CPACK_GRADE_REPORT_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/CPackProjectConfig.cmake")
include(CPack)
