// The Windows side of child_process.h: a child started with CreateProcess, in the runner's console
// or in none, and the console's title read with the console API.
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include <string.h> // _strnicmp is the C runtime's own, which <cstring> need not declare

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "child_process.h"
#include "child_process_platform.h"
#include "command_line.h"

namespace harness
{
namespace
{

[[noreturn]] void fail_system(const std::string &what)
{
    throw std::runtime_error(what + " failed with Windows error " + std::to_string(GetLastError()));
}

HANDLE handle(const platform::Stream &stream)
{
    return stream.get();
}

platform::Stream stream(HANDLE handle, const std::string &what)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        fail_system(what);
    }
    return platform::Stream(handle);
}

void let_child_inherit(const platform::Stream &stream)
{
    if (stream.is_open() &&
        SetHandleInformation(handle(stream), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) == 0) {
        fail_system("SetHandleInformation");
    }
}

platform::Stream open_file(const std::string &path, DWORD access, DWORD disposition)
{
    return stream(CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr),
                  "CreateFile " + path);
}

// The runner's environment with TERM as the options have it, as CreateProcess takes it: each
// variable ended by a NUL, and one more NUL at the end.
std::string child_environment(const ChildOptions &options)
{
    std::string block;
    char *const strings = GetEnvironmentStringsA();
    if (strings == nullptr) {
        fail_system("GetEnvironmentStrings");
    }
    for (const char *entry = strings; *entry != '\0'; entry += std::strlen(entry) + 1) {
        if (_strnicmp(entry, "TERM=", 5) != 0) {
            block.append(entry, std::strlen(entry) + 1);
        }
    }
    FreeEnvironmentStringsA(strings);
    if (options.term) {
        block += "TERM=" + *options.term + '\0';
    }
    block += '\0';
    return block;
}

// Reads <from> until every writer has closed it.
std::thread read_all(const platform::Stream &from, std::string &sink)
{
    if (!from.is_open()) {
        return {};
    }
    return std::thread([from = handle(from), &sink] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
            sink.append(buffer, got);
        }
    });
}

std::string console_title()
{
    std::string title(65536, '\0'); // the most a console keeps
    const DWORD length = GetConsoleTitleA(title.data(), static_cast<DWORD>(title.size()));
    title.resize(length);
    return title;
}

} // namespace

const Capabilities &capabilities()
{
    static const Capabilities windows{"Windows", false, false, false};
    return windows;
}

namespace platform
{

void Stream::close()
{
    if (native_ != none) {
        CloseHandle(native_);
        native_ = none;
    }
}

Pipe make_pipe()
{
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (CreatePipe(&read_end, &write_end, nullptr, 0) == 0) {
        fail_system("CreatePipe");
    }
    return {stream(read_end, "CreatePipe"), stream(write_end, "CreatePipe")};
}

Stream open_null_input()
{
    return open_file("NUL", GENERIC_READ, OPEN_EXISTING);
}

Stream open_output_file(const std::string &path)
{
    return open_file(path, GENERIC_WRITE, CREATE_ALWAYS);
}

Stream open_always_full()
{
    throw std::logic_error("Windows has no device that is always full");
}

ChildResult start_and_collect(const ChildOptions &options, Plumbing &plumbing)
{
    const bool in_console = options.console == Console::observed;
    if (plumbing.in_from_console) {
        plumbing.child_in = open_file("CONIN$", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    }
    for (const Stream *given : {&plumbing.child_in, &plumbing.child_out, &plumbing.child_err}) {
        let_child_inherit(*given);
    }
    // Anything left by an earlier run would pass for the child's title.
    constexpr const char *runner_title = "grade_report test runner";
    if (in_console && SetConsoleTitleA(runner_title) == 0) {
        fail_system("SetConsoleTitle (the runner needs a console of its own)");
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = handle(plumbing.child_in);
    startup.hStdOutput = handle(plumbing.child_out);
    startup.hStdError = handle(plumbing.child_err);
    std::string command_line = windows_command_line(options.argv);
    std::string environment = child_environment(options);
    // Without a console of its own, the child gets none: there is no title to set.
    const DWORD flags = in_console ? 0 : DETACHED_PROCESS;
    PROCESS_INFORMATION started{};
    if (CreateProcessA(options.argv.front().c_str(), command_line.data(), nullptr, nullptr, TRUE,
                       flags, environment.data(), nullptr, &startup, &started) == 0) {
        fail_system("CreateProcess " + options.argv.front());
    }
    const Stream process = stream(started.hProcess, "CreateProcess");
    const Stream thread = stream(started.hThread, "CreateProcess");
    plumbing.child_in.close();
    plumbing.child_out.close();
    plumbing.child_err.close();

    ChildResult result;
    std::thread out_reader = read_all(plumbing.out_reader, result.out);
    std::thread err_reader = read_all(plumbing.err_reader, result.err);
    if (options.input == Input::data) {
        // A child that exits without reading may leave the pipe broken: that is its business.
        DWORD written = 0;
        WriteFile(handle(plumbing.input_writer), options.input_data.data(),
                  static_cast<DWORD>(options.input_data.size()), &written, nullptr);
        plumbing.input_writer.close();
    }

    if (WaitForSingleObject(handle(process), static_cast<DWORD>(options.timeout.count())) ==
        WAIT_TIMEOUT) {
        TerminateProcess(handle(process), 1);
        WaitForSingleObject(handle(process), INFINITE);
        result.timed_out = true;
    }
    DWORD exit_code = 0;
    if (GetExitCodeProcess(handle(process), &exit_code) == 0) {
        fail_system("GetExitCodeProcess");
    }
    result.exited = !result.timed_out;
    result.exit_code = static_cast<int>(exit_code);
    if (in_console) {
        // The console keeps only its last title.
        const std::string title = console_title();
        if (title != runner_title) {
            result.titles.push_back(title);
        }
    }
    plumbing.input_writer.close(); // an open pipe's writer, kept open until the child is done
    if (out_reader.joinable()) {
        out_reader.join();
    }
    if (err_reader.joinable()) {
        err_reader.join();
    }
    return result;
}

} // namespace platform
} // namespace harness
