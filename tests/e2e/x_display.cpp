/*
 * Inspects and drives an X11 desktop for tests over one Xlib connection. Window facts come mostly
 * from properties read through `read_property`, while geometry, stacking and pixels come from
 * direct server queries. Changes are requested in two ways: client messages that ask the window
 * manager to act, and XTest or XKB calls that imitate a user's input. Protocol errors are
 * swallowed process-wide, so a query about a vanished window usually ends as an empty, zero or
 * false result. The sending calls return once the server has handled them, not once the manager or
 * the game has reacted, so a caller has to wait for the effect.
 */
#include "x_display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "wait.h"

namespace klyuchik::e2e {
namespace {

// Windows of the game come and go while a test looks at them; a request about a window that
// is gone must fail softly instead of ending the test process.
int ignore_error(Display*, XErrorEvent*) {
    // Xlib ignores this value; returning at all is what matters, since its default handler exits
    // the process. The failed call then reports through its own result, such as a null image or a
    // zero status.
    return 0;
}

// A `type` of None means the property is absent or could not be read. A set `type` with no data
// means it exists but is empty, or has another type than the one asked for. `client_list` depends
// on that difference.
struct Property {
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> bytes;  // format 8
    std::vector<unsigned long> items;  // format 16 or 32, as Xlib hands them out
};

// `length` counts 32-bit units, as the protocol does.
Property read_property(Display* display, Window window, Atom property, Atom type,
                       long length = 65536) {
    Property result;
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Offset 0 and `length` bound the read: the default 65536 units hold 262144 bytes of text or
    // 65536 window ids. False leaves the property in place for its other readers.
    if (XGetWindowProperty(display, window, property, 0, length, False, type, &actual_type,
                           &actual_format, &count, &after, &data) != Success) {
        return result;
    }
    result.type = actual_type;
    result.format = actual_format;
    if (data != nullptr) {
        // `count` is in units of the actual format, not bytes, so the pointer must be cast to the
        // matching type before it is advanced.
        if (actual_format == 8) {
            result.bytes.assign(data, data + count);
        } else if (actual_format == 16) {
            auto* values = reinterpret_cast<unsigned short*>(data);
            result.items.assign(values, values + count);
        } else if (actual_format == 32) {
            // Format 32 arrives as C longs, which take 8 bytes each on 64-bit Linux. Reading them
            // as 32-bit integers would yield a zero between the values.
            auto* values = reinterpret_cast<unsigned long*>(data);
            result.items.assign(values, values + count);
        }
        XFree(data);
    }
    return result;
}

// The event is delivered to the root, but `window` inside it names the window the request is
// about.
void send_to_root(Display* display, Window window, Atom message, std::array<long, 5> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    for (size_t i = 0; i < data.size(); ++i) {
        event.xclient.data.l[i] = data[i];
    }
    // These two masks route the event to whoever manages the root's children, which is the window
    // manager. With none running, it has no effect.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

// Scales one colour channel to 0..255, whatever its width. With mask 0xf800 and pixel 0x8410, the
// shift is 11, the value 16 and the maximum 31, giving 16 * 255 / 31 = 131. The mask must be one
// unbroken run of bits.
int channel(unsigned long pixel, unsigned long mask) {
    // A zero mask would never end the loop below, and would make the later division one by zero.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    unsigned long value = (pixel & mask) >> shift;
    unsigned long max = mask >> shift;
    return static_cast<int>(value * 255 / max);
}

// Where the pointer is on the screen, and the buttons and modifiers held.
struct PointerState {
    Point at;
    unsigned int mask = 0;
};

PointerState query_pointer(Display* display, Window root) {
    Window root_return = None;
    Window child = None;
    PointerState state;
    int x = 0;
    int y = 0;
    // Asked of the root; the child window and the window-relative `x` and `y` are required by the
    // call but dropped.
    XQueryPointer(display, root, &root_return, &child, &state.at.x, &state.at.y, &x, &y,
                  &state.mask);
    return state;
}

}  // namespace

XDisplay::XDisplay(const std::string& name) {
    // The handler belongs to the process, not to this connection, so it also covers other displays
    // opened here. It does not cover a lost connection, which Xlib handles separately.
    XSetErrorHandler(ignore_error);
    display_ = XOpenDisplay(name.c_str());
    if (display_ == nullptr) {
        // A throwing constructor skips the destructor, so `XCloseDisplay` is not reached with a
        // null display.
        throw std::runtime_error("cannot open display " + name);
    }
}

XDisplay::~XDisplay() {
    XCloseDisplay(display_);
}

XWindow XDisplay::root() const {
    return DefaultRootWindow(display_);
}

Rect XDisplay::screen() const {
    int number = DefaultScreen(display_);
    return {0, 0, DisplayWidth(display_, number), DisplayHeight(display_, number)};
}

unsigned long XDisplay::atom(const char* name) const {
    // False creates the atom if nobody has used the name yet. Reading a property by such a new
    // atom simply finds nothing.
    return XInternAtom(display_, name, False);
}

std::string XDisplay::atom_name(unsigned long value) const {
    char* name = XGetAtomName(display_, value);
    // Null means the value is no valid atom; the caller gets an empty name.
    if (name == nullptr) {
        return {};
    }
    std::string result = name;
    XFree(name);
    return result;
}

void XDisplay::sync() const {
    // False keeps events already queued. True would discard them, including an unmap event that
    // `iconify_seen_unmapped` may be looking for.
    XSync(display_, False);
}

// Serves windows and atoms as well as numbers, depending on `type`. A missing property, a
// different type and 8-bit data all give an empty list.
std::vector<unsigned long> XDisplay::cardinals(XWindow window, const char* property,
                                               unsigned long type) const {
    return read_property(display_, window, atom(property), type).items;
}

std::vector<std::string> XDisplay::atom_list(XWindow window, const char* property) const {
    std::vector<std::string> names;
    for (unsigned long value : cardinals(window, property, XA_ATOM)) {
        // An atom without a name is kept as an empty string, so the result has as many entries as
        // the property. Each name costs a round trip to the server.
        names.push_back(atom_name(value));
    }
    return names;
}

bool XDisplay::window_manager_running() const {
    // EWMH: the root names a child window that names itself with the same property.
    auto check = cardinals(root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty()) {
        return false;
    }
    // A manager that died may leave its property on the root. The window it names is then gone or
    // belongs to someone else, so this second read comes back empty or different.
    auto self = cardinals(check.front(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !self.empty() && self.front() == check.front();
}

// Proves management by experiment: a 1 x 1 window must enter the client list once mapped and leave
// it once destroyed. A zero `timeout` returns false without mapping the probe.
bool XDisplay::window_manager_manages_windows(std::chrono::milliseconds timeout) const {
    Window probe = XCreateSimpleWindow(display_, root(), 0, 0, 1, 1, 0, 0, 0);
    auto listed = [&] {
        auto clients = client_list();
        return std::find(clients.begin(), clients.end(), probe) != clients.end();
    };
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool managed = false;
    // A map made while no manager is listening produces no request for it to see later, so each
    // round unmaps and maps again. The deadline is checked only between rounds, so the last wait
    // may run past it.
    while (!managed && std::chrono::steady_clock::now() < deadline) {
        XUnmapWindow(display_, probe);
        XMapWindow(display_, probe);
        XSync(display_, False);
        managed = wait_until(listed, std::chrono::milliseconds(300));
    }
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    // Waits for the probe to vanish so that it does not appear in a later `client_list`. This wait
    // has its own limit, on top of `timeout`.
    return managed && wait_until([&] { return !listed(); }, std::chrono::seconds(5));
}

std::vector<XWindow> XDisplay::client_list() const {
    const Property list = read_property(display_, root(), atom("_NET_CLIENT_LIST"), XA_WINDOW);
    // The type is tested rather than the items: an empty list from a manager that does keep one is
    // a true answer and must not start the tree walk.
    if (list.type != None) {
        return list.items;
    }
    // A manager that keeps no list (weston): its clients carry WM_STATE, framed or not.
    std::vector<XWindow> clients;
    const Atom wm_state = atom("WM_STATE");
    auto children_of = [&](Window window) {
        Window root_return = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;
        // A zero status means the window went away between being listed and being asked; it then
        // counts as childless.
        if (XQueryTree(display_, window, &root_return, &parent, &children, &count) != 0 &&
            children != nullptr) {
            result.assign(children, children + count);
            XFree(children);
        }
        return result;
    };
    auto managed = [&](Window window) {
        // WM_STATE uses its own atom as its type and holds two units, hence the 2. Only its
        // presence counts here, so iconified windows are listed too.
        return read_property(display_, window, wm_state, wm_state, 2).type == wm_state;
    };
    // An unframed client carries the mark itself; a framed one is looked for one level down,
    // inside its frame. Skipping the children of a marked window keeps its inner windows from
    // being tested as clients.
    for (Window top : children_of(root())) {
        if (managed(top)) {
            clients.push_back(top);
            continue;
        }
        for (Window inner : children_of(top)) {
            if (managed(inner)) {
                clients.push_back(inner);
            }
        }
    }
    return clients;
}

std::optional<long> XDisplay::pid_of(XWindow window) const {
    auto values = cardinals(window, "_NET_WM_PID", XA_CARDINAL);
    if (values.empty()) {
        return std::nullopt;
    }
    return static_cast<long>(values.front());
}

std::vector<XWindow> XDisplay::clients_of(pid_t pid) const {
    std::vector<XWindow> result;
    for (XWindow window : client_list()) {
        // An empty optional equals no number, so windows without a process id are left out.
        if (pid_of(window) == static_cast<long>(pid)) {
            result.push_back(window);
        }
    }
    return result;
}

XWindow XDisplay::active_window() const {
    auto values = cardinals(root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // 0 stands both for a missing property and for a manager that reports no active window.
    return values.empty() ? 0 : values.front();
}

// The server's keyboard focus, which can differ from the manager's `active_window`. The result may
// be the special values None (0) or PointerRoot (1) rather than a window.
XWindow XDisplay::input_focus() const {
    Window focus = None;
    int revert_to = 0;
    XGetInputFocus(display_, &focus, &revert_to);
    return focus;
}

// Reads only the UTF-8 property. A window that sets just the older WM_NAME gives an empty title.
std::string XDisplay::title(XWindow window) const {
    auto value = read_property(display_, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    return std::string(value.bytes.begin(), value.bytes.end());
}

std::string XDisplay::icon_name(XWindow window) const {
    auto value = read_property(display_, window, atom("_NET_WM_ICON_NAME"), atom("UTF8_STRING"));
    return std::string(value.bytes.begin(), value.bytes.end());
}

// The manager sets this property when it shows a title other than the one requested, for example
// with a number added to tell duplicates apart.
std::string XDisplay::visible_name(XWindow window) const {
    auto value = read_property(display_, window, atom("_NET_WM_VISIBLE_NAME"), atom("UTF8_STRING"));
    return std::string(value.bytes.begin(), value.bytes.end());
}

std::vector<WindowIcon> XDisplay::icons(XWindow window) const {
    // Room for every icon up to 256 x 256 together: a property read is cut at `length`.
    auto value = read_property(display_, window, atom("_NET_WM_ICON"), XA_CARDINAL, 1L << 20);
    std::vector<WindowIcon> icons;
    const auto& items = value.items;
    // Icons lie end to end, each as width, height and then its pixels. A 16 x 16 icon fills items
    // 0 to 257, so a 32 x 32 one after it starts at 258 and ends at 1283.
    for (std::size_t at = 0; at + 2 <= items.size();) {
        WindowIcon icon{static_cast<int>(items[at]), static_cast<int>(items[at + 1]), {}};
        const std::size_t pixels = items[at] * items[at + 1];
        at += 2;
        // An icon whose pixels run past the data is dropped whole, and reading stops, as no later
        // start can be known.
        if (at + pixels > items.size()) {
            break;
        }
        for (std::size_t i = 0; i < pixels; ++i) {
            icon.argb.push_back(static_cast<std::uint32_t>(items[at + i]));
        }
        at += pixels;
        icons.push_back(std::move(icon));
    }
    return icons;
}

std::vector<std::string> XDisplay::window_types(XWindow window) const {
    return atom_list(window, "_NET_WM_WINDOW_TYPE");
}

std::vector<std::string> XDisplay::net_wm_state(XWindow window) const {
    return atom_list(window, "_NET_WM_STATE");
}

std::vector<std::string> XDisplay::allowed_actions(XWindow window) const {
    return atom_list(window, "_NET_WM_ALLOWED_ACTIONS");
}

// The order is left, right, top, bottom, and `frame_geometry` unpacks it that way.
std::optional<std::array<long, 4>> XDisplay::frame_extents(XWindow window) const {
    auto values = cardinals(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (values.size() != 4) {
        return std::nullopt;
    }
    return std::array<long, 4>{static_cast<long>(values[0]), static_cast<long>(values[1]),
                               static_cast<long>(values[2]), static_cast<long>(values[3])};
}

std::optional<MotifHints> XDisplay::motif_hints(XWindow window) const {
    auto hints_atom = atom("_MOTIF_WM_HINTS");
    auto values = read_property(display_, window, hints_atom, hints_atom).items;
    // The first three values are flags, functions and decorations. Anything after them is ignored,
    // while a shorter property counts as no hints.
    if (values.size() < 3) {
        return std::nullopt;
    }
    return MotifHints{values[0], values[1], values[2]};
}

NormalHints XDisplay::normal_hints(XWindow window) const {
    NormalHints result;
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display_, window, &hints, &supplied) == 0) {
        return result;
    }
    // The size fields mean something only when their flag is set, so an unflagged limit is not
    // copied.
    if ((hints.flags & PMinSize) != 0) {
        result.min_size = std::array<int, 2>{hints.min_width, hints.min_height};
    }
    if ((hints.flags & PMaxSize) != 0) {
        result.max_size = std::array<int, 2>{hints.max_width, hints.max_height};
    }
    return result;
}

XWindow XDisplay::transient_for(XWindow window) const {
    Window owner = None;
    if (XGetTransientForHint(display_, window, &owner) == 0) {
        return 0;
    }
    return owner;
}

bool XDisplay::viewable(XWindow window) const {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return false;
    }
    // Viewable requires the ancestors to be mapped as well: a mapped client inside an unmapped
    // frame gives false.
    return attributes.map_state == IsViewable;
}

XWindow XDisplay::open_other_window(Rect where) const {
    Window window =
        XCreateSimpleWindow(display_, root(), where.x, where.y, static_cast<unsigned>(where.width),
                            static_cast<unsigned>(where.height), 0, 0, 0xffffff);
    // Key events for this window queue on this connection, where a test can look for them. The
    // window stays until it is destroyed or the connection closes.
    XSelectInput(display_, window, KeyPressMask | KeyReleaseMask);
    XMapWindow(display_, window);
    XSync(display_, False);
    return window;
}

// Pop-ups bypass the manager through override-redirect, so they stay direct children of the root
// and are absent from its client list. The result runs from the bottom of the stack to the top.
std::vector<Rect> XDisplay::popups_of(pid_t pid) const {
    Window root_return = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Rect> popups;
    if (XQueryTree(display_, root(), &root_return, &parent, &children, &count) == 0) {
        return popups;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable || !attributes.override_redirect ||
            pid_of(children[i]) != pid) {
            continue;
        }
        // The parent is the root, so these coordinates are already screen coordinates.
        popups.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
    }
    if (children != nullptr) {
        XFree(children);
    }
    return popups;
}

Rect XDisplay::client_geometry(XWindow window) const {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return {};
    }
    int x = 0;
    int y = 0;
    Window child = None;
    // The attributes' position is relative to the parent, which may be a frame. For a client at
    // (4, 28) in a frame at (100, 100), translating its origin gives (104, 128).
    XTranslateCoordinates(display_, window, root(), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

Rect XDisplay::frame_geometry(XWindow window) const {
    if (frames_by_extents_) {
        if (const auto extents = frame_extents(window)) {
            const auto [left, right, top, bottom] = *extents;
            const Rect client = client_geometry(window);
            // A client at (104, 128) of 800 x 600 with extents 4, 4, 28, 4 gives a frame at (100,
            // 100) of 808 x 632. Without the property, the walk up the tree below is used.
            return {client.x - static_cast<int>(left), client.y - static_cast<int>(top),
                    client.width + static_cast<int>(left + right),
                    client.height + static_cast<int>(top + bottom)};
        }
    }
    // The frame is the window's ancestor that is a child of the root.
    Window current = window;
    for (;;) {
        Window root_return = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, current, &root_return, &parent, &children, &count) == 0) {
            return {};
        }
        // Only the parent is wanted, but the child list is allocated anyway and must be freed on
        // each step.
        if (children != nullptr) {
            XFree(children);
        }
        // An unframed window stops here at once and is its own frame. The None case covers the
        // root, which has no parent.
        if (parent == root_return || parent == None) {
            break;
        }
        current = parent;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, current, &attributes) == 0) {
        return {};
    }
    // X leaves the border out of width and height, while x and y already mark its outer corner; so
    // only the size grows, by a border on both sides.
    int border = attributes.border_width;
    return {attributes.x, attributes.y, attributes.width + 2 * border,
            attributes.height + 2 * border};
}

// `area` is in the window's own coordinates. The server refuses an area that reaches outside the
// window or the screen, or a window that is not viewable; that shows up here as a null image and
// becomes an exception.
Image XDisplay::grab(XWindow window, Rect area) const {
    Image result(area.width, area.height);
    XImage* image = XGetImage(display_, window, area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("XGetImage failed");
    }
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            // `XGetPixel` hides the image's byte order and depth, and the masks tell which bits
            // hold each colour.
            unsigned long pixel = XGetPixel(image, x, y);
            result.set(x, y,
                       Rgb{static_cast<std::uint8_t>(channel(pixel, image->red_mask)),
                           static_cast<std::uint8_t>(channel(pixel, image->green_mask)),
                           static_cast<std::uint8_t>(channel(pixel, image->blue_mask))});
        }
    }
    XDestroyImage(image);
    return result;
}

Image XDisplay::grab_screen(Rect area) const {
    try {
        return grab(root(), area);
    } catch (const std::runtime_error&) {
        // A rootless XWayland keeps no picture of its root: the screen there is the root's
        // shown children (frames, pop-up menus) drawn bottom to top over the compositor's empty
        // desktop (mid grey here: neither dark nor white nor magenta, so it reads as no text,
        // no line and no picture).
    }
    Image result(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            result.set(x, y, Rgb{128, 128, 128});
        }
    }
    Window root_return = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, root(), &root_return, &parent, &children, &count) == 0) {
        return result;
    }
    // The tree query lists the lowest window first, so painting in this order lets higher windows
    // overwrite lower ones. With no children, the null pointer and zero count make an empty list.
    const std::vector<Window> bottom_to_top(children, children + count);
    if (children != nullptr) {
        XFree(children);
    }
    for (Window window : bottom_to_top) {
        XWindowAttributes attributes{};
        // Input-only windows have no pixels to read, and unmapped ones show nothing.
        if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.c_class != InputOutput) {
            continue;
        }
        // Image coordinates start inside the border, whereas the attributes give the outer corner.
        // Borders themselves are therefore not painted.
        const int inner_x = attributes.x + attributes.border_width;
        const int inner_y = attributes.y + attributes.border_width;
        // Clips the window to `area`, in screen coordinates. For a 100 x 100 area at the origin
        // and a 40 x 40 window at (80, 50), this leaves x 80..99 and y 50..89, read from the
        // window as a 20 x 40 part at (0, 0).
        const int left = std::max(area.x, inner_x);
        const int top = std::max(area.y, inner_y);
        const int right = std::min(area.x + area.width, inner_x + attributes.width);
        const int bottom = std::min(area.y + area.height, inner_y + attributes.height);
        if (left >= right || top >= bottom) {
            continue;
        }
        Image part(0, 0);
        try {
            part = grab(window, {left - inner_x, top - inner_y, right - left, bottom - top});
        } catch (const std::runtime_error&) {
            continue;  // unmapped meanwhile
        }
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                result.set(x - area.x, y - area.y, part.at(x - left, y - top));
            }
        }
    }
    return result;
}

Point XDisplay::pointer() const {
    return query_pointer(display_, root()).at;
}

bool XDisplay::any_button_held() const {
    const unsigned int mask = query_pointer(display_, root()).mask;
    // The mask holds modifiers such as Shift as well, so the button bits must be picked out.
    return (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
}

CursorImage XDisplay::cursor() const {
    int event_base = 0;
    int error_base = 0;
    if (XFixesQueryExtension(display_, &event_base, &error_base) == 0) {
        throw std::runtime_error("no XFIXES extension");
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display_);
    if (image == nullptr) {
        throw std::runtime_error("XFixesGetCursorImage failed");
    }
    CursorImage result{image->width, image->height, 0};
    for (int i = 0; i < image->width * image->height; ++i) {
        // The top byte of the 32-bit pixel is its opacity. A hidden cursor made of a fully
        // transparent image thus has a size but zero visible pixels.
        if (((image->pixels[i] >> 24) & 0xff) != 0) {
            ++result.visible_pixels;
        }
    }
    // The pixels live in the same allocation as the structure, so one call frees both.
    XFree(image);
    return result;
}

// Runs from bottom to top. Unlike `client_list`, it has no fallback, so a manager without this
// property gives an empty list.
std::vector<XWindow> XDisplay::stacking_order() const {
    return read_property(display_, root(), atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW).items;
}

void XDisplay::request_iconify(XWindow window) const {
    send_to_root(display_, window, atom("WM_CHANGE_STATE"), {IconicState, 0, 0, 0, 0});
}

// Watches for the unmap event instead of polling the state, so even a window that is mapped again
// at once is noticed.
bool XDisplay::iconify_seen_unmapped(XWindow window, std::chrono::milliseconds timeout) const {
    XSelectInput(display_, window, StructureNotifyMask);
    // The event selection must be active before the request goes out, or a quick unmap could pass
    // unreported.
    XSync(display_, False);
    request_iconify(window);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    XEvent event{};
    while (std::chrono::steady_clock::now() < deadline) {
        // Takes just the matching event out of the queue and does not block, which lets the loop
        // keep to its deadline.
        if (XCheckTypedWindowEvent(display_, window, UnmapNotify, &event)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

long XDisplay::wm_state(XWindow window) const {
    const Atom wm_state = atom("WM_STATE");
    const Property state = read_property(display_, window, wm_state, wm_state);
    // 0 covers both a missing property and the withdrawn state; 1 is normal and 3 is iconic.
    return state.items.empty() ? 0 : static_cast<long>(state.items.front());
}

void XDisplay::request_close(XWindow window) const {
    // Source indication 2: a pager or taskbar, which is how a player's close request comes.
    send_to_root(display_, window, atom("_NET_CLOSE_WINDOW"), {CurrentTime, 2, 0, 0, 0});
}

void XDisplay::send_delete_window(XWindow window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // Goes straight to the window rather than through the root, so the manager plays no part. An
    // empty mask delivers it to the client that created the window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

void XDisplay::request_activate(XWindow window) const {
    // Here the source comes first and the time second, the reverse of `request_close`.
    send_to_root(display_, window, atom("_NET_ACTIVE_WINDOW"), {2, CurrentTime, 0, 0, 0});
}

void XDisplay::request_resize(XWindow window, int width, int height) const {
    // The window's own gravity, the width and the height given, from a pager (source 2).
    const long flags = (1L << 10) | (1L << 11) | (2L << 12);
    send_to_root(display_, window, atom("_NET_MOVERESIZE_WINDOW"), {flags, 0, 0, width, height});
}

void XDisplay::fake_key(unsigned keycode, bool press) const {
    // Takes a physical key code, not a symbol, so the character depends on the active layout. A
    // press holds the key until a matching release is sent.
    XTestFakeKeyEvent(display_, keycode, press ? True : False, CurrentTime);
    XSync(display_, False);
}

void XDisplay::fake_motion(Point to) const {
    // -1 means the screen the pointer is on; the coordinates are absolute, not a step.
    XTestFakeMotionEvent(display_, -1, to.x, to.y, CurrentTime);
    XSync(display_, False);
}

void XDisplay::fake_button(unsigned button, bool press) const {
    XTestFakeButtonEvent(display_, button, press ? True : False, CurrentTime);
    XSync(display_, False);
}

void XDisplay::lock_group(int group) const {
    XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(group));
    XSync(display_, False);
}

// Reports the locked layout, not the effective one, which may also include a temporary group
// shift. The zeroed state makes a failed query read as group 0.
int XDisplay::locked_group() const {
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    return state.locked_group;
}

}  // namespace klyuchik::e2e
