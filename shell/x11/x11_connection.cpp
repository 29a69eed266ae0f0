/*
 * Gives the X11 helpers Qt's own xcb connection and a cache of atoms found by name. X11Atom goes
 * through CacheFor, which fills the cache with the known names when it meets a new connection, and
 * asks the server separately only for a name not found there. The cache is one static object
 * without a lock, so calls must not overlap between threads.
 */
#include "shell/x11/x11_connection.h"

#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace klyuchik::qt {
namespace {

// Every atom the program's X11 helpers use: interned together on the first use, so that start-up
// waits for one round trip to the server rather than one per atom.
constexpr std::array kKnownAtoms = {
    "_MOTIF_WM_HINTS",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_SUPPORTED",
    "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS",
    "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_ICON",
};

xcb_intern_atom_cookie_t Intern(xcb_connection_t* connection, const char* name) {
    // The 0 is only_if_exists: the server creates an atom for a name it does not know yet.
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const auto reply = OwnX11Reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The atoms interned so far on one connection.
struct AtomCache {
    xcb_connection_t* connection = nullptr;
    std::map<std::string, xcb_atom_t, std::less<>> atoms;
};

AtomCache& CacheFor(xcb_connection_t* connection) {
    static AtomCache cache;
    // Atom numbers hold only for the server that gave them, so another connection drops the whole
    // cache.
    if (cache.connection != connection) {
        cache = AtomCache{connection, {}};
        std::array<xcb_intern_atom_cookie_t, kKnownAtoms.size()> cookies{};
        for (std::size_t i = 0; i < kKnownAtoms.size(); ++i)
            cookies[i] = Intern(connection, kKnownAtoms[i]);
        // Replies are read in a loop of their own, since reading one in the loop above would wait
        // for the server at each name.
        for (std::size_t i = 0; i < kKnownAtoms.size(); ++i) {
            const xcb_atom_t atom = AtomOf(connection, cookies[i]);
            if (atom != XCB_ATOM_NONE)
                cache.atoms.emplace(kKnownAtoms[i], atom);
        }
    }
    return cache;
}

}  // namespace

xcb_connection_t* X11Connection() {
#if QT_CONFIG(xcb)
    // Before the application object exists qGuiApp is null, and the result is the same as off X11.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
#else
    return nullptr;
#endif
}

bool OnX11() {
    return X11Connection() != nullptr;
}

std::optional<std::uint64_t> X11SequenceNow() {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return std::nullopt;
    // The cookie carries the sequence number as soon as the request is queued, so nothing waits
    // for the server.
    return xcb_no_operation(connection).sequence;
}

xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name) {
    AtomCache& cache = CacheFor(connection);
    if (const auto known = cache.atoms.find(std::string_view(name)); known != cache.atoms.end())
        return known->second;
    const xcb_atom_t atom = AtomOf(connection, Intern(connection, name));
    // A failed lookup is not stored, so the next call for that name asks again.
    if (atom != XCB_ATOM_NONE)
        cache.atoms.emplace(name, atom);
    return atom;
}

}  // namespace klyuchik::qt
