#include "path_steps.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <thread>

#include "wait.h"

namespace klyuchik::e2e {
namespace {

// The picture Image1 is 350 x 50 at left 32 of the client area, white with magenta letters.
// The tracking looks and clicks at its right end, clear of Label1 and of the key box.
constexpr int kStripLeft = 300;
constexpr int kStripWidth = 82;
constexpr int kClickColumns[] = {310, 360};

}  // namespace

void PrintTo(const KeyboardSetUp& keyboard, std::ostream* out) {
    *out << keyboard.name;
}

void PathSteps::set_up_keyboard(const KeyboardSetUp& keyboard) const {
    if (!keyboard.setxkbmap.empty()) {
        input().set_layout(keyboard.setxkbmap);
    }
    if (keyboard.locked_group != 0) {
        input().lock_group(keyboard.locked_group);
    }
}

void PathSteps::press_with(const KeyboardSetUp& keyboard,
                           std::initializer_list<unsigned> keycodes) const {
    if (keyboard.through_xtest) {
        input().xtest_key(keycodes);
    } else {
        input().key(keycodes);
    }
}

WindowLook PathSteps::level_zero() const {
    await_main_window();
    const int size = 400 * scale();
    const auto staged_look = [size](const WindowLook& l) {
        return l.fixed_frame() && l.untitled() && l.active && l.frame.width == size &&
               l.frame.height == size;
    };
    auto staged = await_look(staged_look);
    if (!staged || !staged->fixed_frame() || staged->frame.height != size) {
        throw std::runtime_error("the first tick did not come");
    }
    // A window just resized shows black until Qt has repainted it: wait for the bare client
    // area, away from every control, to show the form's face. The look returned is one the
    // window still has after its pixels were read there: a manager that maps the rebuilt frame
    // first and places it a moment later (KWin) shows it for that moment where no gesture
    // measured from it could start.
    std::optional<WindowLook> placed;
    if (!wait_until(
            [&] {
                auto now = look();
                if (!now || !staged_look(*now) ||
                    dark_pixels(client_pixels(*now), Rect{4, 150, 60, 40}) != 0) {
                    return false;
                }
                auto after = look();
                if (!after || !staged_look(*after) || after->frame != now->frame ||
                    after->client != now->client) {
                    return false;
                }
                placed = after;
                return true;
            },
            3s)) {
        throw std::runtime_error("the window was not repainted in place after the first tick");
    }
    return *placed;
}

std::optional<WindowLook> PathSteps::level_one() const {
    WindowLook start = level_zero();
    drag_up_and_left_out_of_window(start, scale());
    return await_look([](const WindowLook& l) {
        return l.title == kLevelOneTitle && l.is_utility() && l.active;
    });
}

std::optional<WindowLook> PathSteps::level_two() const {
    auto one = level_one();
    if (!one || one->title != kLevelOneTitle) {
        return std::nullopt;
    }
    auto two = press_l_for_level_two();
    if (!two || !two->is_utility() || !two->sizeable_frame()) {
        return std::nullopt;
    }
    return two;
}

std::optional<WindowLook> PathSteps::level_three() const {
    auto two = level_two();
    if (!two) {
        return std::nullopt;
    }
    if (!catch_picture_for_level_three(*two)) {
        return std::nullopt;
    }
    // A manager that answers late for the dialog frame's style (KWin) shows the frame for a
    // moment with the margins known before, at another size and place: the key box is aimed at
    // once the frame has the outer size the first tick gave it.
    const int size = 400 * scale();
    auto three = await_look([size](const WindowLook& l) {
        return is_dialog(l) && l.fixed_frame() && l.active && l.frame.width == size &&
               l.frame.height == size;
    });
    if (!three || !is_dialog(*three) || three->frame.width != size || three->frame.height != size ||
        !wait_until([&] { return key_box_shown(); }, 3s)) {
        return std::nullopt;
    }
    return three;
}

std::optional<WindowLook> PathSteps::press_l_for_level_two() const {
    press({keycode::kL});
    // The level-2 frame comes with the next tick; the picture falls meanwhile.
    return await_look(
        [](const WindowLook& l) { return l.is_utility() && l.sizeable_frame() && l.active; });
}

bool PathSteps::catch_picture_for_level_three(const WindowLook& two) const {
    return catch_falling_picture(two, [&] {
        auto now = look();
        return now && now->title == kLevelThreeTitle;
    });
}

std::optional<WindowLook> PathSteps::await_level_three_frame() const {
    return await_look(
        [](const WindowLook& l) { return is_dialog(l) && l.fixed_frame() && l.active; });
}

std::optional<WindowLook> PathSteps::level_four() const {
    auto three = level_three();
    if (!three) {
        return std::nullopt;
    }
    type_word_key();
    auto four = await_look([](const WindowLook& l) {
        return l.frame == Rect{100, 130, 700, 500} && l.active;
    });
    if (!four || four->frame != Rect{100, 130, 700, 500}) {
        return std::nullopt;
    }
    return four;
}

std::optional<WindowLook> PathSteps::level_six() const {
    press_level_six_chord();
    auto six = await_look(
        [](const WindowLook& l) { return l.sizeable_frame() && !l.is_utility() && l.active; });
    if (!six || !six->sizeable_frame() ||
        !wait_until([&] { return command_line_shown(*six); }, 3s)) {
        return std::nullopt;
    }
    return six;
}

std::optional<WindowLook> PathSteps::level_seven() const {
    level_zero();
    auto six = level_six();
    if (!six) {
        return std::nullopt;
    }
    drag_down_and_right_out_of_window(*six);
    return await_look([](const WindowLook& l) { return in_tremor_square(l.frame); });
}

void PathSteps::submit_to_key_box(const WindowLook& l, std::initializer_list<unsigned> keys) const {
    input().click(1, on_client(l, 164, 122));
    for (unsigned key : keys) {
        press({key});
    }
    press({keycode::kReturn});
}

void PathSteps::type_word_key() const {
    auto now = look();
    if (!now) {
        throw std::runtime_error("no window to type the word into");
    }
    // The box still holds its design text: select it all, and the word replaces it.
    input().click(1, on_client(*now, 164, 122));
    press({keycode::kControlLeft, keycode::kA});
    for (unsigned key : {keycode::kV, keycode::kE, keycode::kL, keycode::kK, keycode::kU,
                         keycode::kR, keycode::kReturn}) {
        press({key});
    }
}

bool PathSteps::catch_falling_picture(const WindowLook& l, const std::function<bool()>& caught,
                                      std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const Rect strip{l.client.x + kStripLeft, l.client.y, kStripWidth, l.client.height};
    for (int clicks = 0;;) {
        // Also while the picture stays in sight: a test never hangs past its deadline.
        if (clicks > 0 && std::chrono::steady_clock::now() >= deadline) {
            return caught();
        }
        std::optional<int> letters = topmost_magenta_row(x().grab_screen(strip), 0, kStripWidth);
        if (letters) {
            // The letters start a few pixels below the picture's top; aim at the upper half, so
            // that the steps the picture takes before the click lands still leave it below.
            const int y = std::min(*letters + 20, l.client.height - 1);
            x().fake_motion(on_client(l, kClickColumns[clicks++ % 2], y));
            x().fake_button(1, true);
            x().fake_button(1, false);
            std::this_thread::sleep_for(10ms);
        } else if (caught()) {
            return true;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        } else {
            std::this_thread::sleep_for(5ms);
        }
        if (clicks > 0 && clicks % 4 == 0 && caught()) {
            return true;
        }
    }
}

void PathSteps::move_with_middle_button(const WindowLook& l,
                                        std::initializer_list<Point> client) const {
    if (client.size() == 0) {
        return;
    }
    x().fake_motion(on_client(l, client.begin()->x, client.begin()->y));
    x().fake_button(2, true);
    for (auto it = client.begin() + 1; it != client.end(); ++it) {
        x().fake_motion(on_client(l, it->x, it->y));
    }
    x().fake_button(2, false);
    const Point last = on_client(l, std::prev(client.end())->x, std::prev(client.end())->y);
    const bool passed = wait_until(
        [&] {
            const Point now = x().pointer();
            return now.x == last.x && now.y == last.y && !x().any_button_held();
        },
        3s);
    if (!passed) {
        throw std::runtime_error("the server did not pass the middle-button move on");
    }
}

bool PathSteps::picture_shown() const {
    auto now = look();
    return now && topmost_magenta_row(client_pixels(*now), 32, 382).has_value();
}

bool PathSteps::command_line_shown(const WindowLook& l) const {
    auto current = look();
    if (!current) {
        return false;
    }
    Image pixels = client_pixels(*current);
    const int top = l.frame.height - 75;
    // Right of the line the form's face shows; where it is dark too, the window has not
    // been repainted yet after a move, and what looks like the line is not.
    return has_dark_box(pixels, 4, 116, top, l.client.height) &&
           !has_dark_box(pixels, 130, 240, top, l.client.height);
}

bool PathSteps::wide_command_line_shown(const WindowLook& l) const {
    auto current = look();
    if (!current) {
        return false;
    }
    Image pixels = client_pixels(*current);
    const int top = l.frame.height - 75;
    return has_dark_box(pixels, 4, 676, top, l.client.height) &&
           !has_dark_box(pixels, 4, 676, 0, top - 30);
}

int PathSteps::key_box_inked_columns() const {
    auto now = look();
    if (!now) {
        return -1;
    }
    Image pixels = client_pixels(*now);
    std::set<int> columns;
    for (int y = 114; y < 132; ++y) {
        for (int x = 130; x < 200; ++x) {
            if (pixels.at(x, y).luminance() < 80) {
                columns.insert(x);
            }
        }
    }
    return static_cast<int>(columns.size());
}

bool PathSteps::label_shown(int menu_bar_height) const {
    auto now = look();
    // Above the key box, which may hold digits.
    return now && dark_pixels(client_pixels(*now), {88, menu_bar_height + 76, 220, 34}) > 20;
}

bool PathSteps::status_bar_shown() const {
    auto now = look();
    if (!now) {
        return false;
    }
    Image pixels = client_pixels(*now);
    const Rgb face = pixels.at(5, 60);
    int other = 0;
    for (int y = std::max(0, pixels.height() - 19); y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            other += pixels.at(x, y) == face ? 0 : 1;
        }
    }
    // Each panel's bevel runs around it: well over a thousand pixels for the two.
    return other > 1000;
}

int PathSteps::status_text_pixels() const {
    auto now = look();
    if (!now) {
        return -1;
    }
    Image pixels = client_pixels(*now);
    return dark_pixels(pixels, {53, pixels.height() - 17, 250, 15});
}

int PathSteps::menu_items() const {
    auto current = look();
    return current ? word_groups(client_pixels(*current), 2, 18) : -1;
}

std::optional<Image> PathSteps::level_item() const {
    auto now = look();
    if (!now) {
        return std::nullopt;
    }
    std::optional<Rect> menu;
    for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
        input().click(3, on_client(*now, 200, 250));
        wait_until(
            [&] {
                auto popups = x().popups_of(game().pid());
                if (popups.size() == 1) {
                    menu = popups.front();
                }
                return menu.has_value();
            },
            700ms);
    }
    if (!menu) {
        return std::nullopt;
    }
    std::optional<Image> item = drawn_popup(*menu);
    press({keycode::kEscape});
    wait_until([&] { return x().popups_of(game().pid()).empty(); }, 2s);
    return item;
}

Image PathSteps::settled_client_pixels(const WindowLook& l) const {
    std::optional<Image> settled;
    wait_until(
        [&] {
            Image now = client_pixels(l);
            const bool same = settled && *settled == now;
            settled = std::move(now);
            return same;
        },
        2s, 100ms);
    return *settled;
}

void PathSteps::expect_window_stands_still(const WindowLook& still, int line_top) const {
    const Image before = settled_client_pixels(still);
    std::this_thread::sleep_for(600ms);
    auto later = look();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->frame, still.frame);
    const Image after = client_pixels(*later);
    int changed = 0;
    for (int y = 0; y < std::min({line_top, before.height(), after.height()}); ++y) {
        for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
            changed += before.at(x, y) == after.at(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(changed, 0) << "the window still changes";
}

bool PathSteps::is_dialog(const WindowLook& l) {
    return std::find(l.types.begin(), l.types.end(), "_NET_WM_WINDOW_TYPE_DIALOG") != l.types.end();
}

}  // namespace klyuchik::e2e
