#ifndef GRADE_REPORT_RUNTIME_IMPORTS_H
#define GRADE_REPORT_RUNTIME_IMPORTS_H

// The imports that runtime_imports.cpp gives the program, for its test. The win32 thread layer of
// MinGW-w64's GCC 13 and newer calls five functions that Windows XP lacks, so only that compiler
// gets them.
#if defined(__MINGW32__) && defined(__i386__) && !defined(__clang__) && __GNUC__ >= 13
#define GRADE_REPORT_WINDOWS_XP_IMPORTS 1

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace grade_report::windows_xp
{

using ConditionFunction = void __stdcall(void *condition);
using SleepFunction = BOOL __stdcall(void *condition, CRITICAL_SECTION *lock, DWORD milliseconds);
using ThreadIdFunction = DWORD __stdcall(HANDLE thread);

// SleepConditionVariableCS where there are no condition variables: returns as woken, or with
// ERROR_TIMEOUT when given no time at all, holding the lock either way.
BOOL sleep_without_condition(CRITICAL_SECTION *lock, DWORD milliseconds);

// The import table entries that the runtime's code calls through, named as MinGW-w64's import
// library names them.
extern ConditionFunction *const
    initialize_condition_import __asm__("__imp__InitializeConditionVariable@4");
extern ConditionFunction *const wake_condition_import __asm__("__imp__WakeConditionVariable@4");
extern ConditionFunction *const
    wake_all_condition_import __asm__("__imp__WakeAllConditionVariable@4");
extern SleepFunction *const sleep_condition_import __asm__("__imp__SleepConditionVariableCS@12");
extern ThreadIdFunction *const thread_id_import __asm__("__imp__GetThreadId@4");

} // namespace grade_report::windows_xp

#endif

#endif
