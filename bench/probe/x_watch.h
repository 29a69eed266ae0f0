#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/record.h>
#include <sys/types.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace klyuchik::bench {

using Clock = std::chrono::steady_clock;

// Milliseconds from `from` to `to`.
inline double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A top-level window of the watched process, as the window manager and the server show it.
struct ClientWindow {
    Window id = 0;
    Window frame = 0;  // the window manager's frame it was reparented into
    bool mapped = false;
    Clock::time_point mapped_at;
    int width = 0;
    int height = 0;
    std::array<long, 4> extents{};  // left, right, top, bottom
    std::string title;
    Damage damage = 0;

    int outer_width() const { return static_cast<int>(width + extents[0] + extents[1]); }
    int outer_height() const { return static_cast<int>(height + extents[2] + extents[3]); }
    bool framed() const { return extents[2] > 0; }
    bool sizeable() const { return extents[3] == 5; }
    bool fixed() const { return framed() && extents[3] == 1; }
    bool untitled() const { return title.find_first_not_of(' ') == std::string::npos; }
};

// Watches a process's top-level windows through X events alone: new top-level windows show up as
// children of the root (SubstructureNotify), a window is the process's when its _NET_WM_PID says
// so, and from then on its map, expose, damage, property and frame events are timestamped as they
// arrive. Also drives real input through XTest and counts the process's X requests (RECORD).
class XWatch {
  public:
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    void Follow(pid_t pid) { pid_ = pid; }

    // Handles events as they come until `done` holds (checked after every event and at the
    // deadline) or the deadline passes.
    bool RunUntil(const std::function<bool()>& done, Clock::time_point deadline);
    void RunFor(std::chrono::milliseconds period) {
        RunUntil([] { return false; }, Clock::now() + period);
    }

    // The process's window that was mapped last and is still mapped (else the last one mapped).
    const ClientWindow* Main() const;
    bool MainActive() const;

    // Moments seen so far, on the steady clock.
    std::optional<Clock::time_point> first_map, first_expose, first_damage;
    std::vector<Clock::time_point> damages;  // of the process's windows
    std::vector<Clock::time_point> unmaps;   // unmaps and destructions of its windows
    struct FrameMove {
        Clock::time_point at;
        int x, y;
    };
    std::vector<FrameMove> frame_moves;  // the main window's frame moving on the screen
    struct Configure {
        Clock::time_point at;
        Window window;
        int x, y, width, height;
    };
    std::vector<Configure> client_configures;  // the server's own, of the process's windows
    std::vector<Configure> frame_configures;   // of the main window's frame, moved or resized

    // Real input, flushed to the server before returning.
    void KeysDown(std::initializer_list<unsigned> keycodes);
    void KeysUp(std::initializer_list<unsigned> keycodes);
    struct Point {
        int x, y;
    };
    // Presses the left button at `from`, moves through the points and releases at the last one,
    // handling events meanwhile so that the game sees each move.
    void Drag(Point from, const std::vector<Point>& through);
    // The main window's client origin on the screen.
    Point ClientOrigin() const;
    // Asks for a new client size as another program may (the window manager applies it).
    void ResizeMain(int width, int height);

    // The first row of the main window's client where a dark box spans the columns
    // [from_x, to_x) and the row above it does not, from one read of that strip of its pixels;
    // nothing when there is none or the window cannot be read.
    std::optional<int> DarkBoxTop(int from_x, int to_x);
    // Whether a repaint of the process's windows is already queued behind the events handled:
    // pixels read now may hold its drawing too.
    bool DamageQueued();

    // Counts the requests the process sends to the server between the two calls.
    void StartCountingRequests();
    long StopCountingRequests();

  private:
    void Handle(XEvent& event);
    void Consider(Window window);
    void Adopt(Window window);
    ClientWindow* Find(Window window);
    void ReadTitle(ClientWindow& client);
    void ReadExtents(ClientWindow& client);
    std::optional<long> ReadCardinal(Window window, Atom property);
    static void OnRecorded(XPointer self, XRecordInterceptData* data);

    Display* display_;
    Window root_;
    int damage_event_ = 0;
    int damage_error_ = 0;
    pid_t pid_ = 0;
    Atom net_wm_pid_, net_wm_name_, wm_name_, net_frame_extents_, utf8_string_, net_active_window_;
    std::map<Window, ClientWindow> clients_;
    Window active_ = 0;

    Display* record_display_ = nullptr;  // RECORD delivers its data on a connection of its own
    XRecordContext record_context_ = 0;
    long recorded_requests_ = 0;
};

}  // namespace klyuchik::bench
