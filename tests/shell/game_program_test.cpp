/*
 * Builds the program's application, guard and forms, drives them with signals, menu actions and
 * close requests, and checks the outcome through the form backends and the Qt widgets. Whatever
 * ends the event loop is queued before RunLoopUntilStopped, because that call blocks. In the same
 * way AnswerNextBox is armed before the call that opens a modal box, since that call returns only
 * once the box is answered. The last test needs the guard alone and builds no GameProgram.
 */
#include "shell/qt/game_program.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include <gtest/gtest.h>

namespace klyuchik::qt {
namespace {

// Runs the event loop until it is stopped or the deadline passes; true when it was stopped.
bool RunLoopUntilStopped(int deadline_ms) {
    bool timed_out = false;
    QTimer::singleShot(deadline_ms, [&timed_out] {
        timed_out = true;
        QCoreApplication::exit(1);
    });
    QCoreApplication::exec();
    // The flag decides, not the exit code of exec, so an ending with any code counts as stopped.
    return !timed_out;
}

// Answers the next modal box: records its text, caption, icon and text format, then presses OK.
struct BoxSeen {
    QString caption;
    QString text;
    // Differs from the Qt::PlainText that the tests expect, so an unfilled record cannot pass that
    // check.
    Qt::TextFormat format = Qt::AutoText;
    // This default is also what the ShowMessage test expects, which is why seen has to be checked
    // first.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;
};

// Looks for the box every few milliseconds, so that it is answered however late it opens.
void AnswerNextBox(BoxSeen& seen) {
    // Owned by qApp, so the timer outlives this function and keeps ticking inside the box's own
    // event loop. The record is held by reference and must live until the box is answered.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Null while no modal widget is open, and also when the open one is not a QMessageBox; the
        // next tick looks again.
        if (!box)
            return;
        // Read before accept, while the box is surely still there. The values follow the member
        // order of BoxSeen.
        seen = {box->windowTitle(), box->text(), box->textFormat(), box->icon(), true};
        box->accept();
        // Deferred, because the timer's own slot is still running.
        poll->deleteLater();
    });
    poll->start(5);
}

// A new set of objects is built for each test. Members are constructed in declaration order, so
// application and guard must stay above program, which is given both; destruction runs the other
// way.
class GameProgramTest : public ::testing::Test {
  protected:
    GameProgramTest() : application("Klyuchik"), guard("Klyuchik"), program(application, guard) {}

    QtApplication application;
    HandlerGuard guard;
    GameProgram program;
};

TEST_F(GameProgramTest, FormsStartAsDesigned) {
    EXPECT_TRUE(program.form1.window->isHidden());
    EXPECT_TRUE(program.form4.window->isHidden());
    EXPECT_EQ(program.form1_backend.Form1.GetBorderStyle(), BorderStyle::bsNone);
    EXPECT_EQ(program.form4_backend.Form4.GetBorderStyle(), BorderStyle::bsSingle);
    // The intervals are already set to 50 while both timers are off: nothing ticks until something
    // enables them.
    EXPECT_FALSE(program.form1_backend.Timer1.Enabled());
    EXPECT_FALSE(program.form1_backend.Reaction.Enabled());
    EXPECT_EQ(program.form1_backend.Timer1.Interval(), 50);
    EXPECT_EQ(program.form1_backend.Reaction.Interval(), 50);
    // Form4's outer frame stands at its design corner.
    EXPECT_EQ(program.form4_backend.Form4.Left(), 442);
    EXPECT_EQ(program.form4_backend.Form4.Top(), 209);
}

TEST_F(GameProgramTest, FormCreateBlanksThePointer) {
    program.game.application_events.FormCreate();
    EXPECT_EQ(program.form1.client->cursor().shape(), Qt::BlankCursor);
}

TEST_F(GameProgramTest, ActivationSwitchesTheLevelClockOn) {
    // Qt announces each return to the foreground with this signal (when it comes under a real
    // window manager is checked end to end). Leaving the foreground switches nothing.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    // Still off after the inactive signal, so the check below can credit the active one.
    EXPECT_FALSE(program.form1_backend.Timer1.Enabled());
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(program.form1_backend.Timer1.Enabled());
    program.form1_backend.Form1.ShowCentred();
    // The ticks stage the level-0 look.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return program.form1_backend.Form1.Width() == 400; }, 2000));
    // The form started as bsNone, so this style comes from the ticks. The wait above allows 2000
    // ms, room for about 40 ticks of 50 ms.
    EXPECT_EQ(program.form1_backend.Form1.GetBorderStyle(), BorderStyle::bsSingle);
    EXPECT_EQ(program.form1_backend.Form1.Width(), 400);
    EXPECT_EQ(program.form1_backend.Form1.Height(), 400);
    EXPECT_EQ(program.form1.N11->text(), QStringLiteral("0"));
}

TEST_F(GameProgramTest, ChoosingExitEndsTheLoop) {
    // A zero timer fires once the loop is running; triggered directly, the action would run before
    // there was a loop to end.
    QTimer::singleShot(0, [this] { program.form1.N2->trigger(); });
    EXPECT_TRUE(RunLoopUntilStopped(2000));
    EXPECT_TRUE(application.TerminateRequested());
}

TEST_F(GameProgramTest, TerminateAsksNoWindowToClose) {
    program.form4_backend.Form4.Show();
    QTimer::singleShot(0, [this] { application.Terminate(); });
    EXPECT_TRUE(RunLoopUntilStopped(2000));
    // A close request would have hidden Form4, as the test of the second window shows, so its
    // being visible proves that none was sent.
    EXPECT_TRUE(program.form4.window->isVisible());
}

TEST_F(GameProgramTest, CloseRequestToTheMainWindowEndsTheLoop) {
    program.form1_backend.Form1.ShowCentred();
    QTimer::singleShot(0, [this] { program.form1.window->close(); });
    EXPECT_TRUE(RunLoopUntilStopped(2000));
    EXPECT_TRUE(program.form1.window->isVisible());  // ending, not closing, the window
}

TEST_F(GameProgramTest, CloseRequestToTheSecondWindowHidesIt) {
    program.form4_backend.Form4.Show();
    ASSERT_TRUE(program.form4.window->isVisible());
    program.form4.window->close();
    EXPECT_TRUE(program.form4.window->isHidden());
    // Unlike the main window, this one can be closed without ending the program.
    EXPECT_FALSE(application.TerminateRequested());
    // It comes back at the same place.
    const Bounds before = program.form4_backend.Form4.GetBounds();
    // The bounds were read while the window was hidden; showing it again must not move it.
    program.form4_backend.Form4.Show();
    EXPECT_EQ(program.form4_backend.Form4.GetBounds(), before);
}

TEST_F(GameProgramTest, ShowMessageIsAPlainBoxWithTheTitle) {
    BoxSeen seen;
    AnswerNextBox(seen);
    // The tags must come out as typed, and the trailing line break must survive.
    application.ShowMessage("<b>Помощь</b>\n");
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.caption, QStringLiteral("Klyuchik"));
    EXPECT_EQ(seen.text, QString::fromUtf8("<b>Помощь</b>\n"));
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
}

// A full stop is added unless the message is empty or already ends with one: "<img src=x>" gains
// one and is still shown as plain text.
TEST(ErrorBoxTest, GuardShowsTheMessageWithTheFullStopRule) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
        {"Уже с точкой.", "Уже с точкой."},
        {"", ""},
        {"<img src=x>", "<img src=x>."},
    };
    HandlerGuard guard("Klyuchik");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A new record for each row, so that seen cannot be left true by the row before.
        BoxSeen seen;
        AnswerNextBox(seen);
        bool rest_ran = false;
        guard.Run([&] {
            throw std::runtime_error(c.message);
            rest_ran = true;
        });
        // Run has swallowed the exception by now, or the test would not get here.
        EXPECT_FALSE(rest_ran);
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.caption, QStringLiteral("Klyuchik"));
        EXPECT_EQ(seen.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
    }
}

}  // namespace
}  // namespace klyuchik::qt
