/*
 * Checks how the main form's client scrolls inside its view, on real Qt windows. The tests set
 * styles and bounds through the backend, let the event loop apply them, and then compare the
 * scroll bars, the widgets' geometry and the bounds read back. Two origins are in play: a widget's
 * own geometry counts from the corner of the client, while backend bounds and mouse moves count
 * from the corner of the view, and the two differ by the scroll offset. The later fixture puts a
 * router on the same window and checks that moves and keys keep their meaning while it is
 * scrolled.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/input/form1_router.h"
#include "shell/widgets/client_scroller.h"
#include "shell/windows/form_surfaces.h"
#include "shell/windows/form_windows.h"
#include "surface/virtual_keys.h"
#include "tests/shell/handler_functions.h"

namespace klyuchik::qt {
namespace {

constexpr int kStatusBarHeight = 19;
// XKB keycodes.
constexpr std::uint32_t kScanF5 = 71;
constexpr std::uint32_t kScanUp = 111;
constexpr std::uint32_t kScanDown = 116;

class AutoScrollTest : public ::testing::Test {
  protected:
    AutoScrollTest() : backend(window) {}

    // The window has to be exposed and settled before its bounds are set, and settled again before
    // anything is measured. A failed ASSERT leaves only this helper, and the calling test goes on.
    void ShowWithStyle(BorderStyle style) {
        backend.Form1.SetBorderStyle(style);
        window.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window));
        Settle();
        // Smaller than the design window, under every style.
        backend.Form1.SetBounds({100, 100, 300, 250});
        Settle();
    }

    // Waits at most two seconds and does not fail when the time runs out; the caller's own
    // expectations then show it. The last processEvents runs what the settled form still has
    // queued.
    void Settle() {
        QElapsedTimer waited;
        waited.start();
        while (backend.Form1.Settling() && waited.elapsed() < 2000)
            QTest::qWait(5);
        QApplication::processEvents();
    }

    // The client area the player would see without scroll bars.
    QSize WholeClient() const { return window.scroller->maximumViewportSize(); }
    QWidget* View() const { return window.scroller->viewport(); }
    QScrollBar* Horizontal() const { return window.scroller->horizontalScrollBar(); }
    QScrollBar* Vertical() const { return window.scroller->verticalScrollBar(); }

    // Where a widget stands in the view, in view pixels.
    QRect InView(const QWidget* widget) const {
        // The view must be an ancestor of the widget for mapTo. The result is not clipped: a
        // control scrolled off to the left or the top gets negative coordinates.
        return QRect(widget->mapTo(View(), QPoint(0, 0)), widget->size());
    }

    void ExpectClientCoversTheView() const {
        // The client's position is the negative of the scroll. For example, scrolled by (30, 40)
        // under a view of 280 by 230, the client must be at least 310 by 270, or a strip of the
        // view would lie bare.
        EXPECT_TRUE(QRect(window.client->pos(), window.client->size()).contains(View()->rect()));
    }

    // Declared before the backend, which is built on it and so goes first at the end.
    Form1Window window;
    Form1Backend backend;
};

TEST_F(AutoScrollTest, StartUpShowsOnlyTheBareClientInTheFormColour) {
    window.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window));
    QApplication::processEvents();
    EXPECT_EQ(window.window->centralWidget(), window.scroller);
    EXPECT_EQ(window.scroller->frameWidth(), 0);
    EXPECT_EQ(window.client->geometry(), QRect(0, 0, 387, 361));
    EXPECT_EQ(View()->size(), QSize(387, 361));
    EXPECT_FALSE(Horizontal()->isVisible());
    EXPECT_FALSE(Vertical()->isVisible());

    const QImage shot = window.window->grab().toImage();
    // The grab is measured in device pixels, so this size also relies on a scale factor of 1.
    ASSERT_EQ(shot.size(), QSize(387, 361));
    const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
    int other = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // No control is visible at the start, so a single pixel of another colour means that
            // something besides the bare client was drawn.
            if (shot.pixel(x, y) != face)
                ++other;
        }
    }
    EXPECT_EQ(other, 0);
}

// Where Edit2 stands, relative to the client area without scroll bars, and which bars it brings
// under a sizeable style.
struct Reach {
    const char* name;
    // A function of the client size, because that size is known only once the style is set and the
    // window shown.
    QRect (*place)(QSize client);
    bool shown;
    bool status_bar;
    // What a sizeable style should show; under the other styles the test expects neither bar.
    bool horizontal;
    bool vertical;
};

// The status bar takes 19 pixels off the bottom. In a client 250 high it starts at 231: a line at
// 220 ends at 241 and needs the vertical bar, though it is inside the client, while one at 200
// ends at 221 and does not. Lines meant to bring one bar stay well clear of the other edge, so
// that the room this bar takes does not call for the second.
const Reach kReaches[] = {
    {"inside", [](QSize) { return QRect(0, 0, 100, 21); }, true, false, false, false},
    {"past the right edge", [](QSize c) { return QRect(0, 0, c.width() + 10, 21); }, true, false,
     true, false},
    {"past the bottom edge", [](QSize c) { return QRect(0, c.height() - 10, 100, 21); }, true,
     false, false, true},
    {"past both edges", [](QSize c) { return QRect(c.width() - 50, c.height() - 10, 100, 21); },
     true, false, true, true},
    {"beyond the corner, hidden",
     [](QSize c) { return QRect(c.width() + 5, c.height() + 5, 100, 21); }, false, false, false,
     false},
    {"inside but under the status bar", [](QSize c) { return QRect(0, c.height() - 30, 100, 21); },
     true, true, false, true},
    {"above the status bar", [](QSize c) { return QRect(0, c.height() - 50, 100, 21); }, true, true,
     false, false},
};

class AutoScrollByStyleTest : public AutoScrollTest,
                              public ::testing::WithParamInterface<BorderStyle> {};

TEST_P(AutoScrollByStyleTest, BarsAppearOnlyUnderSizeableStylesWhileAControlReachesPast) {
    const BorderStyle style = GetParam();
    const bool sizeable = style == BorderStyle::bsSizeable || style == BorderStyle::bsSizeToolWin;
    ShowWithStyle(style);
    const QSize client = WholeClient();
    // Shows that the smaller bounds took effect: the design client is 387 wide, and the rows below
    // count on the reduced one.
    ASSERT_LE(client.width(), 300);
    for (const Reach& reach : kReaches) {
        SCOPED_TRACE(reach.name);
        const QRect bounds = reach.place(client);
        // The rows share one window, so each sets both visibilities and the bounds anew and
        // inherits nothing from the row before.
        backend.StatusBar1.SetVisible(reach.status_bar);
        backend.Edit2.SetVisible(reach.shown);
        backend.Edit2.SetBounds({bounds.x(), bounds.y(), bounds.width(), bounds.height()});
        QApplication::processEvents();
        EXPECT_EQ(Horizontal()->isVisible(), sizeable && reach.horizontal);
        EXPECT_EQ(Vertical()->isVisible(), sizeable && reach.vertical);
        // The game's own numbers, whatever the view does.
        EXPECT_EQ(window.Edit2->geometry(), bounds);
        ExpectClientCoversTheView();
    }
}

std::string StyleName(const ::testing::TestParamInfo<BorderStyle>& info) {
    // The enumerator's value is the index, so the names must stand in the order of the enum, and a
    // new style needs its name here before it joins the values below.
    static const char* const kNames[] = {"bsNone",   "bsSingle",     "bsSizeable",
                                         "bsDialog", "bsToolWindow", "bsSizeToolWin"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Styles, AutoScrollByStyleTest,
                         ::testing::Values(BorderStyle::bsNone, BorderStyle::bsSingle,
                                           BorderStyle::bsSizeable, BorderStyle::bsDialog,
                                           BorderStyle::bsToolWindow, BorderStyle::bsSizeToolWin),
                         StyleName);

TEST_F(AutoScrollTest, ScrollingBringsAControlIntoViewAndMovesItsBoundsWithTheView) {
    ShowWithStyle(BorderStyle::bsSizeable);
    const QSize client = WholeClient();
    backend.Edit2.SetVisible(true);
    backend.Edit2.SetBounds({client.width() + 40, client.height() + 60, 121, 21});
    QApplication::processEvents();
    ASSERT_TRUE(Vertical()->isVisible());
    ASSERT_TRUE(Horizontal()->isVisible());
    // Unscrolled, the line lies wholly beyond the corner, so seeing it later is the work of the
    // scroll bars alone.
    EXPECT_FALSE(View()->rect().intersects(InView(window.Edit2.Make())));

    Horizontal()->setValue(Horizontal()->maximum());
    Vertical()->setValue(Vertical()->maximum());
    QApplication::processEvents();
    ASSERT_GT(Horizontal()->value(), 0);
    ASSERT_GT(Vertical()->value(), 0);
    EXPECT_TRUE(View()->rect().contains(InView(window.Edit2.Make())));
    // Scrolling moves the control on the screen and changes its bounds: they count from the
    // corner of the visible client area, where the mouse coordinates count from.
    EXPECT_EQ(backend.Edit2.Left(), client.width() + 40 - Horizontal()->value());
    EXPECT_EQ(backend.Edit2.Top(), client.height() + 60 - Vertical()->value());
    // The same point found in two ways: through the widget tree, and from the bounds the backend
    // reports.
    EXPECT_EQ(InView(window.Edit2.Make()).topLeft(),
              QPoint(backend.Edit2.Left(), backend.Edit2.Top()));
}

TEST_F(AutoScrollTest, WhileScrolledBoundsReadAndWrittenCountFromTheVisibleCorner) {
    ShowWithStyle(BorderStyle::bsSizeable);
    const QSize client = WholeClient();
    backend.Edit2.SetVisible(true);
    // Reaches 100 pixels past both edges, so that the scroll values 30 and 40 below are within
    // range; a scroll bar cuts a larger value down to its maximum.
    backend.Edit2.SetBounds({0, client.height() + 100, client.width() + 100, 21});
    backend.Button1.SetVisible(true);
    backend.StatusBar1.SetVisible(true);
    QApplication::processEvents();
    Horizontal()->setValue(30);
    Vertical()->setValue(40);
    QApplication::processEvents();
    ASSERT_EQ(window.client->pos(), QPoint(-30, -40));

    // Read: the place in the client less the scroll.
    const QPoint placed = window.Button1->pos();
    // With the button at (200, 168) in the client, the bounds read (170, 128).
    EXPECT_EQ(backend.Button1.Left(), placed.x() - 30);
    EXPECT_EQ(backend.Button1.Top(), placed.y() - 40);
    // The bar is held to the view, so its bounds take nothing off for the scroll.
    EXPECT_EQ(backend.StatusBar1.Top(), View()->height() - kStatusBarHeight);
    EXPECT_EQ(backend.StatusBar1.Left(), 0);

    // Written back with a step: it lands there in the visible area.
    backend.Button1.SetLeft(backend.Button1.Left() + 5);
    // Continuing the example, (170, 128) becomes (175, 135) in the view. Had the reading or the
    // writing left out the scroll, the button would jump by 30 or 40 pixels instead of 5 or 7.
    backend.Button1.SetTop(backend.Button1.Top() + 7);
    QApplication::processEvents();
    EXPECT_EQ(InView(window.Button1.Make()).topLeft(), placed - QPoint(30, 40) + QPoint(5, 7));
    backend.Button1.SetBounds({10, 20, 99, 25});
    QApplication::processEvents();
    // In the client the button now stands at (40, 60), which is (10, 20) plus the scroll.
    EXPECT_EQ(InView(window.Button1.Make()), QRect(10, 20, 99, 25));
    EXPECT_EQ(backend.Button1.GetBounds(), (Bounds{10, 20, 99, 25}));
}

TEST_F(AutoScrollTest, StatusBarStaysAtTheBottomOfTheViewWhileScrolledAndResized) {
    ShowWithStyle(BorderStyle::bsSizeable);
    const QSize client = WholeClient();
    backend.StatusBar1.SetVisible(true);
    backend.Edit2.SetVisible(true);
    backend.Edit2.SetBounds({0, client.height() + 100, client.width() + 100, 21});
    QApplication::processEvents();
    // Reads the view's size at each call, because scroll bars and new form bounds change it
    // between the checks.
    const auto expect_at_the_bottom = [this] {
        const QSize view = View()->size();
        EXPECT_EQ(InView(window.StatusBar1.Make()),
                  QRect(0, view.height() - kStatusBarHeight, view.width(), kStatusBarHeight));
    };
    {
        SCOPED_TRACE("not scrolled");
        expect_at_the_bottom();
    }
    Horizontal()->setValue(Horizontal()->maximum());
    Vertical()->setValue(Vertical()->maximum());
    QApplication::processEvents();
    {
        SCOPED_TRACE("scrolled to the end");
        expect_at_the_bottom();
        // Scrolled to the end, the lowest control sits just above the bar.
        EXPECT_EQ(InView(window.Edit2.Make()).bottom() + 1, InView(window.StatusBar1.Make()).top());
    }
    backend.Form1.SetBounds({100, 100, 280, 230});
    Settle();
    {
        SCOPED_TRACE("shrunk while scrolled");
        expect_at_the_bottom();
    }
    // The form is now 200 wider and 170 higher than when the line was placed. The line and the
    // status bar need only 100 and 100 + 21 + 19 = 140 more, so nothing is left to scroll and the
    // bar has to follow the view back.
    backend.Form1.SetBounds({100, 100, 500, 420});
    Settle();
    {
        SCOPED_TRACE("grown while scrolled");
        expect_at_the_bottom();
    }
}

TEST_F(AutoScrollTest, FixedStyleTakesTheBarsAwayAndScrollsBack) {
    ShowWithStyle(BorderStyle::bsSizeable);
    const QSize client = WholeClient();
    backend.Edit2.SetVisible(true);
    backend.Edit2.SetBounds({0, client.height() + 60, client.width() + 60, 21});
    QApplication::processEvents();
    Vertical()->setValue(Vertical()->maximum());
    QApplication::processEvents();
    ASSERT_NE(window.client->pos(), QPoint(0, 0));

    // The line still reaches past the client; it is the style alone that has to remove the bars
    // and undo the scroll.
    backend.Form1.SetBorderStyle(BorderStyle::bsSingle);
    Settle();
    EXPECT_FALSE(Horizontal()->isVisible());
    EXPECT_FALSE(Vertical()->isVisible());
    // Equal to the view's rectangle means both a position of (0, 0) and a size that fills the
    // view.
    EXPECT_EQ(window.client->geometry(), View()->rect());
    EXPECT_EQ(View()->size(), WholeClient());
}

TEST_F(AutoScrollTest, ViewTakesNoFocus) {
    // Were the view or a bar to take the focus on a click, the keys would go there instead of
    // staying with the form or the line being edited.
    EXPECT_EQ(window.scroller->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(View()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Horizontal()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Vertical()->focusPolicy(), Qt::NoFocus);
}

TEST(VisibleClientAreaTest, IsTheViewOnlyForAScrolledClient) {
    Form1Window form1;
    EXPECT_EQ(VisibleClientArea(form1.client), form1.scroller->viewport());
    // Form4's client is its own visible area, so coordinates there need no correction for a
    // scroll.
    Form4Window form4;
    EXPECT_EQ(VisibleClientArea(form4.client), form4.client);
}

// The router on the real main window, recording the handler calls.
class ScrolledRoutingTest : public AutoScrollTest {
  protected:
    ScrolledRoutingTest() {
        handlers.OnFormKeyDown = [this](std::uint16_t& Key, ShiftState) { keys.push_back(Key); };
        handlers.OnFormMouseMove = [this](ShiftState, std::int32_t X, std::int32_t Y) {
            moves.emplace_back(X, Y);
        };
        // The handlers are filled in before the router is made with them.
        router = std::make_unique<Form1Router>(window.Widgets(), handlers, hub, guard);
    }
    ~ScrolledRoutingTest() override {
        // A test that failed between press and release leaves the button down in Qt's global
        // state, which would reach into the next test. The window still exists here, since members
        // go after this body.
        if (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
            QTest::mouseRelease(window.window->windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    }

    // Scrolled down and right under a sizeable frame, the window active.
    void ShowScrolled() {
        ShowWithStyle(BorderStyle::bsSizeable);
        window.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.window));
        const QSize client = WholeClient();
        backend.Edit2.SetVisible(true);
        backend.Edit2.SetBounds({0, client.height() + 100, client.width() + 100, 21});
        QApplication::processEvents();
        Horizontal()->setValue(30);
        Vertical()->setValue(40);
        QApplication::processEvents();
        ASSERT_EQ(window.client->pos(), QPoint(-30, -40));
        // The form itself holds the keys.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        ASSERT_EQ(QApplication::focusWidget(), nullptr);
        // Showing, activating and scrolling may already have called the handlers; the tests should
        // see only what they cause themselves.
        moves.clear();
        keys.clear();
    }

    // A key as the window system delivers it, with its native code.
    void SendKey(Qt::Key key, std::uint32_t scan_code) {
        // Sent to the QWindow and not to a widget, so that Qt chooses the receiver by the focus as
        // it does for real keys. The scan code is filled in because the hub is set to XKB
        // keycodes.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, scan_code, 0, 0);
        QCoreApplication::sendEvent(window.window->windowHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, scan_code, 0, 0);
        QCoreApplication::sendEvent(window.window->windowHandle(), &release);
    }

    // QTest moves the mouse in window coordinates. The point may lie outside the view, which the
    // tests use to reach the scroll bars and the space beyond the window.
    QPoint InWindow(QPoint view_point) const { return View()->mapTo(window.window, view_point); }
    void Move(QPoint view_point) {
        QTest::mouseMove(window.window->windowHandle(), InWindow(view_point));
    }

    HandlerGuard guard{"Klyuchik"};
    InputHub hub{NativeKeys::kXkbKeycode};
    Form1HandlerFunctions handlers;
    std::vector<std::uint16_t> keys;
    std::vector<QPoint> moves;
    // Declared after the guard, the hub and the handlers it is made with, so it is destroyed
    // before them.
    std::unique_ptr<Form1Router> router;
};

TEST_F(ScrolledRoutingTest, MovesAreRelativeToTheCornerOfTheVisibleClient) {
    ShowScrolled();
    Move(QPoint(10, 20));
    Move(QPoint(12, 25));
    ASSERT_FALSE(moves.empty());
    // Counted from the corner of the scrolled client, this move would read (42, 65).
    EXPECT_EQ(moves.back(), QPoint(12, 25));
}

TEST_F(ScrolledRoutingTest, PressOnTheBareClientCapturesAndLeavesTheKeysWithTheForm) {
    ShowScrolled();
    Move(QPoint(10, 20));
    QTest::mousePress(window.window->windowHandle(), Qt::LeftButton, {}, InWindow(QPoint(10, 20)));
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    moves.clear();
    // Up and to the left of the view: while the button is held, the move still arrives, with
    // negative coordinates.
    QTest::mouseMove(window.window->windowHandle(), InWindow(QPoint(-50, -60)));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), QPoint(-50, -60));
    QTest::mouseRelease(window.window->windowHandle(), Qt::LeftButton, {},
                        InWindow(QPoint(-50, -60)));

    SendKey(Qt::Key_F5, kScanF5);
    // The codes of the function keys are consecutive, so F1 plus 4 is F5. It arrives once, at the
    // form, because the press gave the focus to no widget.
    EXPECT_EQ(keys, std::vector<std::uint16_t>{static_cast<std::uint16_t>(vk::kF1 + 4)});
}

TEST_F(ScrolledRoutingTest, MovesOverTheScrollBarsAreNotOverTheClient) {
    ShowScrolled();
    const QSize view = View()->size();
    Move(QPoint(10, 20));
    // The middle button held from the bare client sends every move to it, with the button.
    QTest::mousePress(window.window->windowHandle(), Qt::MiddleButton, {},
                      InWindow(QPoint(10, 20)));
    moves.clear();
    Move(QPoint(view.width() + 3, 20));   // over the vertical bar
    Move(QPoint(10, view.height() + 3));  // over the horizontal bar
    EXPECT_TRUE(moves.empty());
    Move(QPoint(15, 25));
    // Exactly one move, the one back over the client: the silence over the bars was not a router
    // that had stopped listening.
    EXPECT_EQ(moves, std::vector<QPoint>{QPoint(15, 25)});
    QTest::mouseRelease(window.window->windowHandle(), Qt::MiddleButton, {},
                        InWindow(QPoint(15, 25)));
}

TEST_F(ScrolledRoutingTest, KeysALineIgnoresReachTheFormAndScrollNothing) {
    ShowScrolled();
    window.Edit2->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window.Edit2);
    // The line passes these on to its parents, the view among them.
    const struct {
        const char* name;
        Qt::Key key;
        std::uint32_t scan_code;
        std::uint16_t code;
    } cases[] = {
        {"Down", Qt::Key_Down, kScanDown, vk::kDown},
        {"Up", Qt::Key_Up, kScanUp, vk::kUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keys.clear();
        SendKey(c.key, c.scan_code);
        // A single entry: the form hears the key once, though it passes through several parents on
        // the way.
        EXPECT_EQ(keys, std::vector<std::uint16_t>{c.code});
        // A Qt scroll area scrolls on the arrow keys by default. The offset lies away from both
        // ends, so either key would show here if the view acted on it.
        EXPECT_EQ(window.client->pos(), QPoint(-30, -40));
    }
}

}  // namespace
}  // namespace klyuchik::qt
