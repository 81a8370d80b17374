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
    file(WRITE "${partial}/SHA256SUMS" "${sums}")
    file(CHMOD "${partial}/SHA256SUMS" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(RENAME "${partial}" "${dist}")
    list(LENGTH files count)
    set(${count_variable} ${count} PARENT_SCOPE)
endfunction()
