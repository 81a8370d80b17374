#include "terminal_screen.h"

#include <algorithm>

namespace harness
{
namespace
{

class Painter
{
  public:
    void put(char c)
    {
        std::string &line = row_text();
        if (line.size() <= column_) {
            line.resize(column_ + 1, ' ');
        }
        line[column_++] = c;
        painted_ = true;
    }

    void control(char c)
    {
        if (c == '\r') {
            column_ = 0;
        } else if (c == '\n') {
            ++row_;
        } else if (c == '\b' && column_ > 0) {
            --column_;
        }
    }

    // A CSI sequence with its parameters (defaults are the caller's) and final byte.
    void csi(const std::vector<int> &params, char final_byte)
    {
        const auto param = [&](std::size_t i, int fallback) {
            return i < params.size() && params[i] > 0 ? params[i] : fallback;
        };
        switch (final_byte) {
        case 'C':
            column_ += static_cast<std::size_t>(param(0, 1));
            break;
        case 'D':
            column_ -= std::min(column_, static_cast<std::size_t>(param(0, 1)));
            break;
        case 'G':
            column_ = static_cast<std::size_t>(param(0, 1) - 1);
            break;
        case 'H':
            row_ = static_cast<std::size_t>(param(0, 1) - 1);
            column_ = static_cast<std::size_t>(param(1, 1) - 1);
            break;
        case 'K': {
            std::string &line = row_text();
            if (params.empty() || params[0] == 0) {
                line.resize(std::min(line.size(), column_));
            } else {
                line.clear();
            }
            break;
        }
        case 'J':
            if (!params.empty() && params[0] == 2) {
                lines_.clear();
            }
            break;
        default: // colours, cursor visibility and modes change no text
            break;
        }
    }

    bool painted() const
    {
        return painted_;
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> result = lines_;
        for (std::string &line : result) {
            line.erase(line.find_last_not_of(' ') + 1);
        }
        while (!result.empty() && result.back().empty()) {
            result.pop_back();
        }
        return result;
    }

  private:
    std::string &row_text()
    {
        if (lines_.size() <= row_) {
            lines_.resize(row_ + 1);
        }
        return lines_[row_];
    }

    std::vector<std::string> lines_;
    std::size_t row_ = 0;
    std::size_t column_ = 0;
    bool painted_ = false;
};

// Reads the CSI sequence whose parameters start at <i> (just after ESC [) and applies it;
// returns the index after its final byte.
std::size_t apply_csi(const std::string &bytes, std::size_t i, Painter &painter)
{
    std::vector<int> params;
    int number = 0;
    bool have_number = false;
    for (; i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7e); ++i) {
        if (bytes[i] >= '0' && bytes[i] <= '9') {
            number = number * 10 + (bytes[i] - '0');
            have_number = true;
        } else if (bytes[i] == ';') {
            params.push_back(number);
            number = 0;
            have_number = false;
        }
    }
    if (have_number) {
        params.push_back(number);
    }
    if (i < bytes.size()) {
        painter.csi(params, bytes[i++]);
    }
    return i;
}

// Reads the OSC sequence whose body starts at <i> (just after ESC ]), noting a title; returns
// the index after its terminator, BEL or ESC backslash.
std::size_t apply_osc(const std::string &bytes, std::size_t i, const Painter &painter,
                      Screen &screen)
{
    std::size_t end = i;
    while (end < bytes.size() && bytes[end] != '\a' && bytes[end] != '\033') {
        ++end;
    }
    const std::string command = bytes.substr(i, end - i);
    if (command.rfind("0;", 0) == 0 || command.rfind("2;", 0) == 0) {
        if (screen.titles.empty()) {
            screen.title_before_text = !painter.painted();
        }
        screen.titles.push_back(command.substr(2));
    }
    return end < bytes.size() && bytes[end] == '\033' ? end + 2 : end + 1;
}

} // namespace

Screen render(const std::string &bytes)
{
    Screen screen;
    Painter painter;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i++];
        if (c != '\033') {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                painter.control(c);
            } else {
                painter.put(c);
            }
        } else if (i < bytes.size() && bytes[i] == '[') {
            i = apply_csi(bytes, i + 1, painter);
        } else if (i < bytes.size() && bytes[i] == ']') {
            i = apply_osc(bytes, i + 1, painter, screen);
        } else {
            ++i; // a two-byte escape: nothing that paints
        }
    }
    screen.lines = painter.lines();
    return screen;
}

} // namespace harness
