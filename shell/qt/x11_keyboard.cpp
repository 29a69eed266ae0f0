/*
 * Asks the X server for its whole key map and picks one key's bit out.
 */
#include "shell/qt/x11_keyboard.h"

#include <cstdlib>
#include <memory>

#include "shell/qt/x11_connection.h"

namespace klyuchik::qt {

std::optional<bool> X11KeyIsDown(std::uint32_t keycode) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || keycode > 255)
        return std::nullopt;
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> reply(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    // Keycode 38 is bit 6 of keys[4]; 255, the highest let through, is the top bit of keys[31].
    return (reply->keys[keycode / 8] >> (keycode % 8) & 1) != 0;
}

}  // namespace klyuchik::qt
