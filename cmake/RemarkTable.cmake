# grade_report_read_remarks(<top of the sources>)
# Reads the remark table, remarks.def, into GRADE_REPORT_GRADES (its grades, in order),
# GRADE_REPORT_REMARK_<grade> (each one's remark) and GRADE_REPORT_OTHER_REMARK (that of every
# other byte). It stops at a line of another form, or a grade given twice.
function(grade_report_read_remarks source_dir)
    set(table "${source_dir}/remarks.def")
    # Every line but the comments; a ; would split a line, and the form refuses it.
    file(STRINGS "${table}" lines REGEX "^([^/]|/[^/])")
    set(remark "\"([A-Za-z0-9 .,!?]+)\"")
    set(grades "")
    unset(other)
    foreach(line IN LISTS lines)
        if(line MATCHES "^GRADE_REMARK\\(([A-Za-z0-9]), ${remark}\\)$")
            if(CMAKE_MATCH_1 IN_LIST grades)
                message(FATAL_ERROR "${table}: the grade ${CMAKE_MATCH_1} is given twice")
            endif()
            list(APPEND grades ${CMAKE_MATCH_1})
            set(GRADE_REPORT_REMARK_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
        elseif(line MATCHES "^OTHER_GRADES\\(${remark}\\)$" AND NOT DEFINED other)
            set(other "${CMAKE_MATCH_1}")
        else()
            message(FATAL_ERROR "${table}: \"${line}\" is neither GRADE_REMARK(<letter or digit>, "
                "\"<remark>\") nor the one OTHER_GRADES(\"<remark>\"), a remark being letters, "
                "digits, blanks and . , ! ? alone")
        endif()
    endforeach()
    if(NOT DEFINED other)
        message(FATAL_ERROR "${table} has no OTHER_GRADES(\"<remark>\") line")
    endif()
    set(GRADE_REPORT_GRADES ${grades} PARENT_SCOPE)
    set(GRADE_REPORT_OTHER_REMARK "${other}" PARENT_SCOPE)
endfunction()
