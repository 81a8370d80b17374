# Makes this Debian release's part of the dist, the files that users download: every program and
# package that it makes, in one folder with a SHA256SUMS file, the same bytes for every builder of
# one commit with the same packages. Each architecture's files are made on the first Debian
# release that carries it, the Windows zip and the source package on the first release of all
# (grade_report_dist_part() in cmake/LinuxArchitectures.cmake), so the dist takes one part from
# each release; then cmake/DistAssemble.cmake puts the parts together. From the top of the source
# tree:
#   cmake -P cmake/DistPart.cmake
# gives build/dist-debian<release>/ (cmake/DistFolder.cmake names it and its files). It makes the
# source package of the committed tree (dpkg-source -b of a clone, which names its commit in
# debian/commit, its modes and times made the same for every builder), unpacks it, and there
# runs dpkg-buildpackage for each architecture of the part (debian/rules), so that the part is
# what a rebuild from the source package alone makes. The part holds, for each architecture, the
# Debian package, the archive of the program linked statically and stripped, with its page,
# documents and notices (grade_report-<version>-linux-<arch>.tar.gz), and the .buildinfo that
# lists both with their sums and every package installed for the build; the Windows zip beside
# this machine's own package and the source package, if the part has them; and the commit, in
# grade_report-<version>-debian<release>-commit.txt, which each build writes and lists in its
# .buildinfo too. Run in an unpacked source package, with no git, it packs that tree in the same
# way, and makes the same part. Before it builds anything, it says what this part holds and which
# parts the other releases make, and checks that this machine has every package that the builds
# need, and stops, naming what is missing, when it has not; the folder appears only once it is
# whole. build/dist-debian<release>.build keeps the source package, the tree that was built and
# everything that dpkg-buildpackage wrote, its .changes files among them.
cmake_minimum_required(VERSION 3.25)
set(source_dir "${CMAKE_CURRENT_LIST_DIR}/..")
include("${CMAKE_CURRENT_LIST_DIR}/LinuxArchitectures.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/DistFolder.cmake")

# run(<folder> <command>...): runs the command there, and stops, showing what it said, if it fails.
function(run folder)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${folder}" RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed (${result}):\n${output}")
    endif()
endfunction()

grade_report_debian_release(debian)
if(DEFINED debian_problem)
    message(FATAL_ERROR "The dist cannot be made here: ${debian_problem}. BUILDING.md (Make "
        "the dist) says where it is made.")
endif()
grade_report_dist_part_folder(${debian_release} part_folder)
set(dist "${source_dir}/build/${part_folder}")
set(partial "${dist}.partial")
grade_report_dist_part_build(${debian_release} part_build)
set(unpacked "${source_dir}/build/${part_build}")
get_filename_component(work "${unpacked}" DIRECTORY)

# What this part holds, and what the others do, said first: no one release makes them all.
function(describe_part prefix)
    set(what "")
    if(${prefix}_architectures)
        list(JOIN ${prefix}_architectures ", " what)
        set(what "the programs and packages of ${what}")
    endif()
    if(${prefix}_windows)
        if(what)
            string(APPEND what "; ")
        endif()
        string(APPEND what "the Windows zip")
    endif()
    if(${prefix}_source)
        string(APPEND what " and the source package")
    endif()
    set(${prefix}_description "${what}" PARENT_SCOPE)
endfunction()
grade_report_dist_part(${debian_release} part)
describe_part(part)
set(others "")
foreach(entry IN LISTS GRADE_REPORT_DEBIAN_RELEASES)
    string(REGEX REPLACE "\\|.*" "" release "${entry}")
    grade_report_dist_part(${release} other)
    if(NOT release STREQUAL debian_release AND (other_architectures OR other_windows))
        describe_part(other)
        grade_report_debian_release_name(${release} other_name)
        string(APPEND others "\n  ${other_name} makes ${other_description}")
    endif()
endforeach()
if(part_description STREQUAL "")
    message(FATAL_ERROR "${debian_name} makes no part of the dist:${others}")
endif()
message(STATUS "${debian_name}'s part of the dist, into build/${part_folder}: "
    "${part_description}. The other parts:${others}\n"
    "  cmake -P cmake/DistAssemble.cmake puts them together (BUILDING.md, Make the dist)")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE native
    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The dist cannot be made here: it needs Debian's dpkg")
endif()
# The zip's build needs mingw-w64 for this machine: it goes with this machine's own package.
if(part_windows AND NOT native IN_LIST part_architectures)
    message(FATAL_ERROR "The dist cannot be made here: the Windows zip is made beside the "
        "package of this machine's own architecture, ${native}, which ${debian_name} "
        "does not make")
endif()

# The options of each architecture's dpkg-buildpackage: cross-built but for this machine's own,
# which also makes the Windows zip where the part has it.
function(build_options arch variable)
    if(arch STREQUAL "${native}")
        set(options -Pnocheck,pkg.grade-report.dist)
        if(part_windows)
            string(APPEND options ,pkg.grade-report.windows)
        endif()
    else()
        set(options -a${arch} -Pcross,nocheck,pkg.grade-report.dist)
    endif()
    set(${variable} ${options} PARENT_SCOPE)
endfunction()

# What the builds need of this machine, all checked before anything is built: for each build,
# dpkg-checkbuilddeps with its architecture and profiles reads debian/control's Build-Depends and
# build-essential, as dpkg-buildpackage does before it builds, and apt-get build-dep with the same
# installs them. python3-debian checks the .buildinfo files once the builds are done, which is no
# build's dependency, so dpkg is asked of it alone.
set(missing "")
set(installs "")
foreach(arch IN LISTS part_architectures)
    build_options(${arch} options)
    execute_process(COMMAND dpkg-checkbuilddeps ${options} WORKING_DIRECTORY "${source_dir}"
        RESULT_VARIABLE result OUTPUT_VARIABLE unmet ERROR_VARIABLE unmet)
    if(NOT result EQUAL 0)
        string(REGEX REPLACE "^.*Unmet build dependencies: " "" unmet "${unmet}")
        string(STRIP "${unmet}" unmet)
        list(JOIN options " " shown)
        list(APPEND missing "for ${arch}: ${unmet}")
        list(APPEND installs "apt-get build-dep ${shown} ./")
    endif()
endforeach()
execute_process(COMMAND dpkg-query --show "--showformat=\${db:Status-Status}" python3-debian
    OUTPUT_VARIABLE status ERROR_QUIET)
if(NOT status STREQUAL "installed")
    list(APPEND missing "for the check of the .buildinfo files: python3-debian")
    list(APPEND installs "apt-get install --no-install-recommends python3-debian")
endif()

# The C library is linked into every Linux program, and its licence, the LGPL, asks that its source
# be offered from the same place: the part holds the Debian source package of each glibc that its
# programs carry, which apt-get source fetches at that version from a deb-src line. That is the
# source of this machine's libc6-dev, and for a cross build the glibc that the cross C library
# records having been built from (Built-Using).
set(libc_versions "")
foreach(arch IN LISTS part_architectures)
    if(arch STREQUAL native)
        execute_process(COMMAND dpkg-query --show "--showformat=\${source:Version}" libc6-dev
            OUTPUT_VARIABLE version RESULT_VARIABLE result ERROR_QUIET)
    else()
        execute_process(COMMAND dpkg-query --show "--showformat=\${Built-Using}"
            libc6-dev-${arch}-cross OUTPUT_VARIABLE used RESULT_VARIABLE result ERROR_QUIET)
        set(version "")
        if(used MATCHES "(^|, )${GRADE_REPORT_LIBC_SOURCE} \\(= ([^)]+)\\)")
            set(version "${CMAKE_MATCH_2}")
        endif()
    endif()
    # Not installed yet: dpkg-checkbuilddeps has named it.
    if(result EQUAL 0 AND NOT version STREQUAL "")
        list(APPEND libc_versions "${version}")
    endif()
endforeach()
list(REMOVE_DUPLICATES libc_versions)
# Asked of all at once: apt-get reads the archive's whole index of sources each time.
set(wanted "")
foreach(version IN LISTS libc_versions)
    list(APPEND wanted "${GRADE_REPORT_LIBC_SOURCE}=${version}")
endforeach()
if(part_architectures AND NOT wanted)
    set(wanted ${GRADE_REPORT_LIBC_SOURCE})
endif()
set(unfetchable "")
if(wanted)
    execute_process(COMMAND apt-get --print-uris source ${wanted} RESULT_VARIABLE result
        OUTPUT_QUIET ERROR_VARIABLE said)
    if(NOT result EQUAL 0)
        string(REGEX REPLACE "\n+$" "" said "${said}")
        string(REPLACE "\n" "\n    " said "${said}")
        list(JOIN wanted " " shown)
        set(unfetchable "apt-get source ${shown}:\n    ${said}")
    endif()
endif()
set(source_problem "")
if(unfetchable)
    string(CONCAT source_problem "The part holds the source package of the C library that its "
        "programs carry, and apt-get cannot fetch it:\n    ${unfetchable}\napt-get source needs a "
        "deb-src line beside each deb line of Debian's archive, and apt-get update then. As root, "
        "where /etc/apt/sources.list holds the deb lines:\n"
        "    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list"
        " >/etc/apt/sources.list.d/deb-src.list\n"
        "    apt-get update\nWhere /etc/apt/sources.list.d/debian.sources holds them, make each "
        "\"Types: deb\" there \"Types: deb deb-src\" (BUILDING.md, Make the dist)")
endif()
if(missing)
    list(JOIN missing "\n    " missing)
    list(JOIN installs "\n    " installs)
    message(FATAL_ERROR "The dist cannot be made on this machine, and nothing was built. "
        "Packages not installed:\n    ${missing}\n  As root, from the top of the tree:\n    "
        "${installs}\n  BUILDING.md (Build the Debian packages) adds the architectures first. "
        "Where apt-get refuses one (a libc6 at another version than this machine's, as with "
        "Debian 12's security updates), make this part in a root of ${debian_name} "
        "from the main archive alone, where every one of them installs (BUILDING.md, Make the "
        "dist)\n${source_problem}")
elseif(source_problem)
    message(FATAL_ERROR "The dist cannot be made on this machine, and nothing was built. "
        "${source_problem}")
endif()

# The environment is the builds' own, whatever the caller's, so that the .buildinfo files, which
# record it, are the same for every builder: the caller's PATH and HOME, the C locale, one job
# (dpkg records the number), no test suite (the suite tests these programs) and no debugging
# symbols package (the dist has none; the packages are the same bytes without it).
set(build_environment /usr/bin/env -i "PATH=$ENV{PATH}" "HOME=$ENV{HOME}" LC_ALL=C.UTF-8
    "DEB_BUILD_OPTIONS=nocheck noautodbgsym")

# The source: the committed tree, cloned, with its commit named in it; or, where this is no git
# tree, this tree as a source package unpacked has it, which names its commit already, but its
# build/. dpkg-source packs every file of the folder.
grade_report_dist_source_commit(source_commit)
set(source "${work}/source/${GRADE_REPORT_DEBIAN_PACKAGE_NAME}")
file(REMOVE_RECURSE "${dist}" "${partial}" "${work}")
file(MAKE_DIRECTORY "${work}/source")
# Fetched before anything is built: an archive can list a source package that it serves no file
# of (Debian's testing, for a time). apt-get's own errors are shown as it says them.
set(libc_dir "${work}/libc-source")
file(MAKE_DIRECTORY "${libc_dir}")
if(libc_versions)
    list(JOIN wanted " " shown)
    message(STATUS "apt-get source --download-only ${shown}: the C library's source")
    execute_process(COMMAND apt-get --quiet --quiet source --download-only ${wanted}
        WORKING_DIRECTORY "${libc_dir}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The dist cannot be made on this machine, and nothing was built: "
            "apt-get could not fetch the source of the C library that the part's programs carry "
            "(${shown}), as it says above. The part must carry it (BUILDING.md, Make the dist)")
    endif()
endif()
if(EXISTS "${source_dir}/.git")
    run("${work}" git clone --quiet "${source_dir}" "${source}")
    execute_process(COMMAND git -C "${source}" rev-parse HEAD
        OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND git -C "${source_dir}" status --porcelain --untracked-files=no
        OUTPUT_VARIABLE changes)
    if(NOT changes STREQUAL "")
        message(STATUS "The work tree has changes that are not committed: the part is made from "
            "commit ${commit} as it was committed, without them")
    endif()
    file(WRITE "${source}/${source_commit}" "${commit}\n")
elseif(EXISTS "${source_dir}/${source_commit}")
    file(GLOB entries RELATIVE "${source_dir}" "${source_dir}/*" "${source_dir}/.*")
    list(REMOVE_ITEM entries build . ..)
    foreach(entry IN LISTS entries)
        file(COPY "${source_dir}/${entry}" DESTINATION "${source}")
    endforeach()
    file(STRINGS "${source}/${source_commit}" commit LIMIT_COUNT 1)
    message(STATUS "This tree is no git tree: the part is made from it as its source package, "
        "of commit ${commit}")
else()
    message(FATAL_ERROR "The dist is made from a git tree, or from its source package, which "
        "names its commit in ${source_commit}; this tree is neither")
endif()
# dpkg-source's tar keeps each file's mode, which the checkout gave it under the builder's umask,
# and a time older than the changelog's: both made the same for every builder.
execute_process(COMMAND dpkg-parsechangelog -l "${source}/debian/changelog" -S Timestamp
    OUTPUT_VARIABLE timestamp OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT timestamp MATCHES "^[0-9]+$")
    message(FATAL_ERROR "dpkg-parsechangelog gives no time for debian/changelog's latest entry")
endif()
run("${source}" chmod -R u=rwX,go=rX .)
run("${source}" find . -exec touch -h -d "@${timestamp}" {} +)
run("${work}" ${build_environment} dpkg-source --build "source/${GRADE_REPORT_DEBIAN_PACKAGE_NAME}")
grade_report_dist_source_package(source_package)
list(GET source_package 0 dsc)
run("${work}" ${build_environment} dpkg-source --extract "${dsc}" "${unpacked}")

foreach(arch IN LISTS part_architectures)
    build_options(${arch} options)
    list(JOIN options " " shown)
    message(STATUS "dpkg-buildpackage ${shown}: the package and program of ${arch}")
    run("${unpacked}" ${build_environment}
        dpkg-buildpackage ${options} --jobs=1 -us -uc -b)
endforeach()

# The C library's source packages, each held to its .dsc: the source and version asked for, and
# every file with the size and sum that it lists. (apt-get checks them against the archive's
# signed index too.)
set(libc_files "")
foreach(version IN LISTS libc_versions)
    grade_report_dist_libc_source("${version}" dsc_name)
    if(NOT EXISTS "${libc_dir}/${dsc_name}")
        message(FATAL_ERROR "apt-get source ${GRADE_REPORT_LIBC_SOURCE}=${version} gave no "
            "${dsc_name}")
    endif()
    file(STRINGS "${libc_dir}/${dsc_name}" fields)
    set(section "")
    set(named "")
    set(record_source "")
    set(record_version "")
    foreach(line IN LISTS fields)
        if(line MATCHES "^Source: (.*)$")
            set(record_source "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^Version: (.*)$")
            set(record_version "${CMAKE_MATCH_1}")
        endif()
        if(line MATCHES "^([A-Za-z0-9-]+):")
            set(section "${CMAKE_MATCH_1}")
        elseif(section STREQUAL "Checksums-Sha256" AND line MATCHES "^ ([0-9a-f]+) ([0-9]+) (.+)$")
            set(sum "${CMAKE_MATCH_1}")
            set(size "${CMAKE_MATCH_2}")
            set(name "${CMAKE_MATCH_3}")
            file(SIZE "${libc_dir}/${name}" actual_size)
            file(SHA256 "${libc_dir}/${name}" actual_sum)
            if(NOT actual_size EQUAL size OR NOT actual_sum STREQUAL sum)
                message(FATAL_ERROR "${name} has not the size and sum that ${dsc_name} gives")
            endif()
            list(APPEND named "${name}")
        endif()
    endforeach()
    if(NOT record_source STREQUAL GRADE_REPORT_LIBC_SOURCE OR NOT record_version STREQUAL version
            OR NOT named)
        message(FATAL_ERROR "${dsc_name} is \"${record_source}\" \"${record_version}\" with "
            "\"${named}\": not ${GRADE_REPORT_LIBC_SOURCE} ${version} with its files")
    endif()
    list(APPEND libc_files "libc-source/${dsc_name}")
    list(TRANSFORM named PREPEND "libc-source/")
    list(APPEND libc_files ${named})
endforeach()
list(REMOVE_DUPLICATES libc_files) # versions of one upstream share its tarball

# Each program's notices name its C library's source package, which must be one of those fetched:
# so the versions read above are those that the links took in.
foreach(arch IN LISTS part_architectures)
    grade_report_dist_archive(${arch} archive)
    grade_report_dist_notices(notices)
    string(REGEX REPLACE "[.]tar[.]gz$" "" folder_name "${archive}")
    execute_process(COMMAND tar --extract --gzip --to-stdout --file "${work}/${archive}"
        "${folder_name}/${notices}" OUTPUT_VARIABLE text RESULT_VARIABLE result)
    string(REGEX MATCHALL "in the dist beside this program:\n +[^ \n]+[.]dsc" named "${text}")
    list(TRANSFORM named REPLACE "^.*:\n +" "libc-source/")
    set(unfetched ${named})
    if(libc_files)
        list(REMOVE_ITEM unfetched ${libc_files})
    endif()
    if(NOT result EQUAL 0 OR NOT named OR unfetched)
        message(FATAL_ERROR "${archive}'s ${notices} should name the source package of its C "
            "library, one of \"${libc_files}\", but names \"${named}\"")
    endif()
endforeach()

# Into the part, each readable by all, whatever the builder's umask.
grade_report_dist_part_files(${debian_release} names)
file(MAKE_DIRECTORY "${partial}")
foreach(name IN LISTS names libc_files)
    file(COPY "${work}/${name}" DESTINATION "${partial}"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()

# Each .buildinfo lists its build's files with their sums, the .dsc its tarball, and every file of
# the part is listed.
run("${source_dir}" python3 -B cmake/buildinfo.py --folder "${partial}")

grade_report_finish_dist_folder("${partial}" "${dist}" count)
message(STATUS "build/${part_folder}: ${count} files and SHA256SUMS. The other "
    "parts:${others}\n  cmake -P cmake/DistAssemble.cmake puts them together")
