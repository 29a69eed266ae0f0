#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include "shell/windows/form_surfaces.h"
#include "shell/windows/form_windows.h"

namespace klyuchik::qt {
namespace {

// Counts the events of one type that reach a widget.
class EventCounter : public QObject {
  public:
    EventCounter(QObject* target, QEvent::Type type) : type_(type) {
        target->installEventFilter(this);
    }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++count;
        return false;
    }

  private:
    QEvent::Type type_;
};

class SurfaceBackendTest : public ::testing::Test {
  protected:
    SurfaceBackendTest() : backend(window) {}
    void ShowForm() {
        window.window->show();
        window.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.window));
    }

    Form1Window window;
    Form1Backend backend;
};

TEST_F(SurfaceBackendTest, ControlSettersReachTheirWidgets) {
    backend.Edit2.SetBounds({0, 325, 680, 21});
    EXPECT_EQ(window.Edit2->geometry(), QRect(0, 325, 680, 21));
    backend.Image1.SetTop(170);
    EXPECT_EQ(window.Image1->geometry(), QRect(32, 170, 350, 50));
    backend.Button1.SetEnabled(true);
    EXPECT_TRUE(window.Button1->isEnabled());
    backend.Edit1.SetVisible(true);
    EXPECT_FALSE(window.Edit1->isHidden());
    EXPECT_TRUE(backend.Edit1.Visible());

    backend.Edit2.SetText("Команда была успешно выполнена");
    EXPECT_EQ(window.Edit2->text(), QString::fromUtf8("Команда была успешно выполнена"));
    backend.Button1.SetText("Выход");
    EXPECT_EQ(window.Button1->text(), QString::fromUtf8("Выход"));
    backend.StatusPanel1.SetText("<b>жирный</b>");
    EXPECT_EQ(window.StatusPanel1->text(), QStringLiteral("<b>жирный</b>"));
    EXPECT_EQ(window.StatusPanel1->textFormat(), Qt::PlainText);
}

TEST_F(SurfaceBackendTest, GettersReadWhatThePlayerChanged) {
    window.Edit1->setText(QString::fromUtf8("ключ"));
    EXPECT_EQ(backend.Edit1.Text(), "ключ");
    window.Edit2->move(5, 6);
    EXPECT_EQ(backend.Edit2.Left(), 5);
    EXPECT_EQ(backend.Edit2.Top(), 6);
}

TEST_F(SurfaceBackendTest, ControlOfAHiddenFormStillReadsVisible) {
    backend.Edit2.SetVisible(true);
    EXPECT_FALSE(window.window->isVisible());
    EXPECT_TRUE(backend.Edit2.Visible());
}

TEST_F(SurfaceBackendTest, LabelFollowsItsCaptionGrowingToTheRight) {
    const int design_width = backend.Label1.Width();
    backend.Label1.SetText("Вы делаете успехи");
    EXPECT_EQ(backend.Label1.Left(), 88);
    EXPECT_EQ(backend.Label1.Top(), 80);
    EXPECT_LT(backend.Label1.Width(), design_width);
    EXPECT_EQ(backend.Label1.Width(), window.Label1->sizeHint().width());
    backend.Label1.SetText("Теперь появились некоторые настройки, и даже больше");
    EXPECT_GT(backend.Label1.Width(), design_width);
}

TEST_F(SurfaceBackendTest, RepeatedAssignmentsLeaveTheWidgetsAlone) {
    ShowForm();
    backend.Edit2.SetVisible(true);
    backend.Edit2.SetText("abc");
    window.Edit2->setCursorPosition(1);  // the player's caret
    EventCounter moves(window.Edit2.Make(), QEvent::Move);
    EventCounter shows(window.Edit2.Make(), QEvent::Show);

    for (int tick = 0; tick < 3; ++tick) {
        backend.Edit2.SetText("abc");
        backend.Edit2.SetTop(backend.Edit2.Top());
        backend.Edit2.SetVisible(true);
    }
    QApplication::processEvents();
    EXPECT_EQ(window.Edit2->cursorPosition(), 1);
    EXPECT_EQ(moves.count, 0);
    EXPECT_EQ(shows.count, 0);
}

// The texts a tick assigns again are compared with the widgets' in place: the same caption leaves
// the label and the window alone, another one reaches them, Cyrillic as well as Latin.
TEST_F(SurfaceBackendTest, TextsAssignedAgainAreComparedWithTheWidgets) {
    backend.Label1.SetText("Вы делаете успехи");
    window.Label1->resize(5, 5);  // beside the surface: only a new caption sizes it again
    backend.Label1.SetText("Вы делаете успехи");
    EXPECT_EQ(window.Label1->size(), QSize(5, 5));
    backend.Label1.SetText("Вы делаете успехи!");
    EXPECT_EQ(window.Label1->text(), QString::fromUtf8("Вы делаете успехи!"));
    EXPECT_EQ(window.Label1->size(), window.Label1->sizeHint());

    int title_changes = 0;
    QObject::connect(window.window, &QWidget::windowTitleChanged, [&] { ++title_changes; });
    backend.Form1.SetText("Пока только первый уровень");
    backend.Form1.SetText("Пока только первый уровень");
    EXPECT_EQ(title_changes, 1);
    backend.Form1.SetText("Пока только первый уровень.");
    EXPECT_EQ(title_changes, 2);
    EXPECT_EQ(window.window->windowTitle(), QString::fromUtf8("Пока только первый уровень."));
}

TEST_F(SurfaceBackendTest, HidingTheFocusedControlGivesTheFocusToTheForm) {
    ShowForm();
    backend.Edit1.SetVisible(true);
    backend.Edit2.SetVisible(true);
    window.Edit1->setFocus();
    ASSERT_TRUE(window.Edit1->hasFocus());

    backend.Edit1.SetVisible(false);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);  // the form itself takes the keys
    EXPECT_FALSE(window.Edit2->hasFocus());

    // Hiding a control without the focus leaves the focus where it is.
    window.Edit2->setFocus();
    backend.Button1.SetVisible(true);
    backend.Button1.SetVisible(false);
    EXPECT_TRUE(window.Edit2->hasFocus());
}

TEST_F(SurfaceBackendTest, FormCursorBlanksTheClientButNotTheControlsWithTheirOwn) {
    backend.Form1.SetCursor(Cursor::crNone);
    EXPECT_EQ(backend.Form1.GetCursor(), Cursor::crNone);
    EXPECT_EQ(window.client->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(window.Label1->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(window.Edit2->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(window.Button1->cursor().shape(), Qt::ArrowCursor);
    backend.Form1.SetCursor(Cursor::crArrow);
    EXPECT_EQ(window.client->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(SurfaceBackendTest, FormCaptionIsTheWindowTitle) {
    backend.Form1.SetText("Пока только первый уровень");
    EXPECT_EQ(window.window->windowTitle(), QString::fromUtf8("Пока только первый уровень"));
    EXPECT_EQ(backend.Form1.Text(), "Пока только первый уровень");
}

TEST_F(SurfaceBackendTest, FormBoundsAreTheOuterFrame) {
    // The design: borderless, so the outer frame is the client.
    EXPECT_EQ(backend.Form1.GetBounds(), (Bounds{420, 271, 387, 361}));

    backend.Form1.SetBorderStyle(BorderStyle::bsSingle);
    const QMargins frame = backend.Form1.FrameMargins();
    EXPECT_FALSE(frame.isNull());
    backend.Form1.SetBounds({100, 130, 400, 400});
    EXPECT_EQ(backend.Form1.GetBounds(), (Bounds{100, 130, 400, 400}));
    EXPECT_EQ(window.window->geometry(),
              QRect(100 + frame.left(), 130 + frame.top(), 400 - frame.left() - frame.right(),
                    400 - frame.top() - frame.bottom()));
}

// A move or resize the program did not make (the player's, the window manager's) is taken at
// once, with no time to outlast, and the program's next move starts from it. Here the window
// system applies every move at once and numbers none; how the window manager's late notices of
// the program's own moves are told from such a change is the frame model's (frame_model_test).
TEST_F(SurfaceBackendTest, AMoveTheProgramDidNotMakeIsTakenAtOnce) {
    ShowForm();
    backend.Form1.SetBounds({606, 400, 400, 400});
    backend.Form1.SetTop(130);
    backend.Form1.SetLeft(100);
    EXPECT_EQ(backend.Form1.GetBounds(), (Bounds{100, 130, 400, 400}));

    window.window->move(window.window->pos() + QPoint(7, 0));
    EXPECT_EQ(backend.Form1.Left(), 107);
    backend.Form1.SetTop(140);
    EXPECT_EQ(backend.Form1.GetBounds(), (Bounds{107, 140, 400, 400}));
    window.window->move(window.window->pos() + QPoint(0, -9));
    EXPECT_EQ(backend.Form1.GetBounds(), (Bounds{107, 131, 400, 400}));
}

TEST_F(SurfaceBackendTest, MenuBarTakesItsRowFromTheClientNotTheOuterSize) {
    ShowForm();
    const Bounds outer = backend.Form1.GetBounds();
    const int client_height = window.client->height();
    backend.N1.SetVisible(true);
    QApplication::processEvents();
    EXPECT_FALSE(window.MainMenu1->isHidden());
    EXPECT_EQ(backend.Form1.GetBounds(), outer);
    EXPECT_EQ(window.client->height(), client_height - window.MainMenu1->height());
}

TEST_F(SurfaceBackendTest, FixedFramesPinTheSizeAndSizeableOnesDoNot) {
    const struct {
        BorderStyle style;
        bool fixed;
    } cases[] = {{BorderStyle::bsSingle, true},       {BorderStyle::bsSizeable, false},
                 {BorderStyle::bsDialog, true},       {BorderStyle::bsToolWindow, true},
                 {BorderStyle::bsSizeToolWin, false}, {BorderStyle::bsNone, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        backend.Form1.SetBorderStyle(c.style);
        backend.Form1.SetBounds({50, 60, 500, 400});
        const QWidget* w = window.window;
        EXPECT_EQ(w->minimumSize() == w->maximumSize(), c.fixed);
        EXPECT_EQ(window.StatusBar1->isSizeGripEnabled(), !c.fixed);
        EXPECT_EQ(backend.Form1.GetBounds(), (Bounds{50, 60, 500, 400}));
        EXPECT_EQ(backend.Form1.GetBorderStyle(), c.style);
    }
}

TEST_F(SurfaceBackendTest, FrameRebuildKeepsOuterBoundsCaptionFocusAndActivation) {
    backend.Form1.SetText("Это окно");
    backend.Edit2.SetVisible(true);
    ShowForm();
    window.Edit2->setFocus();
    const Bounds outer = backend.Form1.GetBounds();

    for (BorderStyle style :
         {BorderStyle::bsSingle, BorderStyle::bsToolWindow, BorderStyle::bsSizeToolWin,
          BorderStyle::bsDialog, BorderStyle::bsSizeable, BorderStyle::bsNone}) {
        SCOPED_TRACE(static_cast<int>(style));
        backend.Form1.SetBorderStyle(style);
        EXPECT_EQ(backend.Form1.GetBounds(), outer);  // at once, before the frame is known
        QElapsedTimer waited;
        waited.start();
        while (backend.Form1.Settling() && waited.elapsed() < 2000)
            QTest::qWait(5);
        EXPECT_FALSE(backend.Form1.Settling());
        EXPECT_EQ(backend.Form1.GetBounds(), outer);
        EXPECT_TRUE(window.window->isVisible());
        EXPECT_EQ(backend.Form1.Text(), "Это окно");
        EXPECT_TRUE(window.window->isActiveWindow());
        EXPECT_TRUE(window.Edit2->hasFocus());
        EXPECT_TRUE(backend.Edit2.Visible());
    }
}

TEST_F(SurfaceBackendTest, AfterARebuildAReturnToTheWindowFocusesItsFirstControl) {
    ShowForm();
    backend.Edit2.SetVisible(true);
    backend.Button1.SetVisible(true);
    backend.Button1.SetEnabled(true);
    window.Edit2->clearFocus();  // the form itself holds the keys
    backend.Form1.SetBorderStyle(BorderStyle::bsSizeable);
    QElapsedTimer waited;
    waited.start();
    while (backend.Form1.Settling() && waited.elapsed() < 2000)
        QTest::qWait(5);
    ASSERT_TRUE(window.window->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "the rebuild kept the keys with the form";

    // The player turns to another window and comes back: a real activation.
    QWidget elsewhere;
    elsewhere.setGeometry(900, 700, 100, 80);
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    window.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.window));
    EXPECT_EQ(QApplication::focusWidget(), window.Edit2);
}

TEST_F(SurfaceBackendTest, HiddenFormRebuildsWithoutShowing) {
    backend.Form1.SetBorderStyle(BorderStyle::bsSizeable);
    EXPECT_TRUE(window.window->isHidden());
    EXPECT_FALSE(backend.Form1.Settling());
}

TEST_F(SurfaceBackendTest, ShowCentredPlacesTheOuterFrameInTheScreenMiddle) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    backend.Form1.ShowCentred();
    const Bounds outer = backend.Form1.GetBounds();
    EXPECT_EQ(outer.left, std::max(0, (screen.width() - 387) / 2));
    EXPECT_EQ(outer.top, std::max(0, (screen.height() - 361) / 2));
    EXPECT_TRUE(window.window->isVisible());
}

TEST_F(SurfaceBackendTest, MenuItemsFollowTheirActions) {
    backend.N11.SetCaption("10");
    EXPECT_EQ(window.N11->text(), QStringLiteral("10"));
    backend.N1.SetVisible(true);
    EXPECT_TRUE(window.N1->isVisible());
    EXPECT_FALSE(window.MainMenu1->isHidden());
    backend.N1.SetVisible(false);
    EXPECT_TRUE(window.MainMenu1->isHidden());
}

// The backend keeps some of what it reads from Qt between ticks; whatever changes them beside
// the surface (Qt itself, the window system, the player) must show at the next read.
TEST_F(SurfaceBackendTest, ReadsFollowChangesMadeBesideTheSurface) {
    ShowForm();
    // Read first, so that whatever the backend keeps is filled.
    EXPECT_EQ(backend.N11.Caption(), "1");
    EXPECT_EQ(backend.N1.Caption(), "Главная");
    EXPECT_EQ(backend.Form1.Text(), "");
    const Bounds before = backend.Form1.GetBounds();

    window.N11->setText(QStringLiteral("7"));
    window.N1->setText(QString());
    window.N1->setIconText(QStringLiteral("A&B"));
    window.window->setWindowTitle(QString::fromUtf8("Это окно"));
    window.window->move(window.window->pos() + QPoint(7, 3));
    EXPECT_EQ(backend.N11.Caption(), "7");
    EXPECT_EQ(backend.N1.Caption(), "A&&B");  // QAction's text falls back to the icon text
    EXPECT_EQ(backend.Form1.Text(), "Это окно");
    EXPECT_EQ(backend.Form1.GetBounds(),
              (Bounds{before.left + 7, before.top + 3, before.width, before.height}));
    // An assignment of the value Qt now holds changes nothing; the old one changes it back.
    backend.N11.SetCaption("1");
    EXPECT_EQ(window.N11->text(), QStringLiteral("1"));
    backend.Form1.SetText("");
    EXPECT_EQ(window.window->windowTitle(), QString());

    // A new frame: the margins are read again once the window has settled in it.
    backend.Form1.SetBorderStyle(BorderStyle::bsSizeable);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !backend.Form1.Settling(); }, 2000));
    const QMargins frame = backend.Form1.FrameMargins();
    const QRect client = window.window->geometry();
    EXPECT_EQ(backend.Form1.GetBounds(),
              (Bounds{client.left() - frame.left(), client.top() - frame.top(),
                      client.width() + frame.left() + frame.right(),
                      client.height() + frame.top() + frame.bottom()}));
    window.window->resize(client.size() + QSize(10, 20));
    EXPECT_EQ(backend.Form1.Width(), client.width() + 10 + frame.left() + frame.right());
    EXPECT_EQ(backend.Form1.Height(), client.height() + 20 + frame.top() + frame.bottom());
}

// A window shown and hidden by Qt itself, not through the surface. Until settling has read its
// frame's shadow, the margins it reports tell nothing of the window seen and the ones expected
// of the style stand, though it is now exposed; once it has settled, the reported ones count,
// whether Qt or the surface shows it next.
TEST_F(SurfaceBackendTest, BoundsTakeTheMarginsOfAWindowShownBesideTheSurfaceOnceSettled) {
    backend.Form1.SetBorderStyle(BorderStyle::bsSingle);
    const QMargins expected = backend.Form1.FrameMargins();
    const Bounds hidden = backend.Form1.GetBounds();
    window.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window));
    const QMargins reported = window.window->windowHandle()->frameMargins();
    ASSERT_NE(reported, expected);  // else nothing below tells the two apart
    EXPECT_EQ(backend.Form1.FrameMargins(), expected);
    EXPECT_EQ(backend.Form1.GetBounds(), hidden);

    window.window->hide();
    EXPECT_FALSE(backend.Form1.Visible());
    backend.Form1.SetVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !backend.Form1.Settling(); }, 2000));
    const auto outer_of = [&reported](const QRect& client) {
        return Bounds{client.left() - reported.left(), client.top() - reported.top(),
                      client.width() + reported.left() + reported.right(),
                      client.height() + reported.top() + reported.bottom()};
    };
    EXPECT_EQ(backend.Form1.FrameMargins(), reported);
    EXPECT_EQ(backend.Form1.GetBounds(), hidden);
    EXPECT_EQ(backend.Form1.GetBounds(), outer_of(window.window->geometry()));

    // Hidden and shown again beside the surface, and moved there.
    window.window->hide();
    window.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window));
    window.window->move(window.window->pos() + QPoint(5, 9));
    EXPECT_EQ(backend.Form1.FrameMargins(), reported);
    EXPECT_EQ(backend.Form1.GetBounds(), outer_of(window.window->geometry()));
    EXPECT_EQ(backend.Form1.GetBounds(),
              (Bounds{hidden.left + 5, hidden.top + 9, hidden.width, hidden.height}));
}

TEST(QtTimerTest, StartsPreciseAndOffAtItsInterval) {
    QtTimer timer(50);
    EXPECT_EQ(timer.timer().timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 50);
}

TEST(QtTimerTest, SwitchingARunningTimerOnKeepsItsPeriod) {
    QtTimer timer(200);
    timer.SetEnabled(true);
    QThread::msleep(120);
    timer.SetEnabled(true);
    EXPECT_LT(timer.timer().remainingTime(), 100);
}

TEST(QtTimerTest, NewIntervalRestartsARunningTimer) {
    // Wide margins: a restart leaves about 900 ms, carrying on about 400 ms.
    QtTimer timer(1000);
    timer.SetEnabled(true);
    QThread::msleep(600);
    timer.SetInterval(900);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_GT(timer.timer().remainingTime(), 650);
    // The same interval again changes nothing: about 600 ms are left, not 900.
    QThread::msleep(300);
    timer.SetInterval(900);
    EXPECT_LT(timer.timer().remainingTime(), 850);
}

TEST(QtTimerTest, SwitchedOffTimerTicksNoMore) {
    QtTimer timer(10);
    int ticks = 0;
    QObject::connect(&timer.timer(), &QTimer::timeout, [&ticks] { ++ticks; });
    timer.SetEnabled(true);
    // A loaded machine may hold the first tick back well past its 10 ms: wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&ticks] { return ticks > 0; }, 5000));
    timer.SetEnabled(false);
    const int seen = ticks;
    // Five periods and more: a timer still running would have ticked in them.
    QTest::qWait(50);
    EXPECT_EQ(ticks, seen);
}

}  // namespace
}  // namespace klyuchik::qt
