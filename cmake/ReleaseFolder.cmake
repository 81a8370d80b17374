# What the release scripts share: the names of a release's files and the writing of its folders.
# Needs cmake/LinuxArchitectures.cmake included first.

# grade_report_release_version(<variable>)
# Sets <variable> to the project's version, as CMakeLists.txt gives it: the files carry it.
function(grade_report_release_version variable)
    file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../CMakeLists.txt" version
        REGEX "^    VERSION [0-9.]+$")
    string(REGEX REPLACE "^    VERSION " "" version "${version}")
    set(${variable} "${version}" PARENT_SCOPE)
endfunction()

# grade_report_release_part_files(<Debian release> <version> <variable>)
# Sets <variable> to the names of the files of that release's part, SHA256SUMS aside: for each of
# its architectures the program, the package and the .buildinfo of the package's build, which
# lists both; the Windows zip if it makes it; and the commit it was made from. Empty where the
# release makes no part.
function(grade_report_release_part_files release version variable)
    grade_report_release_part(${release} part)
    set(names "")
    foreach(arch IN LISTS part_architectures)
        list(APPEND names grade_report-${version}-linux-${arch} grade-report_${version}_${arch}.deb
            grade-report_${version}_${arch}.buildinfo)
    endforeach()
    if(part_windows)
        list(APPEND names grade_report-${version}-win32.zip)
    endif()
    if(names)
        grade_report_release_commit_file(${release} ${version} commit_file)
        list(APPEND names ${commit_file})
    endif()
    set(${variable} ${names} PARENT_SCOPE)
endfunction()

# grade_report_release_commit_file(<Debian release> <version> <variable>)
# Sets <variable> to the name of the file of that release's part that names the commit it was made
# from, on its one line.
function(grade_report_release_commit_file release version variable)
    set(${variable} grade_report-${version}-debian${release}-commit.txt PARENT_SCOPE)
endfunction()

# grade_report_finish_release_folder(<folder being made> <its name when whole> <count variable>)
# Writes SHA256SUMS over every other file of the folder, in sha256sum's own format, the files in
# byte order of their names, then gives the folder its name: so a folder of that name is always
# whole. Sets <count variable> to the number of files summed. Used by Release.cmake and
# ReleaseAssemble.cmake.
function(grade_report_finish_release_folder partial dist count_variable)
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
