// Texts a player can paste or type to break things: huge ones, control characters, characters
// beyond the Basic Multilingual Plane, right-to-left and combining characters, markup, format
// directives and bytes that are no UTF-8 at all. Each gets the answer any other text gets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/reply_pipeline.h"
#include "common/decimal_number.h"
#include "common/error_text.h"
#include "common/not_a_number_error.h"
#include "common/text.h"
#include "surface/virtual_keys.h"
#include "tests/support/command_line_input.h"
#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

// The answers expected in a line's box: the first when the text ends in a filtered word, the
// second when it is not understood.
constexpr const char* kFiltered = "Фильтруй базар!";
constexpr const char* kFailure = "Твоя моя не понимай";
constexpr std::size_t kMegabyte = 1 << 20;

// The name is both the printed form of the parameter and the suffix of the test's name, so it has
// to be unique and made of ASCII letters, digits or underscores.
struct HostileText {
    const char* name;
    std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// HostileText. Without it a report would dump the struct's raw bytes instead of a name.
void PrintTo(const HostileText& hostile, std::ostream* out) {
    *out << hostile.name;
}

// Texts that name no command, no example and no filtered word, however they are read.
std::vector<HostileText> HostileTexts() {
    // EmbeddedNul passes its length because a string built from the bare literal stops at the NUL:
    // 4 letters, 1 NUL and 4 letters make 9, where "Exit" alone would be left. EndsInCombiningMark
    // is no filtered text since its last three characters are л, я and the mark.
    return {
        {"Megabyte", std::string(kMegabyte, 'a')},
        {"MegabyteOfCyrillic",
         [] {
             std::string text;
             // ж takes two bytes in UTF-8, so 524,288 rounds give 1,048,576 bytes.
             for (std::size_t i = 0; i < kMegabyte / 2; ++i)
                 text += "ж";
             return text;
         }()},
        {"ControlCharacters", std::string("\t\x01\x1b[31mred\x1b[0m\x7f\b\v\f")},
        {"EmbeddedNul", std::string("Exit\0Help", 9)},
        {"TrailingLineFeed", "Help\n"},
        {"TrailingCarriageReturn", "Exit\r"},
        {"Emoji", "😀🙈🏳️‍🌈"},
        {"CommandWithEmoji", "Help😀"},
        {"RightToLeft", "שלום عليكم"},
        {"RightToLeftOverride", "\u202EHelp"},
        {"ZeroWidthInCommand", "He\u200Blp"},
        {"Markup", "<b>x</b><img src=\"file:///etc/passwd\">"},
        {"FormatDirectives", "%s%n%x%p%999999d"},
        {"EndsInAstralCharacter", "абв𝄞"},
        {"EndsInCombiningMark", "бля\u0301"},
        {"DecomposedShortI", "ху\u0438\u0306"},  // "хуй" with й as и and a breve
        {"InvalidUtf8", "\xFF\xFE\xC0\xAF"},
        {"TruncatedSequence", "Help\xF0\x9F\x98"},
        {"LoneContinuationBytes", "\x80\x80\x80"},
        {"EncodedSurrogate", "\xED\xA0\xBD\xED\xB8\x80"},  // CESU-8 of an emoji
    };
}

class HostileLineTest : public ::testing::TestWithParam<HostileText> {};

TEST_P(HostileLineTest, EitherLineAnswersThatItDoesNotUnderstandAndDoesNothingElse) {
    const std::string& text = GetParam().text;
    for (CommandLine line : {CommandLine::kMain, CommandLine::kSecond}) {
        // The decision is checked by itself first, then through the windows below. It carries no
        // reply for a text that nothing matched, yet the box shows kFailure, so an absent reply
        // must still end as a visible answer.
        const ReplyDecision decision = DecideReply(line, text, 6);
        EXPECT_FALSE(decision.end_requested);
        EXPECT_FALSE(decision.fall_started);
        EXPECT_EQ(decision.level, 6);
        EXPECT_FALSE(decision.reply.has_value());

        TestGame t;
        t.Level() = 6;
        std::string reply;
        if (line == CommandLine::kMain) {
            SubmitMain(t, text);
            reply = t.windows.Edit2.Text();
        } else {
            SubmitSecond(t, text);
            reply = t.windows.Form4Edit1.Text();
        }
        EXPECT_EQ(reply, kFailure);
        EXPECT_EQ(t.Level(), 6);
        EXPECT_FALSE(t.windows.Reaction.Enabled());
        EXPECT_EQ(t.application.terminate_requests, 0);
        EXPECT_TRUE(t.application.messages.empty());
    }
}

TEST_P(HostileLineTest, TheKeyBoxAtLevelThreeKeepsTheLevelAndTheWindow) {
    TestGame t;
    t.Level() = 3;
    // A passed word moves the window, so an unchanged position is a second sign that the text was
    // refused. The text itself is still stored whole, NUL and invalid bytes included.
    const std::int32_t top = t.windows.Form1.Top();
    const std::int32_t left = t.windows.Form1.Left();
    t.windows.Edit1.values.text = GetParam().text;
    std::uint16_t key = vk::kReturn;
    t.game.key_box.Edit1KeyDown(key, {});
    EXPECT_EQ(t.Level(), 3);
    EXPECT_EQ(t.game.State().KeyBoxText, GetParam().text);
    EXPECT_EQ(t.windows.Form1.Top(), top);
    EXPECT_EQ(t.windows.Form1.Left(), left);
}

// The error box quotes the whole text, byte for byte, and adds one full stop after "value".
TEST_P(HostileLineTest, TheKeyBoxAtLevelFourQuotesTheTextLiterallyInTheError) {
    TestGame t;
    t.Level() = 4;
    t.windows.Edit1.values.text = GetParam().text;
    std::uint16_t key = vk::kReturn;
    try {
        t.game.key_box.Edit1KeyDown(key, {});
        // Reached only when nothing was thrown; the checks after the catch could hold even then
        // and hide the missing error.
        ADD_FAILURE() << "no error";
    } catch (const NotANumberError& error) {
        const std::string expected =
            "'" + GetParam().text + "' is not a valid floating point value";
        // A plain comparison inside EXPECT_TRUE reports just false on a mismatch, where EXPECT_EQ
        // would print both strings, a megabyte each for the longest texts.
        EXPECT_TRUE(error.Message() == expected);
        EXPECT_TRUE(ErrorBoxText(error.Message()) == expected + ".");
    }
    EXPECT_EQ(t.Level(), 4);
    EXPECT_FALSE(t.windows.Reaction.Enabled());
}

TEST_P(HostileLineTest, IsNoNumber) {
    for (const char* separator : {".", ","}) {
        EXPECT_FALSE(ReadDecimalNumber(GetParam().text, separator).has_value()) << separator;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileLineTest, ::testing::ValuesIn(HostileTexts()),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// A line keeps a NUL that comes with pasted text: the error's message keeps all of it, where a
// C string would end there and the box show "'1.".
TEST(HostileTextTest, TheErrorQuotesATextWithANulWhole) {
    // The length 3 keeps "1", the NUL and "x"; the bare literal would become "1", which reads as a
    // number and raises nothing.
    const std::string text("1\0x", 3);
    try {
        TextToNumber(text, ".");
        ADD_FAILURE() << "no error";
    } catch (const NotANumberError& error) {
        EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
    }
}

TEST(HostileTextTest, TheWordFilterReadsTheTailOfAnyText) {
    // The filter judges the end of the text: "😀бля" ends in the word, while "бля😀" ends in ля😀 and
    // is merely not understood. After 0xD1, which opens a two-byte sequence, comes 0xD0, the first
    // byte of б and no continuation byte, so decoding has to start again there or the word would
    // be missed.
    const struct {
        const char* name;
        std::string text;
        bool filtered;
    } cases[] = {
        {"after a megabyte", std::string(kMegabyte, 'a') + "бля", true},
        {"after an emoji", "😀бля", true},
        {"after control characters",
         "\x01\x02\x1b"
         "бля",
         true},
        {"after right-to-left text", "שלום ять", true},
        {"after an invalid byte",
         "\xFF"
         "хуй",
         true},
        {"after a lone lead byte",
         "\xD1"
         "бля",
         true},
        {"before an emoji", "бля😀", false},
        {"before a combining mark", "бля\u0301", false},
        {"before a NUL", std::string("бля\0", 4), false},
        {"with a decomposed й", "ху\u0438\u0306", false},
        {"with a right-to-left mark inside", "бл\u200Fя", false},
    };
    for (const auto& c : cases) {
        for (CommandLine line : {CommandLine::kMain, CommandLine::kSecond}) {
            TestGame t;
            t.Level() = 6;
            if (line == CommandLine::kMain) {
                SubmitMain(t, c.text);
                EXPECT_EQ(t.windows.Edit2.Text(), c.filtered ? kFiltered : kFailure) << c.name;
            } else {
                SubmitSecond(t, c.text);
                EXPECT_EQ(t.windows.Form4Edit1.Text(), c.filtered ? kFiltered : kFailure) << c.name;
            }
        }
    }
}

// A tail is three characters: an astral character is one however many bytes it takes, and a
// combining mark is a character of its own.
TEST(HostileTextTest, TheTailCountsCodePoints) {
    EXPECT_EQ(TextTail("абв𝄞"), "бв𝄞");
    EXPECT_EQ(TextTail("x😀😀😀"), "😀😀😀");
    // The mark takes one of the three places and pushes б out, which is why the filter does not
    // catch the word with an accent after it.
    EXPECT_EQ(TextTail("бля\u0301"), "ля\u0301");
    EXPECT_EQ(TextTail(std::string(kMegabyte, 'a') + "ять"), "ять");
    EXPECT_EQ(CharacterCount("😀🙈"), 2u);
    // Stray bytes never make a piece reach outside the text.
    EXPECT_EQ(TextTail("\x80\x80"), "");
    // The three bytes of the cut-off sequence count as one character at most; counted singly they
    // would fill the tail and push a and b out.
    EXPECT_EQ(TextTail("ab\xF0\x9F\x98"), "ab\xF0\x9F\x98");
}

TEST(HostileTextTest, TheNumberReaderTakesOnlyAsciiDigitsAndBlanksWhateverTheLength) {
    struct Case {
        const char* name;
        std::string text;
        bool number;
    };
    // Length alone refuses nothing. A megabyte of ones is about 10 to the power 1,048,575, beyond
    // long double, and so is no number; the huge positive exponent fails likewise. The huge
    // negative one only shrinks the value towards zero and still reads. Such exponents fit no
    // built-in integer, so summing their digits needs a limit.
    const Case cases[] = {
        {"a megabyte of zeros before a seven", std::string(kMegabyte, '0') + "7", true},
        {"a megabyte of blanks around a seven",
         std::string(kMegabyte / 2, ' ') + "7" + std::string(kMegabyte / 2, ' '), true},
        {"a megabyte of fraction digits", "0." + std::string(kMegabyte, '0') + "1", true},
        {"a megabyte of ones", std::string(kMegabyte, '1'), false},
        {"a megabyte of exponent digits", "1e" + std::string(kMegabyte, '9'), false},
        {"a tiny exponent of a megabyte", "1e-" + std::string(kMegabyte, '9'), true},
        {"a seven with a combining mark", "7\u0301", false},
        {"Arabic-Indic seven", "٧", false},
        {"fullwidth seven", "７", false},
        {"superscript seven", "⁷", false},
        {"a seven after a no-break space", "\u00A07", false},
        {"a seven after a tab", "\t7", false},
        {"a seven before a NUL", std::string("7\0", 2), false},
        {"a seven before a line feed", "7\n", false},
        {"a seven in a right-to-left embedding", "\u202B7\u202C", false},
        {"a seven before an invalid byte", "7\xFF", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDecimalNumber(c.text, ".").has_value(), c.number) << c.name;
    }
    // The table asks only whether a value came back; this checks that the zeros leave it at
    // exactly 7.
    EXPECT_EQ(ReadDecimalNumber(std::string(kMegabyte, '0') + "7", "."), 7.0L);
}

}  // namespace
}  // namespace klyuchik::testing
