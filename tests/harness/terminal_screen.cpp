#include "terminal_screen.h"

#include <memory>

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
    Screen result;
};

int record_property(VTermProp property, VTermValue *value, void *user)
{
    auto &recorder = *static_cast<Recorder *>(user);
    if (property == VTERM_PROP_TITLE) {
        if (recorder.result.titles.empty()) {
            recorder.result.title_before_text = true;
            for (int row = 0; row < rows; ++row) {
                if (!row_text(recorder.screen, row).empty()) {
                    recorder.result.title_before_text = false;
                    break;
                }
            }
        }
        recorder.result.titles.emplace_back(value->string);
    }
    return 1;
}

} // namespace

Screen render(const std::string &bytes)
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

    vterm_input_write(terminal.get(), bytes.data(), bytes.size());

    for (int row = 0; row < rows; ++row) {
        recorder.result.lines.push_back(row_text(recorder.screen, row));
    }
    while (!recorder.result.lines.empty() && recorder.result.lines.back().empty()) {
        recorder.result.lines.pop_back();
    }
    return recorder.result;
}

} // namespace harness
