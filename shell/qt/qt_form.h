#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

#include "shell/surface/form.h"

class QMainWindow;
class QStatusBar;
class QWidget;

namespace klyuchik::qt {

class ClientScroller;

// A top-level window as the game sees it: bounds are the outer frame in screen pixels, the text
// is the caption, the cursor applies over the client area.
//
// Frames. Every style is a plain Qt::Window (frameless for bsNone) with window manager hints of
// its own (x11_frame_hints.h). Fixed styles pin the window to its size, sizeable ones let the
// player resize it. A change of style hides the native window, writes the new flags and hints and
// shows it again; the window manager builds the new frame. Its margins are known only a few
// milliseconds after the window is mapped again, so the window is first placed with the margins
// the style had last time (openbox's at the start), then corrected to the saved outer rectangle
// once the real margins are known, and its activation and keyboard focus are given back.
//
// A client seen through a scrolling view gets automatic scroll bars under the sizeable styles and
// none under the others.
class QtForm final : public Form {
  public:
    // `client` is the client area; under sizeable styles `size_grip_bar`, if any, shows its grip
    // and `scroller`, if the client is seen through one, shows scroll bars as needed.
    QtForm(QMainWindow* window, QWidget* client, BorderStyle style,
           QStatusBar* size_grip_bar = nullptr, ClientScroller* scroller = nullptr);

    QMainWindow* window() const { return window_; }

    // The first showing of the main window: centred on the screen by its outer size, each
    // coordinate at least 0, then shown and activated.
    void ShowCentred();

    // The frame margins the bounds are computed with: the real ones while the window is mapped
    // and its frame is known, otherwise the ones last seen for the style.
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

  private:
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

    QRect OuterRect() const;
    void PlaceOuter(const QRect& outer);
    void ApplyFlagsAndHints();
    // `rebuilt`: the frame was rebuilt, and the form keeps the keys if no control had them.
    void ShowAndSettle(const QRect& outer, QWidget* focus, bool activate, bool rebuilt = false);
    void TrySettle();
    void WriteBlankNameIfUntitled();
    void TellVisibility(bool shown);

    QMainWindow* window_;
    QWidget* client_;
    ClientScroller* scroller_;  // null when the client does not scroll
    QStatusBar* size_grip_bar_;
    BorderStyle style_;
    Cursor cursor_ = Cursor::crDefault;
    std::array<QMargins, 6> margins_;  // per style, as last seen

    struct Settle {
        QRect outer;
        QPointer<QWidget> focus;
        bool activate = false;
        bool rebuilt = false;
        QMargins stale_margins;  // after a rebuild: the margins of the frame before it
        QElapsedTimer since;
    };
    std::optional<Settle> settling_;
    QTimer settle_timer_;
    std::function<void(bool shown)> visibility_listener_;
};

}  // namespace klyuchik::qt
