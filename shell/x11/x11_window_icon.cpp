#include "shell/x11/x11_window_icon.h"

#include <xcb/xcbext.h>
#include <xcb/xproto.h>

#include <sys/uio.h>

#include <array>
#include <vector>

#include "shell/x11/x11_connection.h"

namespace klyuchik::qt {

bool WriteX11WindowIcon(xcb_connection_t* connection, xcb_window_t window,
                        std::span<const X11IconPicture> pictures) {
    std::vector<std::array<std::uint32_t, 2>> sizes;
    sizes.reserve(pictures.size());
    std::uint64_t words = 0;
    for (const X11IconPicture& picture : pictures) {
        sizes.push_back({picture.width, picture.height});
        words += 2 + std::uint64_t{picture.width} * picture.height;
    }
    // The maximum counts 4-byte units of the whole request, its 24-byte head and, where the
    // request needs it, the 4-byte longer length field.
    constexpr std::uint64_t kHeadWords = 7;
    if (words == 0 || words + kHeadWords > xcb_get_maximum_request_length(connection))
        return false;

    xcb_change_property_request_t head{};
    head.mode = XCB_PROP_MODE_REPLACE;
    head.window = window;
    head.property = X11Atom(connection, "_NET_WM_ICON");
    head.type = XCB_ATOM_CARDINAL;
    head.format = 32;
    head.data_len = static_cast<std::uint32_t>(words);

    // xcb_send_request takes the request in parts and keeps the two in front of them for its own
    // use; the request's length is counted from the parts. Each picture is two parts: its size,
    // then its pixels where they are.
    std::vector<iovec> parts(2 + 1 + 2 * pictures.size());
    parts[2] = {&head, sizeof head};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        parts[3 + 2 * i] = {sizes[i].data(), sizeof sizes[i]};
        parts[4 + 2 * i] = {const_cast<std::uint32_t*>(pictures[i].argb),
                            std::size_t{pictures[i].width} * pictures[i].height * 4};
    }
    xcb_protocol_request_t request{};
    request.count = parts.size() - 2;
    request.ext = nullptr;
    request.opcode = XCB_CHANGE_PROPERTY;
    request.isvoid = 1;
    xcb_send_request(connection, 0, parts.data() + 2, &request);
    return true;
}

}  // namespace klyuchik::qt
