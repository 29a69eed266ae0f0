#include "shell/qt/qt_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <utility>

#include "shell/qt/frame_watch.h"
#include "shell/qt/qt_controls.h"
#include "shell/qt/x11_connection.h"
#include "shell/qt/x11_frame_hints.h"
#include "shell/qt/x11_frame_shadow.h"
#include "shell/qt/x11_native_geometry.h"

namespace klyuchik::qt {
namespace {

// How long a rebuilt or newly shown window may take to get its frame before it is placed with
// the margins it has.
constexpr int kSettleDeadlineMs = 500;
// How long the window manager may take to say which frame a window will get.
constexpr std::chrono::milliseconds kFrameExtentsTimeout(100);
// How often a mapped window whose frame is not drawn yet looks at it again.
constexpr int kFrameShadowRetryMs = 5;

// openbox's frame extents (left, top, right, bottom) under its default theme, as measured: the
// margins of each style where no window manager says which frame it gives.
std::array<FrameEdges, 6> ExpectedMargins() {
    std::array<FrameEdges, 6> margins{};
    for (BorderStyle style :
         {BorderStyle::bsSingle, BorderStyle::bsDialog, BorderStyle::bsToolWindow}) {
        margins[static_cast<std::size_t>(style)] = {1, 20, 1, 1};
    }
    for (BorderStyle style : {BorderStyle::bsSizeable, BorderStyle::bsSizeToolWin})
        margins[static_cast<std::size_t>(style)] = {1, 20, 1, 5};
    return margins;
}

Qt::WindowFlags FlagsFor(BorderStyle style) {
    if (style == BorderStyle::bsNone)
        return Qt::Window | Qt::FramelessWindowHint;
    // A title bar without any button; the hints written afterwards say the rest.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

QMargins ToQMargins(const FrameEdges& e) {
    return QMargins(e.left, e.top, e.right, e.bottom);
}
FrameEdges ToEdges(const QMargins& m) {
    return {m.left(), m.top(), m.right(), m.bottom()};
}
QRect ToRect(const Bounds& b) {
    return QRect(b.left, b.top, b.width, b.height);
}
Bounds ToBounds(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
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

}  // namespace

QtForm::QtForm(QMainWindow* window, QWidget* client, BorderStyle style,
               StyleApplied on_style_applied)
    : window_(window),
      client_(client),
      on_style_applied_(std::move(on_style_applied)),
      title_(FromQString(window->windowTitle())),
      model_(style, ExpectedMargins(), {}) {
    clock_.start();
    watch_ = std::make_unique<FrameWatch>(
        window_, FrameWatch::Listener{
                     .moved = [this](auto sequence) { TakeReportedPlace(sequence); },
                     .shown = [this] { TakeShowingBeside(); },
                     .hidden = [this] { TakeHiding(); },
                     .frame_event = [this] { TakeFrameEvent(); },
                     .extents_written =
                         [this] {
                             if (frame_extents_ && frame_extents_->Ready())
                                 TakeFrameExtents();
                         },
                 });
    QObject::connect(window_, &QWidget::windowTitleChanged, watch_.get(),
                     [this] { title_ = FromQString(window_->windowTitle()); });
    settle_deadline_.setSingleShot(true);
    settle_deadline_.setInterval(kSettleDeadlineMs);
    QObject::connect(&settle_deadline_, &QTimer::timeout, [this] { FinishSettling(); });
    unanswered_fallback_.setSingleShot(true);
    QObject::connect(&unanswered_fallback_, &QTimer::timeout, [this] {
        model_.Expire(clock_.elapsed());
        ArmFallback();
    });
    // The window as created has its client at the position given so far; keep that corner as
    // the outer corner under the design style. The outer size is worked out once the window
    // manager has answered, so that start-up goes on meanwhile.
    const QRect client_rect = Scaled(window_->geometry(), Scale());
    ApplyFlagsAndHints();
    const QMargins expected = FrameMargins();
    PlaceClient(client_rect.translated(expected.left(), expected.top()));
    created_client_ = client_rect;
    model_.ProgramPlaces(ToBounds(CreatedOuter()), std::nullopt, 0);
}

QtForm::~QtForm() = default;

QMargins QtForm::FrameMargins() const {
    return ToQMargins(model_.Margins());
}

QRect QtForm::CreatedOuter() const {
    return Scaled(
        QRect(created_client_->topLeft(), created_client_->size().grownBy(FrameMargins())),
        1 / Scale());
}

void QtForm::TakeReportedPlace(std::optional<std::uint16_t> sequence) {
    if (placing_ || model_.GetState() != FrameModel::State::Shown || window_->isHidden())
        return;
    std::optional<std::uint64_t> full;
    if (sequence)
        full = WidenSequence(latest_request_, *sequence);
    model_.Reported(ToBounds(CurrentOuter()), full, clock_.elapsed());
    ArmFallback();
}

void QtForm::TakeFrameEvent() {
    if (Settling()) {
        SettleIfFrameKnown();
        return;
    }
    // A shown window's frame can change too: another window manager takes over, say.
    const FrameReport report = ReportFrame();
    if (model_.GetState() != FrameModel::State::Shown || !NewFrameKnown(report))
        return;
    const FrameEdges edges = ToEdges(DeviceMargins(report.reported));
    if (model_.LearntMargins(model_.Style()) == edges)
        return;
    model_.LearnMargins(model_.Style(), edges);
    TakeReportedPlace(std::nullopt);
}

void QtForm::TakeShowingBeside() {
    // Qt itself showed the window: it stands where Qt has it, in the frame its style has.
    if (model_.GetState() != FrameModel::State::Hidden)
        return;
    model_.StartMapping(ToBounds(CurrentOuter()));
    model_.FinishMapping(ToBounds(CurrentOuter()));
}

void QtForm::TakeHiding() {
    model_.Hide();
    settle_deadline_.stop();
}

void QtForm::ArmFallback() {
    const std::optional<std::int64_t> at = model_.NextExpiry();
    if (!at) {
        unanswered_fallback_.stop();
        return;
    }
    if (!unanswered_fallback_.isActive())
        unanswered_fallback_.start(
            static_cast<int>(std::max<std::int64_t>(0, *at - clock_.elapsed())));
}

void QtForm::TakeFrameExtents() {
    if (!frame_extents_)
        return;
    const std::optional<QMargins> extents = frame_extents_->Wait();
    frame_extents_.reset();
    if (extents)
        model_.AnswerFrameRequest(frame_extents_style_, ToEdges(*extents));
    // A manager that answers says what the frame is; one that does not may draw a shadow
    // inside its frame window (a borderless window's too), which is not part of the window the
    // player sees. It can be read only once the window is mapped in its new frame.
    model_.SetShadow(extents ? std::optional<FrameEdges>(FrameEdges{}) : std::nullopt);
    places_from_creation_ = !extents && OnX11();
    if (created_client_ && model_.GetState() == FrameModel::State::Hidden)
        model_.ProgramPlaces(ToBounds(CreatedOuter()), std::nullopt, clock_.elapsed());
}

bool QtForm::PlacesFromCreation() {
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
    if (!handle || !handle->isExposed() || !ShadowKnown())
        return std::nullopt;
    const QMargins real = VisibleMargins(*handle);
    if (real.isNull() && model_.Style() != BorderStyle::bsNone)
        return std::nullopt;
    return real;
}

QMargins QtForm::VisibleMargins(const QWindow& handle) const {
    const QMargins margins = handle.frameMargins();
    // Not yet reparented into the frame: nothing to take off.
    if (margins.isNull() || !ShadowKnown())
        return margins;
    return margins - LogicalMargins(ToQMargins(*model_.Shadow()));
}

void QtForm::MeasureFrameShadow() {
    const QWindow* handle = window_->windowHandle();
    if (ShadowKnown() || !handle || !handle->isExposed())
        return;
    const std::optional<QMargins> shadow =
        FrameShadow(window_, model_.Style() != BorderStyle::bsNone);
    if (shadow)
        model_.SetShadow(ToEdges(*shadow));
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

QRect QtForm::CurrentOuter() const {
    return Scaled(DeviceClient().marginsAdded(FrameMargins()), 1 / Scale());
}

QRect QtForm::DeviceClientOf(const QRect& outer) const {
    return Shrink(Scaled(outer, Scale()), FrameMargins());
}

QRect QtForm::OuterRect() const {
    return ToRect(model_.Outer());
}

void QtForm::PlaceOuter(const QRect& outer) {
    created_client_.reset();
    PlaceClient(DeviceClientOf(outer));
    // A shown window's move is the window manager's to answer: it is numbered, so that the
    // reports made before the manager had it are told from its answer.
    std::optional<std::uint64_t> sequence;
    if (model_.GetState() == FrameModel::State::Shown && !window_->isHidden()) {
        sequence = X11SequenceNow();
        latest_request_ = sequence.value_or(latest_request_);
    }
    model_.ProgramPlaces(ToBounds(outer), sequence, clock_.elapsed());
    ArmFallback();
}

void QtForm::PlaceClient(const QRect& client) {
    const QRect logical = Scaled(client, 1 / Scale());
    // Qt's geometry in whole logical pixels loses the odd device pixel under a scale factor:
    // the client is placed in device pixels then, and Qt learns the place from the X server. So
    // is a shown window Qt believes to stand there already: a notice of an older place may have
    // told it so, and Qt would ask for nothing.
    const bool native =
        OnX11() && (Scale() != 1 || (!window_->isHidden() && window_->geometry() == logical));
    placing_ = true;
    PinSize(logical.size());
    if (!native || window_->isHidden())
        window_->setGeometry(logical);
    placing_ = false;
    if (native)
        PlaceNativeClient(window_, client, !IsSizeable(model_.Style()));
}

void QtForm::PinSize(const QSize& client_size) {
    if (IsSizeable(model_.Style())) {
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

void QtForm::ApplyBounds(const Bounds& bounds) {
    PlaceOuter(ToRect(bounds));
}

bool QtForm::ReadVisible() const {
    return !window_->isHidden();
}

void QtForm::ApplyVisible(bool visible) {
    if (!visible) {
        const bool was_active = window_->isActiveWindow();
        TakeHiding();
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
    window_->setWindowFlags(FlagsFor(model_.Style()));
    PinSize(window_->size());
    if (native_window_)
        MakeNativeWindow();
    if (on_style_applied_)
        on_style_applied_(model_.Style());
}

void QtForm::EnsureNativeWindow() {
    if (!native_window_)
        MakeNativeWindow();
}

void QtForm::MakeNativeWindow() {
    native_window_ = true;
    window_->winId();  // the native window must exist for the hints
    WriteFrameHints(window_, model_.Style());
    WriteBlankNameIfUntitled();
    // The window is hidden now: ask the window manager which frame it will give; the size hints
    // that tell it whether the frame is sizeable are written.
    frame_extents_.emplace(window_, model_.Style() != BorderStyle::bsNone, kFrameExtentsTimeout);
    frame_extents_style_ = model_.Style();
    watch_->WatchNativeWindow();
}

void QtForm::ApplyBorderStyle(BorderStyle style) {
    const QRect outer = OuterRect();
    const bool visible = window_->isVisible();
    const bool active = Settling() ? restore_.activate : window_->isActiveWindow();
    QWidget* focus = Settling() ? restore_.focus.data() : window_->focusWidget();
    // What the window may report again once mapped: the margins it reports now, or those its
    // frame is expected to have (while it settles, say).
    const QMargins old_margins = ReportedMargins().value_or(LogicalMargins(FrameMargins()));

    // The window manager builds a frame when the window is mapped: hide it even when the Qt flags
    // stay the same (one framed style to another).
    if (visible)
        window_->hide();
    TakeHiding();
    model_.SetStyle(style);
    ApplyFlagsAndHints();
    // The client is placed once, in the margins the manager gives the new frame: openbox answers
    // the question with a move of its own, which a second placing of the hidden window can lose
    // to.
    TakeFrameExtents();
    PlaceOuter(outer);
    if (visible)
        ShowAndSettle(outer, focus, active, old_margins);
}

void QtForm::ApplyShow() {
    EnsureNativeWindow();
    TellVisibility(true);
    if (window_->isHidden()) {
        ShowAndSettle(OuterRect(), window_->focusWidget(), true);
        return;
    }
    window_->raise();
    window_->activateWindow();
}

void QtForm::ShowCentred() {
    EnsureNativeWindow();
    TakeFrameExtents();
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
    placing_ = true;
    window_->setGeometry(QRect(frame_corner, window_->size()));
    placing_ = false;
    window_->winId();
    WriteFrameHints(window_, model_.Style());
    WriteBlankNameIfUntitled();
    watch_->WatchNativeWindow();
}

void QtForm::ShowAndSettle(const QRect& outer, QWidget* focus, bool activate,
                           std::optional<QMargins> stale_margins) {
    // The window is placed now, also where its native window is created at the frame's corner.
    created_client_.reset();
    // Tell Qt the place again: what it holds for a hidden window may be stale.
    if (window_->isHidden()) {
        if (PlacesFromCreation())
            CreateNativeWindowAt(outer.topLeft());
        else
            PlaceOuter(outer);
    }
    model_.StartMapping(ToBounds(outer));
    restore_ = Restore{focus, activate, stale_margins};
    // The native window may be a new one after a change of flags.
    window_->winId();
    watch_->WatchNativeWindow();
    settle_deadline_.start();
    window_->show();
    // Showing writes Qt's size hints again.
    if (Scale() != 1)
        PlaceNativeClient(window_, DeviceClientOf(outer), !IsSizeable(model_.Style()));
    if (activate) {
        window_->raise();
        window_->activateWindow();
    }
}

FrameReport QtForm::ReportFrame() const {
    FrameReport report;
    const QWindow* handle = window_->windowHandle();
    // Until the frame's shadow is read, the margins reported say nothing of the window seen.
    report.exposed = handle && handle->isExposed() && ShadowKnown();
    if (report.exposed)
        report.reported = VisibleMargins(*handle);
    report.framed = model_.Style() != BorderStyle::bsNone;
    report.window_manager_frames = OnX11();
    report.expected = LogicalMargins(FrameMargins());
    if (Settling())
        report.stale = restore_.stale_margins;
    return report;
}

void QtForm::SettleIfFrameKnown() {
    if (!Settling())
        return;
    MeasureFrameShadow();
    if (NewFrameKnown(ReportFrame())) {
        FinishSettling();
    } else if (!ShadowKnown()) {
        // The manager draws its frame after mapping the window, with no event to tell.
        QTimer::singleShot(kFrameShadowRetryMs, watch_.get(), [this] { SettleIfFrameKnown(); });
    }
}

void QtForm::FinishSettling() {
    if (!Settling())
        return;
    MeasureFrameShadow();
    const FrameReport report = ReportFrame();
    settle_deadline_.stop();
    // At the deadline the frame may still be unknown: the window keeps the margins expected.
    if (FrameKnownAtDeadline(report))
        model_.LearnMargins(model_.Style(), ToEdges(DeviceMargins(report.reported)));
    const QRect outer = OuterRect();
    const Restore restore = std::exchange(restore_, Restore{});
    model_.FinishMapping(ToBounds(CurrentOuter()));
    RestoreOuter(outer);
    RestoreActivation(restore.activate);
    RestoreFocus(restore.focus, restore.stale_margins.has_value());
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
