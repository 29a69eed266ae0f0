#pragma once

#include <QObject>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

#include <xcb/xcb.h>

class QWidget;

namespace klyuchik::qt {

// Tells a window's frame model what the window system says of the window: where Qt now has it
// (with the number of the X request the server had processed when it sent the configure notice
// behind it), that it was shown or hidden, that its native window had an event that can bring
// its frame's margins, and that the window manager wrote the frame's extents. The window's own
// Qt events it filters itself; the X events come from the program's one native event filter.
class FrameWatch final : public QObject {
  public:
    struct Listener {
        // Qt's geometry of the window changed, or a configure notice of it came and Qt has
        // taken it in. `sequence`: the low 16 bits of the request number that notice (or the
        // latest one before the change) carried; none off X11.
        std::function<void(std::optional<std::uint16_t> sequence)> moved;
        std::function<void()> shown;
        std::function<void()> hidden;
        // Once the event has been handled: the native window was exposed, moved, resized or
        // reparented.
        std::function<void()> frame_event;
        // The player pressed a key or a mouse button in the window.
        std::function<void()> player_pressed;
        // Once the event has been handled: _NET_FRAME_EXTENTS changed on the window.
        std::function<void()> extents_written;
        // Once Qt has taken it in: the window manager gave the window the keyboard focus.
        std::function<void()> focused;
        // Once Qt has taken it in: the window was mapped (by the program or, restoring it,
        // by the window manager).
        std::function<void()> mapped;
    };

    FrameWatch(QWidget* window, Listener listener);
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // Watches the window's native window too; called again once it may be a new one.
    void WatchNativeWindow();
    // How many times a window manager has reparented the window into a frame, and whether it
    // stands in one now (not back on the root).
    std::uint64_t FramesEntered() const { return frames_entered_; }
    bool InFrame() const { return in_frame_; }

    // Whether the X server unmapped the window after it last mapped it: hidden by the program,
    // or minimised by the window manager before Qt may have taken that in.
    bool Unmapped() const { return unmapped_; }

    // The client rectangle, on the root window, in the window manager's latest configure
    // notice of the window, if that notice carried `sequence`: the manager's own word, which
    // Qt may not have taken in yet.
    std::optional<QRect> ToldClient(std::optional<std::uint16_t> sequence) const {
        return sequence && told_sequence_ == *sequence ? told_client_ : std::nullopt;
    }

    // An event of the program's X connection, any window's, as the X server sent it.
    void TakeNativeEvent(const xcb_generic_event_t& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    Listener listener_;
    std::optional<std::uint16_t> configure_sequence_;
    std::optional<QRect> told_client_;
    std::uint16_t told_sequence_ = 0;
    bool unmapped_ = false;
    std::uint32_t extents_atom_ = 0;
    std::uint32_t root_ = 0;
    std::uint64_t frames_entered_ = 0;
    bool in_frame_ = false;
};

}  // namespace klyuchik::qt
