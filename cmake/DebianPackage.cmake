# The install layout and cpack settings of the Debian package, as Debian's policy has them. The
# package is called grade-report: a Debian package name may not hold an underscore. Its program
# is still /usr/bin/grade_report.

if(NOT GRADE_REPORT_LINK STREQUAL "dynamic")
    message(FATAL_ERROR "A Debian package links the shared C and C++ libraries, as Debian's "
        "policy asks: configure with GRADE_REPORT_STATIC_RUNTIME=OFF (the deb preset does)")
endif()

# cpack needs these to make the package: said now rather than when it fails.
foreach(tool IN ITEMS "dpkg-shlibdeps|dpkg-dev" "dpkg-architecture|dpkg-dev" "dpkg-deb|dpkg"
        "file|file")
    string(REPLACE "|" ";" tool "${tool}")
    list(GET tool 0 name)
    list(GET tool 1 package)
    string(MAKE_C_IDENTIFIER "GRADE_REPORT_${name}" variable)
    string(TOUPPER "${variable}" variable)
    find_program(${variable} ${name})
    if(NOT ${variable})
        message(FATAL_ERROR "The Debian package needs ${name}: install Debian's ${package} "
            "package (apt-get install ${package})")
    endif()
endforeach()

# The package's architecture, in Debian's name for the machine the compiler builds for (arm64 for
# aarch64-linux-gnu): a cross build makes a package for its target, not for this machine.
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpmachine
    OUTPUT_VARIABLE deb_gnu_type OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(result EQUAL 0)
    execute_process(COMMAND "${GRADE_REPORT_DPKG_ARCHITECTURE}" -t "${deb_gnu_type}" -qDEB_HOST_ARCH
        OUTPUT_VARIABLE deb_architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
        RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0 OR deb_architecture STREQUAL "")
    message(FATAL_ERROR "dpkg-architecture knows no Debian architecture for the compiler's "
        "machine, ${deb_gnu_type}")
endif()

set(deb_name grade-report)
set(deb_maintainer "the grade_report developers <grade_report@example.com>")
set(deb_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${deb_name})
set(deb_dir "${PROJECT_BINARY_DIR}/debian")

# The changelog's latest entry names the version being packaged.
set(changelog "${PROJECT_SOURCE_DIR}/packaging/debian/changelog")
file(STRINGS "${changelog}" latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^${deb_name} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "The latest entry of packaging/debian/changelog is \"${latest}\": "
        "add one for version ${PROJECT_VERSION}")
endif()

# The copyright file in Debian's machine-readable format, from LICENSE: the MIT licence, which
# Debian calls Expat. Its text is indented by one space, with " ." for each empty line.
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" licence_lines)
set(deb_copyright "")
set(deb_license_text "")
foreach(line IN LISTS licence_lines)
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
        set(deb_copyright "${CMAKE_MATCH_1}")
    elseif(deb_copyright STREQUAL "" OR (deb_license_text STREQUAL "" AND line STREQUAL ""))
        # the title, and the blank line after the copyright line
    elseif(line STREQUAL "")
        string(APPEND deb_license_text " .\n")
    else()
        string(APPEND deb_license_text " ${line}\n")
    endif()
endforeach()
if(deb_copyright STREQUAL "")
    message(FATAL_ERROR "LICENSE has no line that starts with \"Copyright (c) \"")
endif()
string(REGEX REPLACE "\n$" "" deb_license_text "${deb_license_text}")
configure_file("${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in" "${deb_dir}/copyright" @ONLY)

# The manual and the changelog are compressed with gzip -9n: no name or time inside, so that the
# package is reproducible.
find_program(GRADE_REPORT_GZIP gzip REQUIRED)
set(compressed "")
foreach(pair IN ITEMS "${PROJECT_BINARY_DIR}/man/grade_report.1|grade_report.1"
        "${changelog}|changelog")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 name)
    add_custom_command(OUTPUT "${deb_dir}/${name}.gz"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${deb_dir}/${name}"
        COMMAND "${GRADE_REPORT_GZIP}" -9nf "${deb_dir}/${name}"
        DEPENDS "${source}"
        VERBATIM)
    list(APPEND compressed "${deb_dir}/${name}.gz")
endforeach()
add_custom_target(debian_docs ALL DEPENDS ${compressed})

grade_report_install_folders(${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
    ${deb_doc_dir}/docs)
install(TARGETS grade_report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${deb_dir}/grade_report.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${deb_dir}/copyright" "${deb_dir}/changelog.gz" README.md
    DESTINATION ${deb_doc_dir})
# The README's picture, where its link points.
install(FILES docs/grade_report.png DESTINATION ${deb_doc_dir}/docs)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_NAME ${deb_name})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_architecture})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # grade-report_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${deb_maintainer}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A teaching example of a multiway selection: the grade, one character\n"
    "fixed when the program is built (by default D), is turned into a\n"
    "one-line remark from a fixed table, and a second line repeats the grade.\n"
    "The program also sets its terminal's title.")
# Depends worked out by dpkg-shlibdeps, from the libraries of the package's architecture
# (cmake/CPackProjectConfig.cmake tells it which that is).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
