# The checks of the documents and of the facts that they copy: the architectures, the version,
# the releases, the defaults, the remarks and the manual page.

# What the documents say of the architectures and releases is what the table gives.
add_test(NAME architectures.documents
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/architecture_documents"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/architecture_documents.cmake")
set_tests_properties(architectures.documents PROPERTIES LABELS lint)
# Nothing written by hand names an architecture that the table has not: one taken out of the
# table leaves no mention behind.
add_test(NAME architectures.no_other_mentioned
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/architecture_mentions.cmake")
set_tests_properties(architectures.no_other_mentioned PROPERTIES LABELS lint)

# The reader of the documents' blocks, which the walk and the by-hand tests take them from, reads
# each kind of block as it should and refuses the faults it must.
add_test(NAME documents.blocks
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/document_blocks"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/document_blocks.cmake")
# The documents name no version, which a new one would leave behind.
add_test(NAME documents.name_no_version
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/document_versions.cmake")
# Where they list the Debian releases, they list the table's, which a new one would leave behind.
add_test(NAME documents.name_every_release
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/document_releases.cmake")
# They are written in short sentences.
add_test(NAME documents.short_sentences
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/document_sentences.cmake")
set_tests_properties(documents.blocks documents.name_no_version documents.name_every_release
    documents.short_sentences PROPERTIES LABELS lint)

# Where the default grade and title are written out (main.cpp, the documents, debian/, the
# picture), they are those of CMakeLists.txt.
add_test(NAME defaults.copies
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -D "GRADE=${GRADE_REPORT_DEFAULT_GRADE}" -D "TITLE=${GRADE_REPORT_DEFAULT_TITLE}"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/default_copies.cmake")
set_tests_properties(defaults.copies PROPERTIES LABELS lint)

# The README's picture records the default title and grade, which ImageMagick's identify reads.
find_program(GRADE_REPORT_IDENTIFY identify)
if(GRADE_REPORT_IDENTIFY)
    add_test(NAME defaults.picture
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "IDENTIFY=${GRADE_REPORT_IDENTIFY}"
            -D "GRADE=${GRADE_REPORT_DEFAULT_GRADE}" -D "TITLE=${GRADE_REPORT_DEFAULT_TITLE}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/picture_defaults.cmake")
    set_tests_properties(defaults.picture PROPERTIES LABELS lint)
else()
    message(STATUS "The test of the picture's defaults is left out: identify not found (Debian "
        "package imagemagick; configure again once it is installed)")
endif()

# Where the remark table is written out (the README's and the manual page's tables, the two lines
# that the documents show), it is that of remarks.def.
add_test(NAME remarks.copies
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/remark_copies.cmake")
set_tests_properties(remarks.copies PROPERTIES LABELS lint)

# The same check, shown each spelling of a file name with a version, which it must name.
add_test(NAME documents.version_check_catches_names
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/document_version_names"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/document_version_names.cmake")
set_tests_properties(documents.version_check_catches_names PROPERTIES LABELS lint)

# The sentences' check, shown a small document, must name each long sentence and count as it
# should.
add_test(NAME documents.sentence_check_catches_long
    COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/document_sentence_faults"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/document_sentence_faults.cmake")
set_tests_properties(documents.sentence_check_catches_long PROPERTIES LABELS lint)

# The walk's reading of the packages that the documents install, which it asks apt about.
if(CMAKE_HOST_UNIX)
    add_test(NAME documents.walk_finds_packages
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/document_packages"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/document_packages.cmake")
    set_tests_properties(documents.walk_finds_packages PROPERTIES LABELS lint)
    # Its reading of what apt-get says a testing archive lacks.
    add_test(NAME documents.walk_tells_lacking
        COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            -D "SCRATCH_DIR=${CMAKE_CURRENT_BINARY_DIR}/apt_lacking"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/apt_lacking.cmake")
    set_tests_properties(documents.walk_tells_lacking PROPERTIES LABELS lint)
endif()

# The manual page renders without a single groff warning, and the check would notice one. The
# script looks for groff each time it runs, so that the tests run as soon as it is installed.
find_program(GRADE_REPORT_GROFF groff)
if(NOT GRADE_REPORT_GROFF)
    message(STATUS "Manual page tests skipped: groff not found (Debian package groff-base); "
        "they run once it is installed, with no new configure step")
endif()
foreach(case IN ITEMS "clean|${PROJECT_BINARY_DIR}/man/grade_report.1"
        "catches_roff_error|${CMAKE_CURRENT_SOURCE_DIR}/checks/roff_error.1")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 page)
    add_test(NAME man_page.${name}
        COMMAND "${CMAKE_COMMAND}" -D "PAGE=${page}" -D "EXPECT=${name}"
            -D "ONE_LINE=${GRADE_REPORT_DEFAULT_TITLE}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/man_page.cmake")
    set_tests_properties(man_page.${name} PROPERTIES SKIP_REGULAR_EXPRESSION "man page test skipped"
        LABELS lint)
endforeach()
# The check that a text stays on one line, shown a page whose one sentence is longer than a line.
file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/checks/broken_line.1" sentence REGEX "^This sentence")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/checks/broken_line.1")
add_test(NAME man_page.catches_broken_line
    COMMAND "${CMAKE_COMMAND}" "-DEXPECT=does not hold \"This sentence[^\"]*\" on one line"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/command_fails.cmake" --
        "${CMAKE_COMMAND}" -D "PAGE=${CMAKE_CURRENT_SOURCE_DIR}/checks/broken_line.1"
        -D EXPECT=clean -D "ONE_LINE=${sentence}"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/man_page.cmake")
set_tests_properties(man_page.catches_broken_line PROPERTIES
    SKIP_REGULAR_EXPRESSION "man page test skipped" LABELS lint)
