/*
 * Fetches the server's whole key map in one blocking round trip and tests a single key's bit.
 */
#include "shell/x11/x11_keyboard.h"

#include "shell/x11/x11_connection.h"

namespace klyuchik::qt {

std::optional<bool> X11KeyIsDown(std::uint32_t keycode) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || keycode > 255)
        return std::nullopt;
    const auto reply =
        OwnX11Reply(xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
    if (!reply)
        return std::nullopt;
    // Keycode 38 is bit 6 of byte 4.
    return (reply->keys[keycode / 8] >> (keycode % 8) & 1) != 0;
}

}  // namespace klyuchik::qt
