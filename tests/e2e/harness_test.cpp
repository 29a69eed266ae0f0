// The harness itself against a window of our own: what the game's tests rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "input.h"
#include "wait.h"
#include "x_session.h"

// Last: Xlib defines macros (None, Bool) that clash with names in GoogleTest.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace klyuchik::e2e {
namespace {

using namespace std::chrono_literals;

// Each test gets a fresh X session and opens its window on that session's own connection. The
// queries the tests make and the events the window gets therefore go through one Display, and its
// queue is the one received() polls.
class HarnessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's in place, so it needs a writable buffer, and
        // the string then holds the real path.
        std::string pattern = "/tmp/klyuchik-harness-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work_dir_ = pattern;
        session_ = std::make_unique<XSession>(work_dir_);
        input_ = std::make_unique<Input>(*session_);
    }
    // The order matters: the window is destroyed while its connection is still open, input_ goes
    // before the session it was built on, and the directory goes last. If mkdtemp failed, own_ is
    // still 0 and session_ is never dereferenced.
    void TearDown() override {
        if (own_ != 0) {
            XDestroyWindow(session_->x().raw(), own_);
        }
        input_.reset();
        session_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(work_dir_, ignored);
    }

    // A managed window of this process: 300 x 200 at (500, 400), solid red.
    XWindow open_own_window(bool fixed_size) {
        Display* display = session_->x().raw();
        own_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 500, 400, 300, 200, 0, 0,
                                   0xff0000);
        // Xlib reads format 32 properties as an array of long, even where long has 64 bits.
        // Passing the address of a plain pid_t would make it read past the variable.
        long pid = getpid();
        XChangeProperty(display, own_, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
        const std::string title = "Проба";
        // With format 8 the length counts bytes, not letters: the five Cyrillic letters make 10.
        XChangeProperty(display, own_, XInternAtom(display, "_NET_WM_NAME", False),
                        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()),
                        static_cast<int>(title.size()));
        // Announcing this protocol makes a close arrive as a client message. Without it a window
        // manager may cut the client's connection, which here is the test's own.
        Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display, own_, &delete_window, 1);
        XSizeHints hints{};
        hints.flags = PPosition | PSize | USPosition;
        // Equal minimum and maximum sizes are how a window says it can't be resized.
        if (fixed_size) {
            hints.flags |= PMinSize | PMaxSize;
            hints.min_width = hints.max_width = 300;
            hints.min_height = hints.max_height = 200;
        }
        XSetWMNormalHints(display, own_, &hints);
        XSelectInput(display, own_, KeyPressMask | ExposureMask);
        XMapWindow(display, own_);
        // The round trip ensures that the server has handled the requests, not that the window
        // manager has framed or focused the window. Callers must wait for that themselves.
        XSync(display, False);
        return own_;
    }

    // Polls without blocking for up to 5 s. Events of this type that fail the match are taken off
    // the queue and lost to later calls, while other types stay queued.
    bool received(int type, const std::function<bool(const XEvent&)>& match) {
        Display* display = session_->x().raw();
        return wait_until(
            [&] {
                XEvent event;
                while (XCheckTypedWindowEvent(display, own_, type, &event)) {
                    if (match(event)) {
                        return true;
                    }
                }
                return false;
            },
            5s);
    }

    std::filesystem::path work_dir_;
    std::unique_ptr<XSession> session_;
    std::unique_ptr<Input> input_;
    // 0 while no window is open. Only one is remembered for TearDown, so a test should open at
    // most one.
    XWindow own_ = 0;
};

TEST_F(HarnessTest, SessionsGetTheirOwnScreenWithAWindowManager) {
    XSession second(work_dir_);
    EXPECT_NE(second.display_name(), session_->display_name());
    for (const XSession* session : {session_.get(), &second}) {
        EXPECT_TRUE(session->x().window_manager_running());
        EXPECT_EQ(session->x().screen(), (Rect{0, 0, 1600, 1200}));
    }
}

struct FrameCase {
    const char* name;
    bool fixed_size;
    std::array<long, 4> extents;  // left, right, top, bottom
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes.
void PrintTo(const FrameCase& frame_case, std::ostream* out) {
    *out << frame_case.name;
}

class HarnessFrameTest : public HarnessTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(HarnessFrameTest, FindsOwnWindowByPidWithItsFrame) {
    const FrameCase& frame_case = GetParam();
    XWindow window = open_own_window(frame_case.fixed_size);
    XDisplay& x = session_->x();
    // The frame extents appear only once the window manager has taken the window over, so both
    // conditions are awaited before anything is compared.
    ASSERT_TRUE(wait_until(
        [&] { return x.clients_of(getpid()).size() == 1 && x.frame_extents(window); }, 5s));
    EXPECT_EQ(x.clients_of(getpid()).front(), window);
    EXPECT_TRUE(x.viewable(window));
    EXPECT_EQ(x.title(window), "Проба");
    EXPECT_EQ(x.normal_hints(window).fixed(), frame_case.fixed_size);
    EXPECT_EQ(x.frame_extents(window), frame_case.extents);
    const auto [left, right, top, bottom] = frame_case.extents;
    Rect client = x.client_geometry(window);
    EXPECT_EQ(client.width, 300);
    EXPECT_EQ(client.height, 200);
    // The frame starts left and top of the client and grows by both borders: {1, 1, 20, 5} around
    // 300 x 200 gives 302 x 225, shifted by (-1, -20).
    EXPECT_EQ(x.frame_geometry(window),
              (Rect{client.x - static_cast<int>(left), client.y - static_cast<int>(top),
                    300 + static_cast<int>(left + right), 200 + static_cast<int>(top + bottom)}));
}

INSTANTIATE_TEST_SUITE_P(Openbox, HarnessFrameTest,
                         ::testing::Values(FrameCase{"Resizable", false, {1, 1, 20, 5}},
                                           FrameCase{"Fixed", true, {1, 1, 20, 1}}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST_F(HarnessTest, ReadsPixelsAndThePointerDrawnOverThem) {
    XWindow window = open_own_window(false);
    XDisplay& x = session_->x();
    ASSERT_TRUE(wait_until([&] { return x.viewable(window) && x.frame_extents(window); }, 5s));
    Rect client = x.client_geometry(window);
    // A viewable window may not be painted yet, so wait for a red pixel first.
    ASSERT_TRUE(wait_until([&] { return x.grab(window, {150, 100, 1, 1}).at(0, 0).r == 255; }, 5s));
    EXPECT_EQ(x.grab(window, {10, 10, 1, 1}).at(0, 0), (Rgb{255, 0, 0}));
    // grab() takes window coordinates and grab_screen() root ones, hence the client's offset here.
    EXPECT_EQ(x.grab_screen({client.x + 5, client.y + 5, 1, 1}).at(0, 0), (Rgb{255, 0, 0}));

    input_->move_pointer({client.x + 150, client.y + 100});
    EXPECT_EQ(x.pointer().x, client.x + 150);
    EXPECT_GT(x.cursor().visible_pixels, 0) << "a window without a cursor of its own shows one";
}

TEST_F(HarnessTest, SendsKeysByKeycodeAndLocksTheSecondGroup) {
    XWindow window = open_own_window(false);
    XDisplay& x = session_->x();
    // Keys go to the focused window, so sending them earlier could lose them.
    ASSERT_TRUE(wait_until([&] { return x.active_window() == window; }, 5s));
    input_->set_layout({"ru"});
    input_->key({keycode::kL});
    // The keycode names the physical key, so it must come through unchanged under the Russian
    // layout.
    EXPECT_TRUE(received(KeyPress, [](const XEvent& e) { return e.xkey.keycode == 46; }));

    input_->set_layout({"-layout", "us,ru"});
    EXPECT_EQ(x.locked_group(), 0);
    input_->lock_group(1);
    input_->xtest_key({keycode::kShiftLeft, keycode::kC});
    EXPECT_TRUE(received(KeyPress, [](const XEvent& e) {
        // An event's state shows the modifiers held before it, so Shift's own press doesn't match
        // and is skipped. The state also carries the group, where 1 is the second layout, "ru".
        return e.xkey.keycode == 54 && (e.xkey.state & ShiftMask) != 0 &&
               XkbGroupForCoreState(e.xkey.state) == 1;
    }));
}

TEST_F(HarnessTest, CloseRequestReachesTheWindow) {
    XWindow window = open_own_window(false);
    XDisplay& x = session_->x();
    ASSERT_TRUE(wait_until([&] { return x.frame_extents(window).has_value(); }, 5s));
    x.request_close(window);
    Atom delete_window = XInternAtom(x.raw(), "WM_DELETE_WINDOW", False);
    // Client messages are not selected by a mask: poll them from the queue.
    EXPECT_TRUE(wait_until(
        [&] {
            XEvent event;
            // This call filters by type only, so the window is compared below. For a close request
            // the first long of the data holds the protocol's atom.
            while (XCheckTypedEvent(x.raw(), ClientMessage, &event)) {
                if (event.xclient.window == window &&
                    static_cast<Atom>(event.xclient.data.l[0]) == delete_window) {
                    return true;
                }
            }
            return false;
        },
        5s));
}

}  // namespace
}  // namespace klyuchik::e2e
