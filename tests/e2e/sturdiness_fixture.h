#pragma once

// What the tests of hostile text, desktop faults and random play share besides the steps along
// the usual path: typing and pasting, the clipboard, and the game's other windows.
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
#include "path_steps.h"
#include "wait.h"

extern "C" char* XDisplayString(_XDisplay* display);
extern "C" unsigned long XGetSelectionOwner(_XDisplay* display, unsigned long selection);

namespace klyuchik::e2e {

class SturdinessTest : public PathSteps {
  protected:
    static constexpr unsigned kReturnKey = 36;
    static constexpr unsigned kVKey = 55;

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

    Point main_line(XWindow main) const { return main_line_point(main, 60); }
    Point main_line(const WindowLook& l) const { return main_line(l.window); }

    Point key_box(const WindowLook& l) const { return on_client(l, 160, 122); }

  private:
    std::filesystem::path files_;
    std::unique_ptr<ChildProcess> clipboard_;
    XWindow clipboard_window_ = 0;  // the window through which that xclip owns the clipboard
};

}  // namespace klyuchik::e2e
