#include "shell/windows/qt_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "shell/frames/client_placement.h"
#include "shell/frames/frame_watch.h"
#include "shell/frames/native_frame.h"
#include "shell/widgets/qt_controls.h"
#include "shell/windows/window_activation.h"
#include "shell/windows/window_restore.h"
#include "shell/x11/x11_frame_extents.h"
#include "shell/x11/x11_native_geometry.h"

namespace klyuchik::qt {
namespace {

// How long a rebuilt or new window may take to get its frame before it is placed as it is.
constexpr int kSettleDeadlineMs = 500;
// How often a mapped window whose frame is not drawn yet looks at it again.
constexpr int kFrameShadowRetryMs = 5;

}  // namespace

QtForm::QtForm(QMainWindow* window, QWidget* client, BorderStyle style,
               StyleApplied on_style_applied)
    : window_(window),
      client_(client),
      on_style_applied_(std::move(on_style_applied)),
      title_(FromQString(window->windowTitle())),
      model_(style, ExpectedMargins(), {}),
      view_(window, model_),
      watch_(std::make_unique<FrameWatch>(window, WatchListener())),
      native_(window, model_, *watch_),
      margins_follower_(view_, model_, [this] { TakeReportedPlace(std::nullopt); }),
      moves_(
          model_, [this](const Bounds& due) { PlaceOuter(ToRect(due), false); },
          [this] { return watch_->Unmapped(); }) {
    QObject::connect(window_, &QWidget::windowTitleChanged, watch_.get(),
                     [this] { title_ = FromQString(window_->windowTitle()); });
    settle_deadline_.setSingleShot(true);
    settle_deadline_.setInterval(kSettleDeadlineMs);
    QObject::connect(&settle_deadline_, &QTimer::timeout, [this] { FinishSettling(); });
    // The created window's client corner is the outer corner under the design style; the outer
    // size is worked out once the window manager has answered, while start-up goes on.
    const QRect client_rect = Scaled(window_->geometry(), view_.Scale());
    ApplyFlagsAndHints();
    const QMargins expected = FrameMargins();
    PlaceClient(client_rect.translated(expected.left(), expected.top()));
    created_client_ = client_rect;
    moves_.Place(ToBounds(CreatedOuter()), false);
}

QtForm::~QtForm() = default;

FrameWatch::Listener QtForm::WatchListener() {
    return {
        .moved = [this](std::optional<std::uint16_t> sequence) { TakeReportedPlace(sequence); },
        .shown = [this] { TakeShowingBeside(); },
        .hidden = [this] { TakeHiding(); },
        .frame_event = [this] { TakeFrameEvent(); },
        .player_pressed =
            [this] {
                if (Settling())
                    restore_.player_pressed = true;
            },
        .extents_written =
            [this] {
                if (native_.AnswerReady())
                    TakeFrameExtents();
                if (Settling() && watch_->InFrame() &&
                    watch_->FramesEntered() > restore_.frames_entered) {
                    restore_.extents_written = true;
                    SettleIfFrameKnown();
                }
            },
        .focused = [this] { FollowFocusWindow(window_); },
        .mapped = [this] { moves_.TakeMapped(); },
    };
}

QRect QtForm::CreatedOuter() const {
    return Scaled(
        QRect(created_client_->topLeft(), created_client_->size().grownBy(FrameMargins())),
        1 / view_.Scale());
}

void QtForm::TakeReportedPlace(std::optional<std::uint16_t> sequence) {
    if (placing_ || model_.GetState() != FrameModel::State::Shown || window_->isHidden())
        return;
    moves_.Report(ToBounds(view_.CurrentOuter()), sequence,
                  view_.OuterOf(watch_->ToldClient(sequence)));
}

void QtForm::TakeFrameEvent() {
    if (Settling()) {
        SettleIfFrameKnown();
        return;
    }
    margins_follower_.Follow();
}

void QtForm::TakeShowingBeside() {
    // Qt itself showed the window: it stands where Qt has it, in the frame its style has.
    if (model_.GetState() != FrameModel::State::Hidden)
        return;
    const std::optional<Bounds> owed = model_.TakeOwedSize();
    model_.StartMapping(ToBounds(view_.CurrentOuter()));
    model_.FinishMapping(ToBounds(view_.CurrentOuter()));
    // Minimised before its held size was asked for: asked for now that both show it.
    if (owed)
        PlaceOuter(ToRect(*owed), false);
}

void QtForm::TakeHiding() {
    model_.Hide();
    settle_deadline_.stop();
}

void QtForm::TakeFrameExtents() {
    // The window as created waited for the answer to know its outer size.
    if (native_.TakeAnswer() && created_client_ && model_.GetState() == FrameModel::State::Hidden)
        moves_.Place(ToBounds(CreatedOuter()), false);
}

void QtForm::MeasureFrameShadow() {
    if (!ShadowKnown()) {
        if (const std::optional<FrameEdges> shadow = view_.ReadShadow())
            model_.SetShadow(*shadow);
    }
}

void QtForm::PlaceOuter(const QRect& outer, bool corner_first) {
    created_client_.reset();
    const bool shown = model_.GetState() == FrameModel::State::Shown && !window_->isHidden();
    // A move that keeps the size the program last knew (reported, or its own since) asks for none.
    const Bounds known = model_.Outer();
    const bool keeps_size = shown && outer.width() == known.width && outer.height() == known.height;
    // A fixed frame moved and resized (KWin frames a style only once mapped); not under weston.
    if (corner_first && shown && !keeps_size && !IsSizeable(model_.Style()) &&
        !native_.PlacesFromCreation() &&
        moves_.PlaceCornerFirst(window_, ToBounds(outer), view_.DeviceClientOf(outer).topLeft()))
        return;
    // Under a manager that gives no extents (weston) a window being mapped is placed once its
    // frame is known (FinishSettling): a configure sent while it frames the window may be lost.
    if (!Settling() || !native_.PlacesFromCreation())
        PlaceClient(view_.DeviceClientOf(outer), keeps_size);
    // A shown window's move is numbered: reports made before the manager had it are not its answer.
    moves_.Place(ToBounds(outer), shown);
}

void QtForm::PlaceClient(const QRect& client, bool keeps_size) {
    placing_ = true;
    PlaceClientWindow(window_, model_.Style(), client, keeps_size);
    placing_ = false;
}

void QtForm::ApplyBounds(const Bounds& bounds) {
    PlaceOuter(ToRect(bounds));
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
    PrepareShowing();
    TellVisibility(true);
    ShowAndSettle(OuterRect(), window_->focusWidget(), false);
}

void QtForm::TellVisibility(bool shown) {
    if (visibility_listener_)
        visibility_listener_(shown);
}

void QtForm::ApplyText(const std::string& text) {
    window_->setWindowTitle(ToQString(text));
    native_.WriteBlankNameIfUntitled();
}

void QtForm::ApplyCursor(Cursor cursor) {
    cursor_ = cursor;
    // The form's pointer applies over its bare client area, and so over the labels.
    SetWidgetCursor(client_, cursor);
}

void QtForm::ApplyFlagsAndHints() {
    // An earlier answer is read off the native window it was asked for; new flags may replace it.
    TakeFrameExtents();
    // setWindowFlags hides a visible window; callers show it again.
    window_->setWindowFlags(FlagsFor(model_.Style()));
    PinSize(window_, model_.Style(), window_->size());
    if (native_.Made())
        native_.Make();
    if (on_style_applied_)
        on_style_applied_(model_.Style());
}

void QtForm::ApplyBorderStyle(BorderStyle style) {
    const QRect outer = OuterRect();
    const bool visible = window_->isVisible();
    const bool active = Settling() ? restore_.activate : window_->isActiveWindow();
    QWidget* focus = Settling() ? restore_.focus.data() : window_->focusWidget();
    // What the window may report again once mapped: its margins now, or its frame's expected.
    const QMargins old_margins =
        view_.ReportedMargins().value_or(view_.LogicalMargins(FrameMargins()));

    // The manager builds a frame on mapping: hide also when the flags stay (framed to framed).
    if (visible)
        window_->hide();
    TakeHiding();
    model_.SetStyle(style);
    ApplyFlagsAndHints();
    // The client is placed once, in the new frame's margins: openbox answers the question with a
    // move of its own, which a second placing of the hidden window would lose to.
    TakeFrameExtents();
    PlaceOuter(outer);
    if (visible)
        ShowAndSettle(outer, focus, active, old_margins);
}

void QtForm::ApplyShow() {
    PrepareShowing();
    TellVisibility(true);
    if (window_->isHidden()) {
        ForgetMinimised(window_);
        ShowAndSettle(OuterRect(), window_->focusWidget(), true);
        return;
    }
    RestoreRaiseActivate(window_);
}

void QtForm::PrepareShowing() {
    native_.Ensure();
    // A window shown for the first time has the size of its design's client: its outer size
    // comes with the frame the manager answers for it, not with the frame expected.
    TakeFrameExtents();
}

void QtForm::ShowCentred() {
    PrepareShowing();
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
    placing_ = true;
    native_.CreateAt(frame_corner);
    placing_ = false;
}

void QtForm::ShowAndSettle(const QRect& outer, QWidget* focus, bool activate,
                           std::optional<QMargins> stale_margins) {
    // The window is placed now, also where its native window is created at the frame's corner.
    created_client_.reset();
    // Tell Qt the place again: what it holds for a hidden window may be stale.
    if (window_->isHidden()) {
        if (native_.PlacesFromCreation())
            CreateNativeWindowAt(outer.topLeft());
        else
            PlaceOuter(outer);
    }
    model_.StartMapping(ToBounds(outer));
    if (activate)
        NoteProgramActivation();
    restore_ = Restore{
        focus, activate, stale_margins, ProgramActivations(), false, watch_->FramesEntered()};
    // The native window may be a new one after a change of flags.
    window_->winId();
    watch_->WatchNativeWindow();
    settle_deadline_.start();
    window_->show();
    // Showing writes Qt's size hints again.
    if (view_.Scale() != 1)
        PlaceNativeClient(window_, view_.DeviceClientOf(outer), !IsSizeable(model_.Style()));
    if (activate) {
        window_->raise();
        window_->activateWindow();
    }
}

void QtForm::SettleIfFrameKnown() {
    if (!Settling())
        return;
    MeasureFrameShadow();
    if (NewFrameKnown(SettlingReport())) {
        FinishSettling();
    } else if (!ShadowKnown()) {
        // The manager draws its frame after mapping the window, with no event to tell.
        QTimer::singleShot(kFrameShadowRetryMs, watch_.get(), [this] { SettleIfFrameKnown(); });
    }
}

FrameReport QtForm::SettlingReport() const {
    FrameReport report = view_.Report(restore_.stale_margins);
    if (const std::optional<QMargins> extents =
            restore_.extents_written ? FrameExtents(window_) : std::nullopt)
        report.written = view_.LogicalMargins(*extents);
    return report;
}

void QtForm::FinishSettling() {
    if (!Settling())
        return;
    MeasureFrameShadow();
    const FrameReport report = SettlingReport();
    settle_deadline_.stop();
    // At the deadline the frame may still be unknown: the window keeps the margins expected.
    if (FrameKnownAtDeadline(report))
        model_.LearnMargins(model_.Style(), ToEdges(view_.DeviceMargins(report.reported)));
    const QRect outer = OuterRect();
    const Restore restore = std::exchange(restore_, Restore{});
    model_.FinishMapping(ToBounds(view_.CurrentOuter()));
    RestoreOuter(outer);
    // Once the program has activated another window since (shown it, or closed a box over it),
    // the activation is that window's.
    RestoreActivation(window_, restore.activate && restore.activations == ProgramActivations());
    // The player has clicked or typed into the window meanwhile: the focus is where that put it.
    if (!restore.player_pressed)
        RestoreFocus(window_, restore.focus, restore.stale_margins.has_value());
    // The frame may still be on its way: at the deadline, or with a manager that draws later.
    margins_follower_.Follow();
}

void QtForm::RestoreOuter(const QRect& outer) {
    if (view_.DeviceClient().marginsAdded(FrameMargins()) != Scaled(outer, view_.Scale()))
        PlaceOuter(outer);
}

}  // namespace klyuchik::qt
