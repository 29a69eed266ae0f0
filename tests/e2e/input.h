#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "x_session.h"

namespace klyuchik::e2e {

// X keycodes of the physical keys the tests press (evdev code + 8); they do not change with
// the keyboard layout.
namespace keycode {
inline constexpr unsigned kGrave = 49;  // the key left of 1
inline constexpr unsigned kA = 38;
inline constexpr unsigned kC = 54;
inline constexpr unsigned kL = 46;
inline constexpr unsigned kShiftLeft = 50;
inline constexpr unsigned kControlLeft = 37;
inline constexpr unsigned kAltLeft = 64;
inline constexpr unsigned kUp = 111;
inline constexpr unsigned kDown = 116;
inline constexpr unsigned kEscape = 9;
}  // namespace keycode

// Real input on a session's display: xdotool for the pointer and plain key chords, XTest
// directly for what xdotool cannot do (it forces keyboard group 0), setxkbmap for layouts.
class Input {
  public:
    explicit Input(const XSession& session) : session_(session) {}

    // Moves the pointer to a point of the screen and waits until the server has it there.
    void move_pointer(Point to) const;
    void button_down(int button) const;
    void button_up(int button) const;
    // Press at `from`, move through the points, release at the last one.
    void drag(int button, Point from, const std::vector<Point>& through) const;
    void click(int button, Point at) const;

    // Presses the keys in order and releases them in reverse, through xdotool.
    void key(std::initializer_list<unsigned> keycodes) const;
    // The same through XTest, keeping whatever keyboard group is locked, so that group
    // switching options (grp:alt_shift_toggle) act as under a player's fingers.
    void xtest_key(std::initializer_list<unsigned> keycodes) const;
    // Only presses, or only releases, in the order given (through XTest).
    void key_down(std::initializer_list<unsigned> keycodes) const;
    void key_up(std::initializer_list<unsigned> keycodes) const;
    void lock_group(int group) const;

    void set_layout(const std::vector<std::string>& setxkbmap_args) const;

    // Focuses a line by clicking it, selects all, copies, and reads the clipboard.
    std::string copy_line_text(Point line) const;
    // The clipboard's text once its owner answers; empty when nobody owns it within the time.
    std::string clipboard_text() const;

    void screenshot(const std::filesystem::path& png) const;

  private:
    void run(const std::vector<std::string>& argv) const;

    const XSession& session_;
};

}  // namespace klyuchik::e2e
