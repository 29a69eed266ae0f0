#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <span>

namespace klyuchik::qt {

// One picture of a window's icon: width x height pixels row by row, each 0xAARRGGBB, not
// premultiplied, as _NET_WM_ICON carries them.
struct X11IconPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const std::uint32_t* argb = nullptr;
};

// Sets the window's _NET_WM_ICON to every picture, in one request sent straight from the
// pictures' memory. Qt builds the whole property in a list of its own first (every size, about
// 360 KB for the program's icon, and a converted copy of each picture), on every native window
// it makes; this copies nothing. Returns false, sending nothing, where the pictures are more than
// the server takes in one request.
bool WriteX11WindowIcon(xcb_connection_t* connection, xcb_window_t window,
                        std::span<const X11IconPicture> pictures);

}  // namespace klyuchik::qt
