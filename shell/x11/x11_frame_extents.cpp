#include "shell/x11/x11_frame_extents.h"

#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <thread>

namespace klyuchik::qt {
namespace {

// Between two looks at a frame-extents answer: each look is a round trip of its own.
constexpr std::chrono::microseconds kPollPause(100);

X11Reply<xcb_get_property_reply_t> GetProperty(xcb_connection_t* connection, xcb_window_t window,
                                               xcb_atom_t property, xcb_atom_t type,
                                               std::uint32_t length) {
    return OwnX11Reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, length), nullptr));
}

xcb_get_property_cookie_t AskSupported(xcb_connection_t* connection, xcb_window_t root) {
    return xcb_get_property(connection, 0, root, X11Atom(connection, "_NET_SUPPORTED"),
                            XCB_ATOM_ATOM, 0, 4096);
}

bool ListsAtom(const X11Reply<xcb_get_property_reply_t>& reply, xcb_atom_t atom) {
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

// The window's root, and whether the running window manager lists `atom` in _NET_SUPPORTED.
// The list is asked for on the first screen's root together with the window's root, in one
// round trip: while the manager is busy (a frame change unmaps the window first) each round
// trip waits behind its requests. A window on another screen asks again there.
struct RootAndSupport {
    xcb_window_t root = XCB_WINDOW_NONE;
    bool supported = false;
};
RootAndSupport ManagerSupports(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom) {
    const xcb_window_t first_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_get_geometry_cookie_t geometry = xcb_get_geometry(connection, window);
    const xcb_get_property_cookie_t supported = AskSupported(connection, first_root);
    const auto root_reply = OwnX11Reply(xcb_get_geometry_reply(connection, geometry, nullptr));
    auto supported_reply = OwnX11Reply(xcb_get_property_reply(connection, supported, nullptr));
    if (!root_reply)
        return {};
    const xcb_window_t root = root_reply->root;
    if (root != first_root) {
        supported_reply = OwnX11Reply(
            xcb_get_property_reply(connection, AskSupported(connection, root), nullptr));
    }
    return {root, ListsAtom(supported_reply, atom)};
}

std::optional<QMargins> ReadFrameExtents(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t extents) {
    const auto reply = GetProperty(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        reply->value_len != 4) {
        return std::nullopt;
    }
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]),
                    static_cast<int>(value[1]), static_cast<int>(value[3]));
}

}  // namespace

std::optional<QMargins> FrameExtents(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return std::nullopt;
    return ReadFrameExtents(connection, static_cast<xcb_window_t>(window->winId()),
                            X11Atom(connection, "_NET_FRAME_EXTENTS"));
}

bool ManagerWritesFrameExtents(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return false;
    return ManagerSupports(connection, static_cast<xcb_window_t>(window->winId()),
                           X11Atom(connection, "_NET_FRAME_EXTENTS"))
        .supported;
}

FrameExtentsRequest::FrameExtentsRequest(QWidget* window, bool framed,
                                         std::chrono::milliseconds timeout)
    : framed_(framed), deadline_(std::chrono::steady_clock::now() + timeout) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t request = X11Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const RootAndSupport manager = ManagerSupports(connection, id, request);
    if (!manager.supported)
        return;
    const xcb_window_t root = manager.root;
    connection_ = connection;
    window_ = id;
    extents_ = X11Atom(connection, "_NET_FRAME_EXTENTS");

    // The extents of the frame before are still on the window: only a fresh value answers.
    xcb_delete_property(connection, id, extents_);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

bool FrameExtentsRequest::Ready() const {
    if (!connection_)
        return true;
    const std::optional<QMargins> answer = ReadFrameExtents(connection_, window_, extents_);
    return answer && (!framed_ || !answer->isNull());
}

std::optional<QMargins> FrameExtentsRequest::Wait() {
    if (!connection_)
        return std::nullopt;
    // The answer is a property change, and Qt reads the events: look at the property until it
    // is there. The window manager answers within a millisecond or two, once it has dealt with
    // what came before; a short pause between looks keeps the wait close to that.
    while (true) {
        std::optional<QMargins> answer = ReadFrameExtents(connection_, window_, extents_);
        // A window manager letting go of the window (a rebuild unmaps it) may write 0s first.
        if (answer && (!framed_ || !answer->isNull()))
            return answer;
        if (std::chrono::steady_clock::now() >= deadline_)
            return std::nullopt;
        std::this_thread::sleep_for(kPollPause);
    }
}

}  // namespace klyuchik::qt
