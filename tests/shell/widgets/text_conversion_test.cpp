// The texts that cross between Qt's UTF-16 and the game's UTF-8: whatever a box holds, the game
// gets well-formed UTF-8 whose characters it counts as the box shows them.
#include <QChar>
#include <QLineEdit>
#include <QString>
#include <string>

#include <gtest/gtest.h>

#include "common/text.h"
#include "shell/widgets/qt_controls.h"

namespace klyuchik::qt {
namespace {

// Whether the bytes are UTF-8 as the standard defines it: shortest forms only, no surrogates,
// nothing beyond U+10FFFF.
bool IsWellFormedUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if ((byte & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (byte & 0x3F);
        }
        const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

struct Conversion {
    const char* name;
    QString text;
    std::size_t characters;  // as the game counts them
};

QString WithUnits(const char* before, std::initializer_list<char16_t> units, const char* after) {
    QString text = QString::fromUtf8(before);
    for (char16_t unit : units)
        text += QChar(unit);
    return text + QString::fromUtf8(after);
}

// A box can hold lone surrogates (a broken input method, a paste cut in the middle of a pair):
// Qt writes each as one "?", never the bytes of a surrogate.
TEST(TextConversionTest, EveryBoxTextBecomesWellFormedUtf8WithOneCharacterPerCodePoint) {
    const Conversion cases[] = {
        {"a pair", WithUnits("ab", {0xD83D, 0xDE00}, ""), 3},
        {"a lone high surrogate at the end", WithUnits("ab", {0xD83D}, ""), 3},
        {"a lone low surrogate inside", WithUnits("ab", {0xDE00}, "c"), 4},
        {"a pair the wrong way round", WithUnits("", {0xDE00, 0xD83D}, "бля"), 5},
        {"two high surrogates", WithUnits("", {0xD83D, 0xD83D, 0xDE00}, ""), 2},
        {"a NUL and control characters", WithUnits("Exit", {0, 1, 27, 127}, "\n\t"), 10},
        {"a combining mark at the end", QString::fromUtf8("бля\u0301"), 4},
        {"right-to-left text", QString::fromUtf8("\u202Eשלום"), 5},
        {"a noncharacter", WithUnits("", {0xFFFF, 0xFFFE}, ""), 2},
    };
    for (const Conversion& c : cases) {
        const std::string utf8 = FromQString(c.text);
        EXPECT_TRUE(IsWellFormedUtf8(utf8)) << c.name;
        EXPECT_EQ(CharacterCount(utf8), c.characters) << c.name;
        EXPECT_EQ(CharacterCount(TextTail(utf8)), std::min<std::size_t>(3, c.characters)) << c.name;
    }
}

TEST(TextConversionTest, WellFormedTextMakesTheRoundTripUnchanged) {
    for (const std::string text :
         {"", "Exit", "Фильтруй базар!", "😀🙈𝄞", "שלום عليكم",
          "<b>x</b><img src=\"file:///etc/passwd\">", "%s%n%x", "бля\u0301", "\u202EHelp"}) {
        EXPECT_EQ(FromQString(ToQString(text)), text);
    }
    const std::string with_nul("Exit\0Help", 9);
    EXPECT_EQ(FromQString(ToQString(with_nul)), with_nul);
}

// Bytes that are no UTF-8 (from a clipboard that claims UTF-8, say) are replaced when they
// enter Qt, so the game never reads them back.
TEST(TextConversionTest, InvalidUtf8ComesBackAsReplacementCharacters) {
    for (const std::string text :
         {"\xFF\xFE", "Help\xF0\x9F\x98", "\x80\x80", "\xED\xA0\xBD\xED\xB8\x80", "\xC0\xAF"}) {
        const std::string back = FromQString(ToQString(text));
        EXPECT_TRUE(IsWellFormedUtf8(back)) << text;
        EXPECT_NE(back.find("\uFFFD"), std::string::npos) << text;
    }
}

// What the player pastes into a line is what the game reads from it.
TEST(TextConversionTest, ALineGivesBackWhatWasPutIntoIt) {
    QLineEdit edit;
    edit.setMaxLength(std::numeric_limits<int>::max());
    QtEdit edit_control(&edit);
    Control& line = edit_control;
    const std::string megabyte(1 << 20, 'x');
    for (const std::string& text : {megabyte, std::string("😀🙈𝄞"), std::string("бля\u0301")}) {
        line.SetText(text);
        EXPECT_TRUE(line.Text() == text);
    }
    edit.setText(WithUnits("ab", {0xD83D}, ""));
    EXPECT_TRUE(IsWellFormedUtf8(line.Text()));
}

}  // namespace
}  // namespace klyuchik::qt
