/*
 * Tests the text helpers on Latin and Cyrillic samples. Cyrillic letters take two bytes in UTF-8,
 * so counting, cutting and lowering have to work by whole characters; a helper that went by bytes
 * would pass the Latin cases and fail these.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace klyuchik {
namespace {

TEST(TextTest, EqualityIsExactAndCaseSensitive) {
    EXPECT_TRUE(TextEquals("Help", "Help"));
    EXPECT_FALSE(TextEquals("Help", "help"));
    EXPECT_FALSE(TextEquals("Help", "Help "));
    EXPECT_FALSE(TextEquals(" Help", "Help"));
    EXPECT_TRUE(TextEquals("", ""));
    EXPECT_FALSE(TextEquals("", " "));
    EXPECT_TRUE(TextEquals("бля", "бля"));
    EXPECT_FALSE(TextEquals("бля", "Бля"));
}

TEST(TextTest, CountsCharactersNotBytes) {
    EXPECT_EQ(CharacterCount(""), 0u);
    EXPECT_EQ(CharacterCount("abc"), 3u);
    EXPECT_EQ(CharacterCount("ять"), 3u);
    EXPECT_EQ(CharacterCount("я"), 1u);
    // Five characters but seven bytes, as each of the two Cyrillic letters takes two.
    EXPECT_EQ(CharacterCount("Ёж ok"), 5u);
}

struct TailCase {
    const char* text;
    const char* tail;
};

class TailTest : public ::testing::TestWithParam<TailCase> {};

// A text of three characters or fewer comes back whole. "Ёжик" has four, so its first letter goes
// and "жик" is left.
TEST_P(TailTest, IsTheLastThreeCharactersOrTheWholeShortText) {
    EXPECT_EQ(TextTail(GetParam().text), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(Texts, TailTest,
                         ::testing::Values(TailCase{"", ""}, TailCase{"a", "a"},
                                           TailCase{"ab", "ab"}, TailCase{"abc", "abc"},
                                           TailCase{"abcd", "bcd"}, TailCase{"бля", "бля"},
                                           TailCase{"ну бля", "бля"}, TailCase{"Бля!", "ля!"},
                                           TailCase{"гулять", "ять"}, TailCase{"я", "я"},
                                           TailCase{"xхуй", "хуй"}, TailCase{"Ёжик", "жик"}));

// Positions count from 1, so start 2 and count 3 give the second to the fourth character. A count
// that runs past the end is cut there. A start below 1 does not use up the count: -5 with count 1
// still gives one character.
TEST(TextTest, PieceFollowsThePieceRule) {
    EXPECT_EQ(TextPiece("абвгд", 2, 3), "бвг");
    EXPECT_EQ(TextPiece("абвгд", 4, 10), "гд");
    EXPECT_EQ(TextPiece("абвгд", 0, 2), "аб");  // a start below 1 counts as 1
    EXPECT_EQ(TextPiece("абвгд", -5, 1), "а");
    EXPECT_EQ(TextPiece("абвгд", 6, 1), "");  // past the end
    EXPECT_EQ(TextPiece("абвгд", 1, 0), "");  // count below 1
    EXPECT_EQ(TextPiece("", 1, 3), "");
}

// Ё lies outside the run from А to Я in Unicode, so a lowering that only shifts that run would
// miss it.
TEST(TextTest, LowerCaseCoversLatinAndCyrillicAndKeepsTheRest) {
    EXPECT_EQ(LowerCaseText("QUEST"), "quest");
    EXPECT_EQ(LowerCaseText("ИГРА Ёлка"), "игра ёлка");
    EXPECT_EQ(LowerCaseText("a1_Z-9!"), "a1_z-9!");
    EXPECT_EQ(LowerCaseText("я"), "я");
}

}  // namespace
}  // namespace klyuchik
