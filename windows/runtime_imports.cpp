// Windows XP lacks five functions that the win32 thread layer of MinGW-w64's GCC 13 and newer
// calls: InitializeConditionVariable, WakeConditionVariable, WakeAllConditionVariable and
// SleepConditionVariableCS (libgcc's gthr-win32-cond.o, which libstdc++'s guard for function
// statics, guard.o, brings in) and GetThreadId (gthr-win32.o, which std::locale's one-time set-up
// brings in). Windows refuses to start a program that imports a function its DLLs lack, even one
// never called. So the program provides those imports itself: each calls the system's function
// where KERNEL32 has it (Vista and later), found by name at the call, and otherwise does without.
// Linked into the program, they leave nothing for the linker to take from KERNEL32's import
// library; with another compiler, this file adds nothing.
//
// Without Vista's condition variables, a wait gives up the lock, sleeps a millisecond, takes the
// lock again and returns as woken, and a wake has nothing to do: a condition variable may wake a
// waiter at any time, so every caller checks its condition again after a wait, and this is
// still a correct one. GetThreadId is reached only through __gthr_win32_equal, which nothing in
// the program calls; on XP it stops the program rather than give a wrong answer.
#include "runtime_imports.h"

#ifdef GRADE_REPORT_WINDOWS_XP_IMPORTS

#include <cstdlib>

namespace grade_report::windows_xp
{
namespace
{

// KERNEL32's function called <name>, or nullptr on a Windows older than it.
template <typename Function> Function *system_function(const char *name)
{
    // Through void (*)(), which any function pointer type may be cast to and from.
    const auto found =
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name));
    return reinterpret_cast<Function *>(found);
}

void __stdcall initialize_condition(void *condition)
{
    if (const auto system = system_function<ConditionFunction>("InitializeConditionVariable")) {
        system(condition);
    }
}

void __stdcall wake_condition(void *condition)
{
    if (const auto system = system_function<ConditionFunction>("WakeConditionVariable")) {
        system(condition);
    }
}

void __stdcall wake_all_condition(void *condition)
{
    if (const auto system = system_function<ConditionFunction>("WakeAllConditionVariable")) {
        system(condition);
    }
}

BOOL __stdcall sleep_condition(void *condition, CRITICAL_SECTION *lock, DWORD milliseconds)
{
    if (const auto system = system_function<SleepFunction>("SleepConditionVariableCS")) {
        return system(condition, lock, milliseconds);
    }
    return sleep_without_condition(lock, milliseconds);
}

DWORD __stdcall thread_id(HANDLE thread)
{
    if (const auto system = system_function<ThreadIdFunction>("GetThreadId")) {
        return system(thread);
    }
    std::abort();
}

} // namespace

BOOL sleep_without_condition(CRITICAL_SECTION *lock, DWORD milliseconds)
{
    if (milliseconds == 0) {
        SetLastError(ERROR_TIMEOUT);
        return FALSE;
    }
    LeaveCriticalSection(lock);
    Sleep(1);
    EnterCriticalSection(lock);
    return TRUE;
}

[[gnu::used]] ConditionFunction *const initialize_condition_import = initialize_condition;
[[gnu::used]] ConditionFunction *const wake_condition_import = wake_condition;
[[gnu::used]] ConditionFunction *const wake_all_condition_import = wake_all_condition;
[[gnu::used]] SleepFunction *const sleep_condition_import = sleep_condition;
[[gnu::used]] ThreadIdFunction *const thread_id_import = thread_id;

} // namespace grade_report::windows_xp

#endif
