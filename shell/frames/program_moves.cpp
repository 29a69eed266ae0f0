/*
 * Enters the program's window moves in the frame model and ties the window system's reports to
 * them by X request number. Moves, reports and expiries are all timed by one clock. A single timer
 * waits for the model's next expiry, and a size held behind a corner move is tried again after a
 * report, an expiry or a mapping.
 */
#include "shell/frames/program_moves.h"

#include <QWidget>
#include <algorithm>
#include <utility>

#include "shell/x11/x11_connection.h"
#include "shell/x11/x11_native_geometry.h"

namespace klyuchik::qt {

ProgramMoves::ProgramMoves(FrameModel& model, std::function<void(const Bounds&)> size_due,
                           std::function<bool()> unmapped)
    : model_(model), size_due_(std::move(size_due)), unmapped_(std::move(unmapped)) {
    clock_.start();
    unanswered_fallback_.setSingleShot(true);
    QObject::connect(&unanswered_fallback_, &QTimer::timeout, [this] {
        // Giving up a corner move can make its size due, so the size is tried after expiring.
        model_.Expire(clock_.elapsed());
        ArmFallback();
        PlaceSizeDue();
    });
}

void ProgramMoves::Place(const Bounds& outer, bool numbered) {
    std::optional<std::uint64_t> sequence;
    if (numbered) {
        sequence = X11SequenceNow();
        latest_request_ = sequence.value_or(latest_request_);
    }
    model_.ProgramPlaces(outer, sequence, clock_.elapsed());
    ArmFallback();
}

bool ProgramMoves::PlaceCornerFirst(QWidget* window, const Bounds& outer,
                                    const QPoint& client_corner) {
    const Bounds known = model_.Outer();
    if (!OnX11() || window->devicePixelRatioF() != 1 ||
        (outer.left == known.left && outer.top == known.top))
        return false;
    MoveNativeClient(window, client_corner);
    const std::optional<std::uint64_t> sequence = X11SequenceNow();
    latest_request_ = sequence.value_or(latest_request_);
    model_.ProgramPlacesCornerFirst(outer, latest_request_, clock_.elapsed());
    ArmFallback();
    return true;
}

void ProgramMoves::Report(const Bounds& outer, std::optional<std::uint16_t> sequence,
                          std::optional<Bounds> told) {
    std::optional<std::uint64_t> full;
    // With 65540 as the latest request, a notice carrying 65535 belongs to request 65535, five
    // back, not to 131071.
    if (sequence)
        full = WidenSequence(latest_request_, *sequence);
    model_.Reported(outer, full, clock_.elapsed());
    if (told)
        model_.CornerReported(*told, full);
    ArmFallback();
    PlaceSizeDue();
}

void ProgramMoves::TakeMapped() {
    PlaceSizeDue();
}

void ProgramMoves::PlaceSizeDue() {
    // Checked before the size is taken from the model, so that it stays there for a later try.
    if (unmapped_())
        return;
    if (const std::optional<Bounds> due = model_.TakeSizeDue())
        size_due_(*due);
}

void ProgramMoves::ArmFallback() {
    const std::optional<std::int64_t> at = model_.NextExpiry();
    if (!at) {
        unanswered_fallback_.stop();
        return;
    }
    // A running timer is left alone: its handler arms it again for whatever still waits. An expiry
    // at 900 seen at 650 gives 250 ms; one already past gives 0.
    if (!unanswered_fallback_.isActive())
        unanswered_fallback_.start(
            static_cast<int>(std::max<std::int64_t>(0, *at - clock_.elapsed())));
}

}  // namespace klyuchik::qt
