# Writes the presets of the Linux architectures, one configure and one build preset for each entry
# of cmake/LinuxArchitectures.cmake, named as the entry, into cmake/ArchitecturePresets.json,
# which CMakePresets.json includes. They are made, as the others are, of the hidden presets of
# cmake/HiddenPresets.json: the optimised program alone, with the cross compiler that
# GRADE_REPORT_LINUX_ARCH names. Run it after changing the table:
#   cmake -P cmake/ArchitecturePresets.cmake [-D OUTPUT=<file>]
# The test architectures.presets writes them elsewhere (OUTPUT) and holds the committed file to
# what it gives, so that no preset builds another architecture than its name.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/LinuxArchitectures.cmake")
if(NOT DEFINED OUTPUT)
    set(OUTPUT "${CMAKE_CURRENT_LIST_DIR}/ArchitecturePresets.json")
endif()

set(configure "")
set(build "")
foreach(name IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
    grade_report_linux_architecture(${name} arch)
    if(NOT configure STREQUAL "")
        string(APPEND configure ",\n")
        string(APPEND build ",\n")
    endif()
    string(CONCAT entry
        "    {\n"
        "      \"name\": \"${name}\",\n"
        "      \"displayName\": \"The program alone, optimised, for Linux on ${name} "
        "(${arch_description})\",\n"
        "      \"inherits\": [\n"
        "        \"base\",\n"
        "        \"program-only\",\n"
        "        \"linux-cross\"\n"
        "      ],\n"
        "      \"cacheVariables\": {\n"
        "        \"GRADE_REPORT_LINUX_ARCH\": \"${name}\"\n"
        "      }\n"
        "    }")
    string(APPEND configure "${entry}")
    string(APPEND build
        "    {\n"
        "      \"name\": \"${name}\",\n"
        "      \"configurePreset\": \"${name}\"\n"
        "    }")
endforeach()
file(WRITE "${OUTPUT}"
    "{\n"
    "  \"version\": 6,\n"
    "  \"include\": [\n"
    "    \"HiddenPresets.json\"\n"
    "  ],\n"
    "  \"configurePresets\": [\n${configure}\n  ],\n"
    "  \"buildPresets\": [\n${build}\n  ]\n"
    "}\n")
