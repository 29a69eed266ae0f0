#include "shell/x11/x11_frame_shadow.h"

#include <QWidget>
#include <cstdint>

#include "shell/x11/x11_connection.h"

namespace klyuchik::qt {
namespace {

// The window's ancestor that is a child of the root: the manager's frame window, or the window
// itself where nobody reparented it.
xcb_window_t TopLevelOf(xcb_connection_t* connection, xcb_window_t window) {
    while (true) {
        const auto tree = OwnX11Reply(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

// How many pixels of a one-pixel strip of the frame window, from its edge inwards to the window,
// come before the first opaque one. Around a framed window the frame's border is opaque: a strip
// without an opaque pixel is not drawn yet (none). Around a borderless one the shadow reaches
// the window: a strip with some shade is shadow all through, a wholly clear one not drawn yet.
std::optional<int> SeeThroughRun(xcb_connection_t* connection, xcb_window_t frame, int x, int y,
                                 int width, int height, bool framed) {
    if (width <= 0 || height <= 0)
        return 0;
    const auto image = OwnX11Reply(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, frame, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0u),
        nullptr));
    const int count = width * height;
    if (!image || xcb_get_image_data_length(image.get()) < count * 4)
        return std::nullopt;
    const std::uint8_t* data = xcb_get_image_data(image.get());
    // A 32-bit pixel of the ARGB visual: alpha is the most significant byte.
    const bool msb_first = xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    bool shaded = false;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t alpha = data[i * 4 + (msb_first ? 0 : 3)];
        if (alpha == 0xff)
            return i;
        shaded = shaded || alpha != 0;
    }
    if (framed || !shaded)
        return std::nullopt;
    return count;
}

}  // namespace

std::optional<QMargins> FrameShadow(QWidget* window, bool framed) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return QMargins();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t frame = TopLevelOf(connection, id);
    if (frame == XCB_WINDOW_NONE || frame == id)
        return QMargins();
    const auto geometry = OwnX11Reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    const auto client =
        OwnX11Reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    const auto offset = OwnX11Reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, frame, 0, 0), nullptr));
    if (!geometry || !client || !offset)
        return std::nullopt;
    // Without an alpha channel every pixel of the frame window is seen.
    if (geometry->depth != 32)
        return QMargins();

    // Across the middle of the left and the top side, from the frame window's edge to the
    // window's. These two sides stay where they are when the frame window changes size, so a
    // drawing of the frame at its size before cannot be taken for the new one. The shadow lies
    // around the frame alike on the opposite sides.
    const int middle_x = offset->dst_x + client->width / 2;
    const int middle_y = offset->dst_y + client->height / 2;
    const std::optional<int> across =
        SeeThroughRun(connection, frame, 0, middle_y, offset->dst_x, 1, framed);
    const std::optional<int> down =
        SeeThroughRun(connection, frame, middle_x, 0, 1, offset->dst_y, framed);
    if (!across || !down)
        return std::nullopt;
    return QMargins(*across, *down, *across, *down);
}

}  // namespace klyuchik::qt
