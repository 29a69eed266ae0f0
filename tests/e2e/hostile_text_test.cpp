// Hostile text pasted into the real game's boxes from the clipboard: a megabyte, control
// characters, emoji and right-to-left text, markup, combining marks, format directives and bytes
// that are no UTF-8. Each line answers as for any text, the key box's error quotes the text
// literally, and nothing of it is ever rendered or loaded.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "sturdiness_fixture.h"

namespace klyuchik::e2e {
namespace {

constexpr const char* kFailure = "Твоя моя не понимай";
constexpr const char* kFiltered = "Фильтруй базар!";
constexpr const char* kSuccess = "Команда была успешно выполнена";
constexpr const char* kNotANumber = "' is not a valid floating point value.";
constexpr std::size_t kMegabyte = 1 << 20;

// What is put on the clipboard, what a box then holds (Qt replaces each byte that is no UTF-8
// with U+FFFD), and the reply of the lines.
struct Paste {
    const char* name;
    std::string bytes;
    std::string held;
    const char* reply = kFailure;
};

std::vector<Paste> LinePastes() {
    return {
        {"a megabyte", std::string(kMegabyte, 'x'), std::string(kMegabyte, 'x')},
        {"control characters", "a\x01\x1b[31mb\tc\x7f", "a\x01\x1b[31mb\tc\x7f"},
        {"Exit and a line feed", "Exit\n", "Exit\n"},
        {"emoji and right-to-left text", "😀 שלום عليكم", "😀 שלום عليكم"},
        {"a filtered word after an emoji", "🙈бля", "🙈бля", kFiltered},
        {"a surrogate pair at the end", "абв😀", "абв😀"},
        {"a combining mark at the end", "бля\u0301", "бля\u0301"},
        {"markup", "<b>x</b><img src=\"file:///etc/passwd\">",
         "<b>x</b><img src=\"file:///etc/passwd\">"},
        {"a filtered word after an invalid byte",
         "\xFF"
         "бля",
         "\uFFFD"
         "бля",
         kFiltered},
        {"a command with an invalid byte", "He\xC0lp", "He\uFFFDlp"},
    };
}

std::string describe(const std::string& text) {
    return text.size() > 80 ? std::to_string(text.size()) + " bytes" : "\"" + text + "\"";
}

class HostileTextTest : public SturdinessTest {
  protected:
    // Pastes into a line and checks what it then holds; Enter, and the reply replaces it.
    void paste_and_submit(Point line, const Paste& paste, const char* where) {
        SCOPED_TRACE(std::string(where) + ", " + paste.name);
        set_clipboard(paste.bytes);
        const auto pasted_at = std::chrono::steady_clock::now();
        paste_into(line);
        const std::string held = line_text(line);
        EXPECT_TRUE(held == paste.held) << describe(held);
        const auto held_at = std::chrono::steady_clock::now();
        enter();
        std::string reply;
        EXPECT_TRUE(wait_until(
            [&] {
                reply = input().copy_line_text(line);
                return reply == paste.reply;
            },
            10s, 0ms))
            << describe(reply);
        const auto replied_at = std::chrono::steady_clock::now();
        std::cout << where << ", " << paste.name << ": pasted and read back in "
                  << ms(held_at - pasted_at) << " ms, answered in at most "
                  << ms(replied_at - held_at) << " ms\n";
    }

    static long long ms(std::chrono::steady_clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    }

    // Enter in the key box at level 4, the error box that opens, its text as Ctrl+C copies it.
    struct ErrorBox {
        XWindow window = 0;
        std::string text;
        long long open_ms = 0;
    };
    std::optional<ErrorBox> submit_key_box(const WindowLook& four) {
        const auto entered = std::chrono::steady_clock::now();
        enter();
        auto box = await_other_window(four.window, 20s);
        if (!box)
            return std::nullopt;
        ErrorBox result;
        result.window = *box;
        result.open_ms = ms(std::chrono::steady_clock::now() - entered);
        if (!wait_until([&] { return x().active_window() == *box; }, 3s))
            return std::nullopt;
        result.text = copied_by_game([&] { input().key({keycode::kControlLeft, keycode::kC}); });
        return result;
    }
    bool close_box(const ErrorBox& box) {
        enter();
        return wait_until([&] { return !x().viewable(box.window); }, 5s);
    }
};

TEST_F(HostileTextTest, BothLinesAnswerHostileTextsAsAnyOther) {
    level_zero();
    auto six = level_six();
    ASSERT_TRUE(six) << "no level 6";
    for (const Paste& paste : LinePastes())
        paste_and_submit(main_line(*six), paste, "main line");

    input().click(1, main_line(*six));
    input().key({keycode::kControlLeft, keycode::kA});
    type("Form4_Show");
    enter();
    auto second = await_other_window(six->window, 5s);
    ASSERT_TRUE(second) << "the second window did not show";
    ASSERT_EQ(input().copy_line_text(main_line(*six)), kSuccess);
    const Rect form4 = x().client_geometry(*second);
    const Point second_line{form4.x + 100, form4.y + 138};
    for (const Paste& paste : LinePastes())
        paste_and_submit(second_line, paste, "second line");

    // "Exit" followed by a line feed is no "Exit": the game goes on.
    EXPECT_TRUE(game().running());
}

TEST_F(HostileTextTest, TheKeyBoxQuotesHostileTextsLiterallyInItsErrorAndRendersNothing) {
    // A picture that would show in the box if the markup were rendered.
    const std::string picture = (files() / "magenta.png").string();
    run({"convert", "-size", "64x64", "xc:magenta", picture});
    const std::string markup = "<b>x</b><img src=\"file://" + picture + "\">";
    const std::vector<Paste> pastes = {
        {"format directives", "%s%n%x", "%s%n%x"},
        {"markup", markup, markup},
        {"markup naming /etc/passwd", "<b>x</b><img src=\"file:///etc/passwd\">",
         "<b>x</b><img src=\"file:///etc/passwd\">"},
        {"emoji and right-to-left text", "7😀 שלום", "7😀 שלום"},
        {"a combining mark on a digit", "7\u0301", "7\u0301"},
        {"control characters", "\x01\t7\x1b", "\x01\t7\x1b"},
        {"an invalid byte", "7\xFF", "7\uFFFD"},
    };
    auto four = level_four();
    ASSERT_TRUE(four) << "no level 4";
    for (const Paste& paste : pastes) {
        SCOPED_TRACE(paste.name);
        set_clipboard(paste.bytes);
        paste_into(key_box(*four));
        auto box = submit_key_box(*four);
        ASSERT_TRUE(box) << "no error box";
        EXPECT_EQ(box->text, "'" + paste.held + kNotANumber);
        const Image shown = x().grab_screen(x().client_geometry(box->window));
        int magenta = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                magenta += is_magenta(shown.at(x, y)) ? 1 : 0;
        }
        EXPECT_EQ(magenta, 0) << "the box shows a picture";
        EXPECT_GT(dark_pixels(shown, {0, 0, shown.width(), shown.height()}), 100)
            << "the box shows no text";
        ASSERT_TRUE(close_box(*box));
    }
    // Still at level 4, in place.
    auto after = await_look([](const WindowLook& l) { return l.active; });
    ASSERT_TRUE(after);
    EXPECT_EQ(after->frame.x, 100);
    EXPECT_EQ(after->frame.y, 130);
}

TEST_F(HostileTextTest, AMegabyteInTheKeyBoxGivesTheWholeErrorAndTheGameGoesOn) {
    auto four = level_four();
    ASSERT_TRUE(four) << "no level 4";
    const std::string megabyte(kMegabyte, 'x');
    set_clipboard(megabyte);
    paste_into(key_box(*four));
    auto box = submit_key_box(*four);
    ASSERT_TRUE(box) << "no error box";
    std::cout << "A megabyte in the key box: the error box opened " << box->open_ms
              << " ms after Enter\n";
    EXPECT_TRUE(box->text == "'" + megabyte + kNotANumber) << describe(box->text);
    const Rect shown = x().frame_geometry(box->window);
    std::cout << "The error box's frame: " << shown << '\n';
    EXPECT_LE(shown.width, kScreenWidth);
    ASSERT_TRUE(close_box(*box));
    // The game answers again at once: a short text gets its box.
    set_clipboard("abc");
    paste_into(key_box(*four));
    auto next = submit_key_box(*four);
    ASSERT_TRUE(next) << "no error box for the next text";
    EXPECT_EQ(next->text, std::string("'abc") + kNotANumber);
    std::cout << "The next error box opened " << next->open_ms << " ms after Enter\n";
    EXPECT_TRUE(close_box(*next));
}

// Five megabytes sit in the focused line without holding the game up: the reply is right, and a
// short command right after it gets its own.
TEST_F(HostileTextTest, FiveMegabytesInTheMainLineAreAnsweredAndTheGameGoesOn) {
    level_zero();
    auto six = level_six();
    ASSERT_TRUE(six) << "no level 6";
    const Point line = main_line(*six);
    const std::string five_megabytes(5 * kMegabyte, 'x');
    set_clipboard(five_megabytes);
    const auto pasted_at = std::chrono::steady_clock::now();
    paste_into(line);
    const std::string held = line_text(line);
    EXPECT_TRUE(held == five_megabytes) << describe(held);
    enter();
    std::string reply;
    EXPECT_TRUE(wait_until(
        [&] {
            reply = input().copy_line_text(line);
            return reply == kFailure;
        },
        30s, 0ms))
        << describe(reply);
    std::cout << "Five megabytes in the main line: pasted and answered in "
              << ms(std::chrono::steady_clock::now() - pasted_at) << " ms\n";
    input().click(1, line);
    input().key({keycode::kControlLeft, keycode::kA});
    type("Omega");
    enter();
    EXPECT_TRUE(wait_until(
        [&] {
            reply = input().copy_line_text(line);
            return reply == "Нет такой команды, это только пример";
        },
        10s, 0ms))
        << describe(reply);
}

TEST_F(HostileTextTest, FiveMegabytesInTheKeyBoxGiveTheWholeErrorAndTheGameGoesOn) {
    auto four = level_four();
    ASSERT_TRUE(four) << "no level 4";
    const std::string five_megabytes(5 * kMegabyte, 'x');
    set_clipboard(five_megabytes);
    paste_into(key_box(*four));
    auto box = submit_key_box(*four);
    ASSERT_TRUE(box) << "no error box";
    std::cout << "Five megabytes in the key box: the error box opened " << box->open_ms
              << " ms after Enter\n";
    EXPECT_TRUE(box->text == "'" + five_megabytes + kNotANumber) << describe(box->text);
    ASSERT_TRUE(close_box(*box));
    set_clipboard("abc");
    paste_into(key_box(*four));
    auto next = submit_key_box(*four);
    ASSERT_TRUE(next) << "no error box for the next text";
    EXPECT_EQ(next->text, std::string("'abc") + kNotANumber);
    EXPECT_TRUE(close_box(*next));
}

}  // namespace
}  // namespace klyuchik::e2e
