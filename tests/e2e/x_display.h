#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Xlib's own types, without pulling its macros (None, Bool, Status...) into every test.
struct _XDisplay;
using XWindow = unsigned long;

namespace klyuchik::e2e {

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
    int luminance() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

// Pixels read back from the server, row by row.
class Image {
  public:
    Image(int width, int height) : width_(width), height_(height), pixels_(width * height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[y * width_ + x]; }
    void set(int x, int y, Rgb colour) { pixels_[y * width_ + x] = colour; }
    // The same size and the same colour at every pixel.
    bool operator==(const Image&) const = default;

  private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// WM_NORMAL_HINTS as far as the frame depends on it.
struct NormalHints {
    std::optional<std::array<int, 2>> min_size;
    std::optional<std::array<int, 2>> max_size;
    // The window manager refuses user resizing when the minimum equals the maximum.
    bool fixed() const { return min_size && max_size && *min_size == *max_size; }
};

// _MOTIF_WM_HINTS: flags, functions, decorations (the input mode and status are not used).
struct MotifHints {
    static constexpr unsigned long kFunctionsFlag = 1;
    static constexpr unsigned long kDecorationsFlag = 2;
    static constexpr unsigned long kFunctionAll = 1;
    static constexpr unsigned long kFunctionResize = 2;
    static constexpr unsigned long kFunctionMove = 4;
    static constexpr unsigned long kFunctionMinimize = 8;
    static constexpr unsigned long kFunctionMaximize = 16;
    static constexpr unsigned long kFunctionClose = 32;
    static constexpr unsigned long kDecorAll = 1;
    static constexpr unsigned long kDecorBorder = 2;
    static constexpr unsigned long kDecorResizeH = 4;
    static constexpr unsigned long kDecorTitle = 8;
    static constexpr unsigned long kDecorMenu = 16;
    static constexpr unsigned long kDecorMinimize = 32;
    static constexpr unsigned long kDecorMaximize = 64;

    unsigned long flags = 0;
    unsigned long functions = 0;
    unsigned long decorations = 0;
};

// One picture of _NET_WM_ICON: pixels row by row, 0xAARRGGBB, not premultiplied.
struct WindowIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

struct CursorImage {
    int width = 0;
    int height = 0;
    int visible_pixels = 0;  // pixels with a non-zero alpha
};

// One client connection to a display, with the queries a test makes about windows.
// X errors (a window that went away meanwhile) are ignored, never fatal.
class XDisplay {
  public:
    explicit XDisplay(const std::string& name);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    _XDisplay* raw() const { return display_; }
    XWindow root() const;
    Rect screen() const;
    unsigned long atom(const char* name) const;
    std::string atom_name(unsigned long atom) const;
    void sync() const;

    bool window_manager_running() const;
    // Whether a window mapped now gets managed. openbox announces itself before it is ready
    // and drops a map request that comes in that gap, so this maps a probe until one sticks.
    bool window_manager_manages_windows(std::chrono::milliseconds timeout) const;
    std::vector<XWindow> client_list() const;
    // _NET_CLIENT_LIST_STACKING: the managed windows from the bottom of the stack to the top.
    std::vector<XWindow> stacking_order() const;
    // Managed top-level windows whose _NET_WM_PID is `pid`.
    std::vector<XWindow> clients_of(pid_t pid) const;
    std::optional<long> pid_of(XWindow window) const;
    XWindow active_window() const;
    // The window that has the keyboard focus now, as the X server sees it.
    XWindow input_focus() const;

    std::string title(XWindow window) const;      // _NET_WM_NAME, UTF-8
    std::string icon_name(XWindow window) const;  // _NET_WM_ICON_NAME, what taskbars may show
    // _NET_WM_VISIBLE_NAME: the title as the window manager draws it, where it differs.
    std::string visible_name(XWindow window) const;
    std::vector<WindowIcon> icons(XWindow window) const;  // _NET_WM_ICON, as the program set it
    std::vector<std::string> window_types(XWindow window) const;
    std::vector<std::string> net_wm_state(XWindow window) const;
    std::vector<std::string> allowed_actions(XWindow window) const;          // set by the manager
    std::optional<std::array<long, 4>> frame_extents(XWindow window) const;  // l, r, t, b
    std::optional<MotifHints> motif_hints(XWindow window) const;
    NormalHints normal_hints(XWindow window) const;
    XWindow transient_for(XWindow window) const;
    bool viewable(XWindow window) const;
    // Screen rectangles of the shown menus of the process: windows the manager never sees
    // (override-redirect), as Qt opens its pop-up menus.
    std::vector<Rect> popups_of(pid_t pid) const;

    // The client area on the screen, and the outer (frame) rectangle around it.
    Rect client_geometry(XWindow window) const;
    Rect frame_geometry(XWindow window) const;
    // For a manager whose frame window reaches beyond the frame the player sees (mutter's
    // invisible resize borders): the outer rectangle is then the client grown by the extents.
    void measure_frames_by_extents() { frames_by_extents_ = true; }

    // Pixels of an area of a window (window coordinates) or of the screen.
    Image grab(XWindow window, Rect area) const;
    Image grab_screen(Rect area) const;

    // Where the server has the pointer and whether any of its buttons is held, as far as it has
    // processed the pointer's events: while a grab holds the pointer frozen, neither moves on.
    Point pointer() const;
    bool any_button_held() const;
    CursorImage cursor() const;  // the pointer as the server draws it now

    // Requests through the window manager, as a pager or taskbar sends them.
    void request_close(XWindow window) const;
    // WM_DELETE_WINDOW to the window itself, as a window manager that knows no _NET_CLOSE_WINDOW
    // (weston) sends it when the player closes the window.
    void send_delete_window(XWindow window) const;
    void request_activate(XWindow window) const;
    // _NET_MOVERESIZE_WINDOW: the manager resizes the client to `width` x `height` as it would
    // for the player dragging a border.
    void request_resize(XWindow window, int width, int height) const;
    // WM_CHANGE_STATE to IconicState, as a taskbar or a minimise button asks the manager.
    void request_iconify(XWindow window) const;
    // The same, and whether the manager unmapped the window for it within the timeout: a
    // window minimised and brought back at once may never be seen minimised by polling.
    bool iconify_seen_unmapped(XWindow window, std::chrono::milliseconds timeout) const;
    // The first field of WM_STATE (1 normal, 3 iconic), 0 without the property (withdrawn).
    long wm_state(XWindow window) const;

    // Maps a plain window of another program (this connection) for the window manager to
    // manage, as when the player turns to another program; it goes with the connection.
    XWindow open_other_window(Rect where) const;

    // XTest and XKB, for what xdotool cannot do.
    void fake_key(unsigned keycode, bool press) const;
    // The pointer and its buttons through XTest, without a process of its own per event, for
    // clicks that must come quickly one after the other.
    void fake_motion(Point to) const;
    void fake_button(unsigned button, bool press) const;
    void lock_group(int group) const;
    int locked_group() const;

  private:
    std::vector<unsigned long> cardinals(XWindow window, const char* property,
                                         unsigned long type) const;
    std::vector<std::string> atom_list(XWindow window, const char* property) const;

    _XDisplay* display_ = nullptr;
    bool frames_by_extents_ = false;
};

}  // namespace klyuchik::e2e
