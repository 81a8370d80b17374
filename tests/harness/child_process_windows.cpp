// The Windows side of child_process.h: children started with CreateProcess, their standard
// streams on pipes, files or nothing, and the console title read with the console API.
#include "child_process.h"

#include <stdexcept>
#include <thread>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "command_line.h"

namespace harness
{
namespace
{

[[noreturn]] void fail_system(const std::string &what)
{
    throw std::runtime_error(what + " failed with Windows error " + std::to_string(GetLastError()));
}

// A handle that is closed when it goes out of scope.
class Handle
{
  public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    Handle(Handle &&other) noexcept : handle_(other.handle_)
    {
        other.handle_ = nullptr;
    }
    Handle &operator=(Handle &&other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Handle()
    {
        close();
    }

    HANDLE get() const
    {
        return handle_;
    }
    void close()
    {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
            handle_ = nullptr;
        }
    }

  private:
    HANDLE handle_ = nullptr;
};

SECURITY_ATTRIBUTES inheritable()
{
    return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

// Both ends may pass to a child; keep_from_child() takes back the runner's.
struct Pipe {
    Handle read_end;
    Handle write_end;
};

Pipe make_pipe()
{
    SECURITY_ATTRIBUTES attributes = inheritable();
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (CreatePipe(&read_end, &write_end, &attributes, 0) == 0) {
        fail_system("CreatePipe");
    }
    return {Handle(read_end), Handle(write_end)};
}

void keep_from_child(const Handle &handle)
{
    if (SetHandleInformation(handle.get(), HANDLE_FLAG_INHERIT, 0) == 0) {
        fail_system("SetHandleInformation");
    }
}

Handle open_for_child(const std::string &path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES attributes = inheritable();
    Handle file(CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                            disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == nullptr) {
        fail_system("CreateFile " + path);
    }
    return file;
}

// Every handle of one run: those the child gets, and those the runner keeps.
struct Plumbing {
    Handle child_in;
    Handle child_out;
    Handle child_err;
    Handle input_writer;
    Handle out_reader;
    Handle err_reader;
};

void plumb(const ChildOptions &options, Plumbing &plumbing)
{
    if (options.input == Input::null) {
        plumbing.child_in = open_for_child("NUL", GENERIC_READ, OPEN_EXISTING);
    } else {
        Pipe in = make_pipe();
        keep_from_child(in.write_end);
        plumbing.child_in = std::move(in.read_end);
        plumbing.input_writer = std::move(in.write_end);
    }
    switch (options.output) {
    case Output::pipe: {
        Pipe out = make_pipe();
        keep_from_child(out.read_end);
        plumbing.out_reader = std::move(out.read_end);
        plumbing.child_out = std::move(out.write_end);
        break;
    }
    case Output::file:
        plumbing.child_out = open_for_child(options.output_file, GENERIC_WRITE, CREATE_ALWAYS);
        break;
    case Output::broken_pipe: {
        Pipe out = make_pipe();
        out.read_end.close();
        plumbing.child_out = std::move(out.write_end);
        break;
    }
    case Output::closed:
        break; // no handle at all
    case Output::dev_full:
    case Output::terminal:
        throw std::invalid_argument("Windows has no device that is always full, and the runner "
                                    "does not read its console's screen");
    }
    Pipe err = make_pipe();
    keep_from_child(err.read_end);
    plumbing.err_reader = std::move(err.read_end);
    plumbing.child_err = std::move(err.write_end);
}

// Reads <from> until every writer has closed it.
std::thread read_all(const Handle &from, std::string &sink)
{
    if (from.get() == nullptr) {
        return {};
    }
    return std::thread([handle = from.get(), &sink] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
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

ChildResult run_child(const ChildOptions &options)
{
    if (options.argv.empty()) {
        throw std::invalid_argument("run_child needs a command");
    }
    Plumbing plumbing;
    plumb(options, plumbing);

    // Anything left by an earlier run would pass for the child's title.
    constexpr const char *runner_title = "grade_report test runner";
    if (options.terminal == Terminal::pty && SetConsoleTitleA(runner_title) == 0) {
        fail_system("SetConsoleTitle (the runner needs a console of its own)");
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = plumbing.child_in.get();
    startup.hStdOutput = plumbing.child_out.get();
    startup.hStdError = plumbing.child_err.get();
    std::string command_line = windows_command_line(options.argv);
    // Without a terminal, the child gets no console: there is no title to set.
    const DWORD flags = options.terminal == Terminal::pty ? 0 : DETACHED_PROCESS;
    PROCESS_INFORMATION started{};
    if (CreateProcessA(options.argv.front().c_str(), command_line.data(), nullptr, nullptr, TRUE,
                       flags, nullptr, nullptr, &startup, &started) == 0) {
        fail_system("CreateProcess " + options.argv.front());
    }
    const Handle process(started.hProcess);
    const Handle thread(started.hThread);
    plumbing.child_in.close();
    plumbing.child_out.close();
    plumbing.child_err.close();

    ChildResult result;
    std::thread out_reader = read_all(plumbing.out_reader, result.out);
    std::thread err_reader = read_all(plumbing.err_reader, result.err);
    if (options.input == Input::data) {
        // A child that exits without reading may leave the pipe broken: that is its business.
        DWORD written = 0;
        WriteFile(plumbing.input_writer.get(), options.input_data.data(),
                  static_cast<DWORD>(options.input_data.size()), &written, nullptr);
        plumbing.input_writer.close();
    }

    if (WaitForSingleObject(process.get(), static_cast<DWORD>(options.timeout.count())) ==
        WAIT_TIMEOUT) {
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), INFINITE);
        result.timed_out = true;
    }
    DWORD exit_code = 0;
    if (GetExitCodeProcess(process.get(), &exit_code) == 0) {
        fail_system("GetExitCodeProcess");
    }
    result.exited = !result.timed_out;
    result.exit_code = static_cast<int>(exit_code);
    if (options.terminal == Terminal::pty) {
        result.console_title = console_title();
    }
    plumbing.input_writer.close();
    if (out_reader.joinable()) {
        out_reader.join();
    }
    if (err_reader.joinable()) {
        err_reader.join();
    }
    return result;
}

} // namespace harness
