# The dist, every file that users download, by name: the one place where the files, the folders
# that hold them and the version they carry are named. The dist scripts, the Windows build, the
# suite and debian/rules take their names from here. Needs cmake/LinuxArchitectures.cmake, which
# it includes when run alone. For scripts:
#   cmake -D NAME=<name> [-D ARCH=<Debian name>] [-D DEBIAN=<release number>] -P cmake/DistFolder.cmake
# prints the name, NAME being version, archive (of ARCH), package (ARCH), buildinfo (ARCH),
# windows-zip, notices, source-package (one a line), source-commit, libc-source (the C library's
# source package, whose files a part holds), commit-file (of DEBIAN), part-folder (DEBIAN),
# part-build (DEBIAN) or part-files (DEBIAN, one a line).

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.25)
    include("${CMAKE_CURRENT_LIST_DIR}/LinuxArchitectures.cmake")
endif()

# The Debian package's name: a Debian package name may not hold an underscore.
set(GRADE_REPORT_DEBIAN_PACKAGE_NAME grade-report)

# grade_report_version(<variable>)
# Sets <variable> to the project's version, that of debian/changelog's top entry (Version.cmake).
function(grade_report_version variable)
    if(NOT DEFINED GRADE_REPORT_VERSION)
        include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Version.cmake")
    endif()
    set(${variable} "${GRADE_REPORT_VERSION}" PARENT_SCOPE)
endfunction()

# grade_report_dist_archive(<Debian name> <variable>), grade_report_dist_package(...),
# grade_report_dist_buildinfo(...)
# Set <variable> to the name of the archive of that architecture's program with the runtimes
# linked in (one folder named as it, without .tar.gz: cmake/DistProgram.cmake), of its Debian
# package, and of the .buildinfo of the package's build, as dpkg-genbuildinfo names it.
function(grade_report_dist_archive arch variable)
    grade_report_version(version)
    set(${variable} grade_report-${version}-linux-${arch}.tar.gz PARENT_SCOPE)
endfunction()
function(grade_report_dist_package arch variable)
    grade_report_version(version)
    set(${variable} ${GRADE_REPORT_DEBIAN_PACKAGE_NAME}_${version}_${arch}.deb PARENT_SCOPE)
endfunction()
function(grade_report_dist_buildinfo arch variable)
    grade_report_version(version)
    set(${variable} ${GRADE_REPORT_DEBIAN_PACKAGE_NAME}_${version}_${arch}.buildinfo PARENT_SCOPE)
endfunction()

# grade_report_dist_windows_zip(<variable>)
# Sets <variable> to the name of the Windows zip, whose one folder is named as it, without .zip.
function(grade_report_dist_windows_zip variable)
    grade_report_version(version)
    set(${variable} grade_report-${version}-win32.zip PARENT_SCOPE)
endfunction()

# grade_report_dist_notices(<variable>)
# Sets <variable> to the name of the file, beside the README in the zip and in each archive, that
# holds the notices of the code of others linked into the program (cmake/LinkNotices.cmake).
function(grade_report_dist_notices variable)
    set(${variable} NOTICES PARENT_SCOPE)
endfunction()

# grade_report_dist_manual_text(<variable>)
# Sets <variable> to the name of the manual page as plain text, beside the README in the zip:
# Windows has no reader of the page's own format.
function(grade_report_dist_manual_text variable)
    set(${variable} grade_report.txt PARENT_SCOPE)
endfunction()

# grade_report_dist_source_package(<variable>)
# Sets <variable> to the files of the source package, as dpkg-source names them: the .dsc, then
# the tarball that it lists.
function(grade_report_dist_source_package variable)
    grade_report_version(version)
    set(name ${GRADE_REPORT_DEBIAN_PACKAGE_NAME}_${version})
    set(${variable} ${name}.dsc ${name}.tar.xz PARENT_SCOPE)
endfunction()

# grade_report_dist_libc_source(<version> <variable>)
# Sets <variable> to the .dsc of the C library's Debian source package, glibc, at that version (its
# epoch left out, as dpkg-source names it): the part that holds a program linked with it holds
# that source package too, and the program's notices name it.
set(GRADE_REPORT_LIBC_SOURCE glibc)
function(grade_report_dist_libc_source version variable)
    string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
    set(${variable} ${GRADE_REPORT_LIBC_SOURCE}_${version}.dsc PARENT_SCOPE)
endfunction()

# grade_report_dist_source_commit(<variable>)
# Sets <variable> to the file, in the source package, that names the commit it was made from:
# DistPart.cmake writes it into its clone, and debian/rules reads it, with no git.
function(grade_report_dist_source_commit variable)
    set(${variable} debian/commit PARENT_SCOPE)
endfunction()

# grade_report_dist_commit_file(<Debian release> <variable>)
# Sets <variable> to the name of the file of that release's part that names the commit it was made
# from, on its one line.
function(grade_report_dist_commit_file release variable)
    grade_report_version(version)
    set(${variable} grade_report-${version}-debian${release}-commit.txt PARENT_SCOPE)
endfunction()

# grade_report_dist_part_folder(<Debian release> <variable>)
# Sets <variable> to the name of the folder, in build/, that holds that release's part.
function(grade_report_dist_part_folder release variable)
    set(${variable} dist-debian${release} PARENT_SCOPE)
endfunction()

# grade_report_dist_part_build(<Debian release> <variable>)
# Sets <variable> to the folder, in build/, where DistPart.cmake builds that release's part: the
# source package unpacked, beside which dpkg-buildpackage writes.
function(grade_report_dist_part_build release variable)
    grade_report_dist_part_folder(${release} folder)
    set(${variable} ${folder}.build/${GRADE_REPORT_DEBIAN_PACKAGE_NAME} PARENT_SCOPE)
endfunction()

# grade_report_dist_part_files(<Debian release> <variable>)
# Sets <variable> to the names of the files of that release's part, SHA256SUMS aside: for each of
# its architectures the program's archive, the package and the .buildinfo of the package's build,
# which lists both; the Windows zip and the source package if it makes them; and the commit it was
# made from. Empty where the release makes no part.
function(grade_report_dist_part_files release variable)
    grade_report_dist_part(${release} part)
    set(names "")
    foreach(arch IN LISTS part_architectures)
        grade_report_dist_archive(${arch} archive)
        grade_report_dist_package(${arch} package)
        grade_report_dist_buildinfo(${arch} buildinfo)
        list(APPEND names ${archive} ${package} ${buildinfo})
    endforeach()
    if(part_windows)
        grade_report_dist_windows_zip(zip)
        list(APPEND names ${zip})
    endif()
    if(part_source)
        grade_report_dist_source_package(source_package)
        list(APPEND names ${source_package})
    endif()
    if(names)
        grade_report_dist_commit_file(${release} commit_file)
        list(APPEND names ${commit_file})
    endif()
    set(${variable} ${names} PARENT_SCOPE)
endfunction()

# grade_report_finish_dist_folder(<folder being made> <its name when whole> <count variable>)
# Writes SHA256SUMS over every other file of the folder, in sha256sum's own format, the files in
# byte order of their names, then gives the folder its name: so a folder of that name is always
# whole. Sets <count variable> to the number of files summed. Used by DistPart.cmake and
# DistAssemble.cmake.
function(grade_report_finish_dist_folder partial dist count_variable)
    file(GLOB files RELATIVE "${partial}" "${partial}/*")
    list(REMOVE_ITEM files SHA256SUMS)
    list(SORT files)
    set(sums "")
    foreach(name IN LISTS files)
        file(SHA256 "${partial}/${name}" sum)
        string(APPEND sums "${sum}  ${name}\n")
    endforeach()
    # Written beside the folder, then copied in with its mode, whatever the umask.
    file(REMOVE_RECURSE "${partial}.sums")
    file(WRITE "${partial}.sums/SHA256SUMS" "${sums}")
    file(COPY "${partial}.sums/SHA256SUMS" DESTINATION "${partial}"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(REMOVE_RECURSE "${partial}.sums")
    file(RENAME "${partial}" "${dist}")
    list(LENGTH files count)
    set(${count_variable} ${count} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NAME STREQUAL "version")
        grade_report_version(name)
    elseif(NAME MATCHES "^(archive|package|buildinfo)$" AND DEFINED ARCH)
        grade_report_linux_architecture("${ARCH}" unused) # stops for an unknown one
        cmake_language(CALL grade_report_dist_${NAME} "${ARCH}" name)
    elseif(NAME MATCHES "^(windows-zip|notices|source-package|source-commit)$")
        string(REPLACE "-" "_" function "${NAME}")
        cmake_language(CALL grade_report_dist_${function} name)
    elseif(NAME STREQUAL "libc-source")
        set(name ${GRADE_REPORT_LIBC_SOURCE})
    elseif(NAME MATCHES "^(commit-file|part-folder|part-build|part-files)$" AND DEFINED DEBIAN)
        string(REPLACE "-" "_" function "${NAME}")
        cmake_language(CALL grade_report_dist_${function} "${DEBIAN}" name)
    else()
        message(FATAL_ERROR "cmake/DistFolder.cmake: -D NAME= takes version, archive, package or "
            "buildinfo (with -D ARCH=), windows-zip, notices, source-package, source-commit, "
            "libc-source, or commit-file, part-folder, part-build or part-files (with -D DEBIAN=)")
    endif()
    foreach(line IN LISTS name)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${line}")
    endforeach()
endif()
