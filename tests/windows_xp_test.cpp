// The imports that windows/runtime_imports.cpp gives the program in place of Vista's, called as the
// runtime calls them: through the import table entries. Where KERNEL32 has the functions (wine,
// Vista and later) they must reach them; the wait without condition variables, which only XP
// takes, is checked on its own. Exits 0 when all hold, 1 after naming each that does not, and 77
// (skipped) with a compiler whose runtime needs none of them.
#include <cstdio>

#include "windows/runtime_imports.h"

#ifndef GRADE_REPORT_WINDOWS_XP_IMPORTS
int main()
{
    std::puts("this compiler's runtime imports nothing newer than Windows XP: nothing to check");
    return 77;
}
#else
namespace xp = grade_report::windows_xp;

namespace
{

int failures = 0;

void expect(bool holds, const char *what)
{
    if (!holds) {
        std::printf("failed: %s\n", what);
        ++failures;
    }
}

// What a waiter and the thread it waits for share: the lock, the condition and its flag, and
// the wake that the other thread gives once it has set the flag (none, as on XP).
struct Shared {
    CRITICAL_SECTION lock{};
    void *condition = nullptr;
    bool ready = false;
    xp::ConditionFunction *wake = nullptr;
};

DWORD __stdcall set_ready(void *argument)
{
    auto &shared = *static_cast<Shared *>(argument);
    // The waiter holds the lock until its wait gives it up: from here on it is waiting.
    EnterCriticalSection(&shared.lock);
    shared.ready = true;
    if (shared.wake != nullptr) {
        shared.wake(&shared.condition);
    }
    LeaveCriticalSection(&shared.lock);
    return 0;
}

// Waits for the flag that another thread sets, with <wait> as the wait; false when the flag is
// not seen within five seconds, or a wait returns timed out or without the lock.
bool waits_for_flag(Shared &shared, BOOL (*wait)(Shared &))
{
    InitializeCriticalSection(&shared.lock);
    xp::initialize_condition_import(&shared.condition);
    EnterCriticalSection(&shared.lock);
    HANDLE thread = CreateThread(nullptr, 0, set_ready, &shared, 0, nullptr);
    if (thread == nullptr) {
        LeaveCriticalSection(&shared.lock);
        DeleteCriticalSection(&shared.lock);
        return false;
    }
    const DWORD start = GetTickCount();
    bool woke = true;
    while (!shared.ready && GetTickCount() - start < 5000) {
        woke = wait(shared) != FALSE && woke &&
               shared.lock.OwningThread ==
                   reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(GetCurrentThreadId()));
    }
    const bool seen = shared.ready;
    LeaveCriticalSection(&shared.lock);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    DeleteCriticalSection(&shared.lock);
    return seen && woke;
}

} // namespace

int main()
{
    // Each wake through its import ends a wait that has begun. The wait is far longer than the
    // other thread takes: a wake that does not reach the waiter shows as a timeout.
    const auto wait_through_import = [](Shared &shared) {
        return xp::sleep_condition_import(&shared.condition, &shared.lock, 10000);
    };
    Shared woken_one;
    woken_one.wake = xp::wake_condition_import;
    expect(waits_for_flag(woken_one, wait_through_import),
           "a wait through the import ends when another thread wakes the condition");
    Shared woken_all;
    woken_all.wake = xp::wake_all_condition_import;
    expect(waits_for_flag(woken_all, wait_through_import),
           "a wait through the import ends when another thread wakes all of the condition");

    Shared idle;
    InitializeCriticalSection(&idle.lock);
    xp::initialize_condition_import(&idle.condition);
    EnterCriticalSection(&idle.lock);
    SetLastError(0);
    expect(!xp::sleep_condition_import(&idle.condition, &idle.lock, 20) &&
               GetLastError() == ERROR_TIMEOUT,
           "a timed wait through the import that nothing wakes ends with ERROR_TIMEOUT");
    xp::wake_condition_import(&idle.condition); // no waiter: nothing happens
    LeaveCriticalSection(&idle.lock);
    DeleteCriticalSection(&idle.lock);

    expect(xp::thread_id_import(GetCurrentThread()) == GetCurrentThreadId(),
           "GetThreadId through the import names the thread");

    Shared polled; // no wake, as on XP, where a wake does nothing
    expect(waits_for_flag(
               polled,
               [](Shared &shared) { return xp::sleep_without_condition(&shared.lock, INFINITE); }),
           "without condition variables, a waiter sees the flag set under the lock");

    CRITICAL_SECTION lock;
    InitializeCriticalSection(&lock);
    EnterCriticalSection(&lock);
    SetLastError(0);
    expect(!xp::sleep_without_condition(&lock, 0) && GetLastError() == ERROR_TIMEOUT &&
               lock.RecursionCount == 1,
           "without condition variables, a wait given no time times out and keeps the lock");
    LeaveCriticalSection(&lock);
    DeleteCriticalSection(&lock);

    if (failures == 0) {
        std::puts("the imports for Windows XP behave as KERNEL32's own");
    }
    return failures == 0 ? 0 : 1;
}
#endif
