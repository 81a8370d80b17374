#include "terminal_screen.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <vterm.h>

namespace harness
{
namespace
{

// Larger than any console wine assumes, so that nothing it paints wraps or scrolls away.
constexpr int rows = 100;
constexpr int columns = 250;

std::string row_text(const VTermScreen *screen, int row)
{
    std::string text(static_cast<std::size_t>(columns) * 4, '\0'); // UTF-8: up to 4 bytes a cell
    const VTermRect rect{row, row + 1, 0, columns};
    text.resize(vterm_screen_get_text(screen, text.data(), text.size(), rect));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

struct Recorder {
    VTermScreen *screen = nullptr;
    std::string partial_title; // the pieces of a title whose last piece has not come yet
    Screen result;
};

void record_title(Recorder &recorder, std::string title)
{
    if (recorder.result.titles.empty()) {
        recorder.result.title_before_text = true;
        for (int row = 0; row < rows; ++row) {
            if (!row_text(recorder.screen, row).empty()) {
                recorder.result.title_before_text = false;
                break;
            }
        }
    }
    recorder.result.titles.push_back(std::move(title));
}

int record_property(VTermProp property, VTermValue *value, void *user)
{
    auto &recorder = *static_cast<Recorder *>(user);
    if (property != VTERM_PROP_TITLE) {
        return 1;
    }
#if VTERM_VERSION_MAJOR > 0 || VTERM_VERSION_MINOR >= 2
    // From libvterm 0.2 on, a title comes in pieces, as its bytes arrive: each write of input
    // that holds some of it gives one.
    const VTermStringFragment &piece = value->string;
    if (piece.initial) {
        recorder.partial_title.clear();
    }
    recorder.partial_title.append(piece.str, piece.len);
    if (piece.final) {
        record_title(recorder, std::move(recorder.partial_title));
        recorder.partial_title.clear();
    }
#else
    // Before 0.2, libvterm gives a title only whole.
    record_title(recorder, value->string);
#endif
    return 1;
}

} // namespace

Screen render(const std::vector<std::string> &writes)
{
    const std::unique_ptr<VTerm, decltype(&vterm_free)> terminal(vterm_new(rows, columns),
                                                                 vterm_free);
    vterm_set_utf8(terminal.get(), 1);
    Recorder recorder;
    recorder.screen = vterm_obtain_screen(terminal.get());
    VTermScreenCallbacks callbacks{};
    callbacks.settermprop = record_property;
    vterm_screen_set_callbacks(recorder.screen, &callbacks, &recorder);
    vterm_screen_reset(recorder.screen, 1);

#if VTERM_VERSION_MAJOR > 0 || VTERM_VERSION_MINOR >= 2
    for (const std::string &bytes : writes) {
        vterm_input_write(terminal.get(), bytes.data(), bytes.size());
    }
#else
    // Before 0.2, libvterm drops a title that is split between two writes: it gets one.
    std::string bytes;
    for (const std::string &piece : writes) {
        bytes += piece;
    }
    vterm_input_write(terminal.get(), bytes.data(), bytes.size());
#endif

    for (int row = 0; row < rows; ++row) {
        recorder.result.lines.push_back(row_text(recorder.screen, row));
    }
    while (!recorder.result.lines.empty() && recorder.result.lines.back().empty()) {
        recorder.result.lines.pop_back();
    }
    return recorder.result;
}

Screen render(const std::string &bytes)
{
    return render(std::vector<std::string>{bytes});
}

} // namespace harness
