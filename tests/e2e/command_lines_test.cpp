// The two command lines with real input: commands typed into the main line and the second
// window's line, the replies read back through the clipboard, the boxes, the button and the
// windows the commands show and hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "command_line_steps.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

class CommandLinesTest : public CommandLineSteps {
  protected:
    // Level 6 through the chord from the first tick's look: the main line shown and empty.
    WindowLook level_six() const {
        await_main_window();
        auto zero = await_look([](const WindowLook& l) {
            return l.fixed_frame() && l.active && l.frame.height == 400;
        });
        if (!zero || !zero->fixed_frame()) {
            throw std::runtime_error("the first tick did not come");
        }
        press_level_six_chord();
        auto six = await_look([](const WindowLook& l) {
            return l.sizeable_frame() && l.active && l.frame.height == 400;
        });
        if (!six || !six->sizeable_frame() || !wait_until([&] { return main_line_shown(); }, 3s)) {
            throw std::runtime_error("no level 6");
        }
        return *six;
    }

    bool skips_taskbar(XWindow window) const {
        const auto states = x().net_wm_state(window);
        return std::find(states.begin(), states.end(), "_NET_WM_STATE_SKIP_TASKBAR") !=
               states.end();
    }

    // The box of dark (text) pixels inside an area of the main window's client.
    std::optional<Rect> ink_box(XWindow form1, Rect area) const {
        const Image pixels = x().grab_screen(x().client_geometry(form1));
        int left = area.x + area.width;
        int top = area.y + area.height;
        int right = area.x - 1;
        int bottom = area.y - 1;
        for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, pixels.height());
             ++y) {
            for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, pixels.width());
                 ++x) {
                if (pixels.at(x, y).luminance() < 80) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (right < left) {
            return std::nullopt;
        }
        return Rect{left, top, right - left + 1, bottom - top + 1};
    }
};

TEST_F(CommandLinesTest, RepliesReplaceTheTextOfTheMainLine) {
    level_six();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", kEmpty},
        {"Do you speak English?", kEnglish},
        {"Omega", kExample},
        {"Alfa_Beta_Gamma", kExample},
        {"help", kFailure},
        {"Help ", kFailure},
        {"Exit ", kFailure},
        {"Button1_Enabled", kSuccess},
        {"Button1_Enabled", kSuccess},
    };
    for (const auto& [text, reply] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(enter_main(text, reply), reply);
    }
    // Enter on a reply evaluates the reply itself.
    auto form1 = main_window_shown();
    ASSERT_TRUE(form1);
    input().key({keycode::kReturn});
    EXPECT_EQ(await_text(*form1, kFailure), kFailure);
}

// Each box stands centred on the screen once the window manager has framed it, whatever its
// size, and the reply comes once Enter has closed it.
TEST_F(CommandLinesTest, EachBoxStandsCentredOnTheScreen) {
    const WindowLook six = level_six();
    for (const char* command : {"Help", "FAQ", "Commands_List", "About"}) {
        SCOPED_TRACE(command);
        expect_box_centred(open_box(six.window, command));
        input().key({keycode::kReturn});
        ASSERT_TRUE(wait_until([&] { return !message_box(); }, 3s)) << "Enter did not close it";
        EXPECT_EQ(await_text(six.window, kSuccess), kSuccess);
    }
}

// While a box is open the window behind it takes no input: the drag that gives level 7, made
// on the main window above the box, leaves the level as it is, and the box keeps the keys.
TEST_F(CommandLinesTest, WhileABoxIsOpenTheWindowBehindItTakesNoInput) {
    const WindowLook six = level_six();
    const XWindow box = open_box(six.window, "About");
    // From the top of the client area, which the centred box leaves uncovered.
    const Point start = on_client(six, 20, 20);
    input().drag(1, start,
                 {{start.x + 100, start.y + 100},
                  {six.client.x + 830, six.client.y + 640},
                  {six.client.x + 840, six.client.y + 650}});
    ASSERT_TRUE(message_box()) << "the box went away";
    ASSERT_TRUE(wait_until([&] { return x().input_focus() == box; }, 3s))
        << "the box lost the keys";

    // Enter, pressed after the drag, closes the box: the game has had the drag by then.
    input().key({keycode::kReturn});
    ASSERT_TRUE(wait_until([&] { return !message_box(); }, 3s)) << "Enter did not close the box";
    EXPECT_EQ(await_text(six.window, kSuccess), kSuccess);
    // A tick after it, told by the line following a new height of the window, as it does at
    // level 6 only: the drag, had it given level 7, would have moved the window by then.
    const Rect taller{six.frame.x, six.frame.y, six.frame.width, six.frame.height + 40};
    x().request_resize(six.window, six.client.width, six.client.height + 40);
    auto resized = await_look([&](const WindowLook& l) { return l.frame.height == taller.height; });
    ASSERT_TRUE(resized) << "the window did not take the new height";
    EXPECT_TRUE(wait_until([&] { return command_line_shown(*resized); }, 3s))
        << "no tick of level 6 placed the line after the drag";
    auto after = look_of(six.window);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->frame, taller) << "the window behind the box took the drag: " << *after;
}

TEST_F(CommandLinesTest, HelpOpensItsBoxWhileTheWindowTremblesBehindIt) {
    level_six();
    // The level command answers as an unknown one, and the level-7 staging starts: the
    // reply is read once the window has left the centre for its square.
    auto form1 = main_window_shown();
    ASSERT_TRUE(form1);
    enter(*form1, "set_level 7");
    auto trembling = [this] {
        auto now = main_window_shown();
        if (!now) {
            return false;
        }
        const Rect frame = x().frame_geometry(*now);
        return frame.x >= 200 && frame.x <= 209 && frame.y >= 100 && frame.y <= 109;
    };
    ASSERT_TRUE(wait_until(trembling, 3s)) << "no level 7";

    form1 = main_window_shown();
    ASSERT_TRUE(form1);
    EXPECT_EQ(await_text(*form1, kFailure), kFailure);
    const std::string title = x().title(*form1);
    enter(*form1, "Help");
    std::optional<XWindow> box;
    ASSERT_TRUE(wait_until([&] { return (box = message_box()).has_value(); }, 5s))
        << "no box opened";
    ASSERT_TRUE(wait_until([&] { return x().input_focus() == *box; }, 3s));

    EXPECT_EQ(copied_box_text("ключик"), kHelpText);

    // Behind the box the level clock ticks on: the window goes on trembling and keeps its look.
    std::set<std::pair<int, int>> corners;
    const auto until = std::chrono::steady_clock::now() + 1s;
    while (std::chrono::steady_clock::now() < until) {
        if (auto now = main_window_shown()) {
            const Rect frame = x().frame_geometry(*now);
            corners.insert({frame.x, frame.y});
            EXPECT_EQ(x().title(*now), title);
        }
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_GE(corners.size(), 3u) << "the window does not tremble behind the box";
    EXPECT_TRUE(message_box()) << "the box closed by itself";

    // Enter presses OK; the reply comes after the box has closed.
    input().key({keycode::kReturn});
    ASSERT_TRUE(wait_until([&] { return !message_box(); }, 3s)) << "Enter did not close the box";
    form1 = main_window_shown();
    ASSERT_TRUE(form1);
    EXPECT_EQ(await_text(*form1, kSuccess), kSuccess);
}

TEST_F(CommandLinesTest, SecondLineHasItsOwnCommandsAndTakesTheTaskbarEntryAlone) {
    const WindowLook six = level_six();
    auto form1 = main_window_shown();
    ASSERT_TRUE(form1);
    enter(*form1, "Form4_Show");
    std::optional<XWindow> form4;
    ASSERT_TRUE(wait_until([&] { return (form4 = second_window()).has_value(); }, 3s))
        << "no second window";
    EXPECT_EQ(x().frame_geometry(*form4), (Rect{442, 209, 304, 174}));
    // Shown and made active, with its line holding its design text.
    EXPECT_TRUE(wait_until([&] { return x().active_window() == *form4; }, 3s));
    EXPECT_EQ(await_text(*form4, kSecondLineText), kSecondLineText);
    EXPECT_EQ(await_text(*form1, kSuccess), kSuccess);

    // One taskbar entry: the second window skips it while the main window is shown too.
    EXPECT_TRUE(wait_until([&] { return skips_taskbar(*form4); }, 3s));
    EXPECT_FALSE(skips_taskbar(*form1));

    // The commands it does not know, and the ones it shares.
    EXPECT_EQ(enter_second("Button1_Visible", kFailure), kFailure);
    EXPECT_EQ(enter_second("sss", kFailure), kFailure);
    EXPECT_EQ(enter_second("set_level 8", kFailure), kFailure);
    EXPECT_EQ(enter_second("Omega", kExample), kExample);
    EXPECT_EQ(enter_second("", kEmpty), kEmpty);

    // The main window hidden from the second line: the second window takes the entry.
    enter(*form4, "Form1_Hide");
    ASSERT_TRUE(wait_until([&] { return !main_window_shown(); }, 3s));
    EXPECT_EQ(await_text(*form4, kSuccess), kSuccess);
    EXPECT_TRUE(wait_until([&] { return !skips_taskbar(*form4); }, 3s))
        << "the second window is shown alone and has no taskbar entry";
    EXPECT_EQ(x().active_window(), *form4);

    // Shown again where it was, not centred again; the entry goes back to it.
    EXPECT_EQ(enter_second("Form1_Show", kSuccess), kSuccess);
    ASSERT_TRUE(wait_until([&] { return main_window_shown().has_value(); }, 3s));
    form1 = main_window_shown();
    EXPECT_EQ(x().frame_geometry(*form1), six.frame);
    EXPECT_TRUE(wait_until([&] { return skips_taskbar(*form4); }, 3s));
    EXPECT_FALSE(skips_taskbar(*form1));

    // The second window hides itself; the main window takes the activation.
    enter(*form4, "Form4_Hide");
    ASSERT_TRUE(wait_until([&] { return !second_window(); }, 3s));
    EXPECT_TRUE(wait_until([&] { return x().active_window() == *form1; }, 3s));

    // Its reply was written into the hidden line; it comes back at the same place.
    EXPECT_EQ(enter_main("Form4_Show", kSuccess), kSuccess);
    ASSERT_TRUE(wait_until([&] { return second_window().has_value(); }, 3s));
    form4 = second_window();
    EXPECT_EQ(x().frame_geometry(*form4), (Rect{442, 209, 304, 174}));
    EXPECT_TRUE(wait_until([&] { return skips_taskbar(*form4); }, 3s));
    EXPECT_EQ(await_text(*form4, kSuccess), kSuccess);
}

TEST_F(CommandLinesTest, WithBothWindowsHiddenTheGameHasNoWindowAndRunsOn) {
    level_six();
    EXPECT_EQ(enter_main("Form4_Show", kSuccess), kSuccess);
    ASSERT_TRUE(wait_until([&] { return second_window().has_value(); }, 3s));
    auto form4 = second_window();
    ASSERT_TRUE(form4);
    enter(*form4, "Form4_Hide");
    ASSERT_TRUE(wait_until([&] { return !second_window(); }, 3s));
    auto form1 = main_window_shown();
    ASSERT_TRUE(form1);
    enter(*form1, "Form1_Hide");
    EXPECT_TRUE(wait_until([&] { return shown_windows().empty(); }, 3s));
    EXPECT_TRUE(x().clients_of(game().pid()).empty()) << "a hidden window is still managed";
    std::this_thread::sleep_for(300ms);  // several ticks with nothing on screen
    EXPECT_TRUE(game().running());
}

TEST_F(CommandLinesTest, SecondWindowStaysOpenBelowLevelSixAndItsLineThenDoesNothing) {
    level_six();
    EXPECT_EQ(enter_main("Form4_Show", kSuccess), kSuccess);
    ASSERT_TRUE(wait_until([&] { return second_window().has_value(); }, 3s));
    // Level 8 with its quick picture, which nobody catches: back to level 0.
    EXPECT_EQ(enter_main("set_level 8", kFailure), kFailure);
    ASSERT_TRUE(wait_until(
        [&] {
            // The level-0 frame is rebuilt, and the window mapped again takes the focus.
            auto form1 = main_window_shown();
            return form1 && x().normal_hints(*form1).fixed() && x().input_focus() == *form1;
        },
        5s))
        << "the picture was not missed";
    auto form4 = second_window();
    ASSERT_TRUE(form4) << "the second window closed with the fall";
    enter(*form4, "Omega");
    // A key typed after the Enter reaches the line after the Enter's handler has run: had that
    // written a reply, the line would not read the command with the key behind it.
    type_text("x");
    EXPECT_EQ(await_text(*form4, "Omegax"), "Omegax");
}

// Level 6's staging shows the line again on its next tick, with the reply written into it.
TEST_F(CommandLinesTest, SssAtLevelSixAnswersInTheMainLineWhichTheNextTickShowsAgain) {
    level_six();
    auto form1 = main_window_shown();
    ASSERT_TRUE(form1);
    enter(*form1, "sss");
    EXPECT_EQ(await_text(*form1, kSuccess), kSuccess);
    EXPECT_TRUE(main_line_shown() || wait_until([&] { return main_line_shown(); }, 1s));
}

// Above level 6 nothing shows the line again: its place shows the form's face while the window
// trembles on. A read counts only when the window stood still across it, so that what was read
// is the window and not the desktop it left.
TEST_F(CommandLinesTest, SssAtLevelSevenHidesTheMainLineForGood) {
    level_six();
    EXPECT_EQ(enter_main("set_level 7", kFailure), kFailure);
    auto form1 = main_window_shown();
    ASSERT_TRUE(form1);
    const auto line_hidden = [&] {
        const Rect before = x().frame_geometry(*form1);
        return !main_line_shown() && x().frame_geometry(*form1) == before;
    };
    ASSERT_FALSE(line_hidden()) << "the line is hidden before the command";
    enter(*form1, "sss");
    ASSERT_TRUE(wait_until(line_hidden, 3s)) << "the line was not hidden";
    // Two ticks later, each told by a move of the window, the line is still gone.
    for (int tick = 0; tick < 2; ++tick) {
        const Rect before = x().frame_geometry(*form1);
        ASSERT_TRUE(wait_until([&] { return x().frame_geometry(*form1) != before; }, 3s))
            << "the window does not tremble";
    }
    EXPECT_TRUE(wait_until(line_hidden, 1s)) << "a tick showed the line again";
}

TEST_F(CommandLinesTest, ButtonCommandsAndAClickSendTheButtonTenPixels) {
    level_six();
    EXPECT_EQ(enter_main("Button1_Visible", kSuccess), kSuccess);
    EXPECT_EQ(enter_main("Button1_Enabled", kSuccess), kSuccess);
    auto form1 = main_window_shown();
    ASSERT_TRUE(form1);
    // The button at (200, 168), 99 x 25; its caption is the ink in the area around it.
    const Rect around{150, 118, 200, 125};
    const Point centre{x().client_geometry(*form1).x + 249, x().client_geometry(*form1).y + 180};
    std::optional<Rect> caption;
    ASSERT_TRUE(wait_until([&] { return (caption = ink_box(*form1, around)).has_value(); }, 3s))
        << "the button is not shown";
    EXPECT_GE(caption->x, 200);
    EXPECT_LE(caption->x + caption->width, 299);

    // Without its handler a click on the enabled button does nothing. The reply to a line's
    // command typed after it comes once the click has been handled and a move drawn.
    input().click(1, centre);
    EXPECT_EQ(enter_main("Omega", kExample), kExample);
    EXPECT_EQ(ink_box(*form1, around), caption);

    EXPECT_EQ(enter_main("Button1_Smisl", kSuccess), kSuccess);
    std::optional<Rect> meaningful;
    ASSERT_TRUE(wait_until(
        [&] {
            meaningful = ink_box(*form1, around);
            return meaningful && !(*meaningful == *caption);
        },
        3s))
        << "the caption did not change";

    input().click(1, centre);
    std::optional<Rect> moved;
    ASSERT_TRUE(wait_until(
        [&] {
            moved = ink_box(*form1, around);
            return moved && !(*moved == *meaningful);
        },
        3s))
        << "the click did not move the button";
    const int dx = moved->x - meaningful->x;
    const int dy = moved->y - meaningful->y;
    EXPECT_TRUE((std::abs(dx) == 10 && dy == 0) || (dx == 0 && std::abs(dy) == 10))
        << "moved by " << dx << ", " << dy;
    EXPECT_EQ(moved->width, meaningful->width);
    EXPECT_EQ(moved->height, meaningful->height);

    // The toggles read the button's state: now it goes away.
    EXPECT_EQ(enter_main("Button1_Visible", kSuccess), kSuccess);
    EXPECT_TRUE(wait_until([&] { return !ink_box(*form1, around); }, 3s));
}

TEST_F(CommandLinesTest, ExitEndsTheGameWithStatusZeroFromEitherLine) {
    level_six();
    EXPECT_EQ(enter_main("Form4_Show", kSuccess), kSuccess);
    auto form4 = second_window();
    ASSERT_TRUE(form4);
    enter(*form4, "Exit");
    auto status = game().wait_for_exit(5s);
    ASSERT_TRUE(status) << "the game is still running";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    EXPECT_EQ(status->code, 0);
}

TEST_F(CommandLinesTest, ExitInTheMainLineEndsTheGameWithStatusZero) {
    level_six();
    auto form1 = main_window_shown();
    ASSERT_TRUE(form1);
    enter(*form1, "Exit");
    auto status = game().wait_for_exit(5s);
    ASSERT_TRUE(status) << "the game is still running";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    EXPECT_EQ(status->code, 0);
}

// Russian texts typed by their physical keys under the Russian layout.
class RussianLinesTest : public CommandLinesTest {
  protected:
    void before_game() override { input().set_layout({"ru"}); }

    // The keys of the Russian letters used here (X keycodes).
    void type_text(const std::string& text) const override {
        static const std::map<std::string, unsigned> keys = {
            {"б", 59}, {"г", 30}, {"л", 45}, {"о", 44}, {"т", 57}, {"у", 26},
            {"х", 34}, {"ч", 53}, {"к", 27}, {"а", 41}, {"ь", 58}, {"я", 52},
        };
        for (std::size_t at = 0; at < text.size();) {
            const std::string letter = text.substr(at, 2);  // two bytes of UTF-8 each
            const auto key = keys.find(letter);
            if (key == keys.end()) {
                throw std::invalid_argument("no key for " + letter);
            }
            input().key({key->second});
            at += 2;
        }
    }

    // Ctrl+A and Ctrl+C by their keys type Cyrillic letters under this layout: the text is
    // copied under the US layout.
    std::string enter_russian(const std::string& text, const std::string& reply) const {
        input().set_layout({"ru"});
        auto form1 = main_window_shown();
        if (!form1) {
            throw std::runtime_error("the main window is not shown");
        }
        enter(*form1, text);
        input().set_layout({"us"});
        return await_text(*form1, reply);
    }
};

TEST_F(RussianLinesTest, RussianTextsGetTheirRepliesInTheMainLine) {
    level_six();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"лох", kEnglish},   {"чукча", kEnglish}, {"бля", kFilter},
        {"гулять", kFilter}, {"хох", kFailure},
    };
    for (const auto& [text, reply] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(enter_russian(text, reply), reply);
    }
}

}  // namespace
}  // namespace klyuchik::e2e
