/*
 * Opens the program's message boxes for real and examines them while they are up. A modal box
 * blocks its caller, so most tests go through WithNextBox, which queues the checks before opening
 * the box and lets the box's own event loop run them. Tests that need a particular wrap width, or
 * only the shown text, construct PlainMessageBox directly. The fixture's application supplies the
 * title that the boxes are expected to carry.
 */
#include "shell/windows/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "shell/input/handler_guard.h"
#include "shell/program/qt_application.h"

namespace klyuchik::qt {
namespace {

// Finds the label by the object name that QMessageBox gives it internally, as there is no public
// accessor. The result is null if no child has that name.
QLabel* TextLabel(QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// Runs `open`, which opens a modal box, and `act` on the box once it is up. If `act` leaves the
// box open, it is closed for it so that the test does not hang; the result says whether the box
// was closed by `act`.
bool WithNextBox(const std::function<void()>& open, const std::function<void(QMessageBox&)>& act) {
    bool left_open = false;
    bool seen = false;
    // This must be queued before open(), which does not return until the box is closed. The zero
    // timer fires in the box's nested event loop, and the captured locals are still alive then
    // because this function is waiting in open().
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        act(*box);
        if (box->isVisible()) {
            left_open = true;
            // Ends the modal loop, which lets open() return. Tests that only look at the box rely
            // on this and ignore the result.
            box->done(0);
        }
    });
    open();
    EXPECT_TRUE(seen) << "no modal box opened";
    return seen && !left_open;
}

// Keys go to the focused widget if it lies in the box, as real typing would. Where the box has not
// received the focus, or another window holds it, they go to the box itself.
QWidget* KeyTarget(QMessageBox& box) {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &box ? focus : &box;
}

class MessageBoxTest : public ::testing::Test {
  protected:
    QtApplication application{"Klyuchik"};
};

TEST_F(MessageBoxTest, ShowsTheTitleNoIconAndOneOkButton) {
    WithNextBox([&] { application.ShowMessage("Привет\n"); },
                [](QMessageBox& box) {
                    EXPECT_EQ(box.windowTitle(), "Klyuchik");
                    EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
                    // A failed assertion leaves only this lambda, before the index below could go
                    // out of range; WithNextBox still closes the box.
                    ASSERT_EQ(box.buttons().size(), 1);
                    // The button text may carry an ampersand marking its shortcut letter,
                    // depending on the platform.
                    EXPECT_EQ(box.buttons()[0]->text().remove(QLatin1Char('&')), "OK");
                    EXPECT_TRUE(box.isModal());
                });
}

// A box belongs to the game's window that is active when it opens, the main window when none
// is; the activation goes back to that window when the box closes.
TEST_F(MessageBoxTest, TheBoxBelongsToTheActiveWindowOrElseTheMainOne) {
    QWidget main_window;
    QWidget second_window;
    SetMainBoxOwner(&main_window);
    second_window.show();
    second_window.activateWindow();
    // Activation is asynchronous, and a box opened before it arrives could get a different owner.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second_window));
    QWidget* parent = nullptr;
    EXPECT_TRUE(WithNextBox([&] { application.ShowMessage("x"); },
                            [&](QMessageBox& box) {
                                parent = box.parentWidget();
                                box.accept();
                            }));
    EXPECT_EQ(parent, &second_window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&second_window));

    // No window of the game active: the main window owns the box; a hidden one owns none.
    second_window.hide();
    main_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_window));
    // Asked directly, without opening a box: the owner is looked up on each call, so hiding the
    // main window changes the answer at once.
    EXPECT_EQ(BoxOwner(), &main_window);
    main_window.hide();
    EXPECT_EQ(BoxOwner(), nullptr);
    // The owner is a local of this test, so the pointer is cleared before the widget is destroyed.
    SetMainBoxOwner(nullptr);
}

TEST_F(MessageBoxTest, TheErrorBoxKeepsItsStopIcon) {
    HandlerGuard guard("Klyuchik");
    WithNextBox([&] { guard.ShowErrorBox("'<b>x</b>' is not a valid integer value"); },
                [](QMessageBox& box) {
                    EXPECT_EQ(box.windowTitle(), "Klyuchik");
                    EXPECT_EQ(box.icon(), QMessageBox::Critical);
                    EXPECT_EQ(box.buttons().size(), 1);
                    EXPECT_EQ(TextLabel(box)->textFormat(), Qt::PlainText);
                    // The guard was given the message without a full stop and adds one.
                    EXPECT_EQ(box.text(), "'<b>x</b>' is not a valid integer value.");
                });
}

TEST_F(MessageBoxTest, ShowsMarkupLiterally) {
    const QString text = "<b>x</b>\n<img src=\"/usr/share/pixmaps/debian-logo.png\">\n";
    WithNextBox([&] { application.ShowMessage(text.toStdString()); },
                [&](QMessageBox& box) {
                    QLabel* label = TextLabel(box);
                    ASSERT_NE(label, nullptr);
                    EXPECT_EQ(box.textFormat(), Qt::PlainText);
                    EXPECT_EQ(label->textFormat(), Qt::PlainText);
                    EXPECT_EQ(label->text(), text);
                    // Shown as text, the markup takes the width of its characters.
                    const QFontMetrics metrics(label->font());
                    // section() with index 1 picks the second line, the image tag. Rendered as
                    // markup, it would not need the width of its characters.
                    EXPECT_GE(label->width(),
                              metrics.horizontalAdvance(text.section(QLatin1Char('\n'), 1, 1)));
                });
}

TEST_F(MessageBoxTest, EnterAndEscPressOk) {
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys.
    // The true result shows that the key closed the box, not the helper.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        EXPECT_TRUE(WithNextBox([&] { application.ShowMessage("x\n"); },
                                [key](QMessageBox& box) { QTest::keyClick(KeyTarget(box), key); }))
            << "key " << key;
    }
}

TEST_F(MessageBoxTest, KeepsEveryLine) {
    WithNextBox([&] { application.ShowMessage("один\nдва\n\nчетыре\n"); },
                [](QMessageBox& box) {
                    QLabel* label = TextLabel(box);
                    EXPECT_EQ(label->text(), "один\nдва\n\nчетыре\n");
                    // The empty third line counts as well, so the label needs at least four line
                    // heights.
                    EXPECT_GE(label->height(), 4 * QFontMetrics(label->font()).lineSpacing());
                });
}

TEST_F(MessageBoxTest, WrapsLongLinesAtHalfTheScreen) {
    QString text;
    // A hundred words of six characters, space included, make one line of 600 characters, meant to
    // be far wider than half the screen.
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("слово ");
    text += QLatin1Char('\n');
    WithNextBox([&] { application.ShowMessage(text.toStdString()); },
                [](QMessageBox& box) {
                    const QRect screen = box.screen()->availableGeometry();
                    QLabel* label = TextLabel(box);
                    const int line = QFontMetrics(label->font()).lineSpacing();
                    EXPECT_EQ(label->width(), screen.width() / 2) << "wrapped at half";
                    // An unwrapped line with its closing line feed stays below three line heights,
                    // as the short text's test expects, so three or more mean that the line was
                    // broken.
                    EXPECT_GE(label->height(), 3 * line) << "the line was wrapped";
                    EXPECT_LE(box.frameGeometry().width(), screen.width());
                });
}

TEST_F(MessageBoxTest, AShortTextKeepsANarrowBox) {
    WithNextBox([&] { application.ShowMessage("Коротко\n"); },
                [](QMessageBox& box) {
                    QLabel* label = TextLabel(box);
                    EXPECT_LT(label->width(), box.screen()->availableGeometry().width() / 4);
                    EXPECT_LT(label->height(), 3 * QFontMetrics(label->font()).lineSpacing());
                });
}

// Qt by itself caps the text at 500 px (less on small screens); the box goes to its own width.
TEST_F(MessageBoxTest, ALineUpToTheWrapWidthStaysOneLine) {
    const int wrap_width = 700;
    QString text;
    // Never shown: it only supplies the font of such a box, so that the text can be measured
    // before the real box is built.
    PlainMessageBox probe(QMessageBox::NoIcon, "Klyuchik", "x");
    const QFontMetrics metrics(probe.font());
    // Stops before the word that would bring the line to 600 pixels, which puts it between Qt's
    // own cap of 500 and the wrap width of 700.
    while (metrics.horizontalAdvance(text + QStringLiteral("слово ")) < 600)
        text += QStringLiteral("слово ");
    text += QLatin1Char('\n');
    PlainMessageBox box(QMessageBox::NoIcon, "Klyuchik", text, wrap_width);
    box.show();
    QLabel* label = TextLabel(box);
    const int line = QFontMetrics(label->font()).lineSpacing();
    EXPECT_GE(label->width(), 600);
    EXPECT_LE(label->width(), wrap_width);
    EXPECT_LT(label->height(), 3 * line) << "one line and its line feed";

    // The text already ends in a line feed, so this gives two lines, each narrower than the wrap
    // width, and a closing line feed: three line heights.
    PlainMessageBox long_box(QMessageBox::NoIcon, "Klyuchik", text + text.trimmed() + "\n",
                             wrap_width);
    long_box.show();
    EXPECT_LE(TextLabel(long_box)->width(), wrap_width);
    EXPECT_GE(TextLabel(long_box)->height(), 3 * line);
}

TEST_F(MessageBoxTest, OpensWithItsFrameCentredOnTheScreen) {
    QWidget window;
    // Close to the screen's corner, so that a box centred on its owner would be far from the
    // screen's centre and fail the test.
    window.setGeometry(10, 10, 200, 150);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    WithNextBox([&] { application.ShowMessage("Посередине\n"); },
                [](QMessageBox& box) {
                    // Under a window manager the frame comes a little later; it is centred too.
                    EXPECT_TRUE(QTest::qWaitFor(
                        [&box] {
                            return box.windowHandle() &&
                                   !box.windowHandle()->frameMargins().isNull();
                        },
                        1000));
                    // Leaves time for the box to be moved once its frame is known.
                    QTest::qWait(50);
                    const QPoint centre = box.screen()->availableGeometry().center();
                    const QPoint box_centre = box.frameGeometry().center();
                    // Two pixels of tolerance absorb the rounding when odd and even sizes are
                    // halved.
                    EXPECT_LE(std::abs(box_centre.x() - centre.x()), 2);
                    EXPECT_LE(std::abs(box_centre.y() - centre.y()), 2);
                });
}

TEST_F(MessageBoxTest, CtrlCCopiesTheWholeText) {
    const QString text = "эта программа\n\"ключик\"\n";
    // A known earlier content, so that a copy that never happened cannot pass for a success.
    QGuiApplication::clipboard()->setText("before");
    WithNextBox([&] { application.ShowMessage(text.toStdString()); },
                [](QMessageBox& box) {
                    QTest::keyClick(KeyTarget(box), Qt::Key_C, Qt::ControlModifier);
                    box.accept();
                });
    // Exact equality includes the closing line feed and leaves no room for the title or button
    // captions in the copy.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

// A megabyte quoted in the error box: shown up to what a screen can hold, copied whole.
TEST_F(MessageBoxTest, AHugeTextIsShownCutButCopiedWhole) {
    const QString text = "'" + QString(1000000, QLatin1Char('x')) + "😀' is not a number.";
    QGuiApplication::clipboard()->setText("before");
    WithNextBox([&] { ShowPlainMessageBox(QMessageBox::Critical, "Klyuchik", text); },
                [](QMessageBox& box) {
                    const QString shown = TextLabel(box)->text();
                    // The extra character is the ellipsis that marks the cut.
                    EXPECT_EQ(shown.size(), PlainMessageBox::kShownCharacters + 1);
                    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
                    QTest::keyClick(KeyTarget(box), Qt::Key_C, Qt::ControlModifier);
                    box.accept();
                });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    // The cut never splits a character of two UTF-16 units.
    const QString astral =
        QString(PlainMessageBox::kShownCharacters - 1, QLatin1Char('x')) + QString::fromUtf8("😀😀");
    PlainMessageBox box(QMessageBox::NoIcon, "Klyuchik", astral);
    const QString shown = TextLabel(box)->text();
    // The limit would fall between the two halves of the first emoji, so the cut moves one unit
    // back: kShownCharacters - 1 letters and the ellipsis remain.
    EXPECT_EQ(shown, astral.left(PlainMessageBox::kShownCharacters - 1) + QChar(0x2026));
}

}  // namespace
}  // namespace klyuchik::qt
