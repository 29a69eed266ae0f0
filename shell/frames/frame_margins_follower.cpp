#include "shell/frames/frame_margins_follower.h"

#include <utility>

#include "shell/frames/window_frame_view.h"

namespace klyuchik::qt {
namespace {

// How long the frame may take to read the same twice.
constexpr int kRereadMs = 5;
constexpr int kReadsBeforeGivingUp = 100;

}  // namespace

FrameMarginsFollower::FrameMarginsFollower(const WindowFrameView& view, FrameModel& model,
                                           std::function<void()> learnt)
    : view_(view), model_(model), learnt_(std::move(learnt)) {
    reread_.setSingleShot(true);
    reread_.setInterval(kRereadMs);
    QObject::connect(&reread_, &QTimer::timeout, [this] { Read(); });
}

void FrameMarginsFollower::Follow() {
    reads_ = 0;
    Read();
}

void FrameMarginsFollower::Read() {
    if (model_.GetState() != FrameModel::State::Shown)
        return;
    // A compositor that had not drawn its frame yet when the window settled (weston under load)
    // draws it later without an event: its shadow is read here then, or the margins expected
    // would stand for good.
    if (!model_.Shadow())
        model_.SetShadow(view_.ReadShadow());
    const FrameReport report = view_.Report(std::nullopt);
    std::optional<FrameEdges> read;
    if (NewFrameKnown(report))
        read = ToEdges(view_.DeviceMargins(report.reported));
    if (read && read == model_.LearntMargins(model_.Style()))
        return;
    if (read && read == last_read_) {
        model_.LearnMargins(model_.Style(), *read);
        learnt_();
        return;
    }
    last_read_ = read;
    if (++reads_ < kReadsBeforeGivingUp)
        reread_.start();
}

}  // namespace klyuchik::qt
