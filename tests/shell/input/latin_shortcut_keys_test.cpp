#include "shell/input/latin_shortcut_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "shell/input/input_hub.h"
#include "tests/shell/xkb_keycodes.h"

namespace klyuchik::qt {
namespace {

// The Russian layout's capitals as Qt reports them for the keys.
constexpr int kEf = 0x424;   // Ф on the A key
constexpr int kEs = 0x421;   // С on the C key
constexpr int kEm = 0x41c;   // М on the V key
constexpr int kChe = 0x427;  // Ч on the X key
constexpr int kYa = 0x42f;   // Я on the Z key
constexpr int kHa = 0x425;   // Х on the key right of P
constexpr int kIo = 0x401;   // Ё on the key left of 1

struct ShortcutCase {
    const char* name;
    int qt_key;
    Qt::KeyboardModifiers modifiers;
    std::uint32_t scan_code;
    int latin;  // 0: the press is left as it is
};

const ShortcutCase kShortcutCases[] = {
    {"CtrlEfIsCtrlA", kEf, Qt::ControlModifier, xkb::kA, Qt::Key_A},
    {"CtrlEsIsCtrlC", kEs, Qt::ControlModifier, xkb::kC, Qt::Key_C},
    {"CtrlEmIsCtrlV", kEm, Qt::ControlModifier, xkb::kV, Qt::Key_V},
    {"CtrlCheIsCtrlX", kChe, Qt::ControlModifier, xkb::kX, Qt::Key_X},
    {"CtrlShiftYaIsCtrlShiftZ", kYa, Qt::ControlModifier | Qt::ShiftModifier, xkb::kZ, Qt::Key_Z},
    {"WithoutANativeCodeTheRussianLetterTellsTheKey", kEf, Qt::ControlModifier, 0, Qt::Key_A},
    {"ALatinLetterStaysEvenOnAnotherKey", Qt::Key_Q, Qt::ControlModifier, xkb::kA, 0},
    {"ALatinLetterStaysOnItsKey", Qt::Key_A, Qt::ControlModifier, xkb::kA, 0},
    {"WithoutCtrlNothingChanges", kEf, Qt::NoModifier, xkb::kA, 0},
    {"CtrlAltIsNoEditShortcut", kEf, Qt::ControlModifier | Qt::AltModifier, xkb::kA, 0},
    {"AltGrIsNoEditShortcut", kEf, Qt::ControlModifier | Qt::GroupSwitchModifier, xkb::kA, 0},
    {"MetaIsNoEditShortcut", kEf, Qt::ControlModifier | Qt::MetaModifier, xkb::kA, 0},
    {"ALetterOnAPunctuationKeyStays", kHa, Qt::ControlModifier, xkb::kBracketLeft, 0},
    {"ALetterOnTheGraveKeyStays", kIo, Qt::ControlModifier, xkb::kGrave, 0},
};

void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << c.name;
}

class LatinShortcutKeyTest : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(LatinShortcutKeyTest, GivesTheLatinLetterOfThePhysicalKey) {
    const ShortcutCase& c = GetParam();
    const QKeyEvent press(QEvent::KeyPress, c.qt_key, c.modifiers, c.scan_code, 0, 0);
    EXPECT_EQ(LatinShortcutKey(press, NativeKeys::kXkbKeycode), c.latin);
}

INSTANTIATE_TEST_SUITE_P(Keys, LatinShortcutKeyTest, ::testing::ValuesIn(kShortcutCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// What the edit shortcuts do to a line holding "abc" with "d" typed after it, the clipboard
// holding "xy".
struct EditCase {
    const char* name;
    int qt_key;
    std::uint32_t scan_code;
    bool select_all_first;
    const char* text;
    const char* selected;
    const char* clipboard;
};

const EditCase kEditCases[] = {
    {"CtrlASelectsAll", kEf, xkb::kA, false, "abcd", "abcd", "xy"},
    {"CtrlCCopies", kEs, xkb::kC, true, "abcd", "abcd", "abcd"},
    {"CtrlVPastes", kEm, xkb::kV, true, "xy", "", "xy"},
    {"CtrlXCuts", kChe, xkb::kX, true, "", "", "abcd"},
    {"CtrlZUndoes", kYa, xkb::kZ, false, "abc", "", "xy"},
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class LatinEditShortcutTest : public ::testing::TestWithParam<EditCase> {
  protected:
    LatinEditShortcutTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(line);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        line->setFocus();
        line->setText(QStringLiteral("abc"));
        line->insert(QStringLiteral("d"));
        QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
    }

    // A press of a Russian capital with Ctrl, as the window system delivers it: the text is
    // the small letter.
    void PressWithCtrl(int qt_key, std::uint32_t scan_code) {
        QKeyEvent press(QEvent::KeyPress, qt_key, Qt::ControlModifier, scan_code, 0, 0,
                        QString(QChar(qt_key + 0x20)));
        QCoreApplication::sendEvent(window.windowHandle(), &press);
    }

    QWidget window;
    QLineEdit* line = new QLineEdit(&window);
    // The hub hands every press a window gets to the shortcut mapping.
    InputHub hub{NativeKeys::kXkbKeycode};
};

TEST_P(LatinEditShortcutTest, ARussianLetterWithCtrlActsAsTheLatinShortcutOfItsKey) {
    const EditCase& c = GetParam();
    if (c.select_all_first)
        line->selectAll();
    PressWithCtrl(c.qt_key, c.scan_code);
    EXPECT_EQ(line->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(line->selectedText(), QString::fromUtf8(c.selected));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboard));
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, LatinEditShortcutTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace klyuchik::qt
