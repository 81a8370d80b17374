# The bookkeeping of a check's table of cases, so that the table cannot pass having run fewer
# cases than it lists, or none: a slip that returns from a case before it runs would otherwise
# pass unseen. Included by the checks of tests/checks/ whose cases are calls of a function.
#   case_listed(<case>)                  first thing in the case's function: the table lists it
#   case_ran(<case>)                     once the case's command has run and its answer is read
#   case_left_out(<case> <reason>)       this machine cannot run it, for the reason given (what a
#                                        tool said), which may not be empty
#   cases_all_ran(<table> <variable>)    at the end: stops when no case ran, when a case was
#                                        neither run nor left out, or was listed twice; sets
#                                        <variable> to the number that ran, and says which were
#                                        left out and why
# The names of the cases are unique within their table.

function(case_listed case)
    get_property(listed GLOBAL PROPERTY case_table_listed)
    if(case IN_LIST listed)
        set_property(GLOBAL APPEND PROPERTY case_table_twice "${case}")
    endif()
    set_property(GLOBAL APPEND PROPERTY case_table_listed "${case}")
endfunction()

function(case_ran case)
    set_property(GLOBAL APPEND PROPERTY case_table_ran "${case}")
endfunction()

function(case_left_out case reason)
    if(reason STREQUAL "")
        set_property(GLOBAL APPEND PROPERTY case_table_no_reason "${case}")
    endif()
    set_property(GLOBAL APPEND PROPERTY case_table_left_out "${case}")
    set_property(GLOBAL APPEND PROPERTY case_table_reasons "${case}: ${reason}")
endfunction()

function(cases_all_ran table variable)
    foreach(kind IN ITEMS listed ran left_out reasons twice no_reason)
        get_property(${kind} GLOBAL PROPERTY case_table_${kind})
    endforeach()
    list(LENGTH listed listed_count)
    if(ran)
        list(REMOVE_DUPLICATES ran)
    endif()
    list(LENGTH ran ran_count)
    set(problems "")
    if(ran_count EQUAL 0)
        list(APPEND problems "none of its ${listed_count} cases ran")
    endif()
    set(not_run "")
    foreach(case IN LISTS listed)
        if(NOT case IN_LIST ran AND NOT case IN_LIST left_out)
            list(APPEND not_run "${case}")
        endif()
    endforeach()
    if(not_run AND ran_count GREATER 0)
        list(JOIN not_run ", " not_run)
        string(CONCAT problem "of its ${listed_count} cases, ${ran_count} ran, and these neither "
            "ran nor were left out: ${not_run}")
        list(APPEND problems "${problem}")
    endif()
    foreach(case IN LISTS ran left_out)
        if(NOT case IN_LIST listed)
            list(APPEND problems "${case} ran or was left out, but was never listed")
        endif()
    endforeach()
    foreach(kind IN ITEMS twice no_reason)
        if(${kind})
            list(REMOVE_DUPLICATES ${kind})
            list(JOIN ${kind} ", " ${kind})
        endif()
    endforeach()
    if(twice)
        list(APPEND problems "these cases are listed twice: ${twice}")
    endif()
    if(no_reason)
        list(APPEND problems "these were left out with no reason: ${no_reason}")
    endif()
    if(problems)
        list(JOIN problems "; " problems)
        message(FATAL_ERROR "${table}: ${problems}")
    endif()
    foreach(reason IN LISTS reasons)
        message(STATUS "left out: ${reason}")
    endforeach()
    set(${variable} ${ran_count} PARENT_SCOPE)
endfunction()
