# Asks debian/rules, in each case of the table below, whether a package build configures the test
# suite (BUILD_TESTING) and runs it (ctest), and holds both answers to the case's: a native build
# tests, a cross build and a build with nocheck (the option or the profile) do not. A build that
# tests runs the program's labels alone (runner, program and harness, not lint), and no package
# build makes the README's programs by hand, which take none of its compiler flags. The answers
# are make's dry run of the rules' override targets, in the environment that dpkg-architecture
# gives a build for the case's architecture.
#   cmake -D SOURCE_DIR=<top of the sources> -P this file
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
include("${SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
find_program(make NAMES make)
find_program(dpkg_architecture NAMES dpkg-architecture)
set(missing "")
if(NOT make)
    list(APPEND missing "make (Debian package make)")
endif()
if(NOT dpkg_architecture)
    list(APPEND missing "dpkg-architecture (Debian package dpkg-dev)")
endif()
if(missing)
    list(JOIN missing ", " missing)
    message(STATUS "debian/rules test skipped: not found: ${missing}")
    return()
endif()

# A cross build is for the first architecture of the table that this machine is not.
execute_process(COMMAND "${dpkg_architecture}" -qDEB_BUILD_ARCH
    OUTPUT_VARIABLE build_arch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(other_arch ${GRADE_REPORT_LINUX_ARCHITECTURE_NAMES})
list(REMOVE_ITEM other_arch ${build_arch})
list(GET other_arch 0 other_arch)

set(failures "")
# rules_tests(<case> <host architecture, or "" for this machine's> <DEB_BUILD_OPTIONS>
#     <DEB_BUILD_PROFILES> <ON if the suite is configured and run, OFF if neither>)
function(rules_tests case arch options profiles expected)
    case_listed(${case})
    set(host_option "")
    set(given "${build_arch}")
    if(NOT arch STREQUAL "")
        set(host_option -a${arch})
        set(given "${arch} from ${build_arch}")
    endif()
    string(APPEND given ", DEB_BUILD_OPTIONS=\"${options}\" DEB_BUILD_PROFILES=\"${profiles}\"")
    # -f: dpkg-architecture's variables win over those of a package build that runs this test;
    # nor do make's variables of that build reach this one.
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
            --unset=MAKEFILES "DEB_BUILD_OPTIONS=${options}" "DEB_BUILD_PROFILES=${profiles}"
            "${dpkg_architecture}" -f ${host_option} -c
            "${make}" -s -n -f debian/rules override_dh_auto_configure override_dh_auto_test
        WORKING_DIRECTORY "${SOURCE_DIR}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    case_ran(${case})
    if(NOT result EQUAL 0)
        set(failures ${failures} "${case} (${given}): make failed (${result}):\n${errors}"
            PARENT_SCOPE)
        return()
    endif()
    if(output MATCHES "-DBUILD_TESTING=([A-Z]+)")
        set(configured ${CMAKE_MATCH_1})
    else()
        set(configured "not given")
    endif()
    # An override target left empty runs dh with the target's name, which does nothing; so does
    # dh_auto_test, which would run every test.
    set(problems "")
    if(output MATCHES "(^|[ \t\n])ctest[ \t]")
        set(run ON)
        # The labels that CTest is given pick the program's tests, whatever the regex.
        if(NOT output MATCHES "--label-regex '([^']*)'")
            list(APPEND problems "ctest is given no --label-regex")
        else()
            set(labels "${CMAKE_MATCH_1}")
            foreach(label IN ITEMS runner program harness lint)
                string(REGEX MATCH "${labels}" picked "${label}")
                if(label STREQUAL "lint" AND picked)
                    list(APPEND problems "its labels ${labels} pick lint")
                elseif(NOT label STREQUAL "lint" AND NOT picked)
                    list(APPEND problems "its labels ${labels} leave out ${label}")
                endif()
            endforeach()
        endif()
    elseif(output MATCHES "(^|[ \t\n])dh_auto_test([ \t\n]|$)")
        set(run "dh_auto_test, every test")
    else()
        set(run OFF)
    endif()
    if(NOT output MATCHES "-DGRADE_REPORT_BY_HAND_TESTS=OFF")
        list(APPEND problems "the README's commands by hand are built")
    endif()
    if(NOT configured STREQUAL expected OR NOT run STREQUAL expected)
        list(APPEND problems "BUILD_TESTING is ${configured}, and ctest runs: ${run}, where both "
            "should be ${expected}")
    endif()
    if(problems)
        list(JOIN problems ", " problems)
        set(failures ${failures} "${case} (${given}): ${problems}. The rules run:\n${output}"
            PARENT_SCOPE)
    endif()
endfunction()

rules_tests(native "" "" "" ON)
rules_tests(native_other_options "" "parallel=2 noddebs" "" ON)
rules_tests(native_other_profile "" "" "pkg.grade-report.dist" ON)
rules_tests(nocheck_option "" "nocheck" "" OFF)
rules_tests(nocheck_among_options "" "parallel=2 nocheck" "" OFF)
rules_tests(nocheck_profile "" "" "nocheck" OFF)
rules_tests(cross ${other_arch} "" "cross" OFF)
rules_tests(cross_without_profile ${other_arch} "" "" OFF)
rules_tests(cross_nocheck ${other_arch} "nocheck" "cross nocheck" OFF)

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "debian/rules tests the package build when it should not, or not when "
        "it should:\n${failures}")
endif()
cases_all_ran("The rules' cases" count)
message(STATUS "debian/rules configures and runs the program's tests in native builds only, "
    "without nocheck (${count} cases, cross builds for ${other_arch}), and never the by-hand "
    "builds")
