#include "child_process.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
int above_stdio(int fd)
{
    if (fd < 0) {
        fail_system("open");
    }
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (moved < 0) {
        fail_system("fcntl");
    }
    close(fd);
    return moved;
}

struct Pipe {
    int read_end = -1;
    int write_end = -1;
};

Pipe make_pipe()
{
    int fds[2];
    if (pipe(fds) != 0) {
        fail_system("pipe");
    }
    return {above_stdio(fds[0]), above_stdio(fds[1])};
}

void close_if_open(int &fd)
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// Where execvp would find <name>: exec_child may not search PATH itself, as it passes an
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
    for (char **entry = environ; *entry != nullptr; ++entry) {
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

// Only async-signal-safe calls from here to exec: the runner may have threads.
[[noreturn]] void exec_child(const ChildOptions &options, const char *program, char *const *argv,
                             char *const *envp, const char *slave_path, int stdin_fd, int stdout_fd,
                             int stderr_fd)
{
    if (setsid() < 0) {
        _exit(126);
    }
    if (slave_path != nullptr) {
        // Opened by a session leader with no terminal, the slave becomes its controlling one.
        const int slave = open(slave_path, O_RDWR);
        if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) {
            _exit(126);
        }
        if (stdin_fd < 0) {
            stdin_fd = slave;
        }
        if (stdout_fd < 0 && options.output == Output::terminal) {
            stdout_fd = slave;
        }
    }
    if (dup2(stdin_fd, 0) < 0 || dup2(stderr_fd, 2) < 0) {
        _exit(126);
    }
    if (options.output == Output::closed) {
        close(1);
    } else if (dup2(stdout_fd, 1) < 0) {
        _exit(126);
    }
    if (signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL) == SIG_ERR) {
        _exit(126);
    }
    execve(program, argv, envp);
    const char message[] = "harness: cannot execute the program\n";
    const ssize_t written = write(2, message, sizeof message - 1);
    static_cast<void>(written); // nothing more can be said
    _exit(127);
}

// Every descriptor of one run: the ends the child gets, and those the runner keeps. -1 where
// there is none (or, on the child's side, where the child takes the pseudo-terminal).
struct Plumbing {
    int child_in = -1;
    int child_out = -1;
    int child_err = -1;
    int input_writer = -1;
    int out_reader = -1;
    int err_reader = -1;
    int master = -1;
    std::string slave_path;

    Plumbing() = default;
    Plumbing(const Plumbing &) = delete;
    Plumbing &operator=(const Plumbing &) = delete;
    Plumbing(Plumbing &&) = delete;
    Plumbing &operator=(Plumbing &&) = delete;
    ~Plumbing()
    {
        close_child_ends();
        for (int *fd : {&input_writer, &out_reader, &err_reader, &master}) {
            close_if_open(*fd);
        }
    }

    void close_child_ends()
    {
        for (int *fd : {&child_in, &child_out, &child_err}) {
            close_if_open(*fd);
        }
    }
};

void open_terminal(Plumbing &plumbing)
{
    plumbing.master = above_stdio(posix_openpt(O_RDWR | O_NOCTTY));
    if (grantpt(plumbing.master) != 0 || unlockpt(plumbing.master) != 0) {
        fail_system("grantpt/unlockpt");
    }
    plumbing.slave_path = ptsname(plumbing.master);
}

void plumb_input(const ChildOptions &options, Plumbing &plumbing)
{
    if (options.input == Input::null) {
        if (options.terminal != Terminal::pty) {
            plumbing.child_in = above_stdio(open("/dev/null", O_RDONLY));
        }
        return;
    }
    const Pipe in = make_pipe();
    plumbing.child_in = in.read_end;
    plumbing.input_writer = in.write_end;
}

void plumb_output(const ChildOptions &options, Plumbing &plumbing)
{
    switch (options.output) {
    case Output::pipe: {
        const Pipe out = make_pipe();
        plumbing.out_reader = out.read_end;
        plumbing.child_out = out.write_end;
        break;
    }
    case Output::file:
        plumbing.child_out =
            above_stdio(open(options.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
        break;
    case Output::dev_full:
        plumbing.child_out = above_stdio(open("/dev/full", O_WRONLY));
        break;
    case Output::broken_pipe: {
        Pipe out = make_pipe();
        close_if_open(out.read_end);
        plumbing.child_out = out.write_end;
        break;
    }
    case Output::terminal:
    case Output::closed:
        break;
    }
    const Pipe err = make_pipe();
    plumbing.err_reader = err.read_end;
    plumbing.child_err = err.write_end;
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
    int *fd;
    std::string *sink;
};

// Waits up to 10 ms for output and reads what came; true if anything did.
bool read_some(const std::vector<Source> &sources)
{
    std::vector<pollfd> polled;
    std::vector<const Source *> open_sources;
    for (const Source &source : sources) {
        if (*source.fd >= 0) {
            polled.push_back({*source.fd, POLLIN, 0});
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
            close_if_open(*open_sources[i]->fd);
        }
    }
    return got_data;
}

bool any_open(const std::vector<Source> &sources)
{
    return std::any_of(sources.begin(), sources.end(),
                       [](const Source &source) { return *source.fd >= 0; });
}

} // namespace

ChildResult run_child(const ChildOptions &options)
{
    if (options.argv.empty()) {
        throw std::invalid_argument("run_child needs a command");
    }
    if (options.output == Output::terminal && options.terminal != Terminal::pty) {
        throw std::invalid_argument("Output::terminal needs Terminal::pty");
    }

    const std::string program = find_program(options.argv.front());
    std::vector<std::string> args = options.argv;
    const std::vector<char *> argv = null_terminated(args);
    std::vector<std::string> environment = child_environment(options);
    const std::vector<char *> envp = null_terminated(environment);

    Plumbing plumbing;
    if (options.terminal == Terminal::pty) {
        open_terminal(plumbing);
    }
    plumb_input(options, plumbing);
    plumb_output(options, plumbing);

    const pid_t pid = fork();
    if (pid < 0) {
        fail_system("fork");
    }
    if (pid == 0) {
        exec_child(options, program.c_str(), argv.data(), envp.data(),
                   plumbing.slave_path.empty() ? nullptr : plumbing.slave_path.c_str(),
                   plumbing.child_in, plumbing.child_out, plumbing.child_err);
    }
    plumbing.close_child_ends();

    if (options.input == Input::data) {
        // A child that exits without reading may leave the pipe broken: that is its business.
        const ssize_t written =
            write(plumbing.input_writer, options.input_data.data(), options.input_data.size());
        static_cast<void>(written);
        close_if_open(plumbing.input_writer);
    }

    ChildResult result;
    const std::vector<Source> sources = {{&plumbing.out_reader, &result.out},
                                         {&plumbing.err_reader, &result.err},
                                         {&plumbing.master, &result.terminal}};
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
    return result;
}

} // namespace harness
