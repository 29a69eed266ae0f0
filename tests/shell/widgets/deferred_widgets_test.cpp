#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <string>

#include <gtest/gtest.h>

#include "shell/input/form1_router.h"
#include "shell/input/handler_guard.h"
#include "shell/input/input_hub.h"
#include "shell/windows/form_surfaces.h"
#include "shell/windows/form_windows.h"
#include "surface/form_designs.h"
#include "tests/shell/handler_functions.h"

namespace klyuchik::qt {
namespace {

// The next widget after `widget` in its window's focus chain that Tab stops at.
QWidget* NextTabStop(QWidget* widget) {
    for (QWidget* next = widget->nextInFocusChain(); next && next != widget;
         next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            return next;
    }
    return nullptr;
}

// The main window's controls that carry text, and its menu bar, are made only when first needed;
// until then the window holds the picture alone.
class DeferredWidgetsTest : public ::testing::Test {
  protected:
    // Whether any of the controls made together is there yet.
    bool AnyControlMade() const {
        return window.Label1.IfBuilt() || window.Edit1.IfBuilt() || window.StatusBar1.IfBuilt() ||
               window.StatusPanel0.IfBuilt() || window.StatusPanel1.IfBuilt() ||
               window.Edit2.IfBuilt() || window.Button1.IfBuilt();
    }
    bool AllControlsMade() const {
        return window.Label1.IfBuilt() && window.Edit1.IfBuilt() && window.StatusBar1.IfBuilt() &&
               window.StatusPanel0.IfBuilt() && window.StatusPanel1.IfBuilt() &&
               window.Edit2.IfBuilt() && window.Button1.IfBuilt();
    }

    Form1Window window;
    Form1Backend backend{window};
};

TEST_F(DeferredWidgetsTest, TheBareWindowShowsAndReadsItsLookWithoutMakingThem) {
    window.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window));
    // What the level clock reads of a bare window: the form, the controls' visibility as
    // designed, the popup item's caption.
    (void)backend.Form1.GetBounds();
    (void)backend.Form1.Text();
    EXPECT_EQ(backend.Label1.Visible(), design::kForm1.Label1.visible);
    EXPECT_EQ(backend.Edit1.Visible(), design::kForm1.Edit1.visible);
    EXPECT_EQ(backend.StatusBar1.Visible(), design::kForm1.StatusBar1.visible);
    EXPECT_EQ(backend.Edit2.Visible(), design::kForm1.Edit2.visible);
    EXPECT_EQ(backend.Button1.Visible(), design::kForm1.Button1.visible);
    (void)backend.N11.Caption();
    backend.Image1.SetTop(backend.Image1.Top());
    EXPECT_FALSE(AnyControlMade());
    EXPECT_FALSE(window.MainMenu1.IfBuilt());
    EXPECT_NE(window.Image1, nullptr);
}

// Comparing a control with a widget makes nothing: a control not made compares as null, and once
// made as itself.
TEST_F(DeferredWidgetsTest, AComparisonMakesNothing) {
    QWidget* client = window.client;
    EXPECT_FALSE(window.Edit1 == client);
    EXPECT_TRUE(window.Button1 == nullptr);
    EXPECT_FALSE(AnyControlMade());
    QLineEdit* edit = window.Edit1.Make();
    ASSERT_TRUE(AllControlsMade());
    EXPECT_TRUE(window.Edit1 == edit);
    EXPECT_TRUE(window.Button1 != nullptr);
    EXPECT_FALSE(window.Edit2 == edit);
}

// Any other use of one control makes them all, at their designed places, above the picture and
// in their tab order.
TEST_F(DeferredWidgetsTest, AnyOtherUseMakesThemAllInTheirOrder) {
    using Use = void (*)(Form1Backend&);
    const Use uses[] = {
        [](Form1Backend& b) { (void)b.Edit2.Text(); },
        [](Form1Backend& b) { b.Label1.SetText("x"); },
        [](Form1Backend& b) { b.Button1.SetVisible(true); },
        [](Form1Backend& b) { (void)b.StatusBar1.GetBounds(); },
        [](Form1Backend& b) { b.StatusPanel1.SetText("y"); },
        [](Form1Backend& b) { b.Edit1.SetEnabled(true); },
    };
    for (std::size_t i = 0; i < std::size(uses); ++i) {
        SCOPED_TRACE(i);
        Form1Window fresh;
        Form1Backend fresh_backend(fresh);
        uses[i](fresh_backend);
        ASSERT_TRUE(fresh.Label1.IfBuilt() && fresh.Edit1.IfBuilt() && fresh.StatusBar1.IfBuilt() &&
                    fresh.StatusPanel1.IfBuilt() && fresh.Edit2.IfBuilt() &&
                    fresh.Button1.IfBuilt());
        const QObjectList& stacked = fresh.client->children();
        const auto index = [&stacked](QObject* child) { return stacked.indexOf(child); };
        EXPECT_LT(index(fresh.Image1), index(fresh.Label1.IfBuilt()));
        EXPECT_LT(index(fresh.Label1.IfBuilt()), index(fresh.Edit1.IfBuilt()));
        EXPECT_EQ(NextTabStop(fresh.Edit1.IfBuilt()), fresh.Edit2.IfBuilt());
        EXPECT_EQ(NextTabStop(fresh.Edit2.IfBuilt()), fresh.Button1.IfBuilt());
        EXPECT_EQ(fresh_backend.Edit2.GetBounds().left, design::kForm1.Edit2.bounds.left);
        EXPECT_EQ(fresh_backend.Edit2.GetBounds().top, design::kForm1.Edit2.bounds.top);
    }
}

// The status bar made late still sits at the bottom of a client that was resized before, and
// shows its size grip if the frame was made sizeable before it came.
TEST_F(DeferredWidgetsTest, ALateStatusBarTakesTheBottomEdgeAndTheGrip) {
    window.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window));
    backend.Form1.SetBorderStyle(BorderStyle::bsSizeable);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !backend.Form1.Settling(); }, 2000));
    ASSERT_FALSE(AnyControlMade());
    backend.StatusBar1.SetVisible(true);
    ASSERT_TRUE(AllControlsMade());
    QStatusBar* bar = window.StatusBar1.Make();
    EXPECT_EQ(bar->geometry().bottom(), window.client->height() - 1);
    EXPECT_TRUE(bar->isSizeGripEnabled());
}

// A control a handler shows for the first time is made, shown, once the handler has returned:
// meanwhile it reads as shown, and anything else the handler does with a control makes the group
// at once. Showing and hiding it again inside the handler leaves it hidden.
TEST_F(DeferredWidgetsTest, AControlAHandlerShowsIsMadeWhenTheHandlerReturns) {
    HandlerGuard guard("test");
    ASSERT_TRUE(guard.Run([this] {
        backend.Edit2.SetVisible(true);
        EXPECT_TRUE(backend.Edit2.Visible());
        EXPECT_FALSE(AnyControlMade());
    }));
    ASSERT_TRUE(AllControlsMade());
    EXPECT_FALSE(window.Edit2.IfBuilt()->isHidden());
    EXPECT_EQ(window.Edit1.IfBuilt()->isHidden(), !design::kForm1.Edit1.visible);

    const struct {
        void (*use)(Form1Backend&);
        bool shown;
    } cases[] = {
        {[](Form1Backend& b) { b.Edit2.SetTop(10); }, true},
        {[](Form1Backend& b) { (void)b.Label1.Text(); }, true},
        {[](Form1Backend& b) { b.Edit2.SetVisible(false); }, false},
    };
    for (const auto& c : cases) {
        Form1Window fresh;
        Form1Backend fresh_backend(fresh);
        ASSERT_TRUE(guard.Run([&] {
            fresh_backend.Edit2.SetVisible(true);
            c.use(fresh_backend);
            ASSERT_NE(fresh.Edit2.IfBuilt(), nullptr);
            EXPECT_EQ(!fresh.Edit2.IfBuilt()->isHidden(), c.shown);
        }));
        EXPECT_EQ(fresh_backend.Edit2.Visible(), c.shown);
    }
}

// An event loop of its own (a message box inside a handler) makes what the handler has shown
// before it paints, and the handler's hold does not hold inside it.
TEST_F(DeferredWidgetsTest, AnEventLoopOfItsOwnMakesWhatIsHeldFirst) {
    WidgetGroup::HoldBuilds outer;
    backend.Edit2.SetVisible(true);
    ASSERT_FALSE(AnyControlMade());
    {
        const WidgetGroup::OwnEventLoop loop;
        EXPECT_TRUE(AllControlsMade());
        EXPECT_FALSE(WidgetGroup::Holding());
    }
    EXPECT_TRUE(WidgetGroup::Holding());
    outer.Release();
    EXPECT_FALSE(WidgetGroup::Holding());
    EXPECT_FALSE(window.Edit2.IfBuilt()->isHidden());
}

// The menu bar comes with the first top-level item shown, carrying both items and their menus.
TEST_F(DeferredWidgetsTest, TheMenuBarComesWithItsFirstItemShown) {
    backend.N1.SetVisible(false);
    EXPECT_FALSE(window.MainMenu1.IfBuilt());
    backend.N3.SetVisible(true);
    QMenuBar* bar = window.MainMenu1.IfBuilt();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(window.window->menuBar(), bar);
    EXPECT_EQ(bar->actions(), (QList<QAction*>{window.N1, window.N3}));
    EXPECT_FALSE(window.N1->isVisible());
    backend.N3.SetVisible(false);
    EXPECT_TRUE(bar->isHidden());
}

// A router made before the controls and the menu bar binds them once they are made: the
// button's click reaches its handler, the line hears the mouse moving over it, and the bar leaves
// Alt alone.
TEST_F(DeferredWidgetsTest, ARouterMadeBeforeTheControlsBindsThemOnceMade) {
    HandlerGuard guard("Klyuchik");
    InputHub hub(NativeKeys::kXkbKeycode);
    int clicks = 0;
    Form1HandlerFunctions handlers;
    handlers.OnButton1Click = [&clicks] { ++clicks; };
    Form1Router router(window.Widgets(), handlers, hub, guard);
    ASSERT_FALSE(AnyControlMade());
    backend.Button1.SetEnabled(true);
    backend.Button1.SetVisible(true);
    ASSERT_TRUE(AllControlsMade());
    window.Button1->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(window.Edit1->hasMouseTracking());
    EXPECT_FALSE(window.Button1->autoDefault());

    // The menu bar made later does not take Alt for its own either.
    ASSERT_FALSE(window.MainMenu1.IfBuilt());
    backend.N1.SetVisible(true);
    QMenuBar* bar = window.MainMenu1.IfBuilt();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar), 0);
}

// The second window's controls are made before it is first shown, however it is shown.
TEST(DeferredForm4Test, ItsControlsAreMadeBeforeItIsFirstShown) {
    Form4Window window;
    EXPECT_FALSE(window.Label1.IfBuilt());
    EXPECT_FALSE(window.Edit1.IfBuilt());
    window.window->show();
    EXPECT_TRUE(window.Label1.IfBuilt());
    EXPECT_TRUE(window.Edit1.IfBuilt());
    EXPECT_EQ(window.Edit1.IfBuilt()->parentWidget(), window.client);
}

// A form's native window is made when the form is first shown, and not by reads, nor by changes
// of a hidden form: its bounds are where the program put it, in the frame its style is known or
// expected to get, until it is shown.
TEST(LazyNativeWindowTest, ComesWithTheFirstShowingAndNoRead) {
    using Need = void (*)(Form4Backend&);
    const struct {
        Need need;
        bool makes_native_window;
    } cases[] = {
        {[](Form4Backend& b) { b.Form4.SetVisible(true); }, true},
        {[](Form4Backend& b) { b.Form4.Show(); }, true},
        {[](Form4Backend& b) { (void)b.Form4.GetBounds(); }, false},
        {[](Form4Backend& b) { b.Form4.SetLeft(120); }, false},
        {[](Form4Backend& b) { b.Form4.SetBorderStyle(BorderStyle::bsSizeable); }, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        Form4Window window;
        Form4Backend backend(window);
        (void)backend.Form4.Visible();
        (void)backend.Form4.Text();
        backend.Form4.SetText("Ключ");
        ASSERT_FALSE(window.window->testAttribute(Qt::WA_WState_Created));
        cases[i].need(backend);
        EXPECT_EQ(window.window->testAttribute(Qt::WA_WState_Created),
                  cases[i].makes_native_window);
    }
}

}  // namespace
}  // namespace klyuchik::qt
