#include "shell/qt/x11_keyboard.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace klyuchik::qt {

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool X11KeyboardAvailable() {
    return Connection() != nullptr;
}

std::optional<bool> X11KeyIsDown(std::uint32_t keycode) {
    xcb_connection_t* connection = Connection();
    if (!connection || keycode > 255)
        return std::nullopt;
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> reply(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    return (reply->keys[keycode / 8] >> (keycode % 8) & 1) != 0;
}

}  // namespace klyuchik::qt
