#include "input.h"

#include <stdexcept>

#include "wait.h"

namespace klyuchik::e2e {
namespace {

using namespace std::chrono_literals;

std::string describe(const std::vector<std::string>& argv) {
    std::string text;
    for (const auto& arg : argv) {
        text += (text.empty() ? "" : " ") + arg;
    }
    return text;
}

std::string chord(std::initializer_list<unsigned> keycodes) {
    std::string text;
    for (unsigned code : keycodes) {
        text += (text.empty() ? "" : "+") + std::to_string(code);
    }
    return text;
}

}  // namespace

void Input::run(const std::vector<std::string>& argv) const {
    ToolResult result = run_tool(argv, session_.environment());
    if (!result.status.exited || result.status.code != 0) {
        throw std::runtime_error("failed: " + describe(argv));
    }
}

void Input::move_pointer(Point to) const {
    if (to.x < 0 || to.y < 0) {
        throw std::invalid_argument("xdotool takes no negative coordinates");
    }
    if (on_xwayland(session_.desktop())) {
        // XWayland refuses xdotool's pointer warp; XTest's motion reaches its clients.
        session_.x().fake_motion(to);
    } else {
        run({"xdotool", "mousemove", std::to_string(to.x), std::to_string(to.y)});
    }
    bool arrived = wait_until(
        [&] {
            Point now = session_.x().pointer();
            return now.x == to.x && now.y == to.y;
        },
        5s);
    if (!arrived) {
        throw std::runtime_error("the pointer did not arrive");
    }
}

void Input::button_down(int button) const {
    run({"xdotool", "mousedown", std::to_string(button)});
}

void Input::button_up(int button) const {
    run({"xdotool", "mouseup", std::to_string(button)});
}

void Input::drag(int button, Point from, const std::vector<Point>& through) const {
    move_pointer(from);
    button_down(button);
    for (Point point : through) {
        move_pointer(point);
    }
    button_up(button);
}

void Input::click(int button, Point at) const {
    move_pointer(at);
    // openbox holds the pointer on a press until it has focused and raised the window, while
    // keys go on: wait until the server has taken the press and then the release, so that keys
    // sent next come after the click, as a player's would.
    const XDisplay& x = session_.x();
    button_down(button);
    wait_until([&] { return x.any_button_held(); }, 3s, 2ms);
    button_up(button);
    wait_until([&] { return !x.any_button_held(); }, 3s, 2ms);
}

void Input::key(std::initializer_list<unsigned> keycodes) const {
    // A number is taken by xdotool as a keycode, untouched by the layout; but a single digit
    // is the digit's key, so Escape (9) would type "9": those go through XTest.
    for (unsigned code : keycodes) {
        if (code < 10) {
            xtest_key(keycodes);
            return;
        }
    }
    run({"xdotool", "key", chord(keycodes)});
}

void Input::xtest_key(std::initializer_list<unsigned> keycodes) const {
    const XDisplay& x = session_.x();
    for (unsigned code : keycodes) {
        x.fake_key(code, true);
    }
    for (auto it = std::rbegin(keycodes); it != std::rend(keycodes); ++it) {
        x.fake_key(*it, false);
    }
}

void Input::key_down(std::initializer_list<unsigned> keycodes) const {
    for (unsigned code : keycodes) {
        session_.x().fake_key(code, true);
    }
}

void Input::key_up(std::initializer_list<unsigned> keycodes) const {
    for (unsigned code : keycodes) {
        session_.x().fake_key(code, false);
    }
}

void Input::lock_group(int group) const {
    session_.x().lock_group(group);
    if (!wait_until([&] { return session_.x().locked_group() == group; }, 2s)) {
        throw std::runtime_error("the keyboard group did not lock");
    }
}

void Input::set_layout(const std::vector<std::string>& setxkbmap_args) const {
    std::vector<std::string> argv = {"setxkbmap"};
    argv.insert(argv.end(), setxkbmap_args.begin(), setxkbmap_args.end());
    run(argv);
}

std::string Input::copy_line_text(Point line) const {
    click(1, line);
    key({keycode::kControlLeft, keycode::kA});
    key({keycode::kControlLeft, keycode::kC});
    return clipboard_text();
}

std::string Input::clipboard_text() const {
    std::string text;
    // The owner answers the selection request asynchronously: poll until it has.
    wait_until(
        [&] {
            ToolResult result =
                run_tool({"xclip", "-o", "-selection", "clipboard"}, session_.environment(), 2s);
            text = result.out;
            return result.status.exited && result.status.code == 0;
        },
        3s, 50ms);
    return text;
}

void Input::screenshot(const std::filesystem::path& png) const {
    run({"import", "-window", "root", png.string()});
}

}  // namespace klyuchik::e2e
