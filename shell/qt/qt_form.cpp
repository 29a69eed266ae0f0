#include "shell/qt/qt_form.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <utility>

#include "shell/qt/qt_controls.h"
#include "shell/qt/window_change_watch.h"
#include "shell/qt/window_restore.h"
#include "shell/qt/x11_connection.h"
#include "shell/qt/x11_frame_extents.h"
#include "shell/qt/x11_frame_hints.h"
#include "shell/qt/x11_frame_shadow.h"
#include "shell/qt/x11_native_geometry.h"

namespace klyuchik::qt {
namespace {

// How long a rebuilt or newly shown window may take to get its frame before it is placed with
// the margins it has.
constexpr int kSettleDeadlineMs = 500;
// How long the place the program gave a shown window outweighs what Qt last heard of it.
constexpr int kProgramMoveSettleMs = 300;
// How long the window manager may take to say which frame a window will get.
constexpr std::chrono::milliseconds kFrameExtentsTimeout(100);
// How often a mapped window whose frame is not drawn yet looks at it again.
constexpr int kFrameShadowRetryMs = 5;

std::size_t Index(BorderStyle style) {
    return static_cast<std::size_t>(style);
}

// openbox's frame extents (left, top, right, bottom) under its default theme, as measured: the
// margins of each style where no window manager says which frame it gives.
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

// Rounded as Qt rounds its own conversions between device and logical pixels.
QRect Scaled(const QRect& rect, qreal factor) {
    return QRect(qRound(rect.x() * factor), qRound(rect.y() * factor),
                 qRound(rect.width() * factor), qRound(rect.height() * factor));
}

QRect Shrink(const QRect& outer, const QMargins& margins) {
    return QRect(outer.left() + margins.left(), outer.top() + margins.top(),
                 std::max(0, outer.width() - margins.left() - margins.right()),
                 std::max(0, outer.height() - margins.top() - margins.bottom()));
}

// The activation goes to another shown window of the program, if it has one, rather than to
// whatever window the window manager picks.
void ActivateAnotherWindow(const QWidget* hidden) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != hidden && widget->windowType() == Qt::Window && widget->isVisible()) {
            widget->activateWindow();
            return;
        }
    }
}

// Calls back, once the event has been handled, on the events of a native window that can bring
// the margins of its frame: its exposure, and moves and resizes, which the window manager's
// reparenting and placing give.
// Also tells of the player's presses in the window, which come before the settling ends where
// the manager is slow to frame the window.
class FrameEventFilter final : public QObject {
  public:
    FrameEventFilter(std::function<void()> on_frame_event, std::function<void()> on_player_press)
        : on_frame_event_(std::move(on_frame_event)),
          on_player_press_(std::move(on_player_press)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Expose:
            case QEvent::Move:
            case QEvent::Resize:
                QTimer::singleShot(0, this, on_frame_event_);
                break;
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
                if (event->spontaneous())
                    on_player_press_();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> on_frame_event_;
    std::function<void()> on_player_press_;
};

}  // namespace

QtForm::QtForm(QMainWindow* window, QWidget* client, BorderStyle style,
               StyleApplied on_style_applied)
    : window_(window),
      client_(client),
      on_style_applied_(std::move(on_style_applied)),
      style_(style),
      margins_(ExpectedMargins()),
      title_(FromQString(window->windowTitle())),
      frame_events_(std::make_unique<FrameEventFilter>([this] { SettleIfFrameKnown(); },
                                                       [this] {
                                                           if (settling_)
                                                               settling_->player_pressed = true;
                                                       })),
      change_watch_(std::make_unique<WindowChangeWatch>(window, [this] { ForgetReports(); })) {
    QObject::connect(window_, &QWidget::windowTitleChanged, change_watch_.get(),
                     [this] { title_ = FromQString(window_->windowTitle()); });
    settle_deadline_.setSingleShot(true);
    settle_deadline_.setInterval(kSettleDeadlineMs);
    QObject::connect(&settle_deadline_, &QTimer::timeout, [this] { FinishSettling(); });
    // The window as created has its client at the position given so far; keep that corner as
    // the outer corner under the design style.
    const QRect client_rect = Scaled(window_->geometry(), Scale());
    ApplyFlagsAndHints();
    // The outer size is worked out once the window manager's answer is needed, so that start-up
    // goes on meanwhile; until then the client sits inside the margins expected, and the first
    // showing places it again.
    const QMargins expected = margins_[Index(style_)];
    const QRect logical_client =
        Scaled(client_rect.translated(expected.left(), expected.top()), 1 / Scale());
    PinSize(logical_client.size());
    window_->setGeometry(logical_client);
    created_client_ = client_rect;
}

QtForm::~QtForm() = default;

QMargins QtForm::FrameMargins() const {
    if (!settling_) {
        if (!reported_margins_) {
            const std::optional<QMargins> real = ReportedMargins();
            reported_margins_ = real ? std::optional<QMargins>(DeviceMargins(*real)) : std::nullopt;
        }
        if (*reported_margins_)
            return **reported_margins_;
    }
    return StyleMargins();
}

QMargins QtForm::StyleMargins() const {
    EnsureNativeWindow();
    TakeFrameExtents();
    return margins_[Index(style_)];
}

void QtForm::TakeFrameExtents() const {
    if (!frame_extents_)
        return;
    const std::optional<QMargins> extents = frame_extents_->Wait();
    frame_extents_.reset();
    if (extents)
        margins_[Index(frame_extents_style_)] = *extents;
    // A manager that answers says what the frame is; one that does not may draw a shadow
    // inside its frame window (a borderless window's too), which is not part of the window the
    // player sees. It can be read only once the window is mapped in its new frame.
    // A manager that writes the extents only once the window is mapped (KWin answers no
    // request) describes its frames all the same, and places windows as asked.
    const bool described = extents || ManagerWritesFrameExtents(window_);
    frame_shadow_ = described ? std::optional<QMargins>(QMargins()) : std::nullopt;
    places_from_creation_ = !described && OnX11();
    ForgetReports();
}

const std::optional<QMargins>& QtForm::KnownFrameShadow() const {
    EnsureNativeWindow();
    TakeFrameExtents();
    return frame_shadow_;
}

bool QtForm::PlacesFromCreation() const {
    EnsureNativeWindow();
    TakeFrameExtents();
    return places_from_creation_;
}

std::optional<QMargins> QtForm::ReportedMargins() const {
    if (!window_->isVisible())
        return std::nullopt;
    const QWindow* handle = window_->windowHandle();
    // A frame whose shadow could not be read (weston draws none around a utility window) tells
    // nothing of the window seen: the margins expected stand.
    if (!handle || !handle->isExposed() || !KnownFrameShadow())
        return std::nullopt;
    const QMargins real = VisibleMargins(*handle);
    if (real.isNull() && style_ != BorderStyle::bsNone)
        return std::nullopt;
    return real;
}

QMargins QtForm::VisibleMargins(const QWindow& handle) const {
    const QMargins margins = handle.frameMargins();
    const std::optional<QMargins>& shadow = KnownFrameShadow();
    // Not yet reparented into the frame: nothing to take off.
    if (margins.isNull() || !shadow)
        return margins;
    return margins - LogicalMargins(*shadow);
}

void QtForm::MeasureFrameShadow() {
    const QWindow* handle = window_->windowHandle();
    if (KnownFrameShadow() || !handle || !handle->isExposed())
        return;
    frame_shadow_ = FrameShadow(window_, style_ != BorderStyle::bsNone);
    // The margins reported are taken less the shadow, and only once it is read.
    ForgetReports();
}

qreal QtForm::Scale() const {
    return window_->devicePixelRatioF();
}

QMargins QtForm::DeviceMargins(const QMargins& logical) const {
    const qreal scale = Scale();
    if (scale == 1 || logical.isNull())
        return logical;
    const std::optional<QMargins> extents = FrameExtents(window_);
    if (extents && LogicalMargins(*extents) == logical)
        return *extents;
    return QMargins(qRound(logical.left() * scale), qRound(logical.top() * scale),
                    qRound(logical.right() * scale), qRound(logical.bottom() * scale));
}

QMargins QtForm::LogicalMargins(const QMargins& device) const {
    const qreal scale = Scale();
    return QMargins(qRound(device.left() / scale), qRound(device.top() / scale),
                    qRound(device.right() / scale), qRound(device.bottom() / scale));
}

QRect QtForm::DeviceClient() const {
    const qreal scale = Scale();
    if (scale != 1) {
        if (const std::optional<QRect> native = NativeClientRect(window_))
            return *native;
    }
    return Scaled(window_->geometry(), scale);
}

QRect QtForm::DeviceClientOf(const QRect& outer) const {
    return Shrink(Scaled(outer, Scale()), FrameMargins());
}

QRect QtForm::OuterRect() const {
    if (settling_)
        return settling_->outer;
    // A hidden window is where the program last put it. Qt's own idea of it may have gone stale:
    // openbox answers a request for the frame's extents with a synthetic move to the screen's
    // corner, which Qt takes for the window's place.
    if (window_->isHidden() && created_client_)
        return Scaled(
            QRect(created_client_->topLeft(), created_client_->size().grownBy(StyleMargins())),
            1 / Scale());
    if (window_->isHidden() && hidden_outer_)
        return *hidden_outer_;
    // Right after the program moved the window, the window manager's notices of its earlier
    // moves may still come in and put Qt's idea of the place back; the rules must read what they
    // set, as two moves in a row (the top, then the left) rely on.
    if (ProgramMoveTrusted())
        return program_move_->outer;
    program_move_.reset();
    return Scaled(DeviceClient().marginsAdded(FrameMargins()), 1 / Scale());
}

void QtForm::PlaceOuter(const QRect& outer) {
    created_client_.reset();
    if (window_->isHidden())
        hidden_outer_ = outer;
    const qreal scale = Scale();
    const QRect client = DeviceClientOf(outer);
    const QRect logical_client = Scaled(client, 1 / scale);
    PinSize(logical_client.size());
    if (scale == 1) {
        window_->setGeometry(logical_client);
        return;
    }
    // Qt's geometry in whole logical pixels loses the odd device pixel: the client is placed in
    // device pixels. A shown window is placed so only, as Qt would first show it at its rounded
    // geometry; Qt learns the place from the X server.
    if (window_->isHidden() || !OnX11())
        window_->setGeometry(logical_client);
    PlaceNativeClient(window_, client, !IsSizeable(style_));
}

void QtForm::PinSize(const QSize& client_size) {
    if (IsSizeable(style_)) {
        // Under a scale factor the least size is given explicitly, so that the layout does not
        // set one of its own when the menu bar comes: Qt would write its size hints again, with
        // its resize increment of whole logical pixels, and the window manager would take the
        // odd device pixel off the client.
        const int least = Scale() == 1 ? 0 : 1;
        window_->setMinimumSize(least, least);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // The window manager refuses the player's resizing; the program still resizes it here.
        window_->setFixedSize(client_size);
    }
}

bool QtForm::ProgramMoveTrusted() const {
    return program_move_ && program_move_->since.elapsed() < kProgramMoveSettleMs;
}

bool QtForm::ChangesAnnounced() const {
    return !ProgramMoveTrusted() && !PlacesFromCreation();
}

Bounds QtForm::ReadBounds() const {
    const QRect outer = OuterRect();
    return {outer.x(), outer.y(), outer.width(), outer.height()};
}

void QtForm::ApplyBounds(const Bounds& bounds) {
    const QRect outer(bounds.left, bounds.top, bounds.width, bounds.height);
    if (settling_)
        settling_->outer = outer;
    program_move_ = ProgramMove{outer, {}};
    program_move_->since.start();
    PlaceOuter(outer);
}

bool QtForm::ReadVisible() const {
    return !window_->isHidden();
}

void QtForm::ApplyVisible(bool visible) {
    if (!visible) {
        const bool was_active = window_->isActiveWindow();
        hidden_outer_ = OuterRect();
        settling_.reset();
        settle_deadline_.stop();
        window_->hide();
        if (was_active)
            ActivateAnotherWindow(window_);
        TellVisibility(false);
        return;
    }
    EnsureNativeWindow();
    TellVisibility(true);
    ShowAndSettle(OuterRect(), window_->focusWidget(), false);
}

void QtForm::TellVisibility(bool shown) {
    if (visibility_listener_)
        visibility_listener_(shown);
}

bool QtForm::ReadEnabled() const {
    return window_->isEnabled();
}
void QtForm::ApplyEnabled(bool enabled) {
    window_->setEnabled(enabled);
}

std::string QtForm::ReadText() const {
    return title_;
}

void QtForm::ApplyText(const std::string& text) {
    window_->setWindowTitle(ToQString(text));
    WriteBlankNameIfUntitled();
}

void QtForm::WriteBlankNameIfUntitled() const {
    if (window_->windowTitle().isEmpty())
        WriteBlankWindowName(window_);
}

void QtForm::ApplyCursor(Cursor cursor) {
    cursor_ = cursor;
    // The form's pointer applies over its bare client area, and so over the labels.
    SetWidgetCursor(client_, cursor);
}

void QtForm::ApplyFlagsAndHints() {
    // The answer to a request before is read off the native window it was sent for, which the
    // new flags may replace.
    TakeFrameExtents();
    // setWindowFlags hides a visible window; callers show it again.
    window_->setWindowFlags(FlagsFor(style_));
    PinSize(window_->size());
    if (native_window_)
        MakeNativeWindow();
    if (on_style_applied_)
        on_style_applied_(style_);
}

void QtForm::EnsureNativeWindow() const {
    if (!native_window_)
        MakeNativeWindow();
}

void QtForm::MakeNativeWindow() const {
    native_window_ = true;
    window_->winId();  // the native window must exist for the hints
    WriteFrameHints(window_, style_);
    WriteBlankNameIfUntitled();
    // The window is hidden now: ask the window manager which frame it will give; the size hints
    // that tell it whether the frame is sizeable are written.
    frame_extents_.emplace(window_, style_ != BorderStyle::bsNone, kFrameExtentsTimeout);
    frame_extents_style_ = style_;
    // The style and perhaps the native window are new; the shadow is known with the answer.
    change_watch_->WatchNativeWindow();
}

void QtForm::ApplyBorderStyle(BorderStyle style) {
    const QRect outer = OuterRect();
    const bool visible = window_->isVisible();
    const bool active = settling_ ? settling_->activate : window_->isActiveWindow();
    QWidget* focus = settling_ ? settling_->focus.data() : window_->focusWidget();
    // What the window may report again once mapped: the margins it reports now, or those its
    // frame is expected to have (while it settles, say).
    const QMargins old_margins = ReportedMargins().value_or(LogicalMargins(StyleMargins()));

    settling_.reset();
    settle_deadline_.stop();
    // The window manager builds a frame when the window is mapped: hide it even when the Qt flags
    // stay the same (one framed style to another).
    if (visible)
        window_->hide();
    style_ = style;
    ApplyFlagsAndHints();
    PlaceOuter(outer);
    if (visible)
        ShowAndSettle(outer, focus, active, old_margins);
}

void QtForm::ApplyShow() {
    EnsureNativeWindow();
    TellVisibility(true);
    if (window_->isHidden()) {
        ForgetMinimised(window_);
        ShowAndSettle(OuterRect(), window_->focusWidget(), true);
        return;
    }
    RestoreRaiseActivate(window_);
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

void QtForm::CreateNativeWindowAt(const QPoint& frame_corner) {
    window_->windowHandle()->destroy();
    // The client's own geometry, not move(): Qt would add the old frame's margins and ask the
    // manager for that place before mapping, which weston answers by moving the window away.
    window_->setGeometry(QRect(frame_corner, window_->size()));
    window_->winId();
    WriteFrameHints(window_, style_);
    WriteBlankNameIfUntitled();
    // A new native window, with nothing reported yet.
    change_watch_->WatchNativeWindow();
}

void QtForm::ShowAndSettle(const QRect& outer, QWidget* focus, bool activate,
                           std::optional<QMargins> stale_margins) {
    // The window is placed now, also where its native window is created at the frame's corner.
    created_client_.reset();
    // Tell Qt the place again: what it holds for a hidden window may be stale (OuterRect).
    if (window_->isHidden()) {
        if (PlacesFromCreation())
            CreateNativeWindowAt(outer.topLeft());
        else
            PlaceOuter(outer);
    }
    if (activate)
        NoteProgramActivation();
    settling_ = Settle{outer, focus, activate, stale_margins, ProgramActivations()};
    // The native window may be a new one after a change of flags.
    window_->winId();
    window_->windowHandle()->installEventFilter(frame_events_.get());
    change_watch_->WatchNativeWindow();
    settle_deadline_.start();
    window_->show();
    // Showing writes Qt's size hints again.
    if (Scale() != 1)
        PlaceNativeClient(window_, DeviceClientOf(outer), !IsSizeable(style_));
    if (activate) {
        window_->raise();
        window_->activateWindow();
    }
}

FrameReport QtForm::ReportFrame() const {
    FrameReport report;
    const QWindow* handle = window_->windowHandle();
    // Until the frame's shadow is read, the margins reported say nothing of the window seen.
    report.exposed = handle && handle->isExposed() && KnownFrameShadow();
    if (report.exposed)
        report.reported = VisibleMargins(*handle);
    report.framed = style_ != BorderStyle::bsNone;
    report.window_manager_frames = OnX11();
    report.expected = LogicalMargins(StyleMargins());
    if (settling_)
        report.stale = settling_->stale_margins;
    return report;
}

void QtForm::SettleIfFrameKnown() {
    if (!settling_)
        return;
    MeasureFrameShadow();
    if (NewFrameKnown(ReportFrame())) {
        FinishSettling();
    } else if (!KnownFrameShadow()) {
        // The manager draws its frame after mapping the window, with no event to tell.
        QTimer::singleShot(kFrameShadowRetryMs, frame_events_.get(),
                           [this] { SettleIfFrameKnown(); });
    }
}

void QtForm::FinishSettling() {
    if (!settling_)
        return;
    MeasureFrameShadow();
    const FrameReport report = ReportFrame();
    const Settle settle = *std::exchange(settling_, std::nullopt);
    settle_deadline_.stop();
    // At the deadline the frame may still be unknown: the window keeps the margins expected.
    if (FrameKnownAtDeadline(report))
        margins_[Index(style_)] = DeviceMargins(report.reported);
    ForgetReports();
    RestoreOuter(settle.outer);
    // Once the program has activated another window since (shown it, or closed a box over it),
    // the activation is that window's.
    RestoreActivation(settle.activate && settle.activations == ProgramActivations());
    // The player has clicked or typed into the window meanwhile: the focus is where that put it.
    if (!settle.player_pressed)
        RestoreFocus(settle.focus, settle.stale_margins.has_value());
}

void QtForm::RestoreOuter(const QRect& outer) {
    if (DeviceClient().marginsAdded(FrameMargins()) != Scaled(outer, Scale()))
        PlaceOuter(outer);
}

void QtForm::RestoreActivation(bool activate) {
    // Qt may not have noticed that the window manager focused the window again. An active
    // window is left alone, and so is a menu opened meanwhile: activating would close it.
    if (activate && !window_->isActiveWindow() && !QApplication::activePopupWidget()) {
        window_->activateWindow();
        QApplication::setActiveWindow(window_);
    }
}

void QtForm::RestoreFocus(QWidget* focus, bool rebuilt) {
    if (focus && focus->window() == window_ && focus->isVisible()) {
        focus->setFocus(Qt::OtherFocusReason);
    } else if (!focus && rebuilt && window_->focusWidget()) {
        // The form itself held the keys: the reactivation after a rebuild must not hand them to
        // the first control, as a real return to the window does.
        window_->focusWidget()->clearFocus();
    }
}

}  // namespace klyuchik::qt
