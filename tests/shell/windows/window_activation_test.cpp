#include "shell/windows/window_activation.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace klyuchik::qt {
namespace {

// A window shown, active, with a line focused in it; then Qt's widgets lose the activation while
// its focus window stays the window, as after a rebuild the manager focused again.
class FollowFocusWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(200, 100);
        line = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        line->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), line);
        QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
    }

    QWidget window;
    QLineEdit* line = nullptr;
};

TEST_F(FollowFocusWindowTest, TheFocusWindowBecomesActiveWithItsFocusedLine) {
    FollowFocusWindow(&window);
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(QApplication::focusWidget(), line) << "the keys would reach no widget";
}

TEST_F(FollowFocusWindowTest, AnOpenMenuKeepsTheKeys) {
    QMenu menu;
    menu.addAction("item");
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    const QWidget* active = QApplication::activeWindow();
    FollowFocusWindow(&window);
    EXPECT_EQ(QApplication::activeWindow(), active);
    EXPECT_TRUE(menu.isVisible());
}

}  // namespace
}  // namespace klyuchik::qt
