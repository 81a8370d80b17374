// The POSIX side of child_process.h: a child started with fork and execve, in a session of its
// own, whose console is a pseudo-terminal that libvterm reads.
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h> // kill, SIGKILL, SIGPIPE, SIGXFSZ: POSIX's, which <csignal> need not declare
#include <stdlib.h> // posix_openpt, grantpt, unlockpt, ptsname: likewise for <cstdlib>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "child_process.h"
#include "child_process_platform.h"
#include "terminal_screen.h"

extern char **environ; // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

namespace harness
{
namespace
{

[[noreturn]] void fail_system(const char *what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// Descriptors made here sit above 2 and close on exec, so that wherever the runner's own standard
// streams stand (even closed), the child sees only what is put on 0, 1 and 2 for it.
platform::Stream above_stdio(int fd, const char *what)
{
    if (fd < 0) {
        fail_system(what);
    }
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (moved < 0) {
        fail_system("fcntl");
    }
    close(fd);
    return platform::Stream(moved);
}

int fd(const platform::Stream &stream)
{
    return stream.get();
}

// Where execvp would find <name>: the child may not search PATH itself, as it is given an
// environment of its own.
std::string find_program(const std::string &name)
{
    const char *path = std::getenv("PATH");
    if (name.find('/') != std::string::npos || path == nullptr) {
        return name;
    }
    std::istringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return name;
}

// The runner's environment with TERM as the options have it.
std::vector<std::string> child_environment(const ChildOptions &options)
{
    std::vector<std::string> environment;
    for (char *const *entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "TERM=", 5) != 0) {
            environment.emplace_back(*entry);
        }
    }
    if (options.term) {
        environment.push_back("TERM=" + *options.term);
    }
    return environment;
}

std::vector<char *> null_terminated(std::vector<std::string> &words)
{
    std::vector<char *> pointers;
    pointers.reserve(words.size() + 1);
    for (std::string &word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// What the child is to get, worked out before the fork: from there to exec, only
// async-signal-safe calls, as the runner may have threads.
struct Launch {
    std::string program;
    std::vector<std::string> argv_words;
    std::vector<std::string> environment;
    std::vector<char *> argv;
    std::vector<char *> envp;
    std::string terminal; // the pseudo-terminal's slave, or empty
};

[[noreturn]] void exec_child(const ChildOptions &options, const Launch &launch,
                             const platform::Plumbing &plumbing)
{
    if (setsid() < 0) {
        _exit(126);
    }
    int in = fd(plumbing.child_in);
    int out = fd(plumbing.child_out);
    if (!launch.terminal.empty()) {
        // Opened by a session leader with no terminal, the slave becomes its controlling one.
        const int slave = open(launch.terminal.c_str(), O_RDWR);
        if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) {
            _exit(126);
        }
        in = plumbing.in_from_console ? slave : in;
        out = plumbing.out_to_console ? slave : out;
    }
    if (dup2(in, 0) < 0 || dup2(fd(plumbing.child_err), 2) < 0) {
        _exit(126);
    }
    if (out < 0) {
        close(1);
    } else if (dup2(out, 1) < 0) {
        _exit(126);
    }
    if (signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL) == SIG_ERR) {
        _exit(126);
    }
    if (options.output == Output::limited_file) {
        // Ignored, SIGXFSZ leaves the write that crosses the limit failing with EFBIG.
        const rlimit limit{options.output_limit, options.output_limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR) {
            _exit(126);
        }
    }
    execve(launch.program.c_str(), launch.argv.data(), launch.envp.data());
    const char message[] = "harness: cannot execute the program\n";
    const ssize_t written = write(2, message, sizeof message - 1);
    static_cast<void>(written); // nothing more can be said
    _exit(127);
}

// Records how the child ended, if it has; true once it has.
bool reap(pid_t pid, ChildResult &result)
{
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) {
        return false;
    }
    result.exited = WIFEXITED(status);
    result.exit_code = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return true;
}

struct Source {
    platform::Stream *stream;
    std::string *sink;
};

// Waits up to 10 ms for output and reads what came; true if anything did.
bool read_some(const std::vector<Source> &sources)
{
    std::vector<pollfd> polled;
    std::vector<const Source *> open_sources;
    for (const Source &source : sources) {
        if (source.stream->is_open()) {
            polled.push_back({fd(*source.stream), POLLIN, 0});
            open_sources.push_back(&source);
        }
    }
    const int ready = poll(polled.data(), polled.size(), 10);
    if (ready < 0 && errno != EINTR) {
        fail_system("poll");
    }
    bool got_data = false;
    for (std::size_t i = 0; ready > 0 && i < polled.size(); ++i) {
        if (polled[i].revents == 0) {
            continue;
        }
        std::array<char, 4096> buffer{};
        const ssize_t got = read(polled[i].fd, buffer.data(), buffer.size());
        if (got > 0) {
            open_sources[i]->sink->append(buffer.data(), static_cast<std::size_t>(got));
            got_data = true;
        } else if (got == 0 || errno != EINTR) {
            // End of file, or EIO from a master whose slave has no more openers.
            open_sources[i]->stream->close();
        }
    }
    return got_data;
}

bool any_open(const std::vector<Source> &sources)
{
    return std::any_of(sources.begin(), sources.end(),
                       [](const Source &source) { return source.stream->is_open(); });
}

} // namespace

const Capabilities &capabilities()
{
    static const Capabilities posix{"POSIX", true, true, true};
    return posix;
}

namespace platform
{

void Stream::close()
{
    if (native_ != none) {
        ::close(native_);
        native_ = none;
    }
}

Pipe make_pipe()
{
    int fds[2];
    if (pipe(fds) != 0) {
        fail_system("pipe");
    }
    return {above_stdio(fds[0], "pipe"), above_stdio(fds[1], "pipe")};
}

Stream open_null_input()
{
    return above_stdio(open("/dev/null", O_RDONLY), "/dev/null");
}

Stream open_output_file(const std::string &path)
{
    return above_stdio(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), path.c_str());
}

Stream open_always_full()
{
    return above_stdio(open("/dev/full", O_WRONLY), "/dev/full");
}

ChildResult start_and_collect(const ChildOptions &options, Plumbing &plumbing)
{
    Launch launch;
    launch.program = find_program(options.argv.front());
    launch.argv_words = options.argv;
    launch.argv = null_terminated(launch.argv_words);
    launch.environment = child_environment(options);
    launch.envp = null_terminated(launch.environment);
    Stream master;
    if (options.console == Console::observed) {
        master = above_stdio(posix_openpt(O_RDWR | O_NOCTTY), "posix_openpt");
        if (grantpt(fd(master)) != 0 || unlockpt(fd(master)) != 0) {
            fail_system("grantpt/unlockpt");
        }
        launch.terminal = ptsname(fd(master));
    }

    const pid_t pid = fork();
    if (pid < 0) {
        fail_system("fork");
    }
    if (pid == 0) {
        exec_child(options, launch, plumbing);
    }
    plumbing.child_in.close();
    plumbing.child_out.close();
    plumbing.child_err.close();

    if (options.input == Input::data) {
        // A child that exits without reading may leave the pipe broken: that is its business, and
        // this process takes it as the write's EPIPE rather than be ended by SIGPIPE. (The
        // child set its own SIGPIPE before it started the program.)
        if (signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
            fail_system("signal");
        }
        const ssize_t written =
            write(fd(plumbing.input_writer), options.input_data.data(), options.input_data.size());
        static_cast<void>(written);
        plumbing.input_writer.close();
    }

    ChildResult result;
    const std::vector<Source> sources = {{&plumbing.out_reader, &result.out},
                                         {&plumbing.err_reader, &result.err},
                                         {&master, &result.console}};
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    constexpr auto quiet_after_exit = std::chrono::milliseconds(300);
    auto last_news = std::chrono::steady_clock::now();
    bool reaped = false;
    while (!reaped ||
           (any_open(sources) && std::chrono::steady_clock::now() - last_news < quiet_after_exit)) {
        if (!reaped && reap(pid, result)) {
            reaped = true;
            last_news = std::chrono::steady_clock::now();
        } else if (!reaped && std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL); // its session, helpers included
            kill(pid, SIGKILL);
            result.timed_out = true;
        }
        if (read_some(sources)) {
            last_news = std::chrono::steady_clock::now();
        }
    }

    if (options.console == Console::observed) {
        Screen screen = render(result.console);
        result.titles = std::move(screen.titles);
        result.console_lines = std::move(screen.lines);
        result.title_before_text = screen.title_before_text;
    }
    return result;
}

} // namespace platform
} // namespace harness
