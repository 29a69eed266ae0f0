/*
 * Submits whole texts in either command line and checks the reply left in that same line together
 * with the level, the falling picture, the message boxes and the request to end. A text meets the
 * fixed cases of DecideReply first; where that gives no reply, the command set runs and its result
 * becomes success or failure. The tables cover one text per game, the later tests sequences,
 * hidden windows and boxes during which the clock moves on. The tests advance the clock
 * themselves, so the picture's pixel positions are exact.
 */
#include "commands/reply_pipeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/command_line_input.h"
#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

constexpr const char* kEmptyLine = "Вы не ввели команду!";
constexpr const char* kEnglish = "Yes, I am speaking English perfectly - it is my native language";
constexpr const char* kFiltered = "Фильтруй базар!";
constexpr const char* kExample = "Нет такой команды, это только пример";
constexpr const char* kSuccess = "Команда была успешно выполнена";
constexpr const char* kFailure = "Твоя моя не понимай";

// Submits the text into the given line and returns what the line then holds.
std::string Submit(TestGame& t, CommandLine line, const std::string& text) {
    if (line == CommandLine::kMain) {
        SubmitMain(t, text);
        return t.windows.Edit2.Text();
    }
    SubmitSecond(t, text);
    return t.windows.Form4Edit1.Text();
}

const char* LineName(CommandLine line) {
    return line == CommandLine::kMain ? "main line" : "second line";
}

// A row giving just text, line and reply still claims something about the rest: level 6 kept, no
// fall and no end.
struct Outcome {
    const char* text;
    CommandLine line;
    const char* reply;
    std::int32_t level = 6;  // after the run, from level 6
    bool fall = false;       // the picture started falling
    bool end = false;        // the end was requested
};

class OutcomeTest : public ::testing::TestWithParam<Outcome> {};

TEST_P(OutcomeTest, GivesTheReplyAndOnlyItsEffects) {
    const Outcome& c = GetParam();
    TestGame t;
    t.Level() = 6;
    EXPECT_EQ(Submit(t, c.line, c.text), c.reply);
    EXPECT_EQ(t.Level(), c.level);
    EXPECT_EQ(t.windows.Reaction.Enabled(), c.fall);
    EXPECT_EQ(t.application.terminate_requests, c.end ? 1 : 0);
}

constexpr CommandLine kMain = CommandLine::kMain;
constexpr CommandLine kSecond = CommandLine::kSecond;

// For example {"set_level 8", kMain, kFailure, 8, true} starts at level 6, ends at 8 with Reaction
// running and still reads failure, because the command set does not know that name. The inner
// commas do not split the macro's arguments, since they stand inside the parentheses of ValuesIn.
INSTANTIATE_TEST_SUITE_P(
    EitherLine, OutcomeTest,
    ::testing::ValuesIn(std::vector<Outcome>{
        // "Exit" asks for the end and still runs on to the failure reply.
        {"Exit", kMain, kFailure, 6, false, true},
        {"Exit", kSecond, kFailure, 6, false, true},
        {"exit", kMain, kFailure},
        {"Exit ", kSecond, kFailure},
        {"", kMain, kEmptyLine},
        {"", kSecond, kEmptyLine},
        {" ", kMain, kFailure},
        // The English group, whole texts only.
        {"чукча", kMain, kEnglish},
        {"лох", kSecond, kEnglish},
        {"чурка", kMain, kEnglish},
        {"Do you speak English?", kMain, kEnglish},
        {"do you speak English?", kSecond, kEnglish},
        {"Do you speak English", kMain, kEnglish},
        {"do you speak English", kSecond, kEnglish},
        {"Чукча", kMain, kFailure},
        {"Do you speak english?", kMain, kFailure},
        {"do you speak english", kSecond, kFailure},
        {"Do you speak English? ", kMain, kFailure},
        // The level commands: main line only, and their reply comes from the later steps.
        {"set_level 7", kMain, kFailure, 7},
        {"set_level 8", kMain, kFailure, 8, true},
        {"set_level 7", kSecond, kFailure},
        {"set_level 8", kSecond, kFailure},
        {"set_level 9", kMain, kFailure},
        {"set_level 8 ", kMain, kFailure},
        {"Set_level 7", kMain, kFailure},
        // The example names.
        {"Omega", kMain, kExample},
        {"Alfa_Beta_Gamma", kMain, kExample},
        {"Omega", kSecond, kExample},
        {"Alfa_Beta_Gamma", kSecond, kExample},
        {"omega", kMain, kFailure},
        {"Omega ", kSecond, kFailure},
        // The command sets.
        {"Help", kMain, kSuccess},
        {"Help", kSecond, kSuccess},
        {"help", kMain, kFailure},
        {"Help ", kSecond, kFailure},
        {"Button1_Enabled", kMain, kSuccess},
        {"Button1_Enabled", kSecond, kFailure},
        {"sss", kMain, kSuccess},
        {"sss", kSecond, kFailure},
        {"Привет", kMain, kFailure},
    }),
    [](const ::testing::TestParamInfo<Outcome>& param_info) {
        // Test names must be unique and hold only letters, digits and underscores, which these
        // texts do not, so the row's index and line make the name: 0_main, 1_second.
        return std::to_string(param_info.index) +
               (param_info.param.line == CommandLine::kMain ? "_main" : "_second");
    });

struct FilterCase {
    const char* text;
    bool filtered;
};

// Some spellings match only as the whole text, others as the last three characters too: "пиздец"
// is caught, but "ну пиздец" ends in "дец" and is not. Case counts. The tail is three characters,
// not bytes; in UTF-8 a Cyrillic letter takes two bytes, so such a tail is six bytes long.
TEST(WordFilterTest, TestsWholeTextsAndTheLastThreeCharacters) {
    const FilterCase cases[] = {
        {"Бля", true},
        {"бля", true},
        {"ну бля", true},
        {"словобля", true},
        {"БЛЯ", false},
        {"бЛя", false},
        {"Бля!", false},
        {"бля ", false},
        {"пиздец", true},
        {"ну пиздец", false},
        {"Пиздец", false},
        {"ХУЙ", true},
        {"Хуй", true},
        {"хуй", true},
        {"ну хуй", true},
        {"хУй", false},
        {"хуЙ", false},
        {"ХуЙ", false},
        {"хУЙ", false},
        {"ХУй", false},
        {"Ну Хуй", false},
        {"ну ХУЙ", false},
        // "ять" alone is its own tail; any longer text ending with it is caught, ordinary
        // infinitives included.
        {"ять", true},
        {"опять", true},
        {"гулять", true},
        {"ну стоять", true},
        {"Ять", false},
        {"ять!", false},
        // One and two characters are their own tail and never equal a three-letter one.
        {"я", false},
        {"б", false},
        {"ть", false},
        {"ля", false},
        {"уй", false},
        {"яя", false},
        {"яяя", false},
        {"бляя", false},
    };
    for (const FilterCase& c : cases) {
        for (CommandLine line : {kMain, kSecond}) {
            TestGame t;
            t.Level() = 6;
            // None of the texts is a command, an example name or one of the English group, so a
            // text the filter lets through ends in the failure reply and no other.
            EXPECT_EQ(Submit(t, line, c.text), c.filtered ? kFiltered : kFailure)
                << c.text << " in the " << LineName(line);
        }
    }
}

TEST(ReplyPipelineTest, BelowLevelSixNothingHappensAtAll) {
    // Texts for the different steps of the pipeline, so that a step placed before the level check
    // shows up.
    const char* texts[] = {
        "Exit", "",    "Help", "set_level 8", "Form4_Show", "Form1_Hide", "Button1_Visible",
        "sss",  "Бля", "лох",  "Omega"};
    for (std::int32_t level = 0; level <= 5; ++level) {
        for (const char* text : texts) {
            for (CommandLine line : {kMain, kSecond}) {
                TestGame t;
                t.Level() = level;
                // The typed text itself must remain. Even an empty line stays empty and does not
                // get the reply for missing input.
                EXPECT_EQ(Submit(t, line, text), text) << level << " " << text;
                EXPECT_EQ(t.Level(), level);
                EXPECT_EQ(t.windows.Form1Changes(), 0) << level << " " << text;
                EXPECT_EQ(t.windows.Form4.changes.Total() + t.windows.Form4Edit1.changes.Total(),
                          0);
                EXPECT_TRUE(t.application.messages.empty());
                EXPECT_EQ(t.application.terminate_requests, 0);
                EXPECT_FALSE(t.game.commands.Button1ClickAttached());
            }
        }
    }
}

TEST(ReplyPipelineTest, OnlyEnterSubmitsAndTheKeyIsLeftAsItIs) {
    TestGame t;
    t.Level() = 6;
    // Exit makes a submission visible twice over: it raises the request count and replaces the
    // text in the line.
    t.windows.Edit2.values.text = "Exit";
    t.windows.Form4Edit1.values.text = "Exit";
    for (char32_t typed : {U'a', U'\n', U'\x1b', U'я'}) {
        char32_t key = typed;
        t.game.main_line.Edit2KeyPress(key);
        EXPECT_EQ(key, typed);
    }
    for (std::uint16_t code : {vk::kEscape, vk::kSpace, std::uint16_t{10}, std::uint16_t{77}}) {
        std::uint16_t key = code;
        t.game.second_line.Edit1KeyDown(key, {});
        EXPECT_EQ(key, code);
    }
    EXPECT_EQ(t.windows.Edit2.Text(), "Exit");
    EXPECT_EQ(t.windows.Form4Edit1.Text(), "Exit");
    EXPECT_EQ(t.application.terminate_requests, 0);

    // The same texts with the real Enter now submit, one request from each line. This shows that
    // the silence above was due to the keys, not to the setup.
    char32_t enter = U'\r';
    t.game.main_line.Edit2KeyPress(enter);
    EXPECT_EQ(enter, U'\r');
    std::uint16_t enter_code = vk::kReturn;
    t.game.second_line.Edit1KeyDown(enter_code, {});
    EXPECT_EQ(enter_code, vk::kReturn);
    EXPECT_EQ(t.application.terminate_requests, 2);
}

TEST(ReplyPipelineTest, TheSecondLineSubmitsWhateverModifiersAreHeld) {
    for (ShiftState shift : {ShiftState{ssShift}, ShiftState{ssCtrl}, ShiftState{ssAlt},
                             ShiftState{ssShift, ssAlt, ssCtrl}}) {
        TestGame t;
        t.Level() = 6;
        SubmitSecond(t, "Omega", shift);
        EXPECT_EQ(t.windows.Form4Edit1.Text(), kExample);
    }
}

TEST(ReplyPipelineTest, EnterAgainOnEachReplyFails) {
    // A text that gets each of the six replies; Enter again then evaluates the reply itself.
    const char* prompts[] = {"", "лох", "бля", "Omega", "Help", "Привет"};
    for (CommandLine line : {kMain, kSecond}) {
        for (const char* prompt : prompts) {
            TestGame t;
            t.Level() = 6;
            const std::string reply = Submit(t, line, prompt);
            // No reply is itself a text the pipeline knows, so failure is where repeated Enter
            // settles, whichever reply came first.
            EXPECT_EQ(Submit(t, line, reply), kFailure) << reply << " in the " << LineName(line);
            EXPECT_EQ(t.Level(), 6);
        }
    }
}

TEST(ReplyPipelineTest, ExitRequestsTheEndAndStillWritesTheReply) {
    for (CommandLine line : {kMain, kSecond}) {
        TestGame t;
        t.Level() = 7;
        EXPECT_EQ(Submit(t, line, "Exit"), kFailure);
        EXPECT_EQ(t.application.terminate_requests, 1);
        EXPECT_TRUE(t.application.messages.empty());
        EXPECT_EQ(t.Level(), 7);
    }
}

TEST(ReplyPipelineTest, SetLevelWritesTheLevelDirectlyFromAnyLevelFromSixOn) {
    for (std::int32_t level = 6; level <= 10; ++level) {
        TestGame t;
        t.Level() = level;
        SubmitMain(t, "set_level 7");
        EXPECT_EQ(t.Level(), 7) << "from " << level;
        EXPECT_FALSE(t.windows.Reaction.Enabled());
        SubmitMain(t, "set_level 8");
        EXPECT_EQ(t.Level(), 8);
        EXPECT_TRUE(t.windows.Reaction.Enabled());
        EXPECT_EQ(t.windows.Reaction.Interval(), 20);
    }
}

TEST(ReplyPipelineTest, SetLevelEightDuringTheFallPutsThePictureBackAtTheTop) {
    TestGame t;
    t.Level() = 6;
    SubmitMain(t, "set_level 8");
    EXPECT_EQ(t.windows.Image1.Top(), 0);
    EXPECT_TRUE(t.windows.Image1.Visible());
    // 100 ms at 20 ms a tick is five ticks of 10 px each.
    t.clock.Advance(100);
    EXPECT_EQ(t.windows.Image1.Top(), 50);

    EXPECT_EQ(Submit(t, kMain, "set_level 8"), kFailure);
    EXPECT_EQ(t.windows.Image1.Top(), 0);
    EXPECT_TRUE(t.windows.Reaction.Enabled());
    // One more interval gives a single step, so the second set_level 8 moved the picture without
    // stopping the timer or doubling its pace.
    t.clock.Advance(20);
    EXPECT_EQ(t.windows.Image1.Top(), 10) << "the fall goes on at its 20 ms pace";
    EXPECT_EQ(t.Level(), 8);
}

// While the box is open its nested loop runs the ticks: here the picture is missed, which sends
// the game back to level 0, and the level clock restages the window. The reply is written once
// the box has closed, and the level the box left stays.
TEST(ReplyPipelineTest, TheReplyWaitsForTheBoxWhateverTheLoopDidMeanwhile) {
    for (CommandLine line : {kMain, kSecond}) {
        TestGame t;
        t.Level() = 6;
        t.Activate();
        t.windows.Form4.values.visible = true;
        SubmitMain(t, "set_level 8");
        std::string line_while_open;
        // -1 is no level, so the check for 0 below also fails if the box never opened.
        std::int32_t level_while_open = -1;
        t.application.while_message_open = [&](const std::string&) {
            // 820 ms give the 41 ticks after which the picture is missed; the other 50 ms leave
            // room for a tick of the level clock.
            t.clock.Advance(41 * 20 + 50);  // the miss, then a tick of the level clock
            line_while_open = line == kMain ? t.windows.Edit2.Text() : t.windows.Form4Edit1.Text();
            level_while_open = t.Level();
        };
        // The reply arrives though the level is 0 by then: the rule that nothing happens below 6
        // is applied when Enter comes, not again when the box closes.
        EXPECT_EQ(Submit(t, line, "Help"), kSuccess) << LineName(line);
        EXPECT_EQ(line_while_open, "Help") << "no reply while the box is open";
        EXPECT_EQ(level_while_open, 0);
        // The command was submitted at level 8. Writing that value back after the box had closed
        // would undo the miss, so the level has to be settled before the command runs.
        EXPECT_EQ(t.Level(), 0);
        EXPECT_FALSE(t.windows.Reaction.Enabled());
        EXPECT_GT(t.windows.Timer1.ticks, 0);
        EXPECT_EQ(t.windows.Form1.GetBorderStyle(), BorderStyle::bsSingle) << "restaged at 0";
        ASSERT_EQ(t.application.messages.size(), 1u);
    }
}

TEST(ReplyPipelineTest, ALevelWonInsideTheBoxIsKept) {
    TestGame t;
    t.Level() = 6;
    SubmitMain(t, "set_level 8");
    t.application.while_message_open = [&](const std::string&) {
        // Three ticks bring the picture to 30 px, still falling, and the click wins level 9. A
        // level 8 remembered from before the box must not overwrite it.
        t.clock.Advance(60);
        t.game.picture.Image1Click();
    };
    EXPECT_EQ(Submit(t, kMain, "FAQ"), kSuccess);
    EXPECT_EQ(t.Level(), 9);
}

TEST(ReplyPipelineTest, SssHidesTheMainLineAndStillAnswersInIt) {
    TestGame t;
    t.Level() = 6;
    // The tick at level 6 shows the line, and the check after it makes sure that sss has something
    // to hide.
    t.Tick();
    ASSERT_TRUE(t.windows.Edit2.Visible());
    EXPECT_EQ(Submit(t, kMain, "sss"), kSuccess);
    EXPECT_FALSE(t.windows.Edit2.Visible());
    t.Tick();
    EXPECT_TRUE(t.windows.Edit2.Visible()) << "level 6 shows the line again on its next tick";

    // The line is visible again here, so it is sss that hides it, and the tick at level 7 does not
    // bring it back.
    t.Level() = 7;
    SubmitMain(t, "sss");
    t.Tick();
    EXPECT_FALSE(t.windows.Edit2.Visible()) << "above level 6 the line stays hidden";
    EXPECT_EQ(t.windows.Edit2.Text(), kSuccess);
}

TEST(ReplyPipelineTest, FormFourHideFromItsOwnLineAnswersIntoTheHiddenLine) {
    TestGame t;
    t.Level() = 6;
    SubmitMain(t, "Form4_Show");
    ASSERT_TRUE(t.windows.Form4.Visible());
    // The command hides the window before the reply is written, so the write must not depend on
    // the window being visible.
    EXPECT_EQ(Submit(t, kSecond, "Form4_Hide"), kSuccess);
    EXPECT_FALSE(t.windows.Form4.Visible());

    SubmitMain(t, "Form4_Show");
    EXPECT_TRUE(t.windows.Form4.Visible());
    EXPECT_EQ(t.windows.Form4Edit1.Text(), kSuccess) << "the reply is there when shown again";
}

TEST(ReplyPipelineTest, EachWindowBringsTheOtherBack) {
    TestGame t;
    t.Level() = 6;
    SubmitMain(t, "Form4_Show");
    // Hides the window that holds the line in use. The reply still reaches Edit2, and the second
    // window, opened beforehand, is the way back.
    SubmitMain(t, "Form1_Hide");
    EXPECT_FALSE(t.windows.Form1.Visible());
    EXPECT_EQ(t.windows.Edit2.Text(), kSuccess);
    SubmitSecond(t, "Form1_Show");
    EXPECT_TRUE(t.windows.Form1.Visible());
    EXPECT_EQ(t.windows.Form4Edit1.Text(), kSuccess);
}

TEST(ReplyPipelineTest, TheSecondLineDoesNothingOnceTheGameFallsBelowSix) {
    TestGame t;
    t.Level() = 6;
    SubmitMain(t, "set_level 8");
    SubmitMain(t, "Form4_Show");
    t.clock.Advance(41 * 20);  // the picture is missed
    ASSERT_EQ(t.Level(), 0);
    EXPECT_TRUE(t.windows.Form4.Visible()) << "the second window stays open";
    // At level 0 the text stays as typed and no box opens: an open window does not keep its line
    // working.
    EXPECT_EQ(Submit(t, kSecond, "Help"), "Help");
    EXPECT_TRUE(t.application.messages.empty());
}

// The decision alone, without any window: the fuzzing and the pipeline share it.
TEST(DecideReplyTest, LeavesCommandsToTheSetAndPassesTheLevelThrough) {
    // No reply means the command set must still be asked; DecideReply does not run commands. Level
    // 9 rather than 6 shows that the value is passed through and not set.
    ReplyDecision d = DecideReply(kMain, "Help", 9);
    EXPECT_FALSE(d.reply.has_value());
    EXPECT_EQ(d.level, 9);
    EXPECT_FALSE(d.fall_started);
    EXPECT_FALSE(d.end_requested);

    d = DecideReply(kMain, "set_level 7", 9);
    EXPECT_EQ(d.level, 7);
    // The new level comes without a reply, so set_level 7 goes on to the command set and ends in
    // the failure reply.
    EXPECT_FALSE(d.reply.has_value());

    d = DecideReply(kSecond, "set_level 8", 6);
    EXPECT_EQ(d.level, 6);
    EXPECT_FALSE(d.fall_started);

    d = DecideReply(kSecond, "Exit", 6);
    EXPECT_TRUE(d.end_requested);
    EXPECT_FALSE(d.reply.has_value()) << "the command set answers Exit";

    d = DecideReply(kMain, "", 6);
    EXPECT_EQ(d.reply, Reply::kEmptyLine);
    EXPECT_EQ(DecideReply(kSecond, "гулять", 6).reply, Reply::kWordFilter);
    EXPECT_EQ(DecideReply(kMain, "Omega", 6).reply, Reply::kExampleName);
    EXPECT_EQ(DecideReply(kMain, "лох", 6).reply, Reply::kEnglish);

    EXPECT_EQ(ReplyText(CommandSetReply(true)), kSuccess);
    EXPECT_EQ(ReplyText(CommandSetReply(false)), kFailure);
}

}  // namespace
}  // namespace klyuchik::testing
