/*
 * Decides which of two windows carries the taskbar entry and passes that choice on through X11.
 * Update takes the decision from SecondSkips and hands it to SetSkipTaskbar, which edits the
 * property of a hidden window directly but sends a request to the root window for a shown one.
 * Update has to run before a window is shown, while the state is still the program's to write.
 */
#include "shell/windows/taskbar_entry.h"

#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/x11/x11_connection.h"

namespace klyuchik::qt {

bool TaskbarEntry::SecondSkips(const QWidget* showing) const {
    // `showing` still counts as hidden here, so it is compared as well: SecondSkips(main_) is true
    // before the main window appears, while SecondSkips(second_) is false as long as the main
    // window is hidden.
    return !main_->isHidden() || showing == main_;
}

void TaskbarEntry::Update(const QWidget* showing) {
    if (second_->isHidden() && showing != second_)
        return;  // written before its next showing
    SetSkipTaskbar(second_, SecondSkips(showing));
}

namespace {

std::vector<xcb_atom_t> ReadAtoms(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_atom_t property) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    const auto reply = OwnX11Reply(xcb_get_property_reply(connection, cookie, nullptr));
    // A property that was never set comes back with format 0 and no type, so it too ends as an
    // empty list.
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return {};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 atoms.
    return {atoms, atoms + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

void SetSkipTaskbar(QWidget* window, bool skip) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = X11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip_taskbar = X11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (window->isHidden()) {
        // Qt merges its own states into this property when it shows the window.
        std::vector<xcb_atom_t> atoms = ReadAtoms(connection, id, state);
        // Erasing first keeps the atom single: {A, skip} stays {A, skip} when `skip` is true and
        // becomes {A} when it is false.
        std::erase(atoms, skip_taskbar);
        if (skip)
            atoms.push_back(skip_taskbar);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(atoms.size()), atoms.data());
    } else {
        // A shown window's state belongs to the window manager: ask it.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        event.data.data32[0] = skip ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
        event.data.data32[1] = skip_taskbar;
        event.data.data32[3] = 1;  // from a normal application
        xcb_send_event(connection, 0, RootOf(connection),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}

}  // namespace klyuchik::qt
