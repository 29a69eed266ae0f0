/*
 * Turns the X events of one connection into window records and timestamps for a single process.
 * RunUntil drains the queue into Handle, which updates clients_ and the public moments; Consider
 * picks windows by pid and Adopt starts their damage reports. Main chooses from the same map the
 * window that the pixel, origin, resize and counting calls act on. The records advance only while
 * RunUntil runs, directly or through RunFor. Follow has to come before the process's windows
 * appear, because a window's pid is read only at its creation and when that property changes.
 */
#include "x_watch.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <stdexcept>
#include <thread>

namespace klyuchik::bench {

XWatch::XWatch() : display_(XOpenDisplay(nullptr)) {
    if (!display_)
        throw std::runtime_error("cannot open the display");
    root_ = DefaultRootWindow(display_);
    if (!XDamageQueryExtension(display_, &damage_event_, &damage_error_))
        throw std::runtime_error("the server has no DAMAGE extension");
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor))
        throw std::runtime_error("the server has no XTEST extension");
    net_wm_pid_ = XInternAtom(display_, "_NET_WM_PID", False);
    net_wm_name_ = XInternAtom(display_, "_NET_WM_NAME", False);
    wm_name_ = XA_WM_NAME;
    net_frame_extents_ = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    utf8_string_ = XInternAtom(display_, "UTF8_STRING", False);
    net_active_window_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    // New top-level windows and the frames' moves come to the root; so does the focus.
    XSelectInput(display_, root_, SubstructureNotifyMask | PropertyChangeMask);
    // Windows that went away leave errors for requests already on their way: they are expected.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // The round trip puts the root selection in force before the constructor returns, so a process
    // started afterwards cannot create a window unnoticed.
    XSync(display_, False);
}

// The second connection is still open here only if counting was started and not stopped.
XWatch::~XWatch() {
    if (record_display_)
        XCloseDisplay(record_display_);
    XCloseDisplay(display_);
}

// Checking `done` after each event stops at the very event that fulfils it and leaves later ones
// queued for the next call. Events already waiting are handled even if the deadline has passed,
// and a condition that holds at the deadline still returns true.
bool XWatch::RunUntil(const std::function<bool()>& done, Clock::time_point deadline) {
    for (;;) {
        // XPending flushes the output buffer once the queue is empty, so requests made in Handle,
        // such as re-arming damage, go out before the poll.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            Handle(event);
            if (done())
                return true;
        }
        if (record_display_)
            XRecordProcessReplies(record_display_);
        if (done())
            return true;
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return false;
        // poll ignores an entry whose descriptor is -1, so the second one counts only while
        // requests are recorded.
        pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {-1, POLLIN, 0}};
        if (record_display_)
            fds[1].fd = ConnectionNumber(record_display_);
        // Rounding up keeps a rest of 0.4 ms from becoming a zero timeout and a busy loop; it
        // waits 1 ms. Longer waits are cut into slices of at most a second.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        poll(fds, 2, static_cast<int>(std::min<long>(wait, 1000)));
    }
}

// The pointer leads into clients_ and holds until that window's DestroyNotify is handled, so fetch
// it anew after running events. If A was mapped first and B later but B is now unmapped, A wins;
// with both unmapped, B does.
const ClientWindow* XWatch::Main() const {
    const ClientWindow* best = nullptr;
    for (const auto& [id, client] : clients_) {
        if (client.mapped_at == Clock::time_point{})
            continue;
        if (!best || (client.mapped && !best->mapped) ||
            (client.mapped == best->mapped && client.mapped_at > best->mapped_at)) {
            best = &client;
        }
    }
    return best;
}

// active_ follows changes of the root's _NET_ACTIVE_WINDOW, so this stays false until the window
// manager publishes one.
bool XWatch::MainActive() const {
    const ClientWindow* main = Main();
    return main && main->mapped && active_ == main->id;
}

ClientWindow* XWatch::Find(Window window) {
    auto it = clients_.find(window);
    return it == clients_.end() ? nullptr : &it->second;
}

void XWatch::Handle(XEvent& event) {
    // The stamp is the moment of handling, not the server's time: an event that waited between two
    // RunUntil calls carries the later moment.
    const auto now = Clock::now();
    // Extension event numbers are assigned by the server at run time, so this one cannot be a case
    // label below.
    if (event.type == damage_event_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
        // Re-arm the report: the next drawing gives the next event.
        XDamageSubtract(display_, damage.damage, None, None);
        if (Find(damage.drawable)) {
            damages.push_back(now);
            if (!first_damage)
                first_damage = now;
        }
        return;
    }
    switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == root_ && !event.xcreatewindow.override_redirect)
                Consider(event.xcreatewindow.window);
            break;
        case PropertyNotify: {
            const auto& property = event.xproperty;
            if (property.window == root_) {
                if (property.atom == net_active_window_)
                    active_ =
                        static_cast<Window>(ReadCardinal(root_, net_active_window_).value_or(0));
                break;
            }
            ClientWindow* client = Find(property.window);
            // Consider leaves its selection on windows it turns down, so a pid written after
            // creation arrives here and gives the window a second look.
            if (!client) {
                if (property.atom == net_wm_pid_)
                    Consider(property.window);
                break;
            }
            if (property.atom == net_wm_name_ || property.atom == wm_name_)
                ReadTitle(*client);
            if (property.atom == net_frame_extents_)
                ReadExtents(*client);
            break;
        }
        case MapNotify:
            if (ClientWindow* client = Find(event.xmap.window)) {
                client->mapped = true;
                client->mapped_at = now;
                if (!first_map)
                    first_map = now;
            }
            break;
        case UnmapNotify:
            if (ClientWindow* client = Find(event.xunmap.window)) {
                client->mapped = false;
                unmaps.push_back(now);
            }
            break;
        case DestroyNotify:
            if (ClientWindow* client = Find(event.xdestroywindow.window)) {
                // A window unmapped before its destruction has already added its moment, so only
                // one still marked as mapped adds another.
                if (client->mapped)
                    unmaps.push_back(now);
                clients_.erase(event.xdestroywindow.window);
            }
            break;
        case Expose:
            if (ClientWindow* client = Find(event.xexpose.window)) {
                if (client->mapped && !first_expose)
                    first_expose = now;
            }
            break;
        case ReparentNotify:
            if (ClientWindow* client = Find(event.xreparent.window))
                client->frame = event.xreparent.parent == root_ ? 0 : event.xreparent.parent;
            break;
        case ConfigureNotify: {
            const auto& configure = event.xconfigure;
            if (ClientWindow* client = Find(configure.window)) {
                // Window managers also send synthetic ConfigureNotify events, with root
                // coordinates. Only the server's own, relative to the parent, set the size and
                // enter the list.
                if (!configure.send_event) {
                    client->width = configure.width;
                    client->height = configure.height;
                    client_configures.push_back({now, configure.window, configure.x, configure.y,
                                                 configure.width, configure.height});
                }
                break;
            }
            // Frames are not in clients_; their events come through the root's selection. An
            // unframed main window has frame 0, which matches no event.
            const ClientWindow* main = Main();
            if (main && configure.window == main->frame) {
                frame_configures.push_back({now, configure.window, configure.x, configure.y,
                                            configure.width, configure.height});
                // A pure resize leaves the position alone and is no move: (10,10), then (10,10)
                // but taller, then (12,10) give three frame_configures and two frame_moves.
                if (frame_moves.empty() || frame_moves.back().x != configure.x ||
                    frame_moves.back().y != configure.y) {
                    frame_moves.push_back({now, configure.x, configure.y});
                }
            }
            break;
        }
        default:
            break;
    }
}

void XWatch::Consider(Window window) {
    // Adopting a window twice would create a second damage object for it.
    if (Find(window))
        return;
    // Select first, then look: a property set in between still arrives as an event.
    XSelectInput(display_, window, StructureNotifyMask | PropertyChangeMask | ExposureMask);
    const auto pid = ReadCardinal(window, net_wm_pid_);
    if (pid && pid_ != 0 && *pid == pid_)
        Adopt(window);
}

void XWatch::Adopt(Window window) {
    ClientWindow& client = clients_[window];
    client.id = window;
    // This level reports only when the damage goes from empty to non-empty, which is why Handle
    // must subtract it after each event.
    client.damage = XDamageCreate(display_, window, XDamageReportNonEmpty);
    XWindowAttributes attributes;
    // The window may have been mapped before its events were selected, and then no MapNotify would
    // come; its present state fills in. The parent below is queried for the same reason. If the
    // window is already gone, the defaults stay.
    if (XGetWindowAttributes(display_, window, &attributes)) {
        client.width = attributes.width;
        client.height = attributes.height;
        if (attributes.map_state == IsViewable) {
            client.mapped = true;
            client.mapped_at = Clock::now();
            if (!first_map)
                first_map = client.mapped_at;
        }
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count)) {
        client.frame = parent == root_ ? 0 : parent;
        if (children)
            XFree(children);
    }
    ReadTitle(client);
    ReadExtents(client);
}

std::optional<long> XWatch::ReadCardinal(Window window, Atom property) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::optional<long> value;
    // The length counts 32-bit units, so 1 asks for a single value. Xlib hands format 32 data over
    // as an array of long, even where long has 64 bits, hence the cast. A missing property gives
    // format 0 and so no value.
    if (XGetWindowProperty(display_, window, property, 0, 1, False, AnyPropertyType, &type, &format,
                           &items, &after, &data) == Success &&
        data && format == 32 && items == 1) {
        value = *reinterpret_cast<long*>(data);
    }
    if (data)
        XFree(data);
    return value;
}

// The first property that exists wins, even when it is empty; WM_NAME serves only if _NET_WM_NAME
// is not set. The limit of 1024 units is 4096 bytes, and the bytes are kept as they come, without
// conversion.
void XWatch::ReadTitle(ClientWindow& client) {
    for (Atom property : {net_wm_name_, wm_name_}) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, client.id, property, 0, 1024, False, AnyPropertyType,
                               &type, &format, &items, &after, &data) == Success &&
            type != None) {
            client.title.assign(data ? reinterpret_cast<char*>(data) : "", items);
            if (data)
                XFree(data);
            return;
        }
        if (data)
            XFree(data);
    }
    client.title.clear();
}

void XWatch::ReadExtents(ClientWindow& client) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    // Clearing first makes a removed or malformed property read as no frame instead of leaving the
    // old extents.
    client.extents = {};
    if (XGetWindowProperty(display_, client.id, net_frame_extents_, 0, 4, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) == Success &&
        data && format == 32 && items == 4) {
        const long* values = reinterpret_cast<long*>(data);
        client.extents = {values[0], values[1], values[2], values[3]};
    }
    if (data)
        XFree(data);
}

void XWatch::KeysDown(std::initializer_list<unsigned> keycodes) {
    // The last argument of the XTest calls is a delay in milliseconds; CurrentTime is 0, so the
    // key goes at once.
    for (unsigned keycode : keycodes)
        XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
    XSync(display_, False);
}

void XWatch::KeysUp(std::initializer_list<unsigned> keycodes) {
    // Releasing in reverse lets a modifier listed first stay down longest: keys pressed as Ctrl, A
    // go up as A, Ctrl.
    for (auto it = std::rbegin(keycodes); it != std::rend(keycodes); ++it)
        XTestFakeKeyEvent(display_, *it, False, CurrentTime);
    XSync(display_, False);
}

// Each pause runs the event loop, so moves are stamped as they happen. Three points take at least
// 30 + 30 + 3 * 30 = 150 ms. Nothing runs after the release: its effects wait for the caller's
// next RunUntil.
void XWatch::Drag(Point from, const std::vector<Point>& through) {
    using namespace std::chrono_literals;
    XTestFakeMotionEvent(display_, -1, from.x, from.y, CurrentTime);
    XSync(display_, False);
    RunFor(30ms);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    RunFor(30ms);
    for (const Point& point : through) {
        XTestFakeMotionEvent(display_, -1, point.x, point.y, CurrentTime);
        XSync(display_, False);
        RunFor(30ms);
    }
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

// The server is asked afresh, so the answer does not depend on events still queued. Without a main
// window it is (0, 0).
XWatch::Point XWatch::ClientOrigin() const {
    const ClientWindow* main = Main();
    int x = 0, y = 0;
    Window child;
    if (main)
        XTranslateCoordinates(display_, main->id, root_, 0, 0, &x, &y, &child);
    return {x, y};
}

// The size in ClientWindow does not change here; it follows when the resulting ConfigureNotify is
// handled.
void XWatch::ResizeMain(int width, int height) {
    if (const ClientWindow* main = Main()) {
        XResizeWindow(display_, main->id, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
        XSync(display_, False);
    }
}

namespace {

// A colour channel of a pixel by its mask in the image.
unsigned Channel(unsigned long pixel, unsigned long mask) {
    // A zero mask has no lowest set bit, and the loop below would not end. Otherwise mask and
    // pixel shift down together and the value is scaled to 0..255: with mask 0xf800 and pixel
    // 0x7800, 15 of 31 gives 123.
    if (mask == 0)
        return 0;
    while (!(mask & 1)) {
        mask >>= 1;
        pixel >>= 1;
    }
    return static_cast<unsigned>((pixel & mask) * 255 / mask);
}

}  // namespace

std::optional<int> XWatch::DarkBoxTop(int from_x, int to_x) {
    const ClientWindow* main = Main();
    // XGetImage fails on a strip reaching outside the window, so the columns are checked against
    // the last known size.
    if (!main || !main->mapped || to_x > main->width || from_x >= to_x || main->height <= 0)
        return std::nullopt;
    const int width = to_x - from_x;
    XImage* image = XGetImage(display_, main->id, from_x, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(main->height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    // A row is the box's when nine in ten of its pixels are dark, as a player would call them.
    auto dark_row = [&](int y) {
        int dark = 0;
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The weights add up to 1000, so white gives 255. Pure red gives 76 and counts as
            // dark, pure green gives 149 and does not.
            const unsigned luminance =
                (Channel(pixel, image->red_mask) * 299 + Channel(pixel, image->green_mask) * 587 +
                 Channel(pixel, image->blue_mask) * 114) /
                1000;
            dark += luminance < 80 ? 1 : 0;
        }
        // Integers keep the limit exact: of 50 pixels, 45 are enough and 44 are not.
        return dark * 10 >= width * 9;
    };
    std::optional<int> top;
    // Row 0 serves only as the row above. A box already dark there is not reported; a lighter row
    // has to come before a top can be found.
    bool above = dark_row(0);
    for (int y = 1; y < image->height && !top; ++y) {
        const bool here = dark_row(y);
        if (here && !above)
            top = y;
        above = here;
    }
    XDestroyImage(image);
    return top;
}

// Comparing the type is enough, since damage objects are created only for adopted windows.
bool XWatch::DamageQueued() {
    struct Look {
        int damage_event;
        bool found;
    } look{damage_event_ + XDamageNotify, false};
    XEvent event;
    // The predicate takes nothing off the queue: it only looks at each event in it.
    XCheckIfEvent(
        display_, &event,
        [](Display*, XEvent* queued, XPointer arg) -> Bool {
            auto* seen = reinterpret_cast<Look*>(arg);
            seen->found = seen->found || queued->type == seen->damage_event;
            // Refusing each event makes XCheckIfEvent go through the whole queue, including what
            // it can read from the connection without blocking.
            return False;
        },
        reinterpret_cast<XPointer>(&look));
    return look.found;
}

void XWatch::StartCountingRequests() {
    const ClientWindow* main = Main();
    if (!main)
        throw std::runtime_error("no window to count the requests of");
    int major, minor;
    if (!XRecordQueryVersion(display_, &major, &minor))
        throw std::runtime_error("the server has no RECORD extension");
    XRecordRange* range = XRecordAllocRange();
    // Core requests have major opcodes 1 to 127 and extensions 128 to 255; with the full range of
    // minor opcodes, this covers both kinds.
    range->core_requests = {1, 127};
    range->ext_requests.ext_major = {128, 255};
    range->ext_requests.ext_minor = {0, 65535};
    // RECORD takes any resource of a client to name that client (its client ids are XIDs).
    XID client = main->id;
    record_context_ = XRecordCreateContext(display_, 0, &client, 1, &range, 1);
    XFree(range);
    // The context is created on one connection and enabled on another, so the server must know it
    // before the second one names it.
    XSync(display_, False);
    record_display_ = XOpenDisplay(nullptr);
    recorded_requests_ = 0;
    if (!record_display_ || !record_context_ ||
        !XRecordEnableContextAsync(record_display_, record_context_, &XWatch::OnRecorded,
                                   reinterpret_cast<XPointer>(this))) {
        throw std::runtime_error("RECORD could not be enabled");
    }
}

// Needs a successful StartCountingRequests before it. The context is disabled from the main
// connection, as the other one is given over to the data. After the sync, the reports still
// waiting there are processed before the count is returned.
long XWatch::StopCountingRequests() {
    XRecordDisableContext(display_, record_context_);
    XSync(display_, False);
    XRecordProcessReplies(record_display_);
    XRecordFreeContext(display_, record_context_);
    XSync(display_, False);
    XCloseDisplay(record_display_);
    record_display_ = nullptr;
    record_context_ = 0;
    return recorded_requests_;
}

void XWatch::OnRecorded(XPointer self, XRecordInterceptData* data) {
    // Reports marking the start and end of the data come here too and are not requests. Each
    // report is freed, counted or not.
    if (data->category == XRecordFromClient)
        ++reinterpret_cast<XWatch*>(self)->recorded_requests_;
    XRecordFreeData(data);
}

}  // namespace klyuchik::bench
