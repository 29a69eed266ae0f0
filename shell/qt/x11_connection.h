#pragma once

#include <xcb/xcb.h>

namespace klyuchik::qt {

// The program's own connection to the X server, shared with Qt's xcb platform; null off X11
// (offscreen, Wayland).
xcb_connection_t* X11Connection();

// Whether the program runs on X11, where the X11 helpers do something.
bool OnX11();

// The atom of `name`, interned on the connection; XCB_ATOM_NONE if the server gives none. The
// atoms the program uses are interned together on the first call and kept; others once each.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

}  // namespace klyuchik::qt
