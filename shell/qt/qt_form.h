#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/qt/frame_settle.h"
#include "shell/qt/x11_frame_extents.h"
#include "shell/surface/form.h"

class QMainWindow;
class QWidget;
class QWindow;

namespace klyuchik::qt {

class WindowChangeWatch;

// A top-level window as the game sees it: bounds are the outer frame in screen pixels, the text
// is the caption, the cursor applies over the client area.
//
// Pixels. The game's pixels are Qt's logical ones; under a scale factor each is several of the
// screen's device pixels. The window manager's frame margins are whole device pixels, so they
// are kept in device pixels and the client is placed in device pixels: the outer frame is then
// exactly the scaled size of the bounds (x11_native_geometry.h).
//
// Frames. Every style is a plain Qt::Window (frameless for bsNone) with window manager hints of
// its own (x11_frame_hints.h). Fixed styles pin the window to its size, sizeable ones let the
// player resize it. A change of style hides the native window, writes the new flags and hints,
// asks the window manager which frame they give and shows the window again; the window manager
// builds the new frame. Where no window manager answers, the margins the style had last time
// (openbox's measured ones at the start) stand in. The margins the window reports become known
// only a few milliseconds after it is mapped again: once its expose or move events bring them,
// or at a deadline, the window is put back to the saved outer rectangle, and its activation and
// keyboard focus are given back.
class QtForm final : public Form {
  public:
    // Told the style each time the frame's flags and hints are written, so that the window can
    // fit what depends on the style (a size grip, scroll bars).
    using StyleApplied = std::function<void(BorderStyle)>;

    // `client` is the client area.
    QtForm(QMainWindow* window, QWidget* client, BorderStyle style,
           StyleApplied on_style_applied = {});
    ~QtForm() override;

    QMainWindow* window() const { return window_; }

    // The first showing of the main window: centred on the screen by its outer size, each
    // coordinate at least 0, then shown and activated.
    void ShowCentred();

    // Makes the native window now and asks the window manager for its frame, for a window about
    // to be shown: the answer comes in while the program goes on.
    void PrepareNativeWindow() { EnsureNativeWindow(); }

    // The frame margins the bounds are computed with, in device pixels: the real ones while the
    // window is mapped and its frame is known, otherwise the ones expected of the style.
    QMargins FrameMargins() const;

    // Told of every showing and hiding the program asks for (Show, Hide, Visible): with true
    // before the window is shown, with false after it was hidden. Frame rebuilds and the first
    // showing are not told.
    void SetVisibilityListener(std::function<void(bool shown)> listener) {
        visibility_listener_ = std::move(listener);
    }

    // True from a rebuild or a showing until the real frame is known and the window has been
    // put back to its outer rectangle.
    bool Settling() const { return settling_.has_value(); }

    // Whether what the window reports of itself can change only with an event. Not where no
    // window manager answers for its frames (weston): the frame is read off the frame window's
    // pixels and geometry, which the manager draws and moves without a word. Nor while a move
    // the program made is still trusted over Qt's idea of the place: that ends with time.
    bool ChangesAnnounced() const;

  private:
    // Whether the last move the program made is recent enough to be read back as it was set.
    bool ProgramMoveTrusted() const;
    Bounds ReadBounds() const override;
    void ApplyBounds(const Bounds& bounds) override;
    bool ReadVisible() const override;
    void ApplyVisible(bool visible) override;
    bool ReadEnabled() const override;
    void ApplyEnabled(bool enabled) override;
    std::string ReadText() const override;
    void ApplyText(const std::string& text) override;
    Cursor ReadCursor() const override { return cursor_; }
    void ApplyCursor(Cursor cursor) override;
    BorderStyle ReadBorderStyle() const override { return style_; }
    void ApplyBorderStyle(BorderStyle style) override;
    void ApplyShow() override;

    // The margins of the style, in device pixels: the window manager's answer to the last
    // request, once it is in.
    QMargins StyleMargins() const;
    // Reads the answer to the last request into the margins of the style it was sent for, and
    // with it what is known of the frame's shadow and of how the manager places the window.
    void TakeFrameExtents() const;
    // frame_shadow_ and places_from_creation_, once the native window is made and the answer to
    // the last request is in.
    const std::optional<QMargins>& KnownFrameShadow() const;
    bool PlacesFromCreation() const;
    // The margins the mapped window reports, if it has them, in logical pixels as Qt has them.
    std::optional<QMargins> ReportedMargins() const;
    // The margins Qt reports for the native window, less a shadow the player does not see.
    QMargins VisibleMargins(const QWindow& handle) const;
    // Device pixels per logical pixel.
    qreal Scale() const;
    // Margins Qt reports, in device pixels: the window manager's exact extents when Qt's margins
    // are those rounded, else Qt's scaled.
    QMargins DeviceMargins(const QMargins& logical) const;
    // Device margins rounded to logical pixels, as Qt rounds them.
    QMargins LogicalMargins(const QMargins& device) const;
    // The client window's rectangle in device pixels.
    QRect DeviceClient() const;
    // The client rectangle, in device pixels, of the outer rectangle `outer` in logical ones.
    QRect DeviceClientOf(const QRect& outer) const;
    // Reads the shadow of the frame the mapped window has now, where it is not known yet.
    void MeasureFrameShadow();
    QRect OuterRect() const;
    void PlaceOuter(const QRect& outer);
    // Replaces the hidden window's native window by one created at the frame's corner, with the
    // frame's hints. Settling then gives the window its client rectangle.
    void CreateNativeWindowAt(const QPoint& frame_corner);
    // Fixed styles pin the client to `client_size`, sizeable ones free it.
    void PinSize(const QSize& client_size);
    void ApplyFlagsAndHints();
    // The native window is made, and its frame's hints written, when first needed: to be shown,
    // or for the margins its frame will have. A window that stays hidden costs no native window.
    void EnsureNativeWindow() const;
    void MakeNativeWindow() const;
    void WriteBlankNameIfUntitled() const;
    void TellVisibility(bool shown);
    // Drops what was kept of Qt's reports (see reported_margins_).
    void ForgetReports() const { reported_margins_.reset(); }

    // Shows the window and settles it at `outer`. `stale_margins`: the frame was rebuilt, and
    // these are the margins of the frame before it, in logical pixels as Qt reported them.
    void ShowAndSettle(const QRect& outer, QWidget* focus, bool activate,
                       std::optional<QMargins> stale_margins = std::nullopt);
    FrameReport ReportFrame() const;
    void SettleIfFrameKnown();
    void FinishSettling();
    void RestoreOuter(const QRect& outer);
    void RestoreActivation(bool activate);
    void RestoreFocus(QWidget* focus, bool rebuilt);

    QMainWindow* window_;
    QWidget* client_;
    StyleApplied on_style_applied_;
    BorderStyle style_;
    Cursor cursor_ = Cursor::crDefault;
    // Per style, in device pixels: the window manager's answer, or last seen.
    mutable std::array<QMargins, 6> margins_;
    mutable std::optional<FrameExtentsRequest> frame_extents_;  // sent, its answer not yet read
    mutable BorderStyle frame_extents_style_ = BorderStyle::bsNone;  // the style it was sent for
    // The shadow inside the frame window of a manager that gives no extents (weston), in device
    // pixels: none while it is still to be read off the frame the window gets when it is mapped.
    mutable std::optional<QMargins> frame_shadow_ = QMargins();
    // The manager gives no extents: such a manager (weston) may place a window only where its
    // native window was created, taking the corner it was created at for its frame's and no
    // later move, so each showing creates the native window anew at the frame's corner.
    mutable bool places_from_creation_ = false;
    mutable bool native_window_ = false;  // made, with the hints of the style

    struct Settle {
        QRect outer;
        QPointer<QWidget> focus;
        bool activate = false;
        std::optional<QMargins> stale_margins;  // after a rebuild: the frame before it
        std::uint64_t activations = 0;          // ProgramActivations() when it began
        bool player_pressed = false;            // a press in the window since it began
    };
    std::optional<Settle> settling_;
    // The last bounds the program set, trusted over Qt's idea of the place for a moment; dropped
    // once the moment is over, so that a window at rest reads no clock.
    struct ProgramMove {
        QRect outer;
        QElapsedTimer since;
    };
    mutable std::optional<ProgramMove> program_move_;
    // What ReportedMargins last said, in device pixels (DeviceMargins), kept until the window
    // system, the window or the program can have changed it (change_watch_), or the frame's
    // shadow is read: the steady tick reads the bounds many times a second.
    mutable std::optional<std::optional<QMargins>> reported_margins_;
    // The caption as Qt holds it, followed through Qt's signal of every change.
    std::string title_;
    std::optional<QRect> hidden_outer_;  // where a hidden window was last put
    // As created, in device pixels, its corner the outer one, until the window is first placed.
    std::optional<QRect> created_client_;
    std::unique_ptr<QObject> frame_events_;  // watches the native window while settling
    std::unique_ptr<WindowChangeWatch> change_watch_;
    QTimer settle_deadline_;
    std::function<void(bool shown)> visibility_listener_;
};

}  // namespace klyuchik::qt
