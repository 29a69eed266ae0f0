/*
 * Plays submissions and keystrokes into the key box and checks what they do to the level, the
 * window, the timer and the random generator. Level 3 wants one exact word and moves the window;
 * level 4 wants a number equal to a digit drawn after reseeding from the time of day, so the tests
 * fix the draw by choosing the clock's milliseconds. The key-down submits first, and the character
 * that follows meets the filter at whatever level the submission has left. At level 4 that filter
 * empties the box on a non-digit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/not_a_number_error.h"
#include "surface/virtual_keys.h"
#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

// The key box as the player uses it: each typed character first reaches the handler, then the
// box applies it (Backspace deletes, Enter inserts nothing); Enter's key-down comes before its
// character.
class KeyBoxTest : public ::testing::Test {
  protected:
    // A reference into the window's own values, so a test can put text in the box without passing
    // the filter.
    std::string& BoxText() { return t.windows.Edit1.values.text; }

    void Type(char32_t character) {
        t.game.key_box.Edit1KeyPress(character);
        if (character == U'\b') {
            // The handler may just have emptied the box, and pop_back on an empty string is
            // undefined.
            if (!BoxText().empty())
                BoxText().pop_back();
        } else if (character != U'\r') {
            BoxText() += static_cast<char>(character);  // the tests type ASCII only
        }
    }
    void Type(const std::string& text) {
        for (char c : text)
            Type(static_cast<char32_t>(c));
    }
    // Enter: the key-down submits, then its character reaches the filter.
    void Enter() {
        std::uint16_t key = vk::kReturn;
        t.game.key_box.Edit1KeyDown(key, {});
        Type(U'\r');
    }
    // Sends the key-down alone. No Enter character reaches the filter, so the box keeps its text
    // afterwards, unlike with Enter().
    void Submit(const std::string& text) {
        BoxText() = text;
        std::uint16_t key = vk::kReturn;
        t.game.key_box.Edit1KeyDown(key, {});
    }

    // The digit the next submission draws at the given time of day.
    static std::int32_t DrawAt(std::int32_t milliseconds) {
        RandomGenerator fresh;
        fresh.ReseedRandom(static_cast<std::uint32_t>(milliseconds));
        return fresh.RandomBelow(10);
    }
    // Sets the clock to a time of day whose draw is `digit` (or is not, with `equal` false).
    void DrawNext(std::int32_t digit, bool equal = true) {
        for (std::int32_t ms = 0;; ++ms) {
            if ((DrawAt(ms) == digit) == equal) {
                t.utc.milliseconds = ms;
                return;
            }
        }
    }

    TestGame t;
};

struct WordCase {
    const char* text;
    bool opens;
};

TEST_F(KeyBoxTest, OnlyTheExactWordPassesLevelThreeAndMovesTheWindow) {
    for (const WordCase& c :
         {WordCase{"velkur", true}, WordCase{"Velkur", false}, WordCase{"VELKUR", false},
          WordCase{" velkur", false}, WordCase{"velkur ", false}, WordCase{"Edit1", false},
          WordCase{"", false}, WordCase{"4", false}, WordCase{"velku", false}}) {
        t.Level() = 3;
        // The game is shared by all rounds and a passed word moves the window, so level and bounds
        // are put back before each text.
        t.windows.Form1.values.bounds = {500, 400, 400, 400};
        Submit(c.text);
        EXPECT_EQ(t.Level(), c.opens ? 4 : 3) << c.text;
        EXPECT_EQ(t.game.State().KeyBoxText, c.text);
        const Bounds want = c.opens ? Bounds{100, 130, 400, 400} : Bounds{500, 400, 400, 400};
        EXPECT_EQ(t.windows.Form1.GetBounds(), want) << c.text;
        EXPECT_FALSE(t.windows.Reaction.Enabled()) << c.text;
    }
}

TEST_F(KeyBoxTest, TheWindowMovesTopFirstThenLeft) {
    t.Level() = 3;
    t.windows.Form1.values.bounds = {500, 400, 400, 400};
    Submit("velkur");
    EXPECT_EQ(t.windows.Form1.changes.bounds, 2);
}

TEST_F(KeyBoxTest, TheUntouchedBoxSubmitsItsDesignTextWhichIsWrong) {
    t.Level() = 3;
    Enter();
    EXPECT_EQ(t.game.State().KeyBoxText, "Edit1");
    EXPECT_EQ(t.Level(), 3);
}

struct CodeCase {
    const char* text;
    std::int32_t value;
};

// Adds the parameter to the KeyBoxTest fixture, so these cases can use DrawNext and Submit.
class NumberThatReadsTest : public KeyBoxTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(NumberThatReadsTest, MatchesTheFreshDrawOfItsValueOnly) {
    t.Level() = 4;
    // The same text is tried against a different draw first, which shows that being a number is
    // not enough to pass.
    DrawNext(GetParam().value, false);
    Submit(GetParam().text);
    EXPECT_EQ(t.Level(), 4) << "a wrong guess is no error and changes nothing";

    DrawNext(GetParam().value);
    Submit(GetParam().text);
    EXPECT_EQ(t.Level(), 5);
    EXPECT_TRUE(t.windows.Image1.Visible());
    EXPECT_TRUE(t.windows.Reaction.Enabled());
    EXPECT_EQ(t.windows.Reaction.Interval(), 35);
}

// The comparison is by value, not by spelling: "07" matches 7, "0.9e1" is 0.9 × 10 = 9, "60e-1" is
// 60 / 10 = 6, and a lone point reads as 0.
INSTANTIATE_TEST_SUITE_P(Codes, NumberThatReadsTest,
                         ::testing::Values(CodeCase{"7", 7}, CodeCase{"07", 7}, CodeCase{"+3", 3},
                                           CodeCase{"  5  ", 5}, CodeCase{"4.", 4},
                                           CodeCase{"4.000", 4}, CodeCase{"-0", 0},
                                           CodeCase{".", 0}, CodeCase{"0.9e1", 9},
                                           CodeCase{"2E0", 2}, CodeCase{"60e-1", 6}));

TEST_F(KeyBoxTest, ATextThatIsNoNumberRaisesAndLeavesEverythingButTheSeed) {
    // The reader is stricter than C's strtod, which would take "0x1" and "inf". In "1e" the
    // exponent has no digits.
    for (const char* text : {"", "abc", "1e", "0x1", "inf", "1,5", "%s%n%x"}) {
        t.Level() = 4;
        t.utc.milliseconds = 4242;
        BoxText() = text;
        std::uint16_t key = vk::kReturn;
        try {
            t.game.key_box.Edit1KeyDown(key, {});
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const NotANumberError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("'") + text + "' is not a valid floating point value");
        }
        EXPECT_EQ(t.Level(), 4);
        EXPECT_EQ(t.game.State().KeyBoxText, text);
        // Reseeded, then nothing drawn: the next draw is the first of the new seed.
        EXPECT_EQ(t.random.RandomBelow(10), DrawAt(4242)) << text;
    }
}

TEST_F(KeyBoxTest, EverySubmissionAtThreeAndFourReseedsAndNoOtherLevelReadsTheBox) {
    for (std::int32_t level : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        t.Level() = level;
        t.game.State().KeyBoxText = "before";
        // A known seed that differs from 777 tells an untouched generator from a reseeded one.
        t.random.ReseedRandom(1);
        t.utc.milliseconds = 777;
        Submit("8");
        const bool reads = level == 3 || level == 4;
        EXPECT_EQ(t.game.State().KeyBoxText, reads ? "8" : "before") << "level " << level;
        RandomGenerator expected;
        expected.ReseedRandom(reads ? 777 : 1);
        if (level == 4)
            expected.RandomBelow(10);  // the code's own draw
        // At level 4 the 8 may happen to equal the draw and pass the level; the comparison is then
        // skipped.
        if (t.Level() == level) {
            EXPECT_EQ(t.random.RandomBelow(1000), expected.RandomBelow(1000)) << "level " << level;
        }
    }
}

TEST_F(KeyBoxTest, OnlyEnterSubmitsAndAnyModifiersPass) {
    t.Level() = 3;
    BoxText() = "velkur";
    for (std::uint16_t key : {vk::kTab, vk::kSpace, vk::Letter('V'), vk::kDown}) {
        t.game.key_box.Edit1KeyDown(key, {});
    }
    EXPECT_EQ(t.Level(), 3);
    std::uint16_t enter = vk::kReturn;
    t.game.key_box.Edit1KeyDown(enter, {ssShift, ssCtrl});
    EXPECT_EQ(t.Level(), 4);
}

TEST_F(KeyBoxTest, OneSubmissionPassesOneLevelAtMost) {
    t.Level() = 3;
    Submit("5");  // a number at level 3 is only a wrong word
    EXPECT_EQ(t.Level(), 3);
    Submit("velkur");
    EXPECT_EQ(t.Level(), 4);
    EXPECT_FALSE(t.windows.Reaction.Enabled()) << "the word is not read as a code";
}

struct FilterCase {
    const char* typed;
    const char* left;
};

TEST_F(KeyBoxTest, AtLevelFourANonDigitWipesTheBoxAndThenLands) {
    // "1a2" shows the order: 1 lands, a wipes it and lands, and 2, being a digit, joins it as
    // "a2". Backspace and Enter are non-digits too: they wipe the box and then add nothing.
    for (const FilterCase& c :
         {FilterCase{"12x", "x"}, FilterCase{"-3", "-3"}, FilterCase{"123", "123"},
          FilterCase{"1a2", "a2"}, FilterCase{"12\b", ""}, FilterCase{"9\r", ""}}) {
        t.Level() = 4;
        BoxText() = "";
        Type(c.typed);
        EXPECT_EQ(BoxText(), c.left) << c.typed;
    }
}

TEST_F(KeyBoxTest, AtOtherLevelsTypingIsLeftAlone) {
    for (std::int32_t level : {0, 3, 5, 7, 10}) {
        t.Level() = level;
        BoxText() = "";
        Type("12x\b-");
        EXPECT_EQ(BoxText(), "12-") << "level " << level;
    }
}

TEST_F(KeyBoxTest, TheEnterThatPassesTheWordEmptiesTheBox) {
    t.Level() = 3;
    BoxText() = "velkur";
    // The key-down raises the level to 4 before the Enter character arrives, so the level 4 filter
    // already applies and wipes the word.
    Enter();
    EXPECT_EQ(t.Level(), 4);
    EXPECT_EQ(BoxText(), "");
    // A second Enter now submits the empty box, which is no number.
    EXPECT_THROW(Enter(), NotANumberError);
}

TEST_F(KeyBoxTest, ACorrectCodeKeepsItsDigitsInTheBox) {
    t.Level() = 4;
    DrawNext(6);
    BoxText() = "6";
    // Here the key-down has moved on to level 5 by the time the character arrives, and the filter
    // leaves the box alone.
    Enter();
    EXPECT_EQ(t.Level(), 5);
    EXPECT_EQ(BoxText(), "6");
}

TEST_F(KeyBoxTest, TheHintShowsOnlyOnAMoveAtLevelFourAndStays) {
    t.Level() = 4;
    EXPECT_EQ(t.windows.StatusPanel1.text, "");
    t.Level() = 3;
    t.game.key_box.Edit1MouseMove({}, 5, 5);
    EXPECT_EQ(t.windows.StatusPanel1.text, "");
    t.Level() = 4;
    t.game.key_box.Edit1MouseMove({ssLeft}, 5, 5);
    EXPECT_EQ(t.windows.StatusPanel1.text, "вводите цифровой код");
    t.game.key_box.Edit1MouseMove({}, 6, 5);
    // The second move finds the hint already there and does not set it again.
    EXPECT_EQ(t.windows.StatusPanel1.text_changes, 1);
    t.Level() = 7;
    t.Tick();
    EXPECT_EQ(t.windows.StatusPanel1.text, "вводите цифровой код");
}

}  // namespace
}  // namespace klyuchik::testing
