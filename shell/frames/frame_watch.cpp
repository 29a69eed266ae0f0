#include "shell/frames/frame_watch.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "shell/x11/x11_connection.h"

namespace klyuchik::qt {

FrameWatch::FrameWatch(QWidget* window, Listener listener)
    : window_(window), listener_(std::move(listener)) {
    window_->installEventFilter(this);
    if (xcb_connection_t* connection = X11Connection()) {
        extents_atom_ = X11Atom(connection, "_NET_FRAME_EXTENTS");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
}

void FrameWatch::WatchNativeWindow() {
    // Installing again on the same native window only moves the filter to the front.
    if (QWindow* handle = window_->windowHandle())
        handle->installEventFilter(this);
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window_) {
        if (type == QEvent::Move || type == QEvent::Resize)
            listener_.moved(configure_sequence_);
        else if (type == QEvent::Show)
            listener_.shown();
        else if (type == QEvent::Hide)
            listener_.hidden();
        else if (type == QEvent::WinIdChange)
            WatchNativeWindow();
    } else if (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) {
        QTimer::singleShot(0, this, [this] { listener_.frame_event(); });
    } else if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress) &&
               event->spontaneous()) {
        listener_.player_pressed();
    }
    return false;
}

void FrameWatch::TakeNativeEvent(const xcb_generic_event_t& event) {
    const auto id = static_cast<xcb_window_t>(window_->internalWinId());
    if (id == XCB_WINDOW_NONE)
        return;
    switch (event.response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY:
            if (const auto& notice = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
                notice.window == id) {
                configure_sequence_ = event.sequence;
                // Sent by the window manager (ICCCM): the client's place on the root window.
                told_sequence_ = event.sequence;
                told_client_.reset();
                if (event.response_type & 0x80)
                    told_client_ = QRect(notice.x, notice.y, notice.width, notice.height);
                // Told once Qt has taken the notice in, also when Qt's geometry does not change
                // with it: the program's own move, answered, changes nothing Qt holds.
                const std::uint16_t sequence = event.sequence;
                QTimer::singleShot(0, this, [this, sequence] { listener_.moved(sequence); });
            }
            break;
        case XCB_REPARENT_NOTIFY: {
            // Into a frame: Qt reads the frame's margins anew from now on.
            const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(&event);
            if (reparent->window == id) {
                in_frame_ = reparent->parent != root_;
                frames_entered_ += in_frame_ ? 1 : 0;
                QTimer::singleShot(0, this, [this] { listener_.frame_event(); });
            }
            break;
        }
        case XCB_UNMAP_NOTIFY:
            // Noted at once: a move's answer taken in later, from a notice read before this
            // one, then finds the window unmapped.
            if (reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window == id)
                unmapped_ = true;
            break;
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t&>(event).window == id) {
                unmapped_ = false;
                QTimer::singleShot(0, this, [this] { listener_.mapped(); });
            }
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(&event);
            if (notify->window == id && notify->atom == extents_atom_)
                QTimer::singleShot(0, this, [this] { listener_.extents_written(); });
            break;
        }
        case XCB_FOCUS_IN:
            if (reinterpret_cast<const xcb_focus_in_event_t&>(event).event == id)
                QTimer::singleShot(0, this, [this] { listener_.focused(); });
            break;
        default:
            break;
    }
}

}  // namespace klyuchik::qt
