// Windows and boxes as a player meets them on each desktop: a message box belongs to the window
// it was opened from, stands above the game's windows and gives the keys back when it closes;
// Show brings back a window the desktop minimised; the desktop can always close the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "command_line_steps.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

namespace key {
inline constexpr unsigned kF4 = 70;
}  // namespace key

struct ManagerCase {
    const char* name;
    Desktop desktop;
    // The manager offers a box no minimise action, as its hints ask (openbox offers one
    // whatever they say).
    bool honours_box_functions;
};

const ManagerCase kManagers[] = {
    {"openbox", Desktop::kOpenbox, false},
    {"xfwm4", Desktop::kXfwm4, true},
    {"mutter", Desktop::kMutter, true},
    // KWin offers minimise whatever the hints say.
    {"kwin", Desktop::kKwin, false},
    // The same two as Wayland compositors, the game on their XWayland.
    {"mutter_wayland", Desktop::kMutterWayland, true},
    {"kwin_wayland", Desktop::kKwinWayland, false},
};

// mutter honours the hints of the game's windows, which leave minimising out: it refuses to
// minimise them at all, so nothing there is to be brought back.
const ManagerCase kMinimisingManagers[] = {kManagers[0], kManagers[1], kManagers[3], kManagers[5]};

std::string name_of(const ManagerCase& manager) {
    return manager.name;
}

// gtest names each case in a failure's message by these.
void PrintTo(const ManagerCase& manager, std::ostream* out) {
    *out << manager.name;
}

// The game's steps shared by the tests below, on the desktop of the parameter.
class DesktopSteps : public CommandLineSteps {
  protected:
    virtual const ManagerCase& manager() const = 0;
    Desktop desktop() const override { return manager().desktop; }

    // Level 6 from a fresh start: the first tick, then the chord.
    WindowLook six() const {
        level_zero();
        auto reached = level_six();
        if (!reached) {
            throw std::runtime_error("no level 6");
        }
        return *reached;
    }

    // Level 6 with the second window shown and active.
    std::pair<XWindow, XWindow> six_with_second_window() const {
        const WindowLook main = six();
        // Its reply is read later: reading a line clicks it, which activates its window. Under
        // KWin a click on the line just after level 6's frame came now and then never reaches
        // the game, and the keys typed next go to the form, which has no focused control: the
        // player clicks and types the command again.
        std::optional<XWindow> form4;
        for (int attempt = 0; attempt < 2 && !form4; ++attempt) {
            enter(main.window, "Form4_Show");
            wait_until([&] { return (form4 = second_window()).has_value(); }, 3s);
        }
        if (!form4 || !wait_until([&] { return x().active_window() == *form4; }, 3s)) {
            std::ostringstream text;
            text << "the second window was not shown active: 0x" << std::hex << (form4 ? *form4 : 0)
                 << ", active 0x" << x().active_window() << ", main 0x" << main.window;
            throw std::runtime_error(text.str());
        }
        // The manager may activate a window as it maps it, before the game has seen it mapped;
        // the game asks for the activation itself once it has, and paints the window after that.
        // The face drawn says that request has gone out, so what the desktop does to the window
        // next (minimise it) comes after it, as a player's would.
        if (!wait_until(
                [&] {
                    const Rect client = x().client_geometry(*form4);
                    return dark_pixels(x().grab_screen({client.x + 4, client.y + 4, 60, 30}),
                                       {0, 0, 60, 30}) == 0;
                },
                3s)) {
            throw std::runtime_error("the second window was not painted");
        }
        return {main.window, *form4};
    }

    // Whether the window stands above every other shown window of the game in the manager's
    // stacking order; says which one is above it where it does not.
    ::testing::AssertionResult on_top_of_the_game(XWindow window) const {
        const std::vector<XWindow> order = x().stacking_order();
        const auto at = std::find(order.begin(), order.end(), window);
        if (at == order.end()) {
            return ::testing::AssertionFailure() << "not in _NET_CLIENT_LIST_STACKING";
        }
        for (XWindow other : shown_windows()) {
            const auto other_at = std::find(order.begin(), order.end(), other);
            if (other != window && other_at > at) {
                std::ostringstream text;
                text << "0x" << std::hex << other << " stands above 0x" << window;
                return ::testing::AssertionFailure() << text.str();
            }
        }
        return ::testing::AssertionSuccess();
    }

    // open_box, with the command typed again if its box did not come: under KWin a click on
    // the line just after a frame change now and then never reaches the game (see above).
    XWindow open_box_again_if_lost(XWindow window, const std::string& command) const {
        try {
            return open_box(window, command);
        } catch (const std::runtime_error&) {
            return open_box(window, command);
        }
    }

    bool active_with_keys(XWindow window) const {
        return x().active_window() == window && x().input_focus() == window;
    }
};

// --- Boxes above their window ---------------------------------------------------------------

enum class Opening {
    kErrorAtLevelFour,    // the key box's error at level 4, over the dialog frame
    kHelpAtLevelSix,      // Help from the main line over the sizeable frame
    kHelpAtLevelSeven,    // Help from the main line while the window trembles
    kHelpAtLevelTen,      // Help from the main line once the game is over
    kHelpFromSecondLine,  // Help from the second window's line
};

struct BoxCase {
    const char* name;
    Opening opening;
};

const BoxCase kBoxCases[] = {
    {"ErrorAtLevelFour", Opening::kErrorAtLevelFour},
    {"HelpAtLevelSix", Opening::kHelpAtLevelSix},
    {"HelpAtLevelSeven", Opening::kHelpAtLevelSeven},
    {"HelpAtLevelTen", Opening::kHelpAtLevelTen},
    {"HelpFromSecondLine", Opening::kHelpFromSecondLine},
};

void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << box.name;
}

class BoxOwnerTest : public DesktopSteps,
                     public ::testing::WithParamInterface<std::tuple<ManagerCase, BoxCase>> {
  protected:
    const ManagerCase& manager() const override { return std::get<0>(GetParam()); }

    struct Opened {
        XWindow box;
        XWindow owner;
    };

    Opened open() const {
        switch (std::get<1>(GetParam()).opening) {
            case Opening::kErrorAtLevelFour:
                return error_box_at_level_four();
            case Opening::kHelpAtLevelSix: {
                const WindowLook main = six();
                const XWindow box = open_box_again_if_lost(main.window, "Help");
                expect_box_centred(box);
                return {box, main.window};
            }
            case Opening::kHelpAtLevelSeven: {
                const WindowLook main = six();
                for (int attempt = 0; attempt < 2; ++attempt) {
                    enter(main.window, "set_level 7");
                    if (wait_until(
                            [&] { return in_tremor_square(x().frame_geometry(main.window)); }, 3s))
                        break;
                }
                if (!in_tremor_square(x().frame_geometry(main.window)))
                    throw std::runtime_error("no level 7");
                return {open_box(main.window, "Help"), main.window};
            }
            case Opening::kHelpAtLevelTen: {
                const XWindow main = ten();
                const XWindow box = open_box(main, "Help");
                expect_box_centred(box);
                return {box, main};
            }
            case Opening::kHelpFromSecondLine: {
                const XWindow form4 = six_with_second_window().second;
                return {open_box(form4, "Help"), form4};
            }
        }
        throw std::logic_error("no such opening");
    }

    // Level 10 from level 6: "set_level 8", its falling picture caught, a move with the middle
    // button held, then Alt with Scroll Lock. A picture that fell away gives level 0: the chord
    // and the command again, as a player would.
    XWindow ten() const {
        const XWindow main = six().window;
        // Label1's caption reaches about x 296 below the menu bar level 8 shows; level 9's
        // shorter one leaves the right part of its place blank.
        const Rect label_tail{230, 19 + 78, 70, 17};
        auto nine_reached = [&] {
            auto now = look();
            return now && label_shown(19) && dark_pixels(client_pixels(*now), label_tail) == 0 &&
                   !picture_shown();
        };
        bool nine = false;
        for (int attempt = 0; attempt < 3 && !nine; ++attempt) {
            if (attempt > 0 && !level_six()) {
                throw std::runtime_error("no level 6 again");
            }
            enter(main, "set_level 8");
            // Level 8's look first: until its tick shows the menu bar, Label1 stands higher and
            // its tail's place is blank at any level. A command lost as above is typed again.
            if (!wait_until([&] { return menu_items() == 1; }, 3s)) {
                enter(main, "set_level 8");
                if (!wait_until([&] { return menu_items() == 1; }, 3s)) {
                    throw std::runtime_error("no level 8");
                }
            }
            auto eight = await_look([](const WindowLook& l) { return l.active; });
            nine = eight && catch_falling_picture(*eight, nine_reached);
        }
        if (!nine) {
            throw std::runtime_error("no level 9");
        }
        const std::optional<Image> at_nine = level_item();
        auto look_at_nine = await_look([](const WindowLook& l) { return l.active; });
        if (!at_nine || !look_at_nine) {
            throw std::runtime_error("no menu at level 9");
        }
        move_with_middle_button(*look_at_nine, {{200, 250}, {215, 262}, {230, 270}});
        press({keycode::kAltLeft, keycode::kScrollLock});
        std::optional<Image> at_ten;
        if (!wait_until(
                [&] {
                    at_ten = level_item();
                    return at_ten && *at_ten != *at_nine;
                },
                5s)) {
            throw std::runtime_error("no level 10");
        }
        return main;
    }

    // A letter and Enter in the key box at level 4: the number cannot be read.
    Opened error_box_at_level_four() const {
        auto four = level_four();
        if (!four) {
            throw std::runtime_error("no level 4");
        }
        input().click(1, on_client(*four, 164, 122));
        press({keycode::kX});
        if (!wait_until([&] { return key_box_inked_columns() >= 4; }, 3s)) {
            throw std::runtime_error("the x is not in the key box");
        }
        press({keycode::kReturn});
        std::optional<XWindow> box;
        if (!wait_until([&] { return (box = message_box()) && active_with_keys(*box); }, 3s)) {
            throw std::runtime_error("no error box took the keys");
        }
        return {*box, four->window};
    }
};

TEST_P(BoxOwnerTest, TheBoxStandsAboveTheGameAndGivesTheKeysBackToItsWindow) {
    const Opened opened = open();
    EXPECT_EQ(x().transient_for(opened.box), opened.owner) << "the box belongs to another window";
    EXPECT_TRUE(wait_until([&] { return bool(on_top_of_the_game(opened.box)); }, 2s))
        << on_top_of_the_game(opened.box).message();
    // It stays there: the manager does not restack the game's windows over it a moment later.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(on_top_of_the_game(opened.box));
    // And the screen shows it: where it stands, the screen's pixels come to be the box's own (a
    // compositing manager draws the screen a moment after the box).
    const Rect client = x().client_geometry(opened.box);
    EXPECT_TRUE(wait_until(
        [&] {
            return x().grab_screen(client) ==
                   x().grab(opened.box, {0, 0, client.width, client.height});
        },
        2s))
        << "the box is hidden on the screen";
    EXPECT_TRUE(active_with_keys(opened.box));
    if (manager().honours_box_functions) {
        auto look = look_of(opened.box);
        ASSERT_TRUE(look);
        EXPECT_FALSE(look->has_action("_NET_WM_ACTION_MINIMIZE")) << *look;
    }

    input().key({keycode::kReturn});
    ASSERT_TRUE(wait_until([&] { return !message_box(); }, 3s)) << "Enter did not close the box";
    EXPECT_TRUE(wait_until([&] { return active_with_keys(opened.owner); }, 2s))
        << "the keys went to 0x" << std::hex << x().input_focus() << ", not to its window 0x"
        << opened.owner;
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, BoxOwnerTest,
    ::testing::Combine(::testing::ValuesIn(kManagers), ::testing::ValuesIn(kBoxCases)),
    [](const ::testing::TestParamInfo<std::tuple<ManagerCase, BoxCase>>& param) {
        return name_of(std::get<0>(param.param)) + "_" + std::get<1>(param.param).name;
    });

// A manager that minimises a box whatever its hints ask (openbox, from a taskbar) gets it back
// as soon as the player turns to a window of the game: nothing else there takes input.
class MinimisedBoxTest : public DesktopSteps {
  protected:
    const ManagerCase& manager() const override { return kManagers[0]; }
};

TEST_F(MinimisedBoxTest, ActivatingAGameWindowBringsTheBoxBack) {
    const WindowLook main = six();
    const XWindow box = open_box(main.window, "About");
    // The game asks for the box's activation once it sees it mapped, and paints it after that:
    // its text drawn says the request has gone out, so the minimise comes after it, as a
    // player's would, and is not undone by it.
    ASSERT_TRUE(wait_until(
        [&] {
            try {
                const Rect client = x().client_geometry(box);
                return dark_pixels(x().grab(box, {0, 0, client.width, client.height}),
                                   {0, 0, client.width, client.height}) > 0;
            } catch (const std::runtime_error&) {
                return false;
            }
        },
        3s))
        << "the box was not painted";
    // The game brings a minimised box back as soon as one of its windows is activated, which
    // the manager may do itself as it minimises the box: polling may never see the box
    // minimised, its unmapping tells.
    ASSERT_TRUE(x().iconify_seen_unmapped(box, 3s)) << "the manager did not minimise the box";
    x().request_activate(main.window);
    EXPECT_TRUE(wait_until([&] { return x().viewable(box) && x().wm_state(box) == 1; }, 2s))
        << "the box stayed minimised";
    EXPECT_TRUE(wait_until([&] { return active_with_keys(box); }, 2s));
    input().key({keycode::kReturn});
    EXPECT_TRUE(wait_until([&] { return !message_box(); }, 3s));
    EXPECT_EQ(await_text(main.window, kSuccess), kSuccess);
}

// --- The keys after a box of the second line --------------------------------------------------

struct KeysCase {
    const char* command;
    const char* closing_key_name;
    unsigned closing_key;
};

const KeysCase kKeysCases[] = {
    {"Help", "Enter", keycode::kReturn},
    {"Help", "Esc", keycode::kEscape},
    {"FAQ", "Enter", keycode::kReturn},
    {"FAQ", "Esc", keycode::kEscape},
};

void PrintTo(const KeysCase& keys, std::ostream* out) {
    *out << keys.command << " closed with " << keys.closing_key_name;
}

class KeysAfterBoxTest : public DesktopSteps,
                         public ::testing::WithParamInterface<std::tuple<ManagerCase, KeysCase>> {
  protected:
    const ManagerCase& manager() const override { return std::get<0>(GetParam()); }
};

// The player closes the box and types on at once, without a click: the keys are the second
// line's again.
TEST_P(KeysAfterBoxTest, TypingOnWithoutAClickReachesTheSecondLine) {
    const KeysCase& keys = std::get<1>(GetParam());
    const auto windows = six_with_second_window();
    const XWindow main = windows.first;
    const XWindow form4 = windows.second;
    open_box(form4, keys.command);
    input().key({keys.closing_key});
    ASSERT_TRUE(wait_until([&] { return !message_box(); }, 3s)) << "the box did not close";
    ASSERT_TRUE(wait_until([&] { return active_with_keys(form4); }, 2s))
        << "the keys went to 0x" << std::hex << x().input_focus() << ", active 0x"
        << x().active_window() << ", not to the second window 0x" << form4 << " (main 0x" << main
        << ")";
    // Replace the line's text by keys alone, then Enter.
    input().key({keycode::kEnd});
    input().key({keycode::kShiftLeft, keycode::kHome});
    type_text("Omega");
    input().key({keycode::kReturn});
    EXPECT_EQ(await_text(form4, kExample), kExample);
    EXPECT_EQ(await_text(main, kSuccess), kSuccess) << "the main line took the keys";
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, KeysAfterBoxTest,
    ::testing::Combine(::testing::ValuesIn(kManagers), ::testing::ValuesIn(kKeysCases)),
    [](const ::testing::TestParamInfo<std::tuple<ManagerCase, KeysCase>>& param) {
        const KeysCase& keys = std::get<1>(param.param);
        return name_of(std::get<0>(param.param)) + "_" + keys.command + "_" + keys.closing_key_name;
    });

// --- Show brings a minimised window back ------------------------------------------------------

enum class Minimised {
    kMain,              // the main window, shown again from the second line
    kSecond,            // the second window, shown again from the main line
    kSecondThenHidden,  // the second window minimised, hidden, then shown
};

struct ShowCase {
    const char* name;
    Minimised minimised;
};

const ShowCase kShowCases[] = {
    {"Main", Minimised::kMain},
    {"Second", Minimised::kSecond},
    {"SecondHiddenWhileMinimised", Minimised::kSecondThenHidden},
};

void PrintTo(const ShowCase& show, std::ostream* out) {
    *out << show.name;
}

class ShowRestoresTest : public DesktopSteps,
                         public ::testing::WithParamInterface<std::tuple<ManagerCase, ShowCase>> {
  protected:
    const ManagerCase& manager() const override { return std::get<0>(GetParam()); }
};

TEST_P(ShowRestoresTest, ShowLeavesTheMinimisedWindowViewableNormalAndActive) {
    const Minimised minimised = std::get<1>(GetParam()).minimised;
    const auto windows = six_with_second_window();
    const XWindow main = windows.first;
    const XWindow form4 = windows.second;
    const XWindow target = minimised == Minimised::kMain ? main : form4;
    const XWindow other = minimised == Minimised::kMain ? form4 : main;
    x().request_iconify(target);
    ASSERT_TRUE(wait_until([&] { return x().wm_state(target) == 3; }, 3s))
        << "the manager did not minimise the window";
    if (minimised == Minimised::kSecondThenHidden) {
        EXPECT_EQ(enter_main("Form4_Hide", kSuccess), kSuccess);
        ASSERT_TRUE(wait_until([&] { return x().wm_state(form4) == 0; }, 3s));
    }

    enter(other, minimised == Minimised::kMain ? "Form1_Show" : "Form4_Show");
    std::optional<XWindow> shown;
    EXPECT_TRUE(wait_until(
        [&] {
            shown = minimised == Minimised::kMain ? main_window_shown() : second_window();
            return shown && x().viewable(*shown) && x().wm_state(*shown) == 1 &&
                   active_with_keys(*shown);
        },
        1s))
        << "state " << (shown ? x().wm_state(*shown) : -1) << ", active 0x" << std::hex
        << x().active_window();
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, ShowRestoresTest,
    ::testing::Combine(::testing::ValuesIn(kMinimisingManagers), ::testing::ValuesIn(kShowCases)),
    [](const ::testing::TestParamInfo<std::tuple<ManagerCase, ShowCase>>& param) {
        return name_of(std::get<0>(param.param)) + "_" + std::get<1>(param.param).name;
    });

// --- The desktop closes the game --------------------------------------------------------------

enum class CloseWay { kAltF4, kTaskbar };

struct CloseCase {
    const char* name;
    int level;
    CloseWay way;
};

const CloseCase kCloseCases[] = {
    {"AltF4AtLevelZero", 0, CloseWay::kAltF4},  {"TaskbarAtLevelZero", 0, CloseWay::kTaskbar},
    {"AltF4AtLevelThree", 3, CloseWay::kAltF4}, {"TaskbarAtLevelThree", 3, CloseWay::kTaskbar},
    {"AltF4AtLevelSix", 6, CloseWay::kAltF4},   {"TaskbarAtLevelSix", 6, CloseWay::kTaskbar},
};

void PrintTo(const CloseCase& close, std::ostream* out) {
    *out << close.name;
}

class CloseRequestTest : public DesktopSteps,
                         public ::testing::WithParamInterface<std::tuple<ManagerCase, CloseCase>> {
  protected:
    const ManagerCase& manager() const override { return std::get<0>(GetParam()); }

    XWindow reach(int level) const {
        std::optional<WindowLook> reached;
        switch (level) {
            case 0:
                reached = level_zero();
                break;
            case 3:
                reached = level_three();
                break;
            default:
                reached = six();
                break;
        }
        if (!reached) {
            throw std::runtime_error("the level was not reached");
        }
        return reached->window;
    }
};

TEST_P(CloseRequestTest, TheMainWindowsCloseRequestEndsTheGameWithStatusZero) {
    const CloseCase& close = std::get<1>(GetParam());
    if (close.way == CloseWay::kAltF4 && on_xwayland(desktop())) {
        GTEST_SKIP() << "XTest's keys are made inside XWayland and go straight to its X clients; "
                        "the compositor's own key bindings, Alt+F4 among them, hear only the "
                        "compositor's input devices, of which a headless one has none to drive";
    }
    const XWindow main = reach(close.level);
    ASSERT_TRUE(wait_until([&] { return active_with_keys(main); }, 3s));
    std::optional<ExitStatus> status;
    if (close.way == CloseWay::kAltF4) {
        // Within some hundred milliseconds of the first tick's frame, mutter and KWin now and
        // then pass Alt+F4 on to the window as a plain key, though it is focused and closable
        // and mutter's grab of the key on its frame is in place: the game gets the key and no
        // close request. A player whose first Alt+F4 went unheard presses it again.
        for (int press = 0; press < 3 && !status; ++press) {
            input().key({keycode::kAltLeft, key::kF4});
            status = game().wait_for_exit(2s);
        }
    } else {
        x().request_close(main);
        status = game().wait_for_exit(5s);
    }
    ASSERT_TRUE(status) << "the game is still running";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    EXPECT_EQ(status->code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, CloseRequestTest,
    ::testing::Combine(::testing::ValuesIn(kManagers), ::testing::ValuesIn(kCloseCases)),
    [](const ::testing::TestParamInfo<std::tuple<ManagerCase, CloseCase>>& param) {
        return name_of(std::get<0>(param.param)) + "_" + std::get<1>(param.param).name;
    });

// The second window's close request only hides it; the game goes on.
class SecondWindowCloseTest : public DesktopSteps,
                              public ::testing::WithParamInterface<ManagerCase> {
  protected:
    const ManagerCase& manager() const override { return GetParam(); }
};

TEST_P(SecondWindowCloseTest, ClosingTheSecondWindowHidesIt) {
    const auto windows = six_with_second_window();
    const XWindow main = windows.first;
    const XWindow form4 = windows.second;
    x().request_close(form4);
    EXPECT_TRUE(wait_until([&] { return !second_window(); }, 3s)) << "the second window stayed";
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(game().running());
    EXPECT_TRUE(x().viewable(main));
}

INSTANTIATE_TEST_SUITE_P(Desktops, SecondWindowCloseTest, ::testing::ValuesIn(kManagers),
                         [](const ::testing::TestParamInfo<ManagerCase>& param) {
                             return name_of(param.param);
                         });

}  // namespace
}  // namespace klyuchik::e2e
