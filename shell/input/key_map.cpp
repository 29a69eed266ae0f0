/*
 * Turns a key event into a Windows-style virtual-key code. VirtualKeyOf tries the native code the
 * platform supplies, through the keycode table or directly, and falls back to VirtualKeyOfQtKey
 * when that gives nothing. The fallback goes through ranges, navigation keys, Russian letters and
 * a table of single keys, in that order. All tables are constant, no state is kept between calls,
 * and 0 means that no key was found.
 */
#include "shell/input/key_map.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>
#include <string_view>

#include "surface/virtual_keys.h"

namespace klyuchik::qt {

namespace {

struct XkbKey {
    std::uint32_t keycode;
    // For an entry marked keypad_navigation this is the Num Lock on meaning; the other one comes
    // from KeypadNavigationKey.
    std::uint16_t virtual_key;
    // A keypad key that is a digit or the decimal point with Num Lock on and a navigation key
    // with it off; the Qt key tells which of the two it is.
    bool keypad_navigation = false;
};

// The virtual-key codes of the digit row are the ASCII codes of the digits, so Digit(7) is '7', or
// 55.
constexpr std::uint16_t Digit(int digit) {
    return static_cast<std::uint16_t>('0' + digit);
}
constexpr std::uint16_t Numpad(int digit) {
    return static_cast<std::uint16_t>(vk::kNumpad0 + digit);
}
// Counts from 1 and relies on the function keys having consecutive codes: Function(13) is kF1 +
// 12.
constexpr std::uint16_t Function(int number) {
    return static_cast<std::uint16_t>(vk::kF1 + number - 1);
}

// The whole standard keyboard by XKB keycode (evdev code + 8), the same on X11 and Wayland.
constexpr XkbKey kXkbKeys[] = {
    {9, vk::kEscape},      {10, Digit(1)},           {11, Digit(2)},
    {12, Digit(3)},        {13, Digit(4)},           {14, Digit(5)},
    {15, Digit(6)},        {16, Digit(7)},           {17, Digit(8)},
    {18, Digit(9)},        {19, Digit(0)},           {20, vk::kOemMinus},
    {21, vk::kOemPlus},    {22, vk::kBack},          {23, vk::kTab},
    {24, vk::Letter('Q')}, {25, vk::Letter('W')},    {26, vk::Letter('E')},
    {27, vk::Letter('R')}, {28, vk::Letter('T')},    {29, vk::Letter('Y')},
    {30, vk::Letter('U')}, {31, vk::Letter('I')},    {32, vk::Letter('O')},
    {33, vk::Letter('P')}, {34, vk::kOem4},          {35, vk::kOem6},
    {36, vk::kReturn},     {37, vk::kControl},       {38, vk::Letter('A')},
    {39, vk::Letter('S')}, {40, vk::Letter('D')},    {41, vk::Letter('F')},
    {42, vk::Letter('G')}, {43, vk::Letter('H')},    {44, vk::Letter('J')},
    {45, vk::Letter('K')}, {46, vk::Letter('L')},    {47, vk::kOem1},
    {48, vk::kOem7},       {49, vk::kOem3},          {50, vk::kShift},
    {51, vk::kOem5},       {52, vk::Letter('Z')},    {53, vk::Letter('X')},
    {54, vk::Letter('C')}, {55, vk::Letter('V')},    {56, vk::Letter('B')},
    {57, vk::Letter('N')}, {58, vk::Letter('M')},    {59, vk::kOemComma},
    {60, vk::kOemPeriod},  {61, vk::kOem2},          {62, vk::kShift},
    {63, vk::kMultiply},   {64, vk::kMenu},          {65, vk::kSpace},
    {66, vk::kCapital},    {67, Function(1)},        {68, Function(2)},
    {69, Function(3)},     {70, Function(4)},        {71, Function(5)},
    {72, Function(6)},     {73, Function(7)},        {74, Function(8)},
    {75, Function(9)},     {76, Function(10)},       {77, vk::kNumLock},
    {78, vk::kScroll},     {79, Numpad(7), true},    {80, Numpad(8), true},
    {81, Numpad(9), true}, {82, vk::kSubtract},      {83, Numpad(4), true},
    {84, Numpad(5), true}, {85, Numpad(6), true},    {86, vk::kAdd},
    {87, Numpad(1), true}, {88, Numpad(2), true},    {89, Numpad(3), true},
    {90, Numpad(0), true}, {91, vk::kDecimal, true}, {94, vk::kOem102},
    {95, Function(11)},    {96, Function(12)},       {104, vk::kReturn},  // keypad Enter
    {105, vk::kControl},   {106, vk::kDivide},       {107, vk::kSnapshot},
    {108, vk::kMenu},  // right Alt, AltGr on many layouts
    {110, vk::kHome},      {111, vk::kUp},           {112, vk::kPrior},
    {113, vk::kLeft},      {114, vk::kRight},        {115, vk::kEnd},
    {116, vk::kDown},      {117, vk::kNext},         {118, vk::kInsert},
    {119, vk::kDelete},    {127, vk::kPause},        {133, vk::kLWin},
    {134, vk::kRWin},      {135, vk::kApps},         {191, Function(13)},
    {192, Function(14)},   {193, Function(15)},      {194, Function(16)},
    {195, Function(17)},   {196, Function(18)},      {197, Function(19)},
    {198, Function(20)},   {199, Function(21)},      {200, Function(22)},
    {201, Function(23)},   {202, Function(24)},
};

// Null for a keycode the table leaves out, such as 92 or 93. The result points into the constant
// table, so it stays valid.
const XkbKey* FindXkbKey(std::uint32_t keycode) {
    for (const XkbKey& key : kXkbKeys) {
        if (key.keycode == keycode)
            return &key;
    }
    return nullptr;
}

// The keys without a range of their own, by Qt key; a key that also sits on the keypad names
// the keypad's key there.
struct QtKey {
    int key;
    std::uint16_t virtual_key;
    // 0 means the key has no separate keypad code, and virtual_key then serves on the keypad too.
    std::uint16_t on_keypad = 0;
};

// Asked last by VirtualKeyOfQtKey, so letters, plain digits, function keys and navigation keys
// need no entry here. Several Qt keys may share one code, as Key_Tab and Key_Backtab do, but each
// Qt key should stand here once, because the search stops at the first match.
constexpr QtKey kQtKeys[] = {
    {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Tab, vk::kTab},
    {Qt::Key_Backtab, vk::kTab},
    {Qt::Key_Backspace, vk::kBack},
    {Qt::Key_Return, vk::kReturn},
    {Qt::Key_Enter, vk::kReturn},
    {Qt::Key_Space, vk::kSpace},
    {Qt::Key_Pause, vk::kPause},
    {Qt::Key_Print, vk::kSnapshot},
    {Qt::Key_Shift, vk::kShift},
    {Qt::Key_Control, vk::kControl},
    {Qt::Key_Alt, vk::kMenu},
    {Qt::Key_AltGr, vk::kMenu},
    {Qt::Key_Meta, vk::kLWin},
    {Qt::Key_Super_L, vk::kLWin},
    {Qt::Key_Super_R, vk::kRWin},
    {Qt::Key_Menu, vk::kApps},
    {Qt::Key_CapsLock, vk::kCapital},
    {Qt::Key_NumLock, vk::kNumLock},
    {Qt::Key_ScrollLock, vk::kScroll},
    // The shifted digits of the US layout.
    {Qt::Key_Exclam, Digit(1)},
    {Qt::Key_At, Digit(2)},
    {Qt::Key_NumberSign, Digit(3)},
    {Qt::Key_Dollar, Digit(4)},
    {Qt::Key_Percent, Digit(5)},
    {Qt::Key_AsciiCircum, Digit(6)},
    {Qt::Key_Ampersand, Digit(7)},
    {Qt::Key_Asterisk, Digit(8), vk::kMultiply},
    {Qt::Key_ParenLeft, Digit(9)},
    {Qt::Key_ParenRight, Digit(0)},
    // The punctuation keys, both levels.
    {Qt::Key_Minus, vk::kOemMinus, vk::kSubtract},
    {Qt::Key_Underscore, vk::kOemMinus},
    {Qt::Key_Plus, vk::kOemPlus, vk::kAdd},
    {Qt::Key_Equal, vk::kOemPlus},
    {Qt::Key_BracketLeft, vk::kOem4},
    {Qt::Key_BraceLeft, vk::kOem4},
    {Qt::Key_BracketRight, vk::kOem6},
    {Qt::Key_BraceRight, vk::kOem6},
    {Qt::Key_Backslash, vk::kOem5},
    {Qt::Key_Bar, vk::kOem5},
    {Qt::Key_Semicolon, vk::kOem1},
    {Qt::Key_Colon, vk::kOem1},
    {Qt::Key_Apostrophe, vk::kOem7},
    {Qt::Key_QuoteDbl, vk::kOem7},
    {Qt::Key_QuoteLeft, vk::kOem3},
    {Qt::Key_AsciiTilde, vk::kOem3},
    {Qt::Key_Comma, vk::kOemComma, vk::kDecimal},
    {Qt::Key_Less, vk::kOemComma},
    {Qt::Key_Period, vk::kOemPeriod, vk::kDecimal},
    {Qt::Key_Greater, vk::kOemPeriod},
    {Qt::Key_Slash, vk::kOem2, vk::kDivide},
    {Qt::Key_Question, vk::kOem2},
};

const QtKey* FindQtKey(int key) {
    for (const QtKey& entry : kQtKeys) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

// The Russian layout's letters and the keys they sit on.
constexpr std::u16string_view kRussianLetters = u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";
// Runs parallel to kRussianLetters, position by position: Й at index 0 gives 'Q', Ф at index 12
// gives 'A', and Ё at index 32 gives kOem3. A letter moved in one list must move in the other.
constexpr std::array<std::uint16_t, 33> kRussianLetterKeys = {
    'Q',       'W', 'E',       'R',       'T', 'Y',       'U',           'I',
    'O',       'P', vk::kOem4, vk::kOem6, 'A', 'S',       'D',           'F',
    'G',       'H', 'J',       'K',       'L', vk::kOem1, vk::kOem7,     'Z',
    'X',       'C', 'V',       'B',       'N', 'M',       vk::kOemComma, vk::kOemPeriod,
    vk::kOem3,
};
// Catches a missing or extra entry only; two swapped entries would still compile.
static_assert(kRussianLetters.size() == kRussianLetterKeys.size());

// The navigation meaning of a keypad key with Num Lock off, 0 for a digit or a point.
std::uint16_t KeypadNavigationKey(int key) {
    // Looks at the Qt key alone, not at where it sits. VirtualKeyOfQtKey therefore also uses it
    // for the separate navigation block, which is why kQtKeys has no Home, arrows or Delete.
    switch (key) {
        case Qt::Key_Home:
            return vk::kHome;
        case Qt::Key_End:
            return vk::kEnd;
        case Qt::Key_PageUp:
            return vk::kPrior;
        case Qt::Key_PageDown:
            return vk::kNext;
        case Qt::Key_Left:
            return vk::kLeft;
        case Qt::Key_Up:
            return vk::kUp;
        case Qt::Key_Right:
            return vk::kRight;
        case Qt::Key_Down:
            return vk::kDown;
        case Qt::Key_Insert:
            return vk::kInsert;
        case Qt::Key_Delete:
            return vk::kDelete;
        // Keypad 5 with Num Lock off: keycode 84 is marked keypad_navigation, so this Qt key turns
        // it into kClear instead of Numpad(5).
        case Qt::Key_Clear:
            return vk::kClear;
        default:
            return 0;
    }
}

}  // namespace

NativeKeys NativeKeysOfPlatform(QStringView platform_name) {
    // The prefix also takes in variants such as "wayland-egl", while the other names must match
    // exactly. A name that fits none of them gives kNone, and keys are then read from the Qt key
    // alone.
    if (platform_name == u"xcb" || platform_name.startsWith(u"wayland")) {
        return NativeKeys::kXkbKeycode;
    }
    if (platform_name == u"windows")
        return NativeKeys::kWindowsVirtualKey;
    return NativeKeys::kNone;
}

NativeKeys NativeKeysOfRunningPlatform() {
    return NativeKeysOfPlatform(QGuiApplication::platformName());
}

// With no event to ask, a keypad key gets its Num Lock on meaning: 79 gives Numpad(7), never
// kHome.
std::uint16_t VirtualKeyOfXkbKeycode(std::uint32_t keycode) {
    const XkbKey* key = FindXkbKey(keycode);
    return key ? key->virtual_key : 0;
}

std::uint16_t VirtualKeyOfQtKey(int key, bool keypad) {
    // Qt's letter keys have the same values as the virtual-key codes, so the cast is enough: Key_L
    // is 76 in both. The same holds for the digits below, unless they come from the keypad, where
    // Key_7 becomes kNumpad0 + 7.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint16_t>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return keypad ? Numpad(key - Qt::Key_0) : static_cast<std::uint16_t>(key);
    }
    // The + 1 is there because Function counts from 1: Key_F1 gives Function(1), which is kF1.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return Function(key - Qt::Key_F1 + 1);
    if (std::uint16_t navigation = KeypadNavigationKey(key))
        return navigation;
    // Qt's special keys start at 0x01000000. Without the upper bound the cast to char16_t would
    // cut off their high bits, and the search would run on a meaningless character. The list holds
    // capitals only, which suits Qt, as it reports a letter key by its capital.
    if (key > 0 && key <= 0xFFFF) {
        std::size_t at = kRussianLetters.find(static_cast<char16_t>(key));
        if (at != std::u16string_view::npos)
            return kRussianLetterKeys[at];
    }
    // Key_Plus gives kAdd on the keypad and kOemPlus elsewhere. Key_Underscore has no on_keypad
    // code, so it gives kOemMinus in both places.
    if (const QtKey* found = FindQtKey(key))
        return keypad && found->on_keypad ? found->on_keypad : found->virtual_key;
    return 0;
}

std::uint16_t VirtualKeyOf(const QKeyEvent& event, NativeKeys native_keys) {
    // Used only by the fallback at the end; the native branches tell keypad keys apart by their
    // codes.
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (native_keys) {
        case NativeKeys::kXkbKeycode:
            if (const XkbKey* key = FindXkbKey(event.nativeScanCode())) {
                // The keycode is the same in both Num Lock states, so the Qt key decides. Keycode
                // 79 with Key_Home gives kHome; with Key_7 the lookup returns 0 and the table's
                // Numpad(7) stands.
                if (key->keypad_navigation) {
                    if (std::uint16_t navigation = KeypadNavigationKey(event.key()))
                        return navigation;
                }
                return key->virtual_key;
            }
            // A keycode that is not in the table, for instance 0 in an event made without native
            // codes, goes on to the Qt key.
            break;
        case NativeKeys::kWindowsVirtualKey: {
            const std::uint32_t native = event.nativeVirtualKey();
            // Accepts 1 to 254. The code 0 means that none was supplied, and 0xFF or anything
            // larger also falls back to the Qt key.
            if (native > 0 && native < 0xFF)
                return static_cast<std::uint16_t>(native);
            break;
        }
        case NativeKeys::kNone:
            break;
    }
    // Reached from every branch that found no native code. Here the result depends on the layout,
    // since event.key() is what the layout makes of the key.
    return VirtualKeyOfQtKey(event.key(), keypad);
}

}  // namespace klyuchik::qt
