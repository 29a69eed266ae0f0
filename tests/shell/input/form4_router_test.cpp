/*
 * Simulated key presses go to a real, shown second window, and the tests check which of them reach
 * the key-down handler of its line. The fixture's router links the window's widgets to a handler
 * that records codes in keys. Each test shows the window and focuses the line before clicking,
 * because Qt hands a window's keys to its focus widget.
 */
#include "shell/input/form4_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "shell/input/form1_router.h"
#include "shell/windows/form_windows.h"
#include "surface/virtual_keys.h"
#include "tests/shell/handler_functions.h"

namespace klyuchik::qt {
namespace {

// The second window as the program builds it, shown and active, its line focused.
class Form4RouterTest : public ::testing::Test {
  protected:
    Form4RouterTest() {
        handlers.OnEdit1KeyDown = [this](std::uint16_t& Key, ShiftState) { keys.push_back(Key); };
        router = std::make_unique<Form4Router>(form.Widgets(), handlers, hub, guard);
    }

    void ShowWithLineFocused() {
        form.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window));
        form.window->activateWindow();
        // QApplication::focusWidget() belongs to the active window, so activation has to be
        // complete before the focus check below can hold.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.window));
        form.Edit1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.Edit1);
    }

    // Aims at the native window, not at Edit1, so Qt itself picks the receiver and passes ignored
    // keys on to the parents.
    void Click(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(form.window->windowHandle(), key, modifiers);
    }

    Form4Window form;
    HandlerGuard guard{"Klyuchik"};
    InputHub hub{NativeKeys::kXkbKeycode};
    Form4HandlerFunctions handlers;
    std::vector<std::uint16_t> keys;
    // Declared last and so destroyed first, while the form, guard, hub and handlers it was built
    // with still exist.
    std::unique_ptr<Form4Router> router;
};

TEST_F(Form4RouterTest, TheLineGetsEachKeyDownOnceEnterIncluded) {
    ShowWithLineFocused();
    form.Edit1->clear();
    // Return and Escape the line ignores, and Qt hands them on to the window.
    Click(Qt::Key_H);
    Click(Qt::Key_Return);
    QTest::keyClick(form.window->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    Click(Qt::Key_Escape);
    Click(Qt::Key_Up);
    // Five presses give five codes; Return and keypad Enter both count as kReturn.
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{vk::Letter('H'), vk::kReturn, vk::kReturn,
                                                vk::kEscape, vk::kUp}));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("h"));
}

TEST_F(Form4RouterTest, TabOnlyMovesTheFocus) {
    ShowWithLineFocused();
    Click(Qt::Key_Tab);
    EXPECT_TRUE(keys.empty());
}

// Each window's router hears only its own window's keys, over one hub and one guard.
TEST_F(Form4RouterTest, TheMainWindowsRouterLeavesTheSecondWindowsKeysAlone) {
    Form1Window form1;
    std::vector<std::uint16_t> form_keys;
    Form1HandlerFunctions form1_handlers;
    form1_handlers.OnFormKeyDown = [&form_keys](std::uint16_t& Key, ShiftState) {
        form_keys.push_back(Key);
    };
    Form1Router form1_router(form1.Widgets(), form1_handlers, hub, guard);
    ShowWithLineFocused();
    Click(Qt::Key_L);
    Click(Qt::Key_Return);
    // Shows that both presses were delivered, so the empty form_keys below is no accident.
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_TRUE(form_keys.empty());
}

}  // namespace
}  // namespace klyuchik::qt
