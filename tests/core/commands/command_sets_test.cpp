/*
 * Checks what the commands of the main and the second set do to the windows, the message boxes and
 * the click handler, and that a refused name does nothing. The kCommands table pairs a name with
 * the sets that know it, a preparation and a check; two tests walk it, one calling the sets
 * directly and one typing into the lines. Later tests cover spelling, toggling and the button's
 * wander, and the last two the box texts. State written through values is set up uncounted, while
 * what a command does shows up in the changes counters.
 */
#include "commands/command_sets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/command_texts.h"
#include "tests/support/command_line_input.h"
#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

constexpr const char* kHelp =
    "эта программа - модель некой системы.\n"
    "Чтобы пройти её всю, нужно подобрать \"ключик\" к каждому уровню\n"
    "Используйте командную строку, чтобы вводить команды\n";
constexpr const char* kFaq =
    "-Как писать команды?\n"
    "-Пишите с большой буквы, разделяя части символами подчёркивания\n"
    "Каждую часть нужно писать тоже с большлй буквы: Alfa_Beta_Gamma\n"
    "или так Omega \n"
    "-Сколько всего уровней?\n"
    "-10\n";
// The closing empty line belongs to the text. Exit is listed here although the sets refuse it, and
// sss is known to the main set but not listed.
constexpr const char* kCommandsList =
    "Button1_Enabled,Button1_Visible,Button1_Smisl,\n"
    "Exit,Help,FAQ,Commands_List,About,\n"
    "Form1_Hide,Form1_Show,Form4_Hide,Form4_Show,\n"
    "\n";

// Adds up the form, its label and its edit, so a total of 1 also proves that the command touched
// nothing else among the three.
int Form4Changes(const MemoryWindows& w) {
    return w.Form4.changes.Total() + w.Form4Label1.changes.Total() + w.Form4Edit1.changes.Total();
}

// One command with its expected answer from each set. Where a flag is false, the call must return
// false and ExpectNothingChanged replaces check.
struct CommandCase {
    const char* name;
    bool main_knows;
    bool second_knows;
    // Puts the windows where the command has something to change, as the player could have.
    void (*prepare)(MemoryWindows&);
    // The command's effect, and nothing else.
    void (*check)(TestGame&);
};

void Nothing(MemoryWindows&) {}

std::vector<std::string> Boxes(std::initializer_list<const char*> texts) {
    // The iterators point at const char* and do not convert to std::string, so the braces choose
    // the iterator-range constructor and each C string becomes one element.
    return {texts.begin(), texts.end()};
}

const CommandCase kCommands[] = {
    {"Button1_Enabled", true, false, Nothing,
     [](TestGame& t) {
         EXPECT_TRUE(t.windows.Button1.Enabled());
         EXPECT_EQ(t.windows.Form1Changes(), 1);
     }},
    {"Button1_Visible", true, false, Nothing,
     [](TestGame& t) {
         EXPECT_TRUE(t.windows.Button1.Visible());
         EXPECT_EQ(t.windows.Form1Changes(), 1);
     }},
    {"Button1_Smisl", true, false, Nothing,
     [](TestGame& t) {
         EXPECT_TRUE(t.game.commands.Button1ClickAttached());
         EXPECT_EQ(t.windows.Button1.Text(), "Теперь со смыслом");
         EXPECT_FALSE(t.windows.Button1.Visible());
         EXPECT_FALSE(t.windows.Button1.Enabled());
         // The new caption is the one counted change: attaching the click handler adds none, and
         // the button stays hidden and disabled.
         EXPECT_EQ(t.windows.Form1Changes(), 1);
     }},
    {"Help", true, true, Nothing,
     [](TestGame& t) { EXPECT_EQ(t.application.messages, Boxes({kHelp})); }},
    {"FAQ", true, true, Nothing,
     [](TestGame& t) { EXPECT_EQ(t.application.messages, Boxes({kFaq})); }},
    {"Commands_List", true, true, Nothing,
     [](TestGame& t) { EXPECT_EQ(t.application.messages, Boxes({kCommandsList})); }},
    {"About", true, true, Nothing,
     [](TestGame& t) {
         // Without this stop an empty list would be indexed below. ASSERT_EQ returns from the
         // lambda alone, which is why the lambda must return void.
         ASSERT_EQ(t.application.messages.size(), 1u);
         EXPECT_EQ(t.application.messages[0], AboutText());
     }},
    {"Form1_Hide", true, true, Nothing,
     [](TestGame& t) {
         EXPECT_FALSE(t.windows.Form1.Visible());
         EXPECT_EQ(t.windows.Form1Changes(), 1);
     }},
    {"Form1_Show", true, true, [](MemoryWindows& w) { w.Form1.values.visible = false; },
     [](TestGame& t) {
         EXPECT_TRUE(t.windows.Form1.Visible());
         EXPECT_EQ(t.windows.Form1.changes.shows, 1);
         EXPECT_EQ(t.windows.Form1Changes(), 1);
     }},
    {"Form4_Hide", true, true, [](MemoryWindows& w) { w.Form4.values.visible = true; },
     [](TestGame& t) {
         EXPECT_FALSE(t.windows.Form4.Visible());
         EXPECT_EQ(Form4Changes(t.windows), 1);
     }},
    {"Form4_Show", true, true, Nothing,
     [](TestGame& t) {
         EXPECT_TRUE(t.windows.Form4.Visible());
         EXPECT_EQ(t.windows.Form4.changes.shows, 1);
         EXPECT_EQ(Form4Changes(t.windows), 1);
     }},
    {"sss", true, false, [](MemoryWindows& w) { w.Edit2.values.visible = true; },
     [](TestGame& t) {
         EXPECT_FALSE(t.windows.Edit2.Visible());
         EXPECT_EQ(t.windows.Form1Changes(), 1);
     }},
};

// Holds after prepare as well, because prepare writes to values and such writes are not counted.
void ExpectNothingChanged(TestGame& t) {
    EXPECT_EQ(t.windows.Form1Changes(), 0);
    EXPECT_EQ(Form4Changes(t.windows), 0);
    EXPECT_TRUE(t.application.messages.empty());
    EXPECT_FALSE(t.game.commands.Button1ClickAttached());
    EXPECT_EQ(t.application.terminate_requests, 0);
}

TEST(CommandSetsTest, EachSetRunsTheCommandsItKnowsAndNoOthers) {
    for (const CommandCase& c : kCommands) {
        for (bool main_set : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (main_set ? " in the main set" : " in the second"));
            // A new game for each name and set, 24 in all, because commands leave windows, handler
            // and messages changed.
            TestGame t;
            c.prepare(t.windows);
            // Calling the set directly passes by the lines and their level rule, so no level has
            // to be set.
            const bool ran = main_set ? t.game.commands.ExecuteMainCommand(c.name)
                                      : t.game.commands.ExecuteSecondCommand(c.name);
            const bool knows = main_set ? c.main_knows : c.second_knows;
            EXPECT_EQ(ran, knows);
            if (knows)
                c.check(t);
            else
                ExpectNothingChanged(t);
        }
    }
}

// The same through the lines: the reply says whether the command ran.
TEST(CommandSetsTest, EachLineAnswersItsCommandsWithSuccessAndTheRestWithFailure) {
    for (const CommandCase& c : kCommands) {
        for (bool main_line : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (main_line ? " in the main line" : " in the second"));
            TestGame t;
            t.Level() = 6;
            c.prepare(t.windows);
            std::string reply;
            if (main_line) {
                SubmitMain(t, c.name);
                reply = t.windows.Edit2.Text();
            } else {
                SubmitSecond(t, c.name);
                reply = t.windows.Form4Edit1.Text();
            }
            const bool knows = main_line ? c.main_knows : c.second_knows;
            EXPECT_EQ(reply, knows ? "Команда была успешно выполнена" : "Твоя моя не понимай");
        }
    }
}

TEST(CommandSetsTest, NamesNeedTheirExactSpelling) {
    // Near misses in case or spaces, and texts such as set_level 7 and Omega that the reply
    // pipeline treats outside the sets.
    const char* texts[] = {"help",          "HELP",  "Help ",      " Help",       "faq",
                           "Commands_list", "about", "form1_hide", "Form4_show",  "button1_Enabled",
                           "Button1_smisl", "SSS",   "sss ",       "Exit",        "set_level 7",
                           "set_level 8",   "Omega", "",           "Form1_Hide\n"};
    for (const char* text : texts) {
        for (bool main_set : {true, false}) {
            SCOPED_TRACE(text);
            TestGame t;
            // With the line visible, a wrongly accepted SSS would hide it and be counted; hiding a
            // line already hidden could pass unseen.
            t.windows.Edit2.values.visible = true;
            EXPECT_FALSE(main_set ? t.game.commands.ExecuteMainCommand(text)
                                  : t.game.commands.ExecuteSecondCommand(text));
            ExpectNothingChanged(t);
        }
    }
}

TEST(CommandSetsTest, TogglesTwiceLeaveTheButtonAsItWas) {
    TestGame t;
    for (const char* name : {"Button1_Enabled", "Button1_Visible"}) {
        EXPECT_TRUE(t.game.commands.ExecuteMainCommand(name));
        EXPECT_TRUE(t.game.commands.ExecuteMainCommand(name));
    }
    EXPECT_FALSE(t.windows.Button1.Enabled());
    EXPECT_FALSE(t.windows.Button1.Visible());
    // The counters tell two real switches, off to on to off, from a command that did nothing and
    // left the same end state.
    EXPECT_EQ(t.windows.Button1.changes.enabled, 2);
    EXPECT_EQ(t.windows.Button1.changes.visible, 2);
}

TEST(CommandSetsTest, TogglesReadTheLiveState) {
    TestGame t;
    // Written past the commands. A toggle that kept its own flag would still believe the button
    // off and switch it on; reading the control gives true, so the result is false.
    t.windows.Button1.values.enabled = true;
    t.windows.Button1.values.visible = true;
    t.game.commands.ExecuteMainCommand("Button1_Enabled");
    t.game.commands.ExecuteMainCommand("Button1_Visible");
    EXPECT_FALSE(t.windows.Button1.Enabled());
    EXPECT_FALSE(t.windows.Button1.Visible());
}

TEST(CommandSetsTest, ShowingOrHidingAWindowInTheStateItHasStillCounts) {
    TestGame t;
    // Form4 is already hidden and Form1 already shown. The return value tells that the name was
    // known, not that something changed.
    EXPECT_TRUE(t.game.commands.ExecuteSecondCommand("Form4_Hide"));
    EXPECT_TRUE(t.game.commands.ExecuteSecondCommand("Form1_Show"));
    EXPECT_EQ(t.windows.Form4.changes.visible, 0);
    EXPECT_EQ(t.windows.Form1.changes.shows, 1) << "a shown window is still brought to the front";
    EXPECT_TRUE(t.game.commands.ExecuteMainCommand("Button1_Smisl"));
    EXPECT_TRUE(t.game.commands.ExecuteMainCommand("Button1_Smisl"));
    EXPECT_EQ(t.windows.Button1.changes.text, 1);
}

TEST(CommandSetsTest, TheButtonDoesNothingUntilSmislAttachesTheWander) {
    TestGame t;
    // Shown and enabled first, so that the button's state cannot be the reason why the click does
    // nothing.
    t.game.commands.ExecuteMainCommand("Button1_Visible");
    t.game.commands.ExecuteMainCommand("Button1_Enabled");
    const RandomGenerator before = t.random;
    t.game.commands.Button1OnClick();
    EXPECT_EQ(t.windows.Button1.Left(), 200);
    EXPECT_EQ(t.windows.Button1.Top(), 168);
    // The copy holds the generator's state from before the click. If both give the same next
    // number, the click used up none.
    RandomGenerator untouched = before;
    EXPECT_EQ(t.random.RandomBelow(1000), untouched.RandomBelow(1000)) << "no draw either";

    t.game.commands.ExecuteMainCommand("Button1_Smisl");
    t.game.commands.Button1OnClick();
    const std::int32_t dx = t.windows.Button1.Left() - 200;
    const std::int32_t dy = t.windows.Button1.Top() - 168;
    EXPECT_EQ(std::abs(dx) + std::abs(dy), 10);
    EXPECT_TRUE(dx == 0 || dy == 0);
}

// Each click draws one of four directions: 0 down, 1 right, 2 up, 3 left, 10 px and no bound.
TEST(CommandSetsTest, TheWanderFollowsTheDrawsWithoutABound) {
    TestGame t;
    t.windows.Button1.values.bounds.left = 0;
    t.windows.Button1.values.bounds.top = 0;
    t.game.commands.ExecuteMainCommand("Button1_Smisl");
    // Copied before the first click, the predictor yields the same numbers the clicks will draw. A
    // draw more or less in Button1OnClick would put the two out of step.
    RandomGenerator predictor = t.random;
    std::int32_t left = 0;
    std::int32_t top = 0;
    bool left_of_client = false;
    bool above_client = false;
    // Starting at 0, 0, draws of 2 and 3 give top -10 and left -10 and end the loop after two
    // clicks. The limit of 1000 keeps it finite if one edge is never crossed, and the check after
    // the loop then fails.
    for (int click = 0; click < 1000 && !(left_of_client && above_client); ++click) {
        switch (predictor.RandomBelow(4)) {
            case 0:
                top += 10;
                break;
            case 1:
                left += 10;
                break;
            case 2:
                top -= 10;
                break;
            case 3:
                left -= 10;
                break;
        }
        t.game.commands.Button1OnClick();
        ASSERT_EQ(t.windows.Button1.Left(), left) << "click " << click;
        ASSERT_EQ(t.windows.Button1.Top(), top) << "click " << click;
        left_of_client = left_of_client || left < 0;
        above_client = above_client || top < 0;
    }
    EXPECT_TRUE(left_of_client && above_client);
    EXPECT_EQ(t.windows.Button1.Width(), 99);
    EXPECT_EQ(t.windows.Button1.Height(), 25);
}

TEST(CommandTextsTest, EveryLineEndsWithOneLineFeed) {
    EXPECT_EQ(HelpText(), kHelp);
    EXPECT_EQ(FaqText(), kFaq);
    EXPECT_EQ(CommandsListText(), kCommandsList);
    for (std::string_view text : {HelpText(), FaqText(), CommandsListText(), AboutText()}) {
        EXPECT_EQ(text.find('\r'), std::string_view::npos);
        EXPECT_EQ(text.back(), '\n');
    }
}

TEST(CommandTextsTest, AboutHasFourLinesNamingTheMakersWithTheThirdEmpty) {
    const std::string_view about = AboutText();
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < about.size();) {
        const std::size_t end = about.find('\n', from);
        // This must stop the test before the next lines: with npos, end + 1 wraps round to 0 and
        // the loop would start over without end.
        ASSERT_NE(end, std::string_view::npos) << "every line ends with a line feed";
        lines.push_back(about.substr(from, end - from));
        from = end + 1;
    }
    ASSERT_EQ(lines.size(), 4u);
    // The makers, named on the first line as who wrote it and on the last with the year.
    EXPECT_EQ(lines[0], "Программу написали разработчики Klyuchik.");
    EXPECT_FALSE(lines[1].empty());
    EXPECT_TRUE(lines[2].empty());
    EXPECT_EQ(lines[3], "Разработчики Klyuchik, 2026");
}

}  // namespace
}  // namespace klyuchik::testing
