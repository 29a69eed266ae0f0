#pragma once

// What the tests of hostile text, desktop faults and random play share: the way to the levels
// with the key box and the command lines, typing and pasting, and the game's other windows.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game_fixture.h"
#include "wait.h"

extern "C" char* XDisplayString(_XDisplay* display);
extern "C" unsigned long XGetSelectionOwner(_XDisplay* display, unsigned long selection);

namespace klyuchik::e2e {

class SturdinessTest : public GameTest {
  protected:
    static constexpr unsigned kReturnKey = 36;
    static constexpr unsigned kVKey = 55;
    static constexpr const char* kLevelOneTitle = "Пока только первый уровень";
    static constexpr const char* kLevelThreeTitle = "Это окно";

    void SetUp() override {
        char pattern[] = "/tmp/klyuchik-sturdy-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        files_ = pattern;
        GameTest::SetUp();
    }
    void TearDown() override {
        clipboard_.reset();
        GameTest::TearDown();
        std::error_code ignored;
        if (!HasFailure())
            std::filesystem::remove_all(files_, ignored);
    }

    const std::filesystem::path& files() const { return files_; }

    // What a tool started by the test needs to reach the game's display.
    std::map<std::string, std::string> display_env() const {
        return {{"DISPLAY", XDisplayString(x().raw())}, {"WAYLAND_DISPLAY", ""}};
    }

    void run(const std::vector<std::string>& argv,
             std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        const ToolResult result = run_tool(argv, display_env(), timeout);
        if (!result.status.exited || result.status.code != 0)
            throw std::runtime_error("failed: " + argv.front());
    }

    // Types text the keyboard layout has keys for, into whatever has the focus.
    void type(const std::string& text) const {
        run({"xdotool", "type", "--delay", "2", "--", text});
    }
    void enter() const { input().key({kReturnKey}); }

    // Makes a program of the test own the clipboard with these bytes, offered as UTF-8 text
    // whether they are UTF-8 or not, until another owner takes it.
    void set_clipboard(const std::string& bytes) {
        // The owner until now may offer UTF-8 text too (the game, after a copy): only a new
        // owner tells that xclip has the clipboard. A killed xclip's window may come back as
        // the next one's, so its ownership has to be gone first.
        clipboard_.reset();
        if (clipboard_window_ != 0 &&
            !wait_until([&] { return clipboard_owner() != clipboard_window_; }, 5s))
            throw std::runtime_error("the killed xclip kept the clipboard");
        clipboard_window_ = 0;
        const XWindow before = clipboard_owner();
        const std::filesystem::path file = files_ / "clipboard";
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        SpawnOptions options;
        options.argv = {"xclip",   "-quiet",      "-selection", "clipboard",
                        "-target", "UTF8_STRING", "-in",        file.string()};
        options.env = display_env();
        clipboard_ = std::make_unique<ChildProcess>(options);
        const bool served = wait_until(
            [&] {
                const XWindow now = clipboard_owner();
                if (now == before || now == 0)
                    return false;
                clipboard_window_ = now;
                ToolResult got =
                    run_tool({"xclip", "-out", "-selection", "clipboard", "-target", "TARGETS"},
                             display_env(), std::chrono::seconds(2));
                return got.status.exited && got.status.code == 0 &&
                       got.out.find("UTF8_STRING") != std::string::npos;
            },
            std::chrono::seconds(5), std::chrono::milliseconds(20));
        if (!served)
            throw std::runtime_error("xclip did not take the clipboard");
    }

    std::string clipboard_text() const {
        std::string text;
        wait_until(
            [&] {
                ToolResult got = run_tool({"xclip", "-out", "-selection", "clipboard"},
                                          display_env(), std::chrono::seconds(5));
                text = got.out;
                return got.status.exited && got.status.code == 0;
            },
            std::chrono::seconds(8), std::chrono::milliseconds(50));
        return text;
    }

    XWindow clipboard_owner() const { return XGetSelectionOwner(x().raw(), x().atom("CLIPBOARD")); }

    // Runs `copy`, which has the game copy something, and reads it once the game has taken the
    // clipboard from whoever held it before (the test's own xclip, when it pasted).
    std::string copied_by_game(const std::function<void()>& copy) const {
        const XWindow before = clipboard_owner();
        copy();
        if (!wait_until(
                [&] {
                    const XWindow now = clipboard_owner();
                    return now != before && now != 0;
                },
                10s)) {
            return "(the game did not take the clipboard)";
        }
        return clipboard_text();
    }
    std::string line_text(Point line) const {
        return copied_by_game([&] {
            input().click(1, line);
            input().key({keycode::kControlLeft, keycode::kA});
            input().key({keycode::kControlLeft, keycode::kC});
        });
    }

    // Clicks into a line, selects what it holds and pastes the clipboard over it.
    void paste_into(Point line) const {
        input().click(1, line);
        input().key({keycode::kControlLeft, keycode::kA});
        input().key({keycode::kControlLeft, kVKey});
    }

    // The game's viewable top-level windows other than `main`: its second window, its boxes.
    std::vector<XWindow> other_windows(XWindow main) const {
        std::vector<XWindow> others;
        for (XWindow window : x().clients_of(game().pid())) {
            if (window != main && x().viewable(window))
                others.push_back(window);
        }
        return others;
    }
    std::optional<XWindow> await_other_window(XWindow main,
                                              std::chrono::milliseconds timeout) const {
        std::optional<XWindow> found;
        wait_until(
            [&] {
                auto others = other_windows(main);
                if (others.size() == 1)
                    found = others.front();
                return found.has_value();
            },
            timeout);
        return found;
    }

    // The look of level 0 once the first tick has given it its frame.
    WindowLook level_zero() const {
        await_main_window();
        auto staged = await_look([](const WindowLook& l) {
            return l.fixed_frame() && l.untitled() && l.active && l.frame.width == 400 &&
                   l.frame.height == 400;
        });
        if (!staged || !staged->fixed_frame() || staged->frame.height != 400)
            throw std::runtime_error("the first tick did not come");
        return *staged;
    }

    // Level 6 through the chord: a sizeable frame with the command line shown.
    std::optional<WindowLook> level_six() const {
        press_level_six_chord();
        auto six = await_look(
            [](const WindowLook& l) { return l.sizeable_frame() && !l.is_utility() && l.active; });
        if (!six || !six->sizeable_frame() ||
            !wait_until([&] { return command_line_shown(*six); }, 3s)) {
            return std::nullopt;
        }
        return six;
    }

    // Edit2: an empty dark line 121 wide at the window's outer height minus 75.
    bool command_line_shown(const WindowLook& l) const {
        auto current = look();
        if (!current)
            return false;
        Image pixels = client_pixels(*current);
        const int top = l.frame.height - 75;
        return has_dark_box(pixels, 4, 116, top, l.client.height) &&
               !has_dark_box(pixels, 130, 240, top, l.client.height);
    }
    Point main_line(XWindow main) const { return main_line_point(main, 60); }
    Point main_line(const WindowLook& l) const { return main_line(l.window); }

    bool picture_shown() const {
        auto now = look();
        return now && topmost_magenta_row(client_pixels(*now), 32, 382).has_value();
    }

    // Level 3: the drag, L, and a click on the falling picture.
    std::optional<WindowLook> level_three() const {
        WindowLook start = level_zero();
        drag_up_and_left_out_of_window(start);
        if (!await_look([](const WindowLook& l) {
                return l.title == kLevelOneTitle && l.is_utility() && l.active;
            }))
            return std::nullopt;
        press({keycode::kL});
        auto two = await_look(
            [](const WindowLook& l) { return l.is_utility() && l.sizeable_frame() && l.active; });
        if (!two || !two->sizeable_frame() || !wait_until([&] { return picture_shown(); }, 3s))
            return std::nullopt;
        // Clicks at a height the picture passes, alternating between two points too far apart
        // for a double click, each press and release at once.
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
            x().fake_motion(on_client(*two, i % 2 == 0 ? 320 : 360, 150));
            x().fake_button(1, true);
            x().fake_button(1, false);
            if (i % 4 == 3) {
                // One look, read once: a second read may find no window and be empty.
                const auto now = look();
                if (now && now->title == kLevelThreeTitle)
                    break;
            }
            std::this_thread::sleep_for(15ms);
        }
        auto three = await_look([](const WindowLook& l) {
            return l.title == kLevelThreeTitle && l.fixed_frame() && l.active;
        });
        // The title may be read off the window just before its frame is rebuilt; a click then
        // is lost with the unmapped window. The key box drawn says the new frame stands.
        if (!three || three->title != kLevelThreeTitle ||
            !wait_until([&] { return key_box_shown(); }, 3s))
            return std::nullopt;
        return three;
    }
    Point key_box(const WindowLook& l) const { return on_client(l, 160, 122); }

    // Level 4: the word key typed into the key box; the window moves to (100, 130).
    std::optional<WindowLook> level_four() const {
        auto three = level_three();
        if (!three)
            return std::nullopt;
        input().click(1, key_box(*three));
        input().key({keycode::kControlLeft, keycode::kA});
        type("velkur");
        enter();
        auto four = await_look(
            [](const WindowLook& l) { return l.frame.x == 100 && l.frame.y == 130 && l.active; });
        if (!four || four->frame.x != 100 || four->frame.y != 130)
            return std::nullopt;
        return four;
    }

  private:
    std::filesystem::path files_;
    std::unique_ptr<ChildProcess> clipboard_;
    XWindow clipboard_window_ = 0;  // the window through which that xclip owns the clipboard
};

}  // namespace klyuchik::e2e
