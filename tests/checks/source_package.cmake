# dpkg-source -b, over a git repository named grade_report that holds the tree's files (those that
# git does not ignore), packs every file committed there, and no other. The repository also
# commits a file under each name that a build writes at the top (a preset's build folder, a program
# built by hand, debhelper's obj-<triplet>) a level down, where no build writes it: each is source,
# and kept. It holds the folders of other version-control systems too: nothing of them is packed,
# the .gitignore files included (dpkg-source's own patterns).
#   cmake -D SOURCE_DIR=<top of the sources> -D SCRATCH_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/DistFolder.cmake")

function(run folder)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${folder}" RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed (${result}):\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

run("${SOURCE_DIR}" git ls-files --cached --others --exclude-standard)
string(REGEX REPLACE "\n$" "" files "${output}")
string(REPLACE "\n" ";" files "${files}")
# The folder has the program's own name, which a build by hand also writes at the top.
set(tree "${SCRATCH_DIR}/grade_report")
file(REMOVE_RECURSE "${SCRATCH_DIR}")
foreach(name IN LISTS files)
    get_filename_component(folder "${tree}/${name}" DIRECTORY)
    file(COPY "${SOURCE_DIR}/${name}" DESTINATION "${folder}")
endforeach()
# For each entry of the top .gitignore, a file of its name in docs/: /build/ gives
# docs/build/kept, /obj-*/ gives docs/obj-x/kept, /grade_report gives docs/grade_report.
file(STRINGS "${SOURCE_DIR}/.gitignore" entries REGEX "^[^#]")
set(below "")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^/" "" path "${entry}")
    set(path "docs/${path}")
    string(REPLACE "*" "x" path "${path}")
    if(path MATCHES "/$")
        string(APPEND path "kept")
    endif()
    file(WRITE "${tree}/${path}" "source\n")
    list(APPEND below "${path}")
endforeach()
set(git git -c user.name=test -c user.email=test@example.com -c commit.gpgsign=false)
run("${tree}" ${git} init --quiet)
run("${tree}" ${git} add --force .)
run("${tree}" ${git} commit --quiet --message "the tree")
run("${tree}" ${git} ls-files)
string(REGEX REPLACE "\n$" "" committed "${output}")
string(REPLACE "\n" ";" committed "${committed}")
# git's own files, .gitignore in any folder, are version control's: dpkg-source leaves them out.
list(FILTER committed EXCLUDE REGEX "(^|/)[.]gitignore$")
# What version control keeps beside the sources: git's repository, and the folders of the others,
# at the top and in a folder below (CVS and old Subversion keep one in each).
foreach(folder IN ITEMS .svn .bzr .hg CVS RCS _darcs _MTN console/CVS console/.svn)
    file(WRITE "${tree}/${folder}/kept-by-version-control" "kept by version control\n")
endforeach()

run("${SCRATCH_DIR}" dpkg-source -b grade_report)
grade_report_version(version)
set(tarball "${SCRATCH_DIR}/${GRADE_REPORT_DEBIAN_PACKAGE_NAME}_${version}.tar.xz")
run("${SCRATCH_DIR}" tar -tJf "${tarball}")
string(REGEX MATCHALL "[^\n]*[^/\n]\n" members "${output}")
set(packed "")
foreach(member IN LISTS members)
    string(REGEX REPLACE "^grade_report/(.*)\n$" "\\1" member "${member}")
    list(APPEND packed "${member}")
endforeach()
set(extra ${packed})
list(REMOVE_ITEM extra ${committed})
set(lacking ${committed})
list(REMOVE_ITEM lacking ${packed})
set(failures "")
if(extra)
    list(JOIN extra ", " extra)
    list(APPEND failures "it packs what is not committed: ${extra}")
endif()
if(lacking)
    list(JOIN lacking ", " lacking)
    list(APPEND failures "it leaves out committed files: ${lacking}")
endif()
if(failures)
    list(JOIN failures "; " failures)
    message(FATAL_ERROR "dpkg-source -b over a clone named grade_report: ${failures}")
endif()
list(LENGTH committed count)
list(JOIN below ", " below)
message(STATUS "dpkg-source -b over a clone named grade_report packs its ${count} committed "
    "files, ${below} among them, and nothing that version control keeps")
