#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "input.h"
#include "x_session.h"

namespace klyuchik::e2e {

// Everything a player can tell about the main window at one moment.
struct WindowLook {
    XWindow window = 0;
    std::string title;
    std::vector<std::string> types;
    std::vector<std::string> allowed_actions;
    NormalHints normal_hints;
    std::optional<MotifHints> motif;
    std::optional<std::array<long, 4>> extents;  // left, right, top, bottom
    Rect client;
    Rect frame;
    // The window manager has given it the focus: keys typed now reach it. A frame change
    // unmaps the window for a moment, and keys typed meanwhile go nowhere.
    bool active = false;

    bool has_action(const std::string& name) const;
    // The title bar shows no title: the name is empty or blank.
    bool untitled() const { return title.find_first_not_of(' ') == std::string::npos; }
    bool is_utility() const;
    // A frame with a title bar and a border that the player cannot drag.
    bool fixed_frame() const;
    // A frame whose border the player can drag to resize the window.
    bool sizeable_frame() const;
};
std::ostream& operator<<(std::ostream& out, const WindowLook& look);
// The window manager reports its extents and the client is the frame less them.
bool client_inside_extents(const WindowLook& l);
std::ostream& operator<<(std::ostream& out, const Rect& rect);

using namespace std::chrono_literals;

// One game on a display of its own, with a window manager (openbox unless the test picks
// another desktop), for one test.
class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Runs after the display is up and before the game starts (a keyboard layout, say).
    virtual void before_game() {}
    // Changes how the game is started (its arguments, its environment) before it starts.
    virtual void configure_game(SpawnOptions& /*options*/) const {}
    // The configuration openbox runs with; a test of another theme writes its own into
    // `work_dir`.
    virtual std::filesystem::path openbox_config(const std::filesystem::path& work_dir) const {
        (void)work_dir;
        return XSession::kSystemOpenboxConfig;
    }

    // The desktop the game plays on.
    virtual Desktop desktop() const { return Desktop::kOpenbox; }
    // The screen's size in pixels, "WIDTHxHEIGHT".
    virtual std::string screen() const { return "1600x1200"; }

    XDisplay& x() const { return session_->x(); }
    const Input& input() const { return *input_; }
    ChildProcess& game() const { return *game_; }
    // The environment of a tool run on the test's display (xclip, xdotool).
    std::map<std::string, std::string> environment() const { return session_->environment(); }

    // The game's one visible top-level window, if it has exactly one now.
    std::optional<XWindow> main_window() const;
    std::optional<WindowLook> look() const;
    // The look of one of the game's windows, if it is shown.
    std::optional<WindowLook> look_of(XWindow window) const;
    // Polls until the look satisfies the condition; returns the last look seen either way,
    // so that a failing expectation shows what was there.
    std::optional<WindowLook> await_look(const std::function<bool(const WindowLook&)>& condition,
                                         std::chrono::milliseconds timeout = 3s) const;
    // The look once the outer frame is `frame`: a rebuilt window takes a few milliseconds to be
    // put back to its outer rectangle, and a tick to take a new size.
    std::optional<WindowLook> await_frame(const Rect& frame,
                                          std::chrono::milliseconds timeout = 3s) const {
        return await_look([frame](const WindowLook& l) { return l.frame == frame; }, timeout);
    }
    // The same for one of the game's windows.
    std::optional<WindowLook> await_look_of(XWindow window,
                                            const std::function<bool(const WindowLook&)>& condition,
                                            std::chrono::milliseconds timeout = 3s) const;
    // The window's look read in one go the moment the manager lists it, polled every
    // millisecond: the design look lasts only until the first tick.
    std::optional<WindowLook> first_look() const;
    WindowLook await_main_window(std::chrono::milliseconds timeout = 10s) const;
    // The icon the main window carries once it carries the program's own, of `sizes` pictures.
    // The program writes it just after the window's first paint; until then the window may carry
    // the toolkit's stand-in, or none.
    std::vector<WindowIcon> await_main_window_icons(std::size_t sizes,
                                                    std::chrono::milliseconds timeout = 3s) const;

    // A point of the screen given in the main window's client coordinates.
    Point on_client(const WindowLook& look, int x, int y) const;
    // A point inside the main line Edit2, which stands at the window's outer height minus 75 in
    // the game's client area. The menu bar, once a level has shown its items (they stay on later
    // levels), pushes that area and the line down by its height: the line's dark box tells where
    // it is. `left` is the point's distance from the line's left end. Read it afresh before each
    // click: the level-7 window moves every tick. On a screen scaled by `scale` each of the
    // game's pixels is that many of the screen's; `left` is in the screen's pixels.
    Point main_line_point(XWindow main, int left = 40, int scale = 1) const;
    // The key box Edit1 at (128, 112), 73 x 21, drawn: a white field. Since only the frame of
    // level 3 shows it, seeing it drawn also says that the level-3 frame has been mapped.
    bool key_box_shown() const;
    // Pixels of the main window's client area as it is drawn now.
    Image client_pixels(const WindowLook& look) const;
    // A pop-up menu's pixels once it is drawn: it is mapped before it is painted, so they are
    // taken when it shows a face lighter than its text and two reads in a row agree.
    std::optional<Image> drawn_popup(const Rect& menu) const;

    // Presses keys as xdotool does; a layout test presses them its own way.
    virtual void press(std::initializer_list<unsigned> keycodes) const;

    // The player's gestures of the usual path. Their distances are the game's pixels: on a
    // screen scaled by `scale`, each is that many of the screen's pixels.
    void drag_up_and_left_out_of_window(const WindowLook& look, int scale = 1) const;
    void drag_down_and_right_out_of_window(const WindowLook& look, int scale = 1) const;
    void press_level_six_chord() const;

  private:
    std::filesystem::path work_dir_;
    std::unique_ptr<XSession> session_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<ChildProcess> game_;
};

// Where the game started: the game's window as created, centred on the 1600 x 1200 screen.
inline constexpr int kScreenWidth = 1600;
inline constexpr int kScreenHeight = 1200;
inline constexpr int kDesignClientWidth = 387;
inline constexpr int kDesignClientHeight = 361;
inline constexpr int kCentredLeft = (kScreenWidth - kDesignClientWidth) / 2;
inline constexpr int kCentredTop = (kScreenHeight - kDesignClientHeight) / 2;

// Picture and box finders over client pixels.
bool is_magenta(Rgb colour);
// The topmost row with a magenta pixel between the columns, if any.
std::optional<int> topmost_magenta_row(const Image& image, int from_x, int to_x);
// Whether some row between the rows is dark over at least 90 % of the columns: an empty
// command line with its dark background.
bool has_dark_box(const Image& image, int from_x, int to_x, int from_y, int to_y);
// The number of dark pixels (text) in a rectangle.
int dark_pixels(const Image& image, Rect area);
// Groups of inked columns in a strip separated by wide gaps: the items of a menu bar.
int word_groups(const Image& image, int from_y, int to_y);

}  // namespace klyuchik::e2e
