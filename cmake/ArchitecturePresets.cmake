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

# Sets <variable> to <text> as a JSON string, for string(JSON), which takes every value as JSON
# (a control character in it, which JSON does not allow in a string, stops string(JSON)).
function(json_string variable text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${variable} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(presets "{}")
string(JSON presets SET "${presets}" version 6)
string(JSON presets SET "${presets}" include "[\"HiddenPresets.json\"]")
string(JSON presets SET "${presets}" configurePresets "[]")
string(JSON presets SET "${presets}" buildPresets "[]")
set(index 0)
foreach(name IN LISTS GRADE_REPORT_LINUX_ARCHITECTURE_NAMES)
    grade_report_linux_architecture(${name} arch)
    json_string(name_json "${name}")
    json_string(display_name
        "The program alone, optimised, for Linux on ${name} (${arch_description})")
    string(JSON presets SET "${presets}" configurePresets ${index} "{}")
    string(JSON presets SET "${presets}" configurePresets ${index} name "${name_json}")
    string(JSON presets SET "${presets}" configurePresets ${index} displayName "${display_name}")
    string(JSON presets SET "${presets}" configurePresets ${index} inherits
        "[\"base\", \"program-only\", \"linux-cross\"]")
    string(JSON presets SET "${presets}" configurePresets ${index} cacheVariables
        "{\"GRADE_REPORT_LINUX_ARCH\": ${name_json}}")
    string(JSON presets SET "${presets}" buildPresets ${index} "{}")
    string(JSON presets SET "${presets}" buildPresets ${index} name "${name_json}")
    string(JSON presets SET "${presets}" buildPresets ${index} configurePreset "${name_json}")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}" "${presets}\n")
