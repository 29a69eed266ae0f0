// The program's own windows as the commands show and hide them: the activation, the taskbar
// entry, what each window keeps, and the button the commands send wandering.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "shell/program/application_returns.h"
#include "shell/program/game_program.h"
#include "shell/windows/taskbar_entry.h"

namespace klyuchik::qt {
namespace {

// One report or switch at a moment of the clock, and whether a report is a return.
struct Step {
    std::int64_t at_ms;
    enum Kind { kOwnSwitch, kInactive, kActive } kind;
    bool is_return = false;
};

struct ReturnsCase {
    const char* name;
    std::vector<Step> steps;
};

class ApplicationReturnsTest : public ::testing::TestWithParam<ReturnsCase> {};

TEST_P(ApplicationReturnsTest, TellsReturnsFromTheProgramsOwnSwitches) {
    std::int64_t now = 0;
    ApplicationReturns returns([&now] { return now; });
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.at_ms);
        now = step.at_ms;
        switch (step.kind) {
            case Step::kOwnSwitch:
                returns.OwnSwitch();
                break;
            case Step::kInactive:
                EXPECT_FALSE(returns.IsReturn(Qt::ApplicationInactive));
                break;
            case Step::kActive:
                EXPECT_EQ(returns.IsReturn(Qt::ApplicationActive), step.is_return);
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ApplicationReturnsTest,
    ::testing::Values(
        ReturnsCase{"StartUpAndEveryComingBack",
                    {{0, Step::kActive, true},
                     {500, Step::kInactive},
                     {900, Step::kActive, true},
                     {5000, Step::kInactive},
                     {5001, Step::kActive, true}}},
        // A hidden active window leaves none active until the window manager focuses the other.
        ReturnsCase{"GapAfterAnOwnSwitchIsNoReturn",
                    {{0, Step::kActive, true},
                     {1000, Step::kOwnSwitch},
                     {1400, Step::kInactive},
                     {1600, Step::kActive, false}}},
        // Both windows hidden, then a window shown by the program again.
        ReturnsCase{"OwnShowAfterOwnHideIsNoReturn",
                    {{0, Step::kActive, true},
                     {1000, Step::kOwnSwitch},
                     {1000, Step::kInactive},
                     {1200, Step::kOwnSwitch},
                     {1200, Step::kActive, false},
                     // and the player's next return counts again
                     {2000, Step::kInactive},
                     {2100, Step::kActive, true}}},
        ReturnsCase{"PlayerLeavingLongAfterAnOwnSwitchComesBack",
                    {{0, Step::kActive, true},
                     {1000, Step::kOwnSwitch},
                     {1000 + ApplicationReturns::kOwnGapMs, Step::kInactive},
                     {1000 + ApplicationReturns::kOwnGapMs + 1, Step::kActive, true}}},
        ReturnsCase{"LateEndOfAnOwnGapCountsAsAReturn",
                    {{0, Step::kActive, true},
                     {1000, Step::kOwnSwitch},
                     {1400, Step::kInactive},
                     {1000 + ApplicationReturns::kOwnGapMs, Step::kActive, true}}}),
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
