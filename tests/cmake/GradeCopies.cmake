# Copies of the program built with other grades, named by character code so that no two names
# differ only by letter case: one for each grade of the table the tests run.
if(NOT GRADE_REPORT_TESTED_BUILD)
    file(STRINGS grade_cases.def grade_cases REGEX "^GRADE_CASE\\(")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/grade_cases.def")
    set(copy_targets "")
    foreach(case IN LISTS grade_cases)
        string(REGEX REPLACE "^GRADE_CASE\\([A-Za-z0-9_]+, ([0-9]+)\\)$" "\\1" code "${case}")
        grade_report_add_program(grade_report_${code} GRADE_CODE ${code} TITLE "${CONSOLE_TITLE}")
        list(APPEND copy_targets grade_report_${code})
    endforeach()
    # The longest title the configure step takes: digits 0 to 9 over and over.
    string(REPEAT "0123456789" 410 longest_title)
    string(SUBSTRING "${longest_title}" 0 ${GRADE_REPORT_MAX_TITLE_BYTES} longest_title)
    grade_report_add_program(grade_report_longest_title GRADE_CODE 68 TITLE "${longest_title}")
    list(APPEND copy_targets grade_report_longest_title)
    # One more copy reads its grade, one byte, on standard input: the runner tries every byte
    # with it (EveryGrade), which a copy each would make slow to build.
    if(every_grade)
        grade_report_add_program(grade_report_any_grade
            GRADE "static_cast<char>(std::getchar())" TITLE "${CONSOLE_TITLE}")
        list(APPEND copy_targets grade_report_any_grade)
    endif()
    set_target_properties(${copy_targets} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/grade_copies")
    set(windows_targets "")
    if(MINGW)
        # The imports that stand in for Vista's on Windows XP (windows/runtime_imports.cpp).
        add_executable(windows_xp_test windows_xp_test.cpp
            "${PROJECT_SOURCE_DIR}/windows/runtime_imports.cpp")
        target_include_directories(windows_xp_test PRIVATE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(windows_xp_test PRIVATE grade_report::program)
        set(windows_targets windows_xp_test)
    endif()
    add_custom_target(grade_report_grade_copies
        DEPENDS grade_report ${copy_targets} ${windows_targets})
endif()
