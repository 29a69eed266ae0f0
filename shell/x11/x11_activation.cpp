#include "shell/x11/x11_activation.h"

#include <QWidget>
#include <cstdint>

#include "shell/x11/x11_connection.h"

namespace klyuchik::qt {
namespace {

// _NET_ACTIVE_WINDOW's source indication of a pager or taskbar: the player's own request, which
// managers with focus-stealing prevention do not weigh against the last user time.
constexpr std::uint32_t kSourcePager = 2;

}  // namespace

void RequestX11Activation(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window || !window->windowHandle() || !window->isVisible())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = X11Atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = kSourcePager;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace klyuchik::qt
