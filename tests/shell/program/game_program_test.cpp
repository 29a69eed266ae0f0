#include "shell/program/game_program.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "tests/shell/xkb_keycodes.h"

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
    return !timed_out;
}

// Answers the next modal box: records its text, caption, icon and text format, then presses OK.
struct BoxSeen {
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;
};

// Looks for the box every few milliseconds, so that it is answered however late it opens.
void AnswerNextBox(BoxSeen& seen) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {box->windowTitle(), box->text(), box->textFormat(), box->icon(), true};
        box->accept();
        poll->deleteLater();
    });
    poll->start(5);
}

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
    EXPECT_FALSE(program.form1_backend.Timer1.Enabled());
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(program.form1_backend.Timer1.Enabled());
    program.form1_backend.Form1.ShowCentred();
    // The ticks stage the level-0 look.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return program.form1_backend.Form1.Width() == 400; }, 2000));
    EXPECT_EQ(program.form1_backend.Form1.GetBorderStyle(), BorderStyle::bsSingle);
    EXPECT_EQ(program.form1_backend.Form1.Width(), 400);
    EXPECT_EQ(program.form1_backend.Form1.Height(), 400);
    EXPECT_EQ(program.form1.N11->text(), QStringLiteral("0"));
}

TEST_F(GameProgramTest, ChoosingExitEndsTheLoop) {
    QTimer::singleShot(0, [this] { program.form1.N2->trigger(); });
    EXPECT_TRUE(RunLoopUntilStopped(2000));
    EXPECT_TRUE(application.TerminateRequested());
}

TEST_F(GameProgramTest, TerminateAsksNoWindowToClose) {
    program.form4_backend.Form4.Show();
    QTimer::singleShot(0, [this] { application.Terminate(); });
    EXPECT_TRUE(RunLoopUntilStopped(2000));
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
    EXPECT_FALSE(application.TerminateRequested());
    // It comes back at the same place.
    const Bounds before = program.form4_backend.Form4.GetBounds();
    program.form4_backend.Form4.Show();
    EXPECT_EQ(program.form4_backend.Form4.GetBounds(), before);
}

TEST_F(GameProgramTest, ShowMessageIsAPlainBoxWithTheTitle) {
    BoxSeen seen;
    AnswerNextBox(seen);
    application.ShowMessage("<b>Помощь</b>\n");
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.caption, QStringLiteral("Klyuchik"));
    EXPECT_EQ(seen.text, QString::fromUtf8("<b>Помощь</b>\n"));
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
}

// The program maps the edit shortcuts by the physical key in all its windows: Ctrl with the A
// key selects the second window's line under a Russian layout, Ctrl with the C key copies a
// message box.
TEST_F(GameProgramTest, UnderARussianLayoutTheShortcutsWorkInTheSecondLineAndInABox) {
    program.form4_backend.Form4.Show();
    QWidget* window = program.form4.window;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    program.form4.Edit1->setFocus();
    ASSERT_FALSE(program.form4.Edit1->text().isEmpty());
    QKeyEvent ctrl_ef(QEvent::KeyPress, 0x424, Qt::ControlModifier, xkb::kA, 0, 0,
                      QString::fromUtf8("ф"));
    QCoreApplication::sendEvent(window->windowHandle(), &ctrl_ef);
    EXPECT_EQ(program.form4.Edit1->selectedText(), program.form4.Edit1->text());

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        QKeyEvent ctrl_es(QEvent::KeyPress, 0x421, Qt::ControlModifier, xkb::kC, 0, 0,
                          QString::fromUtf8("с"));
        QCoreApplication::sendEvent(box->windowHandle(), &ctrl_es);
        box->close();
    });
    application.ShowMessage("Помощь\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Помощь\n"));
}

// Records what each tick of the falling picture costs the window: the widgets painted, the
// region of the client area painted, and the layout requests.
class RepaintRecorder : public QObject {
  public:
    explicit RepaintRecorder(QWidget* client) : client_(client) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~RepaintRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    void Clear() {
        others.clear();
        client_region = {};
        layout_requests = 0;
    }

    std::set<std::string> others;  // the classes of other widgets painted
    QRegion client_region;
    int layout_requests = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::LayoutRequest)
            ++layout_requests;
        if (event->type() != QEvent::Paint)
            return false;
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        if (widget == client_) {
            client_region += region;
        } else if (widget != picture) {
            others.insert(widget->metaObject()->className());
        }
        return false;
    }

  public:
    QWidget* picture = nullptr;

  private:
    QWidget* client_;
};

// Reaction's ticks reach the fall, and each one redraws the picture's old and new place only.
TEST_F(GameProgramTest, EachTickOfTheFallMovesThePictureAndRepaintsOnlyWhereItWas) {
    for (BorderStyle style : {BorderStyle::bsNone, BorderStyle::bsSizeable}) {
        SCOPED_TRACE(static_cast<int>(style));
        program.form1_backend.Form1.SetBorderStyle(style);
        program.form1_backend.Form1.ShowCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program.form1.window));
        program.game.State().GameLevel = 2;
        program.game.picture.StartPictureFall();
        ASSERT_TRUE(QTest::qWaitFor([this] { return program.form1.Image1->y() >= 20; }, 2000));
        QApplication::processEvents();

        RepaintRecorder recorder(program.form1.client);
        recorder.picture = program.form1.Image1;
        for (int tick = 0; tick < 5; ++tick) {
            const QRect before = program.form1.Image1->geometry();
            recorder.Clear();
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return program.form1.Image1->geometry() != before; }, 2000));
            const QRect after = program.form1.Image1->geometry();
            QApplication::processEvents();
            ASSERT_EQ(after, before.translated(0, 10));
            EXPECT_TRUE(recorder.others.empty()) << *recorder.others.begin();
            EXPECT_TRUE(
                QRegion(before.united(after)).contains(recorder.client_region.boundingRect()))
                << "tick " << tick;
            EXPECT_EQ(recorder.layout_requests, 0) << "tick " << tick;
        }
        program.form1_backend.Reaction.SetEnabled(false);
    }
}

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
        BoxSeen seen;
        AnswerNextBox(seen);
        bool rest_ran = false;
        guard.Run([&] {
            throw std::runtime_error(c.message);
            rest_ran = true;
        });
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
