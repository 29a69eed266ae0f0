#include "shell/x11/x11_frame_extents.h"

#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <thread>

namespace klyuchik::qt {
namespace {

X11Reply<xcb_get_property_reply_t> GetProperty(xcb_connection_t* connection, xcb_window_t window,
                                               xcb_atom_t property, xcb_atom_t type,
                                               std::uint32_t length) {
    return OwnX11Reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, length), nullptr));
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    const auto reply = OwnX11Reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether the running window manager lists `atom` in _NET_SUPPORTED.
bool WindowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
    const auto reply =
        GetProperty(connection, root, X11Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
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
    const xcb_window_t root = RootOf(connection, static_cast<xcb_window_t>(window->winId()));
    return root != XCB_WINDOW_NONE &&
           WindowManagerSupports(connection, root, X11Atom(connection, "_NET_FRAME_EXTENTS"));
}

FrameExtentsRequest::FrameExtentsRequest(QWidget* window, bool framed,
                                         std::chrono::milliseconds timeout)
    : framed_(framed), deadline_(std::chrono::steady_clock::now() + timeout) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = RootOf(connection, id);
    const xcb_atom_t request = X11Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !WindowManagerSupports(connection, root, request))
        return;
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
    // is there. The window manager answers within a millisecond or two.
    while (true) {
        std::optional<QMargins> answer = ReadFrameExtents(connection_, window_, extents_);
        // A window manager letting go of the window (a rebuild unmaps it) may write 0s first.
        if (answer && (!framed_ || !answer->isNull()))
            return answer;
        if (std::chrono::steady_clock::now() >= deadline_)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace klyuchik::qt
