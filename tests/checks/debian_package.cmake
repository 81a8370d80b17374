# Builds the Debian package from a copy of the sources as a packager would, without the tests and
# without the stack protector (DEB_BUILD_MAINT_OPTIONS=hardening=+all,-stackprotector), and holds
# it to what debian/rules and debian/control promise: the program has the hardening that the
# packager asked for, no more (no stack protector, but _FORTIFY_SOURCE and BIND_NOW), and takes
# the C and C++ libraries from the system, as Debian's policy asks; the README ships as it is,
# uncompressed, so that its link to the picture works; the Depends cover what the program needs
# (tests/checks/package_depends.py, where PYTHON is given). Then what a cross build asks for, by
# dpkg-checkbuilddeps on an empty dpkg database: each library package that the program's Depends
# name, for the host architecture, which dpkg-shlibdeps reads (itself, or through the Depends of
# a package asked for), and none of the test suite's tools, which a native build asks for and a
# build with nocheck does not.
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> [-D PYTHON=<python3>]
#         -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
set(missing "")
foreach(tool IN ITEMS dpkg-buildpackage dpkg-checkbuilddeps dpkg-deb dpkg-query dpkg readelf)
    string(MAKE_C_IDENTIFIER "${tool}" variable)
    find_program(${variable} NAMES ${tool})
    if(NOT ${variable})
        list(APPEND missing ${tool})
    endif()
endforeach()
if(missing)
    list(JOIN missing ", " missing)
    message(STATUS "debian package test skipped: not found: ${missing} (Debian packages dpkg, "
        "dpkg-dev and binutils)")
    return()
endif()
# Make's variables of a build that runs this one do not reach it.
set(clean_env "${CMAKE_COMMAND}" -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
    --unset=MAKEFILES --unset=DEB_BUILD_PROFILES --unset=DEB_BUILD_OPTIONS
    --unset=DEB_BUILD_MAINT_OPTIONS --unset=DEB_HOST_ARCH --unset=CFLAGS --unset=CXXFLAGS
    --unset=CPPFLAGS --unset=LDFLAGS)
execute_process(COMMAND ${clean_env} "${dpkg_checkbuilddeps}" -P nocheck
    WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    string(STRIP "${errors}" errors)
    message(STATUS "debian package test skipped: ${errors}")
    return()
endif()

file(REMOVE_RECURSE "${SCRATCH_DIR}")
file(MAKE_DIRECTORY "${SCRATCH_DIR}")
# The sources without the trees that builds make in them.
string(REGEX REPLACE "([][+.*()^$])" "\\\\\\1" top "${SOURCE_DIR}")
file(COPY "${SOURCE_DIR}/" DESTINATION "${SCRATCH_DIR}/source"
    REGEX "^${top}/(build|out|obj-[^/]*|[.]git|CMakeUserPresets[.]json)$" EXCLUDE)
# The copy is cleaned first, as a package build cleans: an earlier build of the tree leaves
# debhelper's stamps in debian/, which would pass its build by. Its build dependencies were
# checked above.
execute_process(COMMAND ${clean_env} "DEB_BUILD_OPTIONS=nocheck noddebs"
        DEB_BUILD_MAINT_OPTIONS=hardening=+all,-stackprotector
        "${dpkg_buildpackage}" -b -us -uc -Pnocheck --no-check-builddeps
    WORKING_DIRECTORY "${SCRATCH_DIR}/source"
    RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-buildpackage failed (${result}):\n${log}")
endif()
file(GLOB debs "${SCRATCH_DIR}/grade-report_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "dpkg-buildpackage made ${count} grade-report packages, not one: ${debs}")
endif()
set(tree "${SCRATCH_DIR}/tree")
execute_process(COMMAND "${dpkg_deb}" --extract "${debs}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)

set(failures "")
set(readme "${tree}/usr/share/doc/grade-report/README.md")
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SOURCE_DIR}/README.md" "${readme}"
    RESULT_VARIABLE differs OUTPUT_QUIET ERROR_QUIET)
if(differs)
    file(GLOB shipped RELATIVE "${tree}" "${tree}/usr/share/doc/grade-report/README*")
    list(APPEND failures "the package ships README.md not as it is, but as: ${shipped}")
endif()

set(program "${tree}/usr/bin/grade_report")
execute_process(COMMAND "${readelf}" --dyn-syms -d -W "${program}"
    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
# Debian's policy: the system's shared C and C++ libraries, not copies linked in.
foreach(library IN ITEMS libc.so.6 libstdc++.so.6)
    string(FIND "${symbols}" "Shared library: [${library}]" at)
    if(at EQUAL -1)
        list(APPEND failures "the program does not take ${library} from the system")
    endif()
endforeach()
if(symbols MATCHES " UND __stack_chk_(fail|guard)")
    list(APPEND failures "with hardening=-stackprotector, the program has the stack protector")
endif()
if(NOT symbols MATCHES " UND __[a-z]+_chk@" OR NOT symbols MATCHES "[(]FLAGS[)][^\n]*BIND_NOW")
    list(APPEND failures "with hardening=+all,-stackprotector, the program lacks _FORTIFY_SOURCE "
        "or BIND_NOW")
endif()

if(PYTHON)
    execute_process(COMMAND "${PYTHON}" -B "${CMAKE_CURRENT_LIST_DIR}/package_depends.py"
            "${debs}"
        RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT result EQUAL 0)
        list(APPEND failures "package_depends.py failed the package (${result}): ${said}")
    endif()
endif()

# unmet(<variable> <dpkg-checkbuilddeps option>...): the packages that the build asks for, as
# dpkg-checkbuilddeps names them on a dpkg database with none installed (cmake, or
# crossbuild-essential-arm64:native, say).
file(MAKE_DIRECTORY "${SCRATCH_DIR}/nothing/info" "${SCRATCH_DIR}/nothing/updates")
file(WRITE "${SCRATCH_DIR}/nothing/status" "")
file(WRITE "${SCRATCH_DIR}/nothing/info/format" "1\n")
function(unmet variable)
    execute_process(COMMAND ${clean_env} "${dpkg_checkbuilddeps}"
            "--admindir=${SCRATCH_DIR}/nothing" ${ARGN}
        WORKING_DIRECTORY "${SOURCE_DIR}" ERROR_VARIABLE said)
    # Debian 12's dpkg-checkbuilddeps begins the line "Unmet", Debian 13's "unmet".
    if(NOT said MATCHES "[Uu]nmet build dependencies: ([^\n]*)")
        message(FATAL_ERROR "dpkg-checkbuilddeps ${ARGN} names no unmet dependency: ${said}")
    endif()
    string(REGEX REPLACE " *[(][^)]*[)]" "" names "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "[ |]+" ";" names "${names}")
    set(${variable} ${names} PARENT_SCOPE)
endfunction()
execute_process(COMMAND "${dpkg}" --print-architecture OUTPUT_VARIABLE build_arch
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(host_arch ${GRADE_REPORT_LINUX_ARCHITECTURE_NAMES})
list(REMOVE_ITEM host_arch ${build_arch})
list(GET host_arch 0 host_arch)
unmet(native)
unmet(nocheck -P nocheck)
unmet(cross -a ${host_arch} -P cross)

# The packages of the host architecture that the cross build asks for, and what they bring with
# them, one level down, as this machine's own copies say: those named with no architecture that
# another architecture's cannot stand in for (not Multi-Arch: foreign, as cmake is, nor of
# architecture all).
set(brought "")
foreach(package IN LISTS cross)
    execute_process(COMMAND "${dpkg_query}" --show
            "--showformat=\${Multi-Arch}|\${Pre-Depends}, \${Depends}" ${package}:${build_arch}
        RESULT_VARIABLE result OUTPUT_VARIABLE fields ERROR_QUIET)
    if(result EQUAL 0 AND NOT package MATCHES ":" AND NOT fields MATCHES "^foreign[|]")
        string(REGEX REPLACE "^[^|]*[|]" "" depends "${fields}")
        string(REGEX REPLACE " *[(][^)]*[)]" "" depends "${depends}")
        string(REGEX REPLACE ":[a-z]+" "" depends "${depends}")
        string(REGEX REPLACE "[ ,|]+" ";" depends "${depends}")
        list(APPEND brought ${package} ${depends})
    endif()
endforeach()
execute_process(COMMAND "${dpkg_deb}" --field "${debs}" Depends OUTPUT_VARIABLE depends
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE " *[(][^)]*[)]" "" needed "${depends}")
string(REGEX REPLACE "[ ,|]+" ";" needed "${needed}")
set(not_brought "")
foreach(package IN LISTS needed)
    if(NOT package IN_LIST brought)
        list(APPEND not_brought ${package})
    endif()
endforeach()
if(not_brought OR NOT needed)
    list(JOIN not_brought ", " not_brought)
    list(JOIN cross " " cross_text)
    list(APPEND failures "the program needs ${depends}, but a cross build for ${host_arch} does "
        "not ask for ${not_brought}, which dpkg-shlibdeps reads there: it asks for ${cross_text}")
endif()
set(tools ${native})
list(REMOVE_ITEM tools ${nocheck})
set(asked "")
foreach(tool IN LISTS tools)
    if(tool IN_LIST cross)
        list(APPEND asked ${tool})
    endif()
endforeach()
if(asked OR NOT tools)
    list(JOIN tools ", " tools)
    list(JOIN asked ", " asked)
    list(APPEND failures "the test suite's tools are \"${tools}\" (what a native build asks for "
        "beyond a build with nocheck), and a cross build asks for \"${asked}\" of them")
endif()

if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "The package built as debian/rules and debian/control say:\n  ${failures}")
endif()
message(STATUS "The package built with hardening=+all,-stackprotector has no stack protector "
    "but the rest, ships README.md as it is, and depends on ${depends}; a cross build for "
    "${host_arch} asks for what dpkg-shlibdeps reads there, and none of the tests' tools")
