#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "path_steps.h"

namespace klyuchik::e2e {

// The replies of the two command lines, and the second line's design text.
inline constexpr const char* kSuccess = "Команда была успешно выполнена";
inline constexpr const char* kFailure = "Твоя моя не понимай";
inline constexpr const char* kExample = "Нет такой команды, это только пример";
inline constexpr const char* kEnglish =
    "Yes, I am speaking English perfectly - it is my native language";
inline constexpr const char* kFilter = "Фильтруй базар!";
inline constexpr const char* kEmpty = "Вы не ввели команду!";
inline constexpr const char* kSecondLineText = "сюды тоже можно команды вводить";
// The text of the box that "Help" opens.
inline constexpr const char* kHelpText =
    "эта программа - модель некой системы.\n"
    "Чтобы пройти её всю, нужно подобрать \"ключик\" к каждому уровню\n"
    "Используйте командную строку, чтобы вводить команды\n";
// The program's title: the caption of every message box.
inline constexpr const char* kTitle = "Klyuchik";

// The second window's outer corner and its client area in the game's pixels, 302 x 153; its line
// lies at (0, 128) of the client.
inline constexpr int kForm4Left = 442;
inline constexpr int kForm4Top = 209;
inline constexpr int kForm4ClientWidth = 302;
inline constexpr int kForm4OuterWidth = 304;
inline constexpr int kForm4ClientHeight = 153;

// More keys the lines are edited with (X keycodes, the same under every layout).
namespace keycode {
inline constexpr unsigned kHome = 110;
inline constexpr unsigned kEnd = 115;
inline constexpr unsigned kDelete = 119;
}  // namespace keycode

// The player's steps with the two command lines: finding the windows a command shows, typing
// into a line, reading its reply back through the clipboard. Every place is given in the game's
// pixels and found on a screen that Qt scales by `scale()`.
class CommandLineSteps : public PathSteps {
  protected:
    // The game's windows that are on screen now.
    std::vector<XWindow> shown_windows() const;
    std::optional<XWindow> shown_window(const std::function<bool(XWindow)>& which) const;
    // The second window, told by its width; the main window is never that narrow.
    std::optional<XWindow> second_window() const;
    // Its client width under a manager with openbox's one-pixel borders, its outer width (304)
    // under one without side borders (mutter, KWin).
    bool is_second_window(XWindow window) const;
    std::optional<XWindow> main_window_shown() const;
    // A message box: the only window with the title as its caption.
    std::optional<XWindow> message_box() const;

    // Where to click the lines, read afresh before every click: the level-7 window moves every
    // tick, its first move some 400 px, so a place read before a tick can lie on the desktop.
    Point main_line(XWindow form1) const;
    Point second_line(XWindow form4) const;
    Point line_of(XWindow window) const;
    bool main_line_shown() const;

    // Clicks into the window's line and waits until the window has the keys.
    // A window that is mapped again after a frame rebuild takes the focus from the manager,
    // and a click made just before that loses it: the click is made again, as a player would.
    void focus_line(XWindow window) const;
    // Replaces the line's text by typing and presses Enter. Keys that select and delete work
    // under any layout; the text is typed by `type_text`.
    void enter(XWindow window, const std::string& text) const;
    virtual void type_text(const std::string& text) const;
    // The line's text once it reads `expected`, or the last text read.
    std::string await_text(XWindow window, const std::string& expected) const;
    std::string enter_main(const std::string& text, const std::string& reply) const;
    std::string enter_second(const std::string& text, const std::string& reply) const;

    // The text of the box that has the keys, copied with Ctrl+C: once the clipboard holds
    // `part`, or the last text read.
    std::string copied_box_text(const std::string& part) const;

    // Types a command that opens a message box into the window's line and returns the box once
    // it has the keys.
    XWindow open_box(XWindow window, const std::string& command) const;
    // The box stands framed in the middle of the screen and stays there. The centres may be a
    // pixel of the game apart: the frame's odd rows of the screen's pixels make half of one.
    void expect_box_centred(XWindow box) const;
};

}  // namespace klyuchik::e2e
