# The README's picture, docs/grade_report.png, records the title and the grade that it shows, as
# its PNG texts "console title" and "grade" (docs/make-picture.sh writes them). They must be the
# defaults of CMakeLists.txt, read with ImageMagick's identify.
#   cmake -D SOURCE_DIR=<top of the sources> -D IDENTIFY=<identify> -D GRADE=<default grade>
#         -D TITLE=<default title> -P this file
cmake_minimum_required(VERSION 3.25)
set(picture "${SOURCE_DIR}/docs/grade_report.png")
set(failures "")
foreach(record IN ITEMS "console title|TITLE" "grade|GRADE")
    string(REPLACE "|" ";" record "${record}")
    list(GET record 0 keyword)
    list(GET record 1 default)
    execute_process(COMMAND "${IDENTIFY}" -format "%[${keyword}]" "${picture}"
        RESULT_VARIABLE result OUTPUT_VARIABLE recorded ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "identify cannot read ${picture} (exit status ${result}): ${errors}")
    endif()
    if(NOT recorded STREQUAL ${default})
        list(APPEND failures "the ${keyword} \"${recorded}\", not \"${${default}}\"")
    endif()
endforeach()
if(failures)
    list(JOIN failures ", and " failures)
    message(FATAL_ERROR "docs/grade_report.png records ${failures}: run docs/make-picture.sh "
        "(HACKING.md names its packages)")
endif()
message(STATUS "docs/grade_report.png records the default title and grade")
