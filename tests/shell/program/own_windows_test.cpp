// The program's own windows as the commands show and hide them: the activation, the taskbar
// entry, what each window keeps, and the button the commands send wandering.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "shell/program/application_returns.h"
#include "shell/program/game_program.h"
#include "shell/windows/taskbar_entry.h"

namespace klyuchik::qt {
namespace {

// One report of Qt, or one switch of the program's own, at a moment of the clock, in the order
// Qt on X11 gives them: a loss of the activation is reported before the focus window becomes
// none, and a gain before the focus window becomes the program's.
enum class Window { kNone, kMain, kSecond };

struct Step {
    std::int64_t at_ms;
    enum Kind { kShow, kHide, kFocus, kInactive, kActive } kind;
    Window window = Window::kNone;  // the window shown, hidden or focused
    bool is_return = false;
};

struct ReturnsCase {
    const char* name;
    std::vector<Step> steps;
};

Step Show(std::int64_t at_ms, Window window) {
    return {at_ms, Step::kShow, window};
}
Step Hide(std::int64_t at_ms, Window window) {
    return {at_ms, Step::kHide, window};
}
Step Focus(std::int64_t at_ms, Window window) {
    return {at_ms, Step::kFocus, window};
}
// The player leaves: the activation goes, then the focus.
Step Leave(std::int64_t at_ms) {
    return {at_ms, Step::kInactive};
}
Step Active(std::int64_t at_ms, bool is_return) {
    return {at_ms, Step::kActive, Window::kNone, is_return};
}

class ApplicationReturnsTest : public ::testing::TestWithParam<ReturnsCase> {};

TEST_P(ApplicationReturnsTest, TellsReturnsFromTheProgramsOwnSwitches) {
    std::int64_t now = 0;
    ApplicationReturns returns([&now] { return now; });
    QWindow main;
    QWindow second;
    const auto window_of = [&](Window window) -> const QWindow* {
        switch (window) {
            case Window::kMain:
                return &main;
            case Window::kSecond:
                return &second;
            case Window::kNone:
                break;
        }
        return nullptr;
    };
    // Qt's focus window, as the program reads it when it shows or hides a window.
    const QWindow* focus = &main;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.at_ms);
        now = step.at_ms;
        switch (step.kind) {
            case Step::kShow:
                returns.OwnShow(window_of(step.window), focus);
                break;
            case Step::kHide:
                returns.OwnHide(window_of(step.window), focus);
                break;
            case Step::kFocus:
                focus = window_of(step.window);
                returns.FocusWindowChanged(focus);
                break;
            case Step::kInactive:
                EXPECT_FALSE(returns.IsReturn(Qt::ApplicationInactive));
                focus = nullptr;
                returns.FocusWindowChanged(focus);
                break;
            case Step::kActive:
                EXPECT_EQ(returns.IsReturn(Qt::ApplicationActive), step.is_return);
                break;
        }
    }
}

constexpr std::int64_t kLate = 1000 + ApplicationReturns::kUnansweredSwitchMs;

INSTANTIATE_TEST_SUITE_P(
    Sequences, ApplicationReturnsTest,
    ::testing::Values(
        ReturnsCase{"StartUpAndEveryComingBack",
                    {Active(0, true), Focus(0, Window::kMain), Leave(500), Active(900, true),
                     Focus(900, Window::kMain), Leave(5000), Active(5001, true)}},
        // A hidden active window leaves none active until the window manager focuses the other.
        ReturnsCase{"GapAfterAnOwnHideIsNoReturn",
                    {Focus(0, Window::kSecond), Hide(1000, Window::kSecond), Leave(1400),
                     Active(1600, false), Focus(1600, Window::kMain)}},
        ReturnsCase{"GapAfterAnOwnShowIsNoReturn",
                    {Show(1000, Window::kSecond), Leave(1400), Active(1600, false),
                     Focus(1600, Window::kSecond)}},
        // However long a loaded machine's manager takes to focus the other window.
        ReturnsCase{"SlowManagersGapIsNoReturn",
                    {Focus(0, Window::kSecond), Hide(1000, Window::kSecond), Leave(1400),
                     Active(60000, false), Focus(60000, Window::kMain)}},
        // The switch over, the player's departure is theirs, however soon it comes.
        ReturnsCase{"PlayerLeavingJustAfterAnOwnSwitchComesBack",
                    {Show(1000, Window::kSecond), Focus(1010, Window::kSecond), Leave(1100),
                     Active(1200, true), Focus(1200, Window::kSecond)}},
        ReturnsCase{"PlayerLeavingJustAfterAnOwnHideComesBack",
                    {Focus(0, Window::kSecond), Hide(1000, Window::kSecond),
                     Focus(1010, Window::kMain), Leave(1100), Active(1200, true)}},
        // Nothing to wait for: the focus is already where the switch puts it.
        ReturnsCase{"ShowingTheFocusedWindowWaitsForNothing",
                    {Show(1000, Window::kMain), Leave(1100), Active(1200, true)}},
        ReturnsCase{"HidingAWindowWithoutTheFocusWaitsForNothing",
                    {Hide(1000, Window::kSecond), Leave(1100), Active(1200, true)}},
        // The focus going to none is no answer to a switch.
        ReturnsCase{"FocusOnNoWindowAnswersNoSwitch",
                    {Show(1000, Window::kSecond), Focus(1010, Window::kNone), Leave(1100),
                     Active(1200, false)}},
        // Both windows hidden, then a window shown by the program again.
        ReturnsCase{"OwnShowAfterOwnHideIsNoReturn",
                    {Hide(1000, Window::kMain), Leave(1000), Show(1200, Window::kMain),
                     Active(1200, false), Focus(1200, Window::kMain),
                     // and the player's next return counts again
                     Leave(2000), Active(2100, true)}},
        // A gap that ends on another window of the program than the one shown (a manager that
        // refuses the new window) still ends the switch.
        ReturnsCase{"GapEndingElsewhereEndsTheSwitch",
                    {Show(1000, Window::kSecond), Leave(1400), Active(1600, false),
                     Focus(1600, Window::kMain), Leave(2000), Active(2100, true)}},
        // A manager that never moves the focus for a switch: its wait runs out.
        ReturnsCase{"UnansweredSwitchStillCountsJustBeforeTheFallback",
                    {Show(1000, Window::kSecond), Leave(kLate - 1), Active(kLate + 500, false)}},
        ReturnsCase{
            "UnansweredSwitchRunsOutAtTheFallback",
            {Show(1000, Window::kSecond), Leave(kLate), Active(kLate + 1, true),
             Focus(kLate + 1, Window::kMain), Leave(kLate + 100), Active(kLate + 200, true)}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

struct TaskbarCase {
    const char* name;
    bool main_shown;
    bool showing_main;  // the main window is about to be shown
    bool second_skips;
};

class TaskbarEntryTest : public ::testing::TestWithParam<TaskbarCase> {};

TEST_P(TaskbarEntryTest, SecondWindowSkipsTheTaskbarWhileTheMainWindowIsShown) {
    QWidget main;
    QWidget second;
    main.setVisible(GetParam().main_shown);
    TaskbarEntry entry(&main, &second);
    EXPECT_EQ(entry.SecondSkips(GetParam().showing_main ? &main : &second),
              GetParam().second_skips);
}

INSTANTIATE_TEST_SUITE_P(States, TaskbarEntryTest,
                         ::testing::Values(TaskbarCase{"BothShown", true, false, true},
                                           TaskbarCase{"SecondAlone", false, false, false},
                                           TaskbarCase{"MainComingBack", false, true, true}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// The whole program, its main window shown and active as after the start-up.
class OwnWindowsTest : public ::testing::Test {
  protected:
    OwnWindowsTest() : application("Klyuchik"), guard("Klyuchik"), program(application, guard) {}

    void SetUp() override {
        program.form1_backend.Form1.ShowCentred();
        ASSERT_TRUE(QTest::qWaitForWindowActive(program.form1.window));
        WaitSettled(program.form1_backend.Form1);
        // The start-up's activation switched the level clock on; its level-0 ticks would put
        // the window back to their look.
        program.form1_backend.Timer1.SetEnabled(false);
    }

    static void WaitSettled(QtForm& form) {
        ASSERT_TRUE(QTest::qWaitFor([&form] { return !form.Settling(); }, 2000));
    }

    QtForm& Form1() { return program.form1_backend.Form1; }
    QtForm& Form4() { return program.form4_backend.Form4; }

    QtApplication application;
    HandlerGuard guard;
    GameProgram program;
};

TEST_F(OwnWindowsTest, ShowingAndHidingItsOwnWindowsSwitchesNoLevelClockOn) {
    // The level clock stopped, as at level 10: only a return to the program starts it.
    program.form1_backend.Timer1.SetEnabled(false);
    Form4().Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.form4.window));
    Form4().Hide();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.form1.window))
        << "the hidden window's activation did not go to the other one";
    // With its last window hidden the program is left, and showing one again comes back to it.
    // The offscreen platform reports neither; X11 does, in this order, and so does the test.
    Form1().Hide();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    Form1().Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.form1.window));
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(program.form1_backend.Timer1.Enabled());
}

// On X11 a hidden active window can leave the program without an active one for a moment,
// and Qt then reports the application inactive and active again.
TEST_F(OwnWindowsTest, ActivationGapAfterAnOwnSwitchIsNoReturnButThePlayersNextReturnIs) {
    program.form1_backend.Timer1.SetEnabled(false);
    Form4().Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.form4.window));
    Form4().Hide();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(program.form1_backend.Timer1.Enabled());
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(program.form1_backend.Timer1.Enabled());
}

// Once the focus has reached the shown window the switch is over: the player leaving at once
// and coming back is a return, however soon after the switch.
TEST_F(OwnWindowsTest, LeavingAtOnceAfterAnOwnSwitchAndComingBackIsAReturn) {
    program.form1_backend.Timer1.SetEnabled(false);
    Form4().Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.form4.window));
    ASSERT_EQ(QGuiApplication::focusWindow(), program.form4.window->windowHandle());
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(program.form1_backend.Timer1.Enabled());
}

TEST_F(OwnWindowsTest, HideAndShowKeepEachWindowsFramePlaceAndFocus) {
    program.form1_backend.Edit2.SetVisible(true);
    Form1().SetBorderStyle(BorderStyle::bsSizeable);
    WaitSettled(Form1());
    program.form1.Edit2->setFocus();
    Form4().Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.form4.window));
    WaitSettled(Form4());
    program.form4.Edit1->setFocus();

    struct Kept {
        QtForm& form;
        QMainWindow* window;
        QWidget* focus;
        Bounds bounds;
        BorderStyle style;
    };
    std::vector<Kept> windows = {
        {Form1(), program.form1.window, program.form1.Edit2.Make(), Form1().GetBounds(),
         BorderStyle::bsSizeable},
        {Form4(), program.form4.window, program.form4.Edit1.Make(), Form4().GetBounds(),
         BorderStyle::bsSingle},
    };
    EXPECT_EQ(windows[1].bounds.left, 442);
    EXPECT_EQ(windows[1].bounds.top, 209);
    for (Kept& kept : windows) {
        SCOPED_TRACE(kept.window == program.form1.window ? "Form1" : "Form4");
        kept.form.Hide();
        EXPECT_FALSE(kept.form.Visible());
        kept.form.Hide();  // hiding a hidden window changes nothing
        kept.form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(kept.window));
        WaitSettled(kept.form);
        EXPECT_EQ(kept.form.GetBounds(), kept.bounds);
        EXPECT_EQ(kept.form.GetBorderStyle(), kept.style);
        EXPECT_EQ(QApplication::focusWidget(), kept.focus);
    }
}

TEST_F(OwnWindowsTest, ShowOnAShownWindowBringsItToTheFrontAndActivatesIt) {
    Form4().Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.form4.window));
    const Bounds before = Form1().GetBounds();
    Form1().Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.form1.window));
    EXPECT_EQ(Form1().GetBounds(), before);
    EXPECT_TRUE(program.form4.window->isVisible());
}

TEST_F(OwnWindowsTest, ClickSendsTheButtonTenPixelsOnceItHasItsHandler) {
    CommandSets& commands = program.game.commands;
    ASSERT_TRUE(commands.ExecuteMainCommand("Button1_Visible"));
    ASSERT_TRUE(commands.ExecuteMainCommand("Button1_Enabled"));
    QPushButton* button = program.form1.Button1.Make();
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    const QPoint design = button->pos();
    EXPECT_EQ(design, QPoint(200, 168));
    EXPECT_EQ(button->text(), QString::fromUtf8("Просто кнопка"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->pos(), design) << "a click without the handler moved the button";

    ASSERT_TRUE(commands.ExecuteMainCommand("Button1_Smisl"));
    EXPECT_EQ(button->text(), QString::fromUtf8("Теперь со смыслом"));
    QPoint before = button->pos();
    QTest::mouseClick(button, Qt::LeftButton);
    QPoint step = button->pos() - before;
    EXPECT_EQ(std::abs(step.x()) + std::abs(step.y()), 10);
    EXPECT_TRUE(step.x() == 0 || step.y() == 0);

    // No bound: from beyond the client's corner it wanders on, 10 px a click.
    program.form1_backend.Button1.SetBounds({-95, -20, 99, 25});
    for (int click = 0; click < 20; ++click) {
        before = button->pos();
        button->click();
        step = button->pos() - before;
        EXPECT_EQ(std::abs(step.x()) + std::abs(step.y()), 10) << "click " << click;
    }
    EXPECT_EQ(button->size(), QSize(99, 25));
}

TEST_F(OwnWindowsTest, AReplyWrittenIntoALineShowsFromItsStart) {
    program.form1_backend.Edit2.SetVisible(true);
    program.form1.Edit2->setText(QStringLiteral("Form4_Show"));
    program.form1_backend.Edit2.SetText("Команда была успешно выполнена");
    EXPECT_EQ(program.form1.Edit2->cursorPosition(), 0);
    program.form4_backend.Edit1.SetText("Твоя моя не понимай");
    EXPECT_EQ(program.form4.Edit1->cursorPosition(), 0);
}

TEST_F(OwnWindowsTest, TogglesReadTheButtonsLiveState) {
    CommandSets& commands = program.game.commands;
    QPushButton* button = program.form1.Button1.Make();
    // Changed behind the commands' back, as the level-0 staging hides the button.
    button->setEnabled(true);
    ASSERT_TRUE(commands.ExecuteMainCommand("Button1_Enabled"));
    EXPECT_FALSE(button->isEnabled());
    button->show();
    ASSERT_TRUE(commands.ExecuteMainCommand("Button1_Visible"));
    EXPECT_TRUE(button->isHidden());
}

}  // namespace
}  // namespace klyuchik::qt
