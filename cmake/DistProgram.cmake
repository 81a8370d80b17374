# Makes the archive of a Linux program that the dist ships, from a build tree of one architecture:
# its install, with the install's --strip as the package's program has it (its symbols are of no
# use to whoever downloads it), in one folder named as the archive without .tar.gz: the program,
# its manual page, README.md with its picture, LICENSE and the notices of the code linked in. The
# program is held to what cmake/LinuxArchitectures.cmake says of it: how it is linked on this
# Debian release, its hardening, no loader or shared library, the oldest kernel, stripped. GNU tar
# writes the members in the order of their names, owned by root, with fixed modes, each dated by
# SOURCE_DATE_EPOCH (cmake/SourceDate.cmake), and gzip -n leaves out the name and the time: so
# every builder of one commit gets the same bytes, whatever the umask. debian/rules makes each of
# the dist's archives so, and the suite checks each architecture's.
#   cmake -D BUILD_DIR=<build tree> -D ARCH=<Debian name> -D OUTPUT=<archive, .tar.gz>
#         [-D READELF=<readelf>] -P cmake/DistProgram.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/LinuxArchitectures.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/DistFolder.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/SourceDate.cmake")
foreach(variable IN ITEMS BUILD_DIR ARCH OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "DistProgram.cmake needs -D ${variable}=...")
    endif()
endforeach()
if(NOT OUTPUT MATCHES "[.]tar[.]gz$")
    message(FATAL_ERROR "DistProgram.cmake: OUTPUT is a .tar.gz archive, not ${OUTPUT}")
endif()
if(NOT READELF)
    find_program(READELF readelf REQUIRED)
endif()
grade_report_debian_release(debian)
if(DEFINED debian_problem)
    message(FATAL_ERROR "DistProgram.cmake: ${debian_problem}")
endif()
grade_report_linux_architecture(${ARCH} fields)
grade_report_source_date("${CMAKE_CURRENT_LIST_DIR}/.." epoch)

set(staging "${BUILD_DIR}/dist-staging")
file(REMOVE_RECURSE "${staging}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --strip --prefix "${staging}/install"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD_DIR} --strip failed: ${errors}")
endif()

# One folder: the program, its page, and the documents as the install has them beside it.
get_filename_component(archive_name "${OUTPUT}" NAME)
string(REGEX REPLACE "[.]tar[.]gz$" "" folder_name "${archive_name}")
set(folder "${staging}/${folder_name}")
set(docs "${staging}/install/share/doc/grade_report")
grade_report_dist_notices(notices)
if(NOT EXISTS "${docs}/${notices}")
    message(FATAL_ERROR "The build in ${BUILD_DIR} made no ${notices}, the notices of the code "
        "linked in, which the archive carries: configure it on Debian, with GRADE_REPORT_NOTICES")
endif()
file(MAKE_DIRECTORY "${folder}")
file(COPY "${staging}/install/bin/grade_report" "${staging}/install/share/man/man1/grade_report.1"
    DESTINATION "${folder}")
file(COPY "${docs}/" DESTINATION "${folder}")

set(link static)
if(debian_release IN_LIST fields_static_pie_releases)
    set(link static-pie)
endif()
set(PROGRAM "${folder}/grade_report")
set(MACHINE "${fields_machine}")
set(LINK ${link})
set(KERNEL "${fields_kernel}")
set(STRIPPED ON)
include("${CMAKE_CURRENT_LIST_DIR}/elf_hardening.cmake")

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
file(REMOVE "${OUTPUT}")
execute_process(
    COMMAND tar --create --file=- --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
        "--mtime=@${epoch}" --mode=u=rwX,go=rX --directory "${staging}" "${folder_name}"
    COMMAND gzip -9 -n
    OUTPUT_FILE "${OUTPUT}"
    RESULTS_VARIABLE results ERROR_VARIABLE errors)
if(NOT results MATCHES "^0;0$")
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "GNU tar and gzip could not make ${OUTPUT} (${results}): ${errors}")
endif()
file(REMOVE_RECURSE "${staging}")
