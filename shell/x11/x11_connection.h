#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace klyuchik::qt {

// A reply of the X server, freed with free() as xcb asks once it goes out of scope.
template <typename Reply>
using X11Reply = std::unique_ptr<Reply, decltype(&std::free)>;

// Takes over a reply xcb handed out: null where the request failed.
template <typename Reply>
X11Reply<Reply> OwnX11Reply(Reply* reply) {
    return X11Reply<Reply>(reply, &std::free);
}

// The program's own connection to the X server, shared with Qt's xcb platform; null off X11
// (offscreen, Wayland).
xcb_connection_t* X11Connection();

// Whether the program runs on X11, where the X11 helpers do something.
bool OnX11();

// The number the X server gives a request sent now, through one that does nothing: every
// request sent before it, Qt's too, has a lower one. None off X11.
std::optional<std::uint64_t> X11SequenceNow();

// The atom of `name`, interned on the connection; XCB_ATOM_NONE if the server gives none. The
// atoms the program uses are interned together on the first call and kept; others once each.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

}  // namespace klyuchik::qt
