#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

// Only async-signal-safe calls from here to exec: the runner may have threads.
[[noreturn]] void exec_child(const ChildOptions &options, char *const *argv, const char *slave_path,
                             int stdin_fd, int stdout_fd, int stderr_fd)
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
    signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    execvp(argv[0], argv);
    const char message[] = "harness: cannot execute the program\n";
    (void)!write(2, message, sizeof message - 1);
    _exit(127);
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

    std::vector<std::string> args = options.argv;
    std::vector<char *> argv;
    for (std::string &arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int master = -1;
    std::string slave_path;
    if (options.terminal == Terminal::pty) {
        master = above_stdio(posix_openpt(O_RDWR | O_NOCTTY));
        if (grantpt(master) != 0 || unlockpt(master) != 0) {
            fail_system("grantpt/unlockpt");
        }
        slave_path = ptsname(master);
    }

    // Child-side descriptors; -1 where the child takes the terminal.
    int child_in = -1;
    int child_out = -1;
    int input_writer = -1;
    int out_reader = -1;
    const bool input_on_terminal =
        options.terminal == Terminal::pty && options.input == Input::null;
    if (!input_on_terminal) {
        if (options.input == Input::null) {
            child_in = above_stdio(open("/dev/null", O_RDONLY));
        } else {
            const Pipe in = make_pipe();
            child_in = in.read_end;
            input_writer = in.write_end;
        }
    }
    switch (options.output) {
    case Output::pipe: {
        const Pipe out = make_pipe();
        out_reader = out.read_end;
        child_out = out.write_end;
        break;
    }
    case Output::file:
        child_out =
            above_stdio(open(options.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
        break;
    case Output::dev_full:
        child_out = above_stdio(open("/dev/full", O_WRONLY));
        break;
    case Output::broken_pipe: {
        Pipe out = make_pipe();
        close_if_open(out.read_end);
        child_out = out.write_end;
        break;
    }
    case Output::terminal:
    case Output::closed:
        break;
    }
    const Pipe err = make_pipe();
    int err_reader = err.read_end;

    const pid_t pid = fork();
    if (pid < 0) {
        fail_system("fork");
    }
    if (pid == 0) {
        exec_child(options, argv.data(), slave_path.empty() ? nullptr : slave_path.c_str(),
                   child_in, child_out, err.write_end);
    }
    close_if_open(child_in);
    close_if_open(child_out);
    int err_writer = err.write_end;
    close_if_open(err_writer);

    if (options.input == Input::data) {
        const ssize_t written =
            write(input_writer, options.input_data.data(), options.input_data.size());
        (void)written; // a child that exits without reading may leave the pipe broken
        close_if_open(input_writer);
    }

    ChildResult result;
    struct Source {
        int *fd;
        std::string *sink;
    };
    Source sources[] = {
        {&out_reader, &result.out}, {&err_reader, &result.err}, {&master, &result.terminal}};

    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    constexpr auto quiet_after_exit = std::chrono::milliseconds(300);
    auto last_data = std::chrono::steady_clock::now();
    bool reaped = false;
    while (true) {
        if (!reaped) {
            int status = 0;
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                reaped = true;
                result.exited = WIFEXITED(status);
                result.exit_code = result.exited ? WEXITSTATUS(status) : -1;
                result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
                last_data = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() > deadline) {
                kill(-pid, SIGKILL);
                kill(pid, SIGKILL);
                result.timed_out = true;
                continue;
            }
        }

        std::vector<pollfd> polled;
        std::vector<Source *> polled_sources;
        for (Source &source : sources) {
            if (*source.fd >= 0) {
                polled.push_back({*source.fd, POLLIN, 0});
                polled_sources.push_back(&source);
            }
        }
        if (polled.empty()) {
            if (reaped) {
                break;
            }
            // Nothing left to read: just wait for the exit.
            poll(nullptr, 0, 10);
            continue;
        }
        if (reaped && std::chrono::steady_clock::now() - last_data > quiet_after_exit) {
            break;
        }
        const int ready = poll(polled.data(), polled.size(), 10);
        if (ready < 0 && errno != EINTR) {
            fail_system("poll");
        }
        for (std::size_t i = 0; ready > 0 && i < polled.size(); ++i) {
            if (polled[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(polled[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                polled_sources[i]->sink->append(buffer, static_cast<std::size_t>(got));
                last_data = std::chrono::steady_clock::now();
            } else if (got == 0 || errno != EINTR) {
                // End of file, or EIO from a master whose slave has no more openers.
                close_if_open(*polled_sources[i]->fd);
            }
        }
    }
    close_if_open(out_reader);
    close_if_open(err_reader);
    close_if_open(master);
    close_if_open(input_writer);
    if (!reaped) {
        waitpid(pid, nullptr, 0);
    }
    return result;
}

std::string read_file(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << "cannot open " << path;
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

} // namespace harness
