# The checks of the build's own scripts and configure step: the architecture table, the
# presets, the configure step's refusals, the tests' labels, and the minimum CMake and C++
# standard that the sources copy.

# The table of Linux architectures: scripts read in it what CMake reads, it refuses a bad entry,
# and the presets are what it gives.
foreach(check IN ITEMS table presets)
    add_test(NAME architectures.${check}
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/architecture_${check}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/architecture_${check}.cmake")
    set_tests_properties(architectures.${check} PROPERTIES LABELS lint)
endforeach()

# Each kind of configure preset, configured and held to its name: every one for this machine,
# the Linux architectures' for this machine's own and for the first other one of the table (the
# same toolchain file, with this machine's compiler or a cross compiler), and windows.
if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
    include("${PROJECT_SOURCE_DIR}/cmake/LinuxArchitectures.cmake")
    # The presets of CMakePresets.json itself (the architectures' are in the file it includes).
    file(READ "${PROJECT_SOURCE_DIR}/CMakePresets.json" presets_json)
    string(JSON count LENGTH "${presets_json}" configurePresets)
    math(EXPR last "${count} - 1")
    set(presets "")
    foreach(index RANGE ${last})
        string(JSON preset GET "${presets_json}" configurePresets ${index} name)
        string(JSON hidden ERROR_VARIABLE not_hidden
            GET "${presets_json}" configurePresets ${index} hidden)
        if(not_hidden OR NOT hidden)
            list(APPEND presets ${preset})
        endif()
    endforeach()
    set(own_arch "")
    set(cross_arch "")
    foreach(name IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
        grade_report_linux_architecture(${name} arch)
        if(arch_triplet STREQUAL CMAKE_LIBRARY_ARCHITECTURE)
            set(own_arch ${name})
        elseif(cross_arch STREQUAL "")
            set(cross_arch ${name})
        endif()
    endforeach()
    list(APPEND presets ${own_arch} ${cross_arch})
    foreach(preset IN LISTS presets)
        add_test(NAME presets.${preset}
            COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}" -D "PRESET=${preset}"
                -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/presets/${preset}"
                -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/preset_configure.cmake")
        set_tests_properties(presets.${preset} PROPERTIES
            SKIP_REGULAR_EXPRESSION "preset test skipped" LABELS lint)
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/CMakePresets.json")
    # No file of a release's name without its notices (notices_off_names.cmake).
    add_test(NAME presets.windows_without_notices_makes_no_zip
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/notices_off"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/notices_off_names.cmake")
    set_tests_properties(presets.windows_without_notices_makes_no_zip PROPERTIES
        SKIP_REGULAR_EXPRESSION "notices test skipped" LABELS lint)
endif()

# The configure step's refusals, and the good values at their edges: a test for each case of the
# table.
function(configure_refusal name)
    if("ACCEPTED" IN_LIST ARGN)
        set(test configure.accepts_${name})
    else()
        set(test configure.refuses_${name})
    endif()
    add_test(NAME ${test}
        COMMAND "${CMAKE_COMMAND}"
            -D "CASE=${name}"
            -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/configure/${name}"
            -D "GENERATOR=${CMAKE_GENERATOR}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/configure_refusal.cmake")
    set_tests_properties(${test} PROPERTIES LABELS lint)
endfunction()
include(checks/configure_refusals.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/checks/configure_refusals.cmake")

# Every test carries one of the labels that the top of this file names.
add_test(NAME tests.labelled
    COMMAND "${CMAKE_COMMAND}" -D "CTEST=${CMAKE_CTEST_COMMAND}"
        -D "BUILD_DIR=${PROJECT_BINARY_DIR}" -D LABELS=runner,program,harness,lint
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/test_labels.cmake")
set_tests_properties(tests.labelled PROPERTIES LABELS lint)
# The same check, on small CTest trees, must name each test without one.
add_test(NAME tests.labels_check_catches_unlabelled
    COMMAND "${CMAKE_COMMAND}" -D "CTEST=${CMAKE_CTEST_COMMAND}"
        -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/test_label_faults"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/test_label_faults.cmake")
set_tests_properties(tests.labels_check_catches_unlabelled PROPERTIES LABELS lint)

# Where the minimum CMake and the C++ standard are written out (each script, the presets,
# debian/control, the documents and the README's commands), they are those of CMakeLists.txt.
add_test(NAME minimums.copies
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/minimum_copies.cmake")
set_tests_properties(minimums.copies PROPERTIES LABELS lint)
