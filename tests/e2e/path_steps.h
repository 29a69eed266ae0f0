#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace klyuchik::e2e {

// More physical keys of the usual path (X keycodes, whatever the layout types on them).
namespace keycode {
inline constexpr unsigned kReturn = 36;
inline constexpr unsigned kScrollLock = 78;
inline constexpr unsigned kDigit5 = 14;
inline constexpr unsigned kE = 26;
inline constexpr unsigned kR = 27;
inline constexpr unsigned kU = 30;
inline constexpr unsigned kK = 45;
inline constexpr unsigned kX = 53;
inline constexpr unsigned kV = 55;
}  // namespace keycode

// A keyboard to play with: the arguments for setxkbmap (none: the server's own us layout), the
// group locked before the game starts, and whether keys go through XTest as a player's fingers
// press them, keeping the locked group (xdotool forces the first group).
struct KeyboardSetUp {
    const char* name;
    std::vector<std::string> setxkbmap;
    int locked_group = 0;
    bool through_xtest = false;
    // The usual path switches to the Latin group with Alt+Shift for the word key, and back.
    bool switch_for_the_word = false;
};

void PrintTo(const KeyboardSetUp& keyboard, std::ostream* out);

// The us and ru layouts, switched with Alt+Shift.
inline const std::vector<std::string> kUsRuSwitchedByAltShift = {
    "-layout", "us,ru", "-option", "", "-option", "grp:alt_shift_toggle"};

// The player's steps along the usual path, each waiting for the look its level gives, and the
// checks of what the window shows on the way.
class PathSteps : public GameTest {
  protected:
    // For a test played with a keyboard of its own: sets it up (from before_game) and presses
    // keys with it (from press).
    void set_up_keyboard(const KeyboardSetUp& keyboard) const;
    void press_with(const KeyboardSetUp& keyboard, std::initializer_list<unsigned> keycodes) const;

    // How many of the screen's pixels one of the game's pixels spans: level 0's size and the
    // first gesture follow it.
    virtual int scale() const { return 1; }

    // The look of level 0 after the first tick; the gestures start from it.
    WindowLook level_zero() const;
    // Each of these starts the game over from level 0 and walks the path up to the level.
    std::optional<WindowLook> level_one() const;
    std::optional<WindowLook> level_two() const;
    std::optional<WindowLook> level_three() const;
    std::optional<WindowLook> level_four() const;
    // Level 6 through the chord from wherever the game stands: a sizeable frame with the
    // command line shown.
    std::optional<WindowLook> level_six() const;
    // Level 0, the chord, then the drag down and right.
    std::optional<WindowLook> level_seven() const;

    // The steps between levels 1 and 3, for a test that checks each look on the way: L, then
    // the look once the level-2 frame stands (a sizeable tool window); the picture caught until
    // the level-3 title shows; the look once the level-3 frame stands (a fixed dialog frame).
    std::optional<WindowLook> press_l_for_level_two() const;
    bool catch_picture_for_level_three(const WindowLook& two) const;
    std::optional<WindowLook> await_level_three_frame() const;

    // Clicks the key box to focus it, presses the keys one by one, then Enter.
    void submit_to_key_box(const WindowLook& l, std::initializer_list<unsigned> keys) const;
    void type_word_key() const;

    // Catches the falling picture with real clicks: each round finds where the picture is drawn
    // now and clicks a little below its top, alternating between two points far enough apart
    // that no two presses make a double click, until `caught` holds or the time is up. Each
    // click is a press and a release at once, so that the picture cannot fall away from under
    // the pointer in between.
    bool catch_falling_picture(const WindowLook& l, const std::function<bool()>& caught,
                               std::chrono::milliseconds timeout = 3s) const;
    bool picture_shown() const;

    // Moves the pointer over the client area with the middle button held, from the first point
    // through the others, and returns once the server has passed the whole gesture on: the
    // window manager holds the pointer frozen for a moment after a press on a window while the
    // keyboard goes on, so a key pressed at once could reach the game ahead of the gesture.
    void move_with_middle_button(const WindowLook& l, std::initializer_list<Point> client) const;

    // Edit2 with its design width: an empty dark line 121 wide at the window's outer height
    // minus 75, with the form's face right of it.
    bool command_line_shown(const WindowLook& l) const;
    // Edit2 as level 4 leaves it: 680 wide.
    bool wide_command_line_shown(const WindowLook& l) const;
    // The columns inside the key box that hold dark pixels: its text, and the caret's column
    // when the caret is drawn.
    int key_box_inked_columns() const;
    // Label1 with some text at (88, 80) below the menu bar strip, if one is shown.
    bool label_shown(int menu_bar_height) const;
    // The status bar along the bottom of the client area: its two panels' bevels.
    bool status_bar_shown() const;
    // Text in the status bar's second panel.
    int status_text_pixels() const;
    // The words in the strip at the top of the client area: the items of the menu bar.
    int menu_items() const;
    // The pop-up menu's one item as drawn now: it shows the level.
    std::optional<Image> level_item() const;
    // The client area once two looks a little apart agree: where the pop-up menu was, the
    // window is repainted once after it closed.
    Image settled_client_pixels(const WindowLook& l) const;

    // Level 10 once its clock has stopped: the window, as `still` found it, neither moves nor
    // changes above the row `line_top` of its client area, where the command line's caret may
    // blink, over a while of several of its old ticks.
    void expect_window_stands_still(const WindowLook& still, int line_top) const;

    static bool in_tremor_square(const Rect& frame) {
        return frame.x >= 200 && frame.x <= 209 && frame.y >= 100 && frame.y <= 109;
    }
    static bool is_dialog(const WindowLook& l);

    static constexpr const char* kLevelOneTitle = "Пока только первый уровень";
    static constexpr const char* kLevelThreeTitle = "Это окно";
    static constexpr const char* kLevelFiveTitle = "Типа, окно, в натуре!";
};

}  // namespace klyuchik::e2e
