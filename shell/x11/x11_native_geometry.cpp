/*
 * Reads and sets a window's client area directly through the X server. Reading takes two round
 * trips, one for the size and one for the corner on the root window. Placing writes the size hints
 * and then the geometry, while moving sends a position alone. Both writers flush but await no
 * reply, so a read straight after may still give the old rectangle.
 */
#include "shell/x11/x11_native_geometry.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>

#include "shell/x11/x11_connection.h"

namespace klyuchik::qt {
namespace {

// WM_SIZE_HINTS as ICCCM lays it out: flags, four obsolete fields of position and size, then
// the minimum, maximum, increment, aspect ratios, base size and gravity.
constexpr std::uint32_t kUserPosition = 1u << 0;
constexpr std::uint32_t kUserSize = 1u << 1;
constexpr std::uint32_t kMinSize = 1u << 4;
constexpr std::uint32_t kMaxSize = 1u << 5;
constexpr std::uint32_t kWinGravity = 1u << 9;
constexpr std::uint32_t kStaticGravity = 10;  // the position is the client's, as Qt has it
constexpr std::size_t kSizeHintsFields = 18;

// Fields whose flag is not set stay zero and are ignored, so leaving out the increment flag lifts
// any resize step. The flags come to 515, or 563 when fixed.
std::array<std::uint32_t, kSizeHintsFields> SizeHints(const QRect& client, bool fixed) {
    std::array<std::uint32_t, kSizeHintsFields> hints{};
    hints[0] = kUserPosition | kUserSize | kWinGravity;
    hints[1] = static_cast<std::uint32_t>(client.x());
    hints[2] = static_cast<std::uint32_t>(client.y());
    hints[3] = static_cast<std::uint32_t>(client.width());
    hints[4] = static_cast<std::uint32_t>(client.height());
    // An equal minimum and maximum allow one size: a 387 x 361 client puts 387 in fields 5 and 7,
    // 361 in 6 and 8.
    if (fixed) {
        hints[0] |= kMinSize | kMaxSize;
        hints[5] = hints[7] = static_cast<std::uint32_t>(client.width());
        hints[6] = hints[8] = static_cast<std::uint32_t>(client.height());
    }
    hints[17] = kStaticGravity;
    return hints;
}

}  // namespace

std::optional<QRect> NativeClientRect(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The reply's x and y count from the parent, which may be the manager's frame, so the corner
    // is asked for separately.
    const auto geometry =
        OwnX11Reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return std::nullopt;
    // The window's corner on the root window, through whatever frame holds it.
    const auto corner = OwnX11Reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!corner)
        return std::nullopt;
    return QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
}

void PlaceNativeClient(QWidget* window, const QRect& client, bool fixed) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::array<std::uint32_t, kSizeHintsFields> hints = SizeHints(client, fixed);
    // Sent before the resize: a manager still holding the old fixed limits could refuse the new
    // size.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, static_cast<std::uint32_t>(hints.size()),
                        hints.data());
    // The values must follow the order of the mask bits. X rejects a zero width or height, hence
    // the floor of 1.
    const std::array<std::uint32_t, 4> values = {
        static_cast<std::uint32_t>(client.x()), static_cast<std::uint32_t>(client.y()),
        static_cast<std::uint32_t>(std::max(1, client.width())),
        static_cast<std::uint32_t>(std::max(1, client.height()))};
    xcb_configure_window(connection, id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
    xcb_flush(connection);
}

void MoveNativeClient(QWidget* window, const QPoint& corner) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return;
    // A negative coordinate keeps its bits through the cast, and the server reads it as signed
    // again.
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(corner.x()),
                                                 static_cast<std::uint32_t>(corner.y())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
    xcb_flush(connection);
}

}  // namespace klyuchik::qt
