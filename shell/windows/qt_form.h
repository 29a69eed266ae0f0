#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frame/frame_model.h"
#include "shell/frames/frame_margins_follower.h"
#include "shell/frames/frame_settle.h"
#include "shell/frames/frame_watch.h"
#include "shell/frames/native_frame.h"
#include "shell/frames/program_moves.h"
#include "shell/frames/window_frame_view.h"
#include "surface/form.h"

class QWidget;
class QWindow;

namespace klyuchik::qt {

// A top-level window of the game over a Qt main window: its bounds are the outer frame in
// screen pixels, its text the caption, its cursor that of the client area.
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
    // What the window system says of the window, fed to its frame model.
    FrameWatch& frame_watch() { return *watch_; }

    // The first showing of the main window: centred on the screen by its outer size, each
    // coordinate at least 0, then shown and activated.
    void ShowCentred();

    // Makes the native window now and asks the window manager for its frame, for a window about
    // to be shown: the answer comes in while the program goes on.
    void PrepareNativeWindow() { native_.Ensure(); }

    // The frame margins the bounds are computed with, in device pixels.
    QMargins FrameMargins() const { return view_.Margins(); }

    // Told of every showing and hiding the program asks for (Show, Hide, Visible): with true
    // before the window is shown, with false after it was hidden. Frame rebuilds and the first
    // showing are not told.
    void SetVisibilityListener(std::function<void(bool shown)> listener) {
        visibility_listener_ = std::move(listener);
    }

    // True from a rebuild or a showing until the real frame is known and the window has been
    // put back to its outer rectangle.
    bool Settling() const { return model_.GetState() == FrameModel::State::Mapping; }

  private:
    Bounds ReadBounds() const override { return model_.Outer(); }
    void ApplyBounds(const Bounds& bounds) override;
    bool ReadVisible() const override { return !window_->isHidden(); }
    void ApplyVisible(bool visible) override;
    bool ReadEnabled() const override { return window_->isEnabled(); }
    void ApplyEnabled(bool enabled) override { window_->setEnabled(enabled); }
    std::string ReadText() const override { return title_; }
    bool ReadTextIs(std::string_view text) const override { return title_ == text; }
    void ApplyText(const std::string& text) override;
    Cursor ReadCursor() const override { return cursor_; }
    void ApplyCursor(Cursor cursor) override;
    BorderStyle ReadBorderStyle() const override { return model_.Style(); }
    void ApplyBorderStyle(BorderStyle style) override;
    void ApplyShow() override;

    // What the window system says, fed to the model.
    FrameWatch::Listener WatchListener();
    void TakeReportedPlace(std::optional<std::uint16_t> sequence);
    void TakeShowingBeside();
    // The native window was exposed, moved or resized: its frame may be known now, or new.
    void TakeFrameEvent();
    void TakeHiding();
    // Reads the window manager's answer to the last frame request into the model, waiting for
    // it if it is not in yet.
    void TakeFrameExtents();
    // Makes the native window a showing needs, with the manager's answer for its frame.
    void PrepareShowing();
    bool ShadowKnown() const { return model_.Shadow().has_value(); }

    // Reads the shadow of the frame the mapped window has now, where it is not known yet.
    void MeasureFrameShadow();
    QRect OuterRect() const { return ToRect(model_.Outer()); }
    // The outer rectangle of the window as created, in logical pixels, its corner the client's.
    QRect CreatedOuter() const;
    // `corner_first`: a shown fixed frame whose corner and size both change gets its corner
    // first (ProgramMoves::PlaceCornerFirst).
    void PlaceOuter(const QRect& outer, bool corner_first = true);
    // Puts the client window at `device_client` and pins or frees its size. `keeps_size`: see
    // PlaceClientWindow.
    void PlaceClient(const QRect& device_client, bool keeps_size = false);
    // Replaces the hidden window's native window by one created at the frame's corner, with the
    // frame's hints. Settling then gives the window its client rectangle.
    void CreateNativeWindowAt(const QPoint& frame_corner);
    void ApplyFlagsAndHints();
    void TellVisibility(bool shown);

    // Shows the window and settles it at `outer`. `stale_margins`: the frame was rebuilt, and
    // these are the margins of the frame before it, in logical pixels as Qt reported them.
    void ShowAndSettle(const QRect& outer, QWidget* focus, bool activate,
                       std::optional<QMargins> stale_margins = std::nullopt);
    void SettleIfFrameKnown();
    // The frame as the window and the manager describe it while it settles.
    FrameReport SettlingReport() const;
    void FinishSettling();
    void RestoreOuter(const QRect& outer);

    QMainWindow* window_;
    QWidget* client_;
    StyleApplied on_style_applied_;
    Cursor cursor_ = Cursor::crDefault;
    // The caption as Qt holds it, followed through Qt's signal of every change.
    std::string title_;
    FrameModel model_;
    WindowFrameView view_;

    // As created, in device pixels, its corner the outer one, until the window is first placed.
    std::optional<QRect> created_client_;
    // The program is placing the window: what Qt tells meanwhile is its own echo.
    bool placing_ = false;

    // What a settling window gets back once its frame is known.
    struct Restore {
        QPointer<QWidget> focus;
        bool activate = false;
        std::optional<QMargins> stale_margins;  // after a rebuild: the frame before it
        std::uint64_t activations = 0;          // ProgramActivations() when it began
        bool player_pressed = false;            // a press in the window since it began
        std::uint64_t frames_entered = 0;       // FrameWatch::FramesEntered() when it began
        bool extents_written = false;           // by the manager for the frame it got since
    };
    Restore restore_;
    std::unique_ptr<FrameWatch> watch_;
    // The native window is made when first needed: to be shown, or for the margins its frame
    // will have. A window that stays hidden costs no native window.
    NativeFrame native_;
    FrameMarginsFollower margins_follower_;
    ProgramMoves moves_;
    QTimer settle_deadline_;
    std::function<void(bool shown)> visibility_listener_;
};

}  // namespace klyuchik::qt
