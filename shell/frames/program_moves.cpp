#include "shell/frames/program_moves.h"

#include <algorithm>

#include "shell/x11/x11_connection.h"

namespace klyuchik::qt {

ProgramMoves::ProgramMoves(FrameModel& model) : model_(model) {
    clock_.start();
    unanswered_fallback_.setSingleShot(true);
    QObject::connect(&unanswered_fallback_, &QTimer::timeout, [this] {
        model_.Expire(clock_.elapsed());
        ArmFallback();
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

void ProgramMoves::Report(const Bounds& outer, std::optional<std::uint16_t> sequence) {
    std::optional<std::uint64_t> full;
    if (sequence)
        full = WidenSequence(latest_request_, *sequence);
    model_.Reported(outer, full, clock_.elapsed());
    ArmFallback();
}

void ProgramMoves::ArmFallback() {
    const std::optional<std::int64_t> at = model_.NextExpiry();
    if (!at) {
        unanswered_fallback_.stop();
        return;
    }
    if (!unanswered_fallback_.isActive())
        unanswered_fallback_.start(
            static_cast<int>(std::max<std::int64_t>(0, *at - clock_.elapsed())));
}

}  // namespace klyuchik::qt
