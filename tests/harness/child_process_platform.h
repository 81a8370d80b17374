#ifndef GRADE_REPORT_TESTS_CHILD_PROCESS_PLATFORM_H
#define GRADE_REPORT_TESTS_CHILD_PROCESS_PLATFORM_H

// What child_process.cpp asks of each platform's file: streams, and starting a child on them.

#include <string>
#include <utility>

#include "child_process.h"

namespace harness::platform
{

// A file descriptor (POSIX) or a handle (Windows), closed when it goes out of scope. Streams made
// here do not pass to children until start_and_collect hands one over.
class Stream
{
  public:
#ifdef _WIN32
    using Native = void *; // a HANDLE
    static constexpr void *none = nullptr;
#else
    using Native = int;
    static constexpr Native none = -1;
#endif

    Stream() = default;
    explicit Stream(Native native) : native_(native) {}
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;
    Stream(Stream &&other) noexcept : native_(other.native_)
    {
        other.native_ = none;
    }
    Stream &operator=(Stream &&other) noexcept
    {
        std::swap(native_, other.native_);
        return *this;
    }
    ~Stream()
    {
        close();
    }

    Native get() const
    {
        return native_;
    }
    bool is_open() const
    {
        return native_ != none;
    }
    void close();

  private:
    Native native_ = none;
};

struct Pipe {
    Stream read_end;
    Stream write_end;
};

Pipe make_pipe();
Stream open_null_input();
Stream open_output_file(const std::string &path);
Stream open_always_full();

// The streams of one run. A child stream left closed is the console where the flag says so, and
// otherwise nothing at all; a runner's end left closed is not there to read or write.
struct Plumbing {
    Stream child_in;
    Stream child_out;
    Stream child_err;
    bool in_from_console = false;
    bool out_to_console = false;
    Stream input_writer; // Input::data: the runner writes the data here, then closes it
    Stream out_reader;
    Stream err_reader;
};

// Starts options.argv on the plumbing, in the console the options ask for, and collects what the
// child writes and how it ends, as run_child says.
ChildResult start_and_collect(const ChildOptions &options, Plumbing &plumbing);

} // namespace harness::platform

#endif
