# BUILDING.md gives the Windows program's size as each Debian release's MinGW-w64 builds it
# ("1.07 MB on Debian 12"), to the hundredth of a MB of a million bytes. The figure for the
# release that this machine runs must be given once, and be that of the program built here.
#   cmake -D DOCUMENT=<BUILDING.md> -D "RELEASE=<Debian 14 (forky)>" -D PROGRAM=<.exe> -P this file
cmake_minimum_required(VERSION 3.25)
file(READ "${DOCUMENT}" text)
string(REGEX REPLACE "[ \n]+" " " text "${text}")
string(REGEX MATCHALL "[0-9]+[.][0-9][0-9] MB on Debian [0-9]+( [(][a-z]+[)])?" sizes "${text}")
set(given "")
foreach(size IN LISTS sizes)
    string(REGEX REPLACE "^([0-9.]+) MB on (.*)$" "\\2" name "${size}")
    if(name STREQUAL RELEASE)
        string(REGEX REPLACE "^([0-9.]+) MB on (.*)$" "\\1" figure "${size}")
        list(APPEND given ${figure})
    endif()
endforeach()
list(LENGTH given count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${DOCUMENT} gives the Windows program's size on ${RELEASE} ${count} "
        "times, not once, as \"<size> MB on ${RELEASE}\"")
endif()
file(SIZE "${PROGRAM}" bytes)
math(EXPR built "(${bytes} + 5000) / 10000") # hundredths of a MB, rounded
string(REPLACE "." "" documented "${given}")
math(EXPR documented "${documented}")
if(NOT built EQUAL documented)
    math(EXPR whole "${built} / 100")
    math(EXPR hundredths "${built} % 100 + 100")
    string(SUBSTRING "${hundredths}" 1 2 hundredths)
    message(FATAL_ERROR "${DOCUMENT} says the Windows program is ${given} MB on ${RELEASE}, but "
        "${PROGRAM} is ${bytes} bytes, ${whole}.${hundredths} MB")
endif()
