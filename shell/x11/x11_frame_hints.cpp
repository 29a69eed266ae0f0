#include "shell/x11/x11_frame_hints.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "shell/x11/x11_connection.h"

namespace klyuchik::qt {
namespace {

// The fields of _MOTIF_WM_HINTS.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFunctionResize = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorResizeHandle = 1u << 2;
constexpr std::uint32_t kDecorTitle = 1u << 3;

// No menu, minimise or maximise, as neither the decorations nor the functions. The close
// function stays: the desktop must always be able to close the game (Alt+F4, a taskbar's close),
// and KWin and mutter refuse both to a window without it. Managers that tie a drawn close button
// to the function (KWin, mutter, xfwm4) draw one: being closable comes first.
std::array<std::uint32_t, 5> MotifHints(BorderStyle style) {
    std::uint32_t functions = kFunctionMove | kFunctionClose;
    std::uint32_t decorations = 0;
    if (style != BorderStyle::bsNone) {
        decorations = kDecorBorder | kDecorTitle;
    }
    if (IsSizeable(style)) {
        functions |= kFunctionResize;
        decorations |= kDecorResizeHandle;
    }
    return {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};
}

// The window types, the preferred one first; NORMAL stays as the fallback for window managers
// that do not know the first.
std::vector<const char*> WindowTypes(BorderStyle style) {
    switch (style) {
        case BorderStyle::bsToolWindow:
        case BorderStyle::bsSizeToolWin:
            return {"_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_NORMAL"};
        case BorderStyle::bsDialog:
            return {"_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_NORMAL"};
        default:
            return {"_NET_WM_WINDOW_TYPE_NORMAL"};
    }
}

void WriteMotifHints(xcb_connection_t* connection, xcb_window_t id,
                     const std::array<std::uint32_t, 5>& hints) {
    const xcb_atom_t motif = X11Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
}

}  // namespace

void WriteFrameHints(QWidget* window, BorderStyle style) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    WriteMotifHints(connection, id, MotifHints(style));

    std::vector<xcb_atom_t> types;
    for (const char* name : WindowTypes(style))
        types.push_back(X11Atom(connection, name));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                        X11Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(types.size()), types.data());
    xcb_flush(connection);
}

void WriteMessageBoxHints(QWidget* box) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !box)
        return;
    WriteMotifHints(connection, static_cast<xcb_window_t>(box->winId()),
                    {kHintsFunctions | kHintsDecorations, kFunctionMove | kFunctionClose,
                     kDecorBorder | kDecorTitle, 0, 0});
    xcb_flush(connection);
}

void WriteBlankWindowName(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window || !window->windowHandle())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    static const char kBlank[] = " ";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        1, kBlank);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, X11Atom(connection, "_NET_WM_NAME"),
                        X11Atom(connection, "UTF8_STRING"), 8, 1, kBlank);
    xcb_flush(connection);
}

}  // namespace klyuchik::qt
