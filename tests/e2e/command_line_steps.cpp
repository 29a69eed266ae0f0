/*
 * Finds the game's windows on the X display, types commands into their lines and reads the replies
 * back through the clipboard. No window is remembered between calls: each lookup asks the server
 * again and tells windows apart by caption and width. A step runs from lookup to focus click,
 * typing, Enter and a polled read. Steps that cannot go on throw, while the text reads return the
 * last text seen, so the caller's comparison shows it.
 */
#include "command_line_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "wait.h"

namespace klyuchik::e2e {
namespace {

std::string to_hex(XWindow window) {
    char text[32];
    std::snprintf(text, sizeof text, "%lx", window);
    return text;
}

}  // namespace

std::vector<XWindow> CommandLineSteps::shown_windows() const {
    std::vector<XWindow> shown;
    for (XWindow window : x().clients_of(game().pid())) {
        if (x().viewable(window)) {
            shown.push_back(window);
        }
    }
    return shown;
}

std::optional<XWindow> CommandLineSteps::shown_window(
    const std::function<bool(XWindow)>& which) const {
    for (XWindow window : shown_windows()) {
        if (which(window)) {
            return window;
        }
    }
    return std::nullopt;
}

// The caption is tested first, so a message box that happens to be as wide is not taken for the
// second window. At scale 2 the accepted widths are 604 and 608.
bool CommandLineSteps::is_second_window(XWindow window) const {
    const int width = x().client_geometry(window).width;
    return x().title(window) != kTitle &&
           (width == kForm4ClientWidth * scale() || width == kForm4OuterWidth * scale());
}

std::optional<XWindow> CommandLineSteps::second_window() const {
    return shown_window([this](XWindow w) { return is_second_window(w); });
}

std::optional<XWindow> CommandLineSteps::main_window_shown() const {
    return shown_window(
        [this](XWindow w) { return x().title(w) != kTitle && !is_second_window(w); });
}

std::optional<XWindow> CommandLineSteps::message_box() const {
    return shown_window([this](XWindow w) { return x().title(w) == kTitle; });
}

Point CommandLineSteps::main_line(XWindow form1) const {
    return main_line_point(form1, 40 * scale(), scale());
}

// With a client 153 high at scale 1 the point is 138 down, ten pixels into the line; with one only
// 135 high it is 133, still two pixels inside the client.
Point CommandLineSteps::second_line(XWindow form4) const {
    const Rect client = x().client_geometry(form4);
    // Under a title bar taller than openbox's (mutter, KWin) the outer size leaves the client
    // too short for the whole line: its top rows are what shows.
    const int top = std::min(138 * scale(), client.height - 2 * scale());
    return {client.x + 40 * scale(), client.y + top};
}

Point CommandLineSteps::line_of(XWindow window) const {
    return is_second_window(window) ? second_line(window) : main_line(window);
}

bool CommandLineSteps::main_line_shown() const {
    auto form1 = main_window_shown();
    if (!form1) {
        return false;
    }
    const Rect client = x().client_geometry(*form1);
    // Counted from the frame's height, so the searched band follows a resized window: a frame 400
    // high at scale 1 gives 325.
    const int top = x().frame_geometry(*form1).height - 75 * scale();
    return has_dark_box(x().grab_screen(client), 4 * scale(), 116 * scale(), top, client.height);
}

void CommandLineSteps::focus_line(XWindow window) const {
    bool focused = false;
    // Each round works out the line's place again and gives the focus a second to arrive, so a
    // failure takes about three seconds to throw.
    for (int click = 0; click < 3 && !focused; ++click) {
        input().click(1, line_of(window));
        focused = wait_until([&] { return x().input_focus() == window; }, 1s);
    }
    if (!focused) {
        throw std::runtime_error("the line's window did not take the keys: focus 0x" +
                                 to_hex(x().input_focus()) + ", window 0x" + to_hex(window) +
                                 ", active 0x" + to_hex(x().active_window()));
    }
}

void CommandLineSteps::enter(XWindow window, const std::string& text) const {
    focus_line(window);
    input().key({keycode::kEnd});
    input().key({keycode::kShiftLeft, keycode::kHome});
    // Typing replaces the selection, but an empty text types nothing, so the old text has to be
    // deleted by key.
    if (text.empty()) {
        input().key({keycode::kDelete});
    } else {
        type_text(text);
    }
    input().key({keycode::kReturn});
}

void CommandLineSteps::type_text(const std::string& text) const {
    run_tool({"xdotool", "type", "--delay", "15", text}, environment());
}

// Focuses the line before every copy, since the window may move or lose the keys between polls.
// The window must stay shown: `focus_line` throws out of the wait if it cannot get the focus.
std::string CommandLineSteps::await_text(XWindow window, const std::string& expected) const {
    std::string text;
    wait_until(
        [&] {
            focus_line(window);
            text = input().copy_line_text(line_of(window));
            return text == expected;
        },
        5s, 50ms);
    return text;
}

std::string CommandLineSteps::enter_main(const std::string& text, const std::string& reply) const {
    auto form1 = main_window_shown();
    if (!form1) {
        throw std::runtime_error("the main window is not shown");
    }
    enter(*form1, text);
    return await_text(*form1, reply);
}

// The reply is read from the same window, so a command that hides it, such as Form4_Hide, goes
// through `enter` instead.
std::string CommandLineSteps::enter_second(const std::string& text,
                                           const std::string& reply) const {
    auto form4 = second_window();
    if (!form4) {
        throw std::runtime_error("the second window is not shown");
    }
    enter(*form4, text);
    return await_text(*form4, reply);
}

// Ctrl+C is sent once and only the clipboard is polled. `part` must not occur in what the
// clipboard held before, or that older text is returned.
std::string CommandLineSteps::copied_box_text(const std::string& part) const {
    input().key({keycode::kControlLeft, keycode::kC});
    std::string copied;
    wait_until(
        [&] {
            copied = run_tool({"xclip", "-o", "-selection", "clipboard"}, environment()).out;
            return copied.find(part) != std::string::npos;
        },
        3s, 50ms);
    return copied;
}

XWindow CommandLineSteps::open_box(XWindow window, const std::string& command) const {
    enter(window, command);
    std::optional<XWindow> box;
    if (!wait_until([&] { return (box = message_box()).has_value(); }, 5s)) {
        throw std::runtime_error("no box opened for " + command);
    }
    // Waiting for the focus keeps the caller's next key, often Enter, from landing in the line
    // behind the box.
    if (!wait_until([&] { return x().input_focus() == *box; }, 3s)) {
        throw std::runtime_error("the box of " + command + " did not take the keys");
    }
    return *box;
}

void CommandLineSteps::expect_box_centred(XWindow box) const {
    const Rect screen = x().screen();
    // Twice the distance between the centres, in the screen's pixels.
    const auto off_centre = [&](const Rect& frame) {
        // Doubling avoids halves: a frame 301 wide at x = 361 on a screen 1024 wide gives |722 +
        // 301 - 1024| = 1, half a pixel off. The worse axis counts.
        return std::max(std::abs(2 * frame.x + frame.width - screen.width),
                        std::abs(2 * frame.y + frame.height - screen.height));
    };
    const int allowed = 2 * scale();
    auto framed = await_look_of(box, [&](const WindowLook& l) {
        return l.extents && client_inside_extents(l) && off_centre(l.frame) <= allowed;
    });
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(framed && framed->extents) << "the box has no frame";
    EXPECT_LE(off_centre(framed->frame), allowed) << *framed << " on " << screen;
    // It stays there: nothing moves it once it is framed.
    std::this_thread::sleep_for(300ms);
    auto later = look_of(box);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->frame, framed->frame) << *later;
}

}  // namespace klyuchik::e2e
