#include "game_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "wait.h"

namespace klyuchik::e2e {
namespace {

std::filesystem::path game_binary() {
    if (const char* path = std::getenv("KLYUCHIK_BINARY"); path != nullptr && *path != '\0') {
        return path;
    }
    return KLYUCHIK_DEFAULT_BINARY;
}

std::filesystem::path make_work_dir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/klyuchik-e2e-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// Reads a look until it satisfies the condition; the last look read either way.
std::optional<WindowLook> await_reading(const std::function<std::optional<WindowLook>()>& read,
                                        const std::function<bool(const WindowLook&)>& condition,
                                        std::chrono::milliseconds timeout) {
    std::optional<WindowLook> last;
    wait_until(
        [&] {
            auto now = read();
            if (now) {
                last = now;
            }
            return now && condition(*now);
        },
        timeout);
    return last;
}

void print_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::cerr << "---- " << path.filename().string() << " ----\n" << text.str() << '\n';
}

}  // namespace

bool WindowLook::has_action(const std::string& name) const {
    return std::find(allowed_actions.begin(), allowed_actions.end(), name) != allowed_actions.end();
}

bool WindowLook::is_utility() const {
    return !types.empty() && types.front() == "_NET_WM_WINDOW_TYPE_UTILITY";
}

bool WindowLook::fixed_frame() const {
    return normal_hints.fixed() && extents && (*extents)[2] > 0 &&
           !has_action("_NET_WM_ACTION_RESIZE");
}

bool WindowLook::sizeable_frame() const {
    return !normal_hints.fixed() && extents && (*extents)[2] > 0 &&
           has_action("_NET_WM_ACTION_RESIZE");
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << rect.width << 'x' << rect.height << '+' << rect.x << '+' << rect.y;
}

bool client_inside_extents(const WindowLook& l) {
    if (!l.extents) {
        return false;
    }
    const auto [left, right, top, bottom] = *l.extents;
    return l.client == Rect{l.frame.x + static_cast<int>(left), l.frame.y + static_cast<int>(top),
                            l.frame.width - static_cast<int>(left + right),
                            l.frame.height - static_cast<int>(top + bottom)};
}

std::ostream& operator<<(std::ostream& out, const WindowLook& look) {
    out << "{window 0x" << std::hex << look.window << std::dec << ", title \"" << look.title
        << "\", client " << look.client << ", frame " << look.frame << ", extents ";
    if (look.extents) {
        out << (*look.extents)[0] << ',' << (*look.extents)[1] << ',' << (*look.extents)[2] << ','
            << (*look.extents)[3];
    } else {
        out << "none";
    }
    out << ", types";
    for (const auto& type : look.types) {
        out << ' ' << type;
    }
    out << ", min ";
    if (look.normal_hints.min_size) {
        out << (*look.normal_hints.min_size)[0] << 'x' << (*look.normal_hints.min_size)[1];
    } else {
        out << "none";
    }
    out << ", max ";
    if (look.normal_hints.max_size) {
        out << (*look.normal_hints.max_size)[0] << 'x' << (*look.normal_hints.max_size)[1];
    } else {
        out << "none";
    }
    if (look.motif) {
        out << ", motif flags " << look.motif->flags << " functions " << look.motif->functions
            << " decorations " << look.motif->decorations;
    }
    out << ", actions";
    for (const auto& action : look.allowed_actions) {
        out << ' ' << action;
    }
    return out << '}';
}

void GameTest::SetUp() {
    work_dir_ = make_work_dir();
    session_ =
        std::make_unique<XSession>(work_dir_, openbox_config(work_dir_), desktop(), screen());
    input_ = std::make_unique<Input>(*session_);
    before_game();
    SpawnOptions options;
    options.argv = {game_binary().string()};
    options.env = session_->environment();
    // Under Wayland the game picks its platform itself, as a player's would.
    options.env["QT_QPA_PLATFORM"] = on_xwayland(desktop()) ? "" : "xcb";
    options.env["LANG"] = "C.UTF-8";
    options.log_path = (work_dir_ / "game.log").string();
    configure_game(options);
    game_ = std::make_unique<ChildProcess>(options);
}

void GameTest::TearDown() {
    bool failed = HasFailure();
    if (failed && session_) {
        try {
            input_->screenshot(work_dir_ / "screen.png");
        } catch (const std::exception&) {
        }
    }
    game_.reset();
    input_.reset();
    session_.reset();
    if (failed) {
        print_file(work_dir_ / "game.log");
        std::cerr << "kept for inspection: " << work_dir_.string() << '\n';
    } else {
        std::error_code ignored;
        std::filesystem::remove_all(work_dir_, ignored);
    }
}

std::optional<XWindow> GameTest::main_window() const {
    std::vector<XWindow> visible;
    for (XWindow window : x().clients_of(game_->pid())) {
        if (x().viewable(window)) {
            visible.push_back(window);
        }
    }
    if (visible.size() != 1) {
        return std::nullopt;
    }
    return visible.front();
}

std::optional<WindowLook> GameTest::look() const {
    auto window = main_window();
    if (!window) {
        return std::nullopt;
    }
    return look_of(*window);
}

std::optional<WindowLook> GameTest::look_of(XWindow window) const {
    WindowLook result;
    result.window = window;
    result.title = x().title(window);
    result.types = x().window_types(window);
    result.allowed_actions = x().allowed_actions(window);
    result.normal_hints = x().normal_hints(window);
    result.motif = x().motif_hints(window);
    result.extents = x().frame_extents(window);
    // The client and the frame are read by separate requests, and the window may move or take
    // its new size in between (level 4 moves it, then resizes it a tick later): read again
    // until the client is the same on both sides of the frame, so that both are of one moment.
    for (int attempt = 0; attempt < 20; ++attempt) {
        result.client = x().client_geometry(window);
        result.frame = x().frame_geometry(window);
        if (x().client_geometry(window) == result.client) {
            break;
        }
    }
    // The manager's word alone can be stale for a moment while a rebuilt window is unmapped;
    // keys go where the server's focus is.
    result.active = x().active_window() == window && x().input_focus() == window;
    // A frame rebuild may have unmapped the window while it was read: the hints and extents
    // read may then be those the game wrote for its next frame, not what the player sees.
    if (!x().viewable(window)) {
        return std::nullopt;
    }
    return result;
}

std::optional<WindowLook> GameTest::await_look(
    const std::function<bool(const WindowLook&)>& condition,
    std::chrono::milliseconds timeout) const {
    return await_reading([this] { return look(); }, condition, timeout);
}

std::optional<WindowLook> GameTest::await_look_of(
    XWindow window, const std::function<bool(const WindowLook&)>& condition,
    std::chrono::milliseconds timeout) const {
    return await_reading([this, window] { return look_of(window); }, condition, timeout);
}

std::optional<WindowLook> GameTest::first_look() const {
    std::optional<WindowLook> first;
    wait_until(
        [&] {
            first = look();
            return first.has_value();
        },
        std::chrono::seconds(10), std::chrono::milliseconds(1));
    return first;
}

WindowLook GameTest::await_main_window(std::chrono::milliseconds timeout) const {
    auto found = await_look([](const WindowLook&) { return true; }, timeout);
    if (found) {
        return *found;
    }
    // Say what the player would have seen instead, so that a log tells a slow start from a
    // game that ended or one whose windows the manager never listed.
    std::string why = "the game showed no window: ";
    if (const std::optional<ExitStatus> ended =
            game_->wait_for_exit(std::chrono::milliseconds(0))) {
        why += ended->exited ? "it exited with status " + std::to_string(ended->code)
                             : "it was killed by signal " + std::to_string(ended->signal);
    } else {
        std::size_t viewable = 0;
        const std::vector<XWindow> clients = x().clients_of(game_->pid());
        for (XWindow window : clients) {
            viewable += x().viewable(window) ? 1 : 0;
        }
        why += "it is running with " + std::to_string(clients.size()) + " managed windows, " +
               std::to_string(viewable) + " of them viewable";
    }
    throw std::runtime_error(why);
}

std::vector<WindowIcon> GameTest::await_main_window_icons(std::size_t sizes,
                                                          std::chrono::milliseconds timeout) const {
    std::vector<WindowIcon> icons;
    wait_until(
        [&] {
            const std::optional<XWindow> window = main_window();
            icons = window ? x().icons(*window) : std::vector<WindowIcon>{};
            return icons.size() == sizes;
        },
        timeout);
    return icons;
}

Point GameTest::main_line_point(XWindow main, int left, int scale) const {
    // The line's first dark row at or below its top, in the window's own pixels, which the
    // window's moves do not shift; the point is in the middle of its 19 dark rows, so that it
    // stays on the line however the window trembles within its square.
    // A frame rebuild unmaps the window for a moment, and its pixels cannot be read then: read
    // them once it is back.
    Rect client;
    int top = 0;
    std::optional<Image> grabbed;
    wait_until(
        [&] {
            if (!x().viewable(main)) {
                return false;
            }
            client = x().client_geometry(main);
            top = x().frame_geometry(main).height - 75 * scale;
            try {
                grabbed = x().grab(main, {0, 0, client.width, client.height});
            } catch (const std::runtime_error&) {
                return false;
            }
            return true;
        },
        3s);
    if (!grabbed) {
        throw std::runtime_error("the main window was not shown to find its line");
    }
    const Image& pixels = *grabbed;
    int first = top + 1;
    for (int y = std::max(top, 0); y < pixels.height(); ++y) {
        if (has_dark_box(pixels, 4 * scale, 116 * scale, y, y + 1)) {
            first = y;
            break;
        }
    }
    return {client.x + left, client.y + first + 9 * scale};
}

bool GameTest::key_box_shown() const {
    auto now = look();
    if (!now) {
        return false;
    }
    Image pixels = client_pixels(*now);
    int white = 0;
    for (int y = 115; y < 130; ++y) {
        for (int x = 131; x < 198; ++x) {
            const Rgb p = pixels.at(x, y);
            white += p.r == 255 && p.g == 255 && p.b == 255 ? 1 : 0;
        }
    }
    return white > 500;
}

Point GameTest::on_client(const WindowLook& look, int x, int y) const {
    return {look.client.x + x, look.client.y + y};
}

// Read off the screen, as a player sees it: the game's own window may be unmapped for a moment
// while its frame is rebuilt, and reading it then would fail.
Image GameTest::client_pixels(const WindowLook& look) const {
    return x().grab_screen(look.client);
}

std::optional<Image> GameTest::drawn_popup(const Rect& menu) const {
    std::optional<Image> last;
    std::optional<Image> drawn;
    wait_until(
        [&] {
            Image now = x().grab_screen(menu);
            const int dark = dark_pixels(now, {0, 0, now.width(), now.height()});
            const bool painted = dark > 0 && dark * 2 < now.width() * now.height();
            if (painted && last && *last == now) {
                drawn = std::move(now);
                return true;
            }
            last = std::move(now);
            return false;
        },
        2s, 20ms);
    return drawn;
}

void GameTest::press(std::initializer_list<unsigned> keycodes) const {
    input().key(keycodes);
}

void GameTest::drag_up_and_left_out_of_window(const WindowLook& look, int scale) const {
    // From the bare client area to well beyond 100 left of and 200 above its corner.
    Point start = on_client(look, 20 * scale, 200 * scale);
    input().drag(1, start,
                 {{start.x - 40 * scale, start.y - 100 * scale},
                  {look.client.x - 130 * scale, look.client.y - 240 * scale},
                  {look.client.x - 140 * scale, look.client.y - 250 * scale}});
}

void GameTest::drag_down_and_right_out_of_window(const WindowLook& look, int scale) const {
    // The margin beyond 800 x 600 also covers a menu bar strip above the client area.
    Point start = on_client(look, 20 * scale, 200 * scale);
    input().drag(1, start,
                 {{start.x + 100 * scale, start.y + 100 * scale},
                  {look.client.x + 830 * scale, look.client.y + 640 * scale},
                  {look.client.x + 840 * scale, look.client.y + 650 * scale}});
}

void GameTest::press_level_six_chord() const {
    press({keycode::kShiftLeft, keycode::kAltLeft, keycode::kC});
}

bool is_magenta(Rgb colour) {
    return colour.r > 200 && colour.g < 60 && colour.b > 200;
}

std::optional<int> topmost_magenta_row(const Image& image, int from_x, int to_x) {
    to_x = std::min(to_x, image.width());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(from_x, 0); x < to_x; ++x) {
            if (is_magenta(image.at(x, y))) {
                return y;
            }
        }
    }
    return std::nullopt;
}

bool has_dark_box(const Image& image, int from_x, int to_x, int from_y, int to_y) {
    to_x = std::min(to_x, image.width());
    to_y = std::min(to_y, image.height());
    for (int y = std::max(from_y, 0); y < to_y; ++y) {
        int dark = 0;
        for (int x = from_x; x < to_x; ++x) {
            if (image.at(x, y).luminance() < 80) {
                ++dark;
            }
        }
        if (to_x > from_x && dark * 10 >= (to_x - from_x) * 9) {
            return true;
        }
    }
    return false;
}

int dark_pixels(const Image& image, Rect area) {
    int count = 0;
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, image.height()); ++y) {
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, image.width()); ++x) {
            if (image.at(x, y).luminance() < 80) {
                ++count;
            }
        }
    }
    return count;
}

int word_groups(const Image& image, int from_y, int to_y) {
    constexpr int kGap = 8;  // wider than the space between two letters of one word
    int groups = 0;
    int blank_run = kGap;
    for (int x = 0; x < image.width(); ++x) {
        bool inked = false;
        for (int y = std::max(from_y, 0); y < std::min(to_y, image.height()) && !inked; ++y) {
            inked = image.at(x, y).luminance() < 80;
        }
        if (inked) {
            if (blank_run >= kGap) {
                ++groups;
            }
            blank_run = 0;
        } else {
            ++blank_run;
        }
    }
    return groups;
}

}  // namespace klyuchik::e2e
