#include "shell/qt/qt_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "shell/qt/client_scroller.h"
#include "shell/qt/qt_controls.h"
#include "shell/qt/x11_connection.h"
#include "shell/qt/x11_frame_hints.h"

namespace klyuchik::qt {
namespace {

// How long a rebuilt or newly shown window may take to get its frame before it is placed with
// the margins it has.
constexpr int kSettleDeadlineMs = 500;
constexpr int kSettlePollMs = 2;

std::size_t Index(BorderStyle style) {
    return static_cast<std::size_t>(style);
}

// openbox's frame extents (left, top, right, bottom), as measured: the starting guess for each
// style until the window manager tells the real ones.
std::array<QMargins, 6> ExpectedMargins() {
    std::array<QMargins, 6> margins;
    margins[Index(BorderStyle::bsNone)] = QMargins(0, 0, 0, 0);
    for (BorderStyle style :
         {BorderStyle::bsSingle, BorderStyle::bsDialog, BorderStyle::bsToolWindow}) {
        margins[Index(style)] = QMargins(1, 20, 1, 1);
    }
    for (BorderStyle style : {BorderStyle::bsSizeable, BorderStyle::bsSizeToolWin}) {
        margins[Index(style)] = QMargins(1, 20, 1, 5);
    }
    return margins;
}

Qt::WindowFlags FlagsFor(BorderStyle style) {
    if (style == BorderStyle::bsNone)
        return Qt::Window | Qt::FramelessWindowHint;
    // A title bar without any button; the hints written afterwards say the rest.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

QRect Shrink(const QRect& outer, const QMargins& margins) {
    return QRect(outer.left() + margins.left(), outer.top() + margins.top(),
                 std::max(0, outer.width() - margins.left() - margins.right()),
                 std::max(0, outer.height() - margins.top() - margins.bottom()));
}

}  // namespace

QtForm::QtForm(QMainWindow* window, QWidget* client, BorderStyle style, QStatusBar* size_grip_bar,
               ClientScroller* scroller)
    : window_(window),
      client_(client),
      scroller_(scroller),
      size_grip_bar_(size_grip_bar),
      style_(style),
      margins_(ExpectedMargins()) {
    settle_timer_.setInterval(kSettlePollMs);
    QObject::connect(&settle_timer_, &QTimer::timeout, [this] { TrySettle(); });
    // The window as created has its client at the position given so far; keep that corner as
    // the outer corner under the design style.
    const QRect client_rect = window_->geometry();
    ApplyFlagsAndHints();
    PlaceOuter(QRect(client_rect.topLeft(), client_rect.size().grownBy(margins_[Index(style_)])));
}

QMargins QtForm::FrameMargins() const {
    if (!settling_ && window_->isVisible()) {
        if (QWindow* handle = window_->windowHandle(); handle && handle->isExposed()) {
            const QMargins real = handle->frameMargins();
            if (!real.isNull() || style_ == BorderStyle::bsNone)
                return real;
        }
    }
    return margins_[Index(style_)];
}

QRect QtForm::OuterRect() const {
    if (settling_)
        return settling_->outer;
    return window_->geometry().marginsAdded(FrameMargins());
}

void QtForm::PlaceOuter(const QRect& outer) {
    const QRect client = Shrink(outer, FrameMargins());
    if (IsSizeable(style_)) {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // The window manager refuses the player's resizing; the program still resizes it here.
        window_->setFixedSize(client.size());
    }
    window_->setGeometry(client);
}

Bounds QtForm::ReadBounds() const {
    const QRect outer = OuterRect();
    return {outer.x(), outer.y(), outer.width(), outer.height()};
}

void QtForm::ApplyBounds(const Bounds& bounds) {
    const QRect outer(bounds.left, bounds.top, bounds.width, bounds.height);
    if (settling_)
        settling_->outer = outer;
    PlaceOuter(outer);
}

bool QtForm::ReadVisible() const {
    return !window_->isHidden();
}

void QtForm::ApplyVisible(bool visible) {
    if (!visible) {
        settling_.reset();
        settle_timer_.stop();
        window_->hide();
        return;
    }
    ShowAndSettle(OuterRect(), window_->focusWidget(), false);
}

bool QtForm::ReadEnabled() const {
    return window_->isEnabled();
}
void QtForm::ApplyEnabled(bool enabled) {
    window_->setEnabled(enabled);
}

std::string QtForm::ReadText() const {
    return FromQString(window_->windowTitle());
}

void QtForm::ApplyText(const std::string& text) {
    window_->setWindowTitle(ToQString(text));
    WriteBlankNameIfUntitled();
}

void QtForm::WriteBlankNameIfUntitled() {
    if (window_->windowTitle().isEmpty())
        WriteBlankWindowName(window_);
}

void QtForm::ApplyCursor(Cursor cursor) {
    cursor_ = cursor;
    // The form's pointer applies over its bare client area, and so over the labels.
    SetWidgetCursor(client_, cursor);
}

void QtForm::ApplyFlagsAndHints() {
    // setWindowFlags hides a visible window; callers show it again.
    window_->setWindowFlags(FlagsFor(style_));
    window_->winId();  // the native window must exist for the hints
    WriteFrameHints(window_, style_);
    WriteBlankNameIfUntitled();
    if (size_grip_bar_)
        size_grip_bar_->setSizeGripEnabled(IsSizeable(style_));
    if (scroller_)
        scroller_->SetAutoScroll(IsSizeable(style_));
}

void QtForm::ApplyBorderStyle(BorderStyle style) {
    const QRect outer = OuterRect();
    const bool visible = window_->isVisible();
    const bool active = settling_ ? settling_->activate : window_->isActiveWindow();
    QWidget* focus = settling_ ? settling_->focus.data() : window_->focusWidget();
    const QMargins old_margins = settling_ ? settling_->stale_margins : FrameMargins();

    settling_.reset();
    settle_timer_.stop();
    // The window manager builds a frame when the window is mapped: hide it even when the Qt flags
    // stay the same (one framed style to another).
    if (visible)
        window_->hide();
    style_ = style;
    ApplyFlagsAndHints();
    PlaceOuter(outer);
    if (visible) {
        ShowAndSettle(outer, focus, active, true);
        settling_->stale_margins = old_margins;
    }
}

void QtForm::ApplyShow() {
    if (window_->isHidden()) {
        ShowAndSettle(OuterRect(), window_->focusWidget(), true);
        return;
    }
    window_->raise();
    window_->activateWindow();
}

void QtForm::ShowCentred() {
    const QRect outer = OuterRect();
    QRect centred = outer;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        centred.moveTopLeft(QPoint(std::max(0, (area.width() - outer.width()) / 2),
                                   std::max(0, (area.height() - outer.height()) / 2)));
    }
    PlaceOuter(centred);
    ShowAndSettle(centred, window_->focusWidget(), true);
}

void QtForm::ShowAndSettle(const QRect& outer, QWidget* focus, bool activate, bool rebuilt) {
    window_->show();
    if (activate) {
        window_->raise();
        window_->activateWindow();
    }
    settling_ = Settle{outer, focus, activate, rebuilt, {}};
    settling_->since.start();
    settle_timer_.start();
}

void QtForm::TrySettle() {
    if (!settling_) {
        settle_timer_.stop();
        return;
    }
    QWindow* handle = window_->windowHandle();
    const bool exposed = handle && handle->isExposed();
    QMargins real;
    if (exposed)
        real = handle->frameMargins();
    const bool framed = style_ != BorderStyle::bsNone;
    // Right after a rebuild the window may still report the old frame's margins; they count
    // only once they changed, or when the new frame is expected to have the same ones.
    const bool stale = settling_->rebuilt && real == settling_->stale_margins &&
                       margins_[Index(style_)] != settling_->stale_margins;
    const bool known = exposed && (!framed || (!real.isNull() && !stale) || !OnX11());
    if (!known && settling_->since.elapsed() < kSettleDeadlineMs)
        return;

    const Settle settle = *settling_;
    settling_.reset();
    settle_timer_.stop();
    if (known)
        margins_[Index(style_)] = real;
    if (window_->geometry().marginsAdded(FrameMargins()) != settle.outer)
        PlaceOuter(settle.outer);
    // Qt may not have noticed that the window manager focused the window again. An active
    // window is left alone, and so is a menu opened meanwhile: activating would close it.
    if (settle.activate && !window_->isActiveWindow() && !QApplication::activePopupWidget()) {
        window_->activateWindow();
        QApplication::setActiveWindow(window_);
    }
    if (settle.focus && settle.focus->window() == window_ && settle.focus->isVisible()) {
        settle.focus->setFocus(Qt::OtherFocusReason);
    } else if (!settle.focus && settle.rebuilt && window_->focusWidget()) {
        // The form itself held the keys: the reactivation after a rebuild must not hand them to
        // the first control, as a real return to the window does.
        window_->focusWidget()->clearFocus();
    }
}

}  // namespace klyuchik::qt
