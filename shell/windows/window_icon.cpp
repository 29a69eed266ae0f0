/*
 * Keeps the icon pictures in memory and writes them on top-level windows through X11. Start fills
 * both lists and covers the windows that exist by then; Observe catches later native windows and
 * icon changes. Both go through WriteOn, which turns away windows that cannot or need not carry an
 * icon.
 */
#include "shell/windows/window_icon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include "shell/x11/x11_connection.h"

namespace klyuchik::qt {

void WindowIcon::Start(std::vector<QImage> pictures) {
    pictures_.clear();
    parts_.clear();
    for (QImage& picture : pictures) {
        if (picture.isNull())
            continue;
        QImage& kept = pictures_.emplace_back(picture.convertToFormat(QImage::Format_ARGB32));
        // The address points into pixels owned by pictures_, and moving a QImage as that vector
        // grows leaves them in place. At four bytes a pixel the rows have no padding, so 16x16 is
        // 256 consecutive values.
        parts_.push_back({static_cast<std::uint32_t>(kept.width()),
                          static_cast<std::uint32_t>(kept.height()),
                          reinterpret_cast<const std::uint32_t*>(kept.constBits())});
    }
    for (QWindow* window : QGuiApplication::topLevelWindows())
        WriteOn(window);
}

void WindowIcon::Observe(const QObject* watched, const QEvent& event) const {
    if (parts_.empty() || !watched->isWindowType())
        return;
    auto* window = const_cast<QWindow*>(static_cast<const QWindow*>(watched));
    if (event.type() == QEvent::WindowIconChange) {
        WriteOn(window);
    } else if (event.type() == QEvent::PlatformSurface &&
               static_cast<const QPlatformSurfaceEvent&>(event).surfaceEventType() ==
                   QPlatformSurfaceEvent::SurfaceCreated) {
        WriteOn(window);
    }
}

void WindowIcon::WriteOn(QWindow* window) const {
    // Menus and tool tips are never managed, so no taskbar or title bar shows their icon.
    const Qt::WindowType type = window->type();
    // handle() is null until the native window exists; testing it first keeps winId() below from
    // creating one.
    if (!window->isTopLevel() || !window->handle() || type == Qt::Popup || type == Qt::ToolTip ||
        type == Qt::Desktop) {
        return;
    }
    if (xcb_connection_t* connection = X11Connection())
        WriteX11WindowIcon(connection, static_cast<xcb_window_t>(window->winId()), parts_);
}

}  // namespace klyuchik::qt
