/*
 * Tables of key events with the virtual key code expected for each pin down how a Qt key event
 * becomes a Windows virtual key code. The source of the code depends on NativeKeys: an XKB keycode
 * taken from the scan code, the event's own virtual key, or neither. When the native code is zero
 * or unknown, the Qt key decides, and 0 means that nothing matched. The last test covers the step
 * before all this, choosing the NativeKeys value from the platform's name.
 */
#include "shell/input/key_map.h"

#include <QKeyEvent>
#include <QString>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "surface/virtual_keys.h"

namespace klyuchik::qt {
namespace {

// Qt names a letter without a key constant of its own by its capital's code point.
constexpr int kCyrillicDe = 0x0414;  // Д, on the L key
constexpr int kCyrillicEs = 0x0421;  // С, on the C key
// Lies outside the unbroken run of capitals from А (0x0410) to Я (0x042F), so a range check over
// that run doesn't cover it.
constexpr int kCyrillicIo = 0x0401;  // Ё, on the key left of 1

// One event and the code it must give. A scan_code of 0 stands for an event without a native code,
// and name labels the row in a failure message.
struct NativeCase {
    const char* name;
    int qt_key;
    Qt::KeyboardModifiers modifiers;
    std::uint32_t scan_code;
    std::uint16_t expected;
};

// Fills the scan code and the virtual key separately, since each native mode reads a different
// one. With virtual_key left at 0 the event looks as if the platform had supplied none.
QKeyEvent KeyPress(int qt_key, Qt::KeyboardModifiers modifiers, std::uint32_t scan_code,
                   std::uint32_t virtual_key = 0) {
    return QKeyEvent(QEvent::KeyPress, qt_key, modifiers, scan_code, virtual_key, 0);
}

// Events as X11 delivers them: the physical key decides, whatever the layout makes of it.
TEST(KeyMapTest, XkbKeycodesGiveThePhysicalKey) {
    // On the main block the keycode wins: 64 gives 18 whether Qt reports Alt, Meta or an unknown
    // key. On the keypad the keycode alone isn't enough, because Num Lock changes the meaning: 79
    // gives 103 when Qt reports the digit 7, but 36 when it reports Home. Likewise 91 gives 110
    // for a period or a comma and 46 for Delete. Keycode 250 has no mapping, so the Qt key is
    // used, and with that unknown too the result is 0.
    const NativeCase cases[] = {
        {"L", Qt::Key_L, Qt::NoModifier, 46, 76},
        {"L typed as Cyrillic De", kCyrillicDe, Qt::NoModifier, 46, 76},
        {"C", Qt::Key_C, Qt::ShiftModifier | Qt::AltModifier, 54, 67},
        {"C typed as Cyrillic Es", kCyrillicEs, Qt::ShiftModifier, 54, 67},
        {"grave", Qt::Key_QuoteLeft, Qt::NoModifier, 49, 192},
        {"tilde with Shift", Qt::Key_AsciiTilde, Qt::ShiftModifier, 49, 192},
        {"grave typed as Cyrillic Io", kCyrillicIo, Qt::NoModifier, 49, 192},
        {"Scroll Lock", Qt::Key_ScrollLock, Qt::AltModifier, 78, 145},
        {"Up", Qt::Key_Up, Qt::NoModifier, 111, 38},
        {"Down", Qt::Key_Down, Qt::NoModifier, 116, 40},
        {"Left", Qt::Key_Left, Qt::NoModifier, 113, 37},
        {"Right", Qt::Key_Right, Qt::NoModifier, 114, 39},
        {"Return", Qt::Key_Return, Qt::NoModifier, 36, 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 104, 13},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 9, 27},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 23, 9},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 23, 9},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 22, 8},
        {"Space", Qt::Key_Space, Qt::NoModifier, 65, 32},
        {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier, 66, 20},
        {"left Shift", Qt::Key_Shift, Qt::NoModifier, 50, 16},
        {"right Shift", Qt::Key_Shift, Qt::NoModifier, 62, 16},
        {"left Ctrl", Qt::Key_Control, Qt::NoModifier, 37, 17},
        {"right Ctrl", Qt::Key_Control, Qt::NoModifier, 105, 17},
        {"left Alt", Qt::Key_Alt, Qt::NoModifier, 64, 18},
        {"left Alt under Shift, as Meta", Qt::Key_Meta, Qt::ShiftModifier, 64, 18},
        {"left Alt as a layout switch", Qt::Key_unknown, Qt::ShiftModifier, 64, 18},
        {"right Alt", Qt::Key_AltGr, Qt::NoModifier, 108, 18},
        {"left Win", Qt::Key_Super_L, Qt::NoModifier, 133, 91},
        {"Menu", Qt::Key_Menu, Qt::NoModifier, 135, 93},
        {"minus", Qt::Key_Minus, Qt::NoModifier, 20, 189},
        {"equals", Qt::Key_Equal, Qt::NoModifier, 21, 187},
        {"left bracket", Qt::Key_BracketLeft, Qt::NoModifier, 34, 219},
        {"right bracket", Qt::Key_BracketRight, Qt::NoModifier, 35, 221},
        {"semicolon", Qt::Key_Semicolon, Qt::NoModifier, 47, 186},
        {"apostrophe", Qt::Key_Apostrophe, Qt::NoModifier, 48, 222},
        {"backslash", Qt::Key_Backslash, Qt::NoModifier, 51, 220},
        {"comma", Qt::Key_Comma, Qt::NoModifier, 59, 188},
        {"period", Qt::Key_Period, Qt::NoModifier, 60, 190},
        {"slash", Qt::Key_Slash, Qt::NoModifier, 61, 191},
        {"extra key beside left Shift", Qt::Key_Less, Qt::NoModifier, 94, 226},
        {"F11", Qt::Key_F11, Qt::NoModifier, 95, 122},
        {"F12", Qt::Key_F12, Qt::NoModifier, 96, 123},
        {"F13", Qt::Key_F13, Qt::NoModifier, 191, 124},
        {"Print", Qt::Key_Print, Qt::NoModifier, 107, 44},
        {"Pause", Qt::Key_Pause, Qt::NoModifier, 127, 19},
        {"Num Lock", Qt::Key_NumLock, Qt::NoModifier, 77, 144},
        {"Home", Qt::Key_Home, Qt::NoModifier, 110, 36},
        {"End", Qt::Key_End, Qt::NoModifier, 115, 35},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 112, 33},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 117, 34},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, 118, 45},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, 119, 46},
        {"keypad 7 with Num Lock", Qt::Key_7, Qt::KeypadModifier, 79, 103},
        {"keypad 7 without Num Lock", Qt::Key_Home, Qt::KeypadModifier, 79, 36},
        {"keypad 5 without Num Lock", Qt::Key_Clear, Qt::KeypadModifier, 84, 12},
        {"keypad 0", Qt::Key_0, Qt::KeypadModifier, 90, 96},
        {"keypad point", Qt::Key_Period, Qt::KeypadModifier, 91, 110},
        {"keypad comma of the Russian layout", Qt::Key_Comma, Qt::KeypadModifier, 91, 110},
        {"keypad point without Num Lock", Qt::Key_Delete, Qt::KeypadModifier, 91, 46},
        {"keypad multiply", Qt::Key_Asterisk, Qt::KeypadModifier, 63, 106},
        {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, 82, 109},
        {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, 86, 107},
        {"keypad divide", Qt::Key_Slash, Qt::KeypadModifier, 106, 111},
        {"unknown keycode falls back to the Qt key", Qt::Key_L, Qt::NoModifier, 250, 76},
        {"nothing known", Qt::Key_unknown, Qt::NoModifier, 250, 0},
    };
    for (const NativeCase& c : cases) {
        // EXPECT_EQ rather than ASSERT_EQ, so one bad row doesn't hide those after it.
        EXPECT_EQ(
            VirtualKeyOf(KeyPress(c.qt_key, c.modifiers, c.scan_code), NativeKeys::kXkbKeycode),
            c.expected)
            << c.name;
    }
}

// The rows of the main block, left to right, with the XKB keycode of each row's first key.
TEST(KeyMapTest, XkbKeycodesCoverTheMainRowsAndFunctionKeys) {
    // Keycodes run without gaps along a row, so the first one and the string of keys describe it
    // all. The strings hold digits and capitals because the virtual key codes of those keys equal
    // their ASCII codes.
    struct Row {
        std::uint32_t first_keycode;
        std::string keys;
    };
    const Row rows[] = {
        {10, "1234567890"},
        {24, "QWERTYUIOP"},
        {38, "ASDFGHJKL"},
        {52, "ZXCVBNM"},
    };
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.keys.size(); ++i) {
            // For example, T is at index 4 of the row starting at 24, so keycode 28 must give 84,
            // the code of 'T'. No Qt key is passed here, so the keycode table has to answer by
            // itself.
            const auto keycode = static_cast<std::uint32_t>(row.first_keycode + i);
            EXPECT_EQ(VirtualKeyOfXkbKeycode(keycode), static_cast<std::uint16_t>(row.keys[i]))
                << "keycode " << keycode;
        }
    }
    // F1 to F10 have the keycodes 67 to 76. The loop can't go further, since 77 is Num Lock and
    // F11 and F12 are at 95 and 96; the table of the first test has those.
    for (int f = 1; f <= 10; ++f) {
        EXPECT_EQ(VirtualKeyOfXkbKeycode(static_cast<std::uint32_t>(66 + f)), vk::kF1 + f - 1)
            << "F" << f;
    }
}

// Without a native code the Qt key is all there is: a letter of either layout still names the
// key it sits on, a shifted symbol its unshifted key.
TEST(KeyMapTest, QtKeyIsTheLastResort) {
    // The modifiers matter here as well: Key_7 is 55 on the main block but 103 with
    // KeypadModifier. A shifted symbol leads back to its key, so the exclamation mark gives 49,
    // the code of the digit 1, and Backtab gives 9, the same as Tab.
    const NativeCase cases[] = {
        {"L", Qt::Key_L, Qt::NoModifier, 0, 76},
        {"Cyrillic De", kCyrillicDe, Qt::NoModifier, 0, 76},
        {"Cyrillic Es", kCyrillicEs, Qt::ShiftModifier, 0, 67},
        {"Cyrillic Io", kCyrillicIo, Qt::ShiftModifier, 0, 192},
        {"digit", Qt::Key_7, Qt::NoModifier, 0, 55},
        {"shifted digit", Qt::Key_Exclam, Qt::ShiftModifier, 0, 49},
        {"keypad digit", Qt::Key_7, Qt::KeypadModifier, 0, 103},
        {"tilde", Qt::Key_AsciiTilde, Qt::ShiftModifier, 0, 192},
        {"Scroll Lock", Qt::Key_ScrollLock, Qt::NoModifier, 0, 145},
        {"Return", Qt::Key_Return, Qt::NoModifier, 0, 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0, 13},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 0, 9},
        {"F5", Qt::Key_F5, Qt::NoModifier, 0, 116},
        {"F24", Qt::Key_F24, Qt::NoModifier, 0, 135},
        {"Alt", Qt::Key_Alt, Qt::NoModifier, 0, 18},
        {"unknown", Qt::Key_unknown, Qt::NoModifier, 0, 0},
    };
    // Both modes must agree on each row: a scan code of 0 has to count as no keycode even where
    // XKB keycodes are expected.
    for (NativeKeys native_keys : {NativeKeys::kNone, NativeKeys::kXkbKeycode}) {
        for (const NativeCase& c : cases) {
            EXPECT_EQ(VirtualKeyOf(KeyPress(c.qt_key, c.modifiers, c.scan_code), native_keys),
                      c.expected)
                << c.name;
        }
    }
}

// In this mode the scan code must not be read as an XKB keycode, because the numbers mean
// different keys there.
TEST(KeyMapTest, WindowsVirtualKeyIsTakenAsItIs) {
    // The scan code 0x26 is 38, which as an XKB keycode would be A and give 65; the virtual key
    // 'L' gives 76.
    EXPECT_EQ(VirtualKeyOf(KeyPress(kCyrillicDe, Qt::NoModifier, 0x26, 'L'),
                           NativeKeys::kWindowsVirtualKey),
              76);
    // Here 0x46 is 70, which would be F4 as an XKB keycode, while the virtual key says 145.
    EXPECT_EQ(VirtualKeyOf(KeyPress(Qt::Key_ScrollLock, Qt::NoModifier, 0x46, 145),
                           NativeKeys::kWindowsVirtualKey),
              145);
    // A synthetic event without one falls back to the Qt key.
    EXPECT_EQ(
        VirtualKeyOf(KeyPress(Qt::Key_C, Qt::NoModifier, 0, 0), NativeKeys::kWindowsVirtualKey),
        67);
}

// Both Wayland names must give XKB keycodes, so a comparison with "wayland" alone wouldn't do. A
// platform outside the X11, Wayland and Windows ones gets kNone, which leaves the Qt key to
// decide.
TEST(KeyMapTest, PlatformDecidesWhichNativeCodeCounts) {
    const struct {
        const char16_t* platform;
        NativeKeys expected;
    } cases[] = {
        {u"xcb", NativeKeys::kXkbKeycode},         {u"wayland", NativeKeys::kXkbKeycode},
        {u"wayland-egl", NativeKeys::kXkbKeycode}, {u"windows", NativeKeys::kWindowsVirtualKey},
        {u"offscreen", NativeKeys::kNone},         {u"cocoa", NativeKeys::kNone},
    };
    for (const auto& c : cases) {
        // The name is converted because a char16_t pointer can't be streamed into the message as
        // text.
        EXPECT_EQ(NativeKeysOfPlatform(c.platform), c.expected)
            << QString::fromUtf16(c.platform).toStdString();
    }
}

}  // namespace
}  // namespace klyuchik::qt
