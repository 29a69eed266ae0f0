/*
 * Separates the player's returns from activation gaps caused by the program's own window switches,
 * remembering at most one switch at a time. OwnShow and OwnHide store it through Begin unless the
 * focus already answers it, and FocusWindowChanged drops it once the focus arrives. IsReturn
 * checks what is left when activation is lost and carries the verdict in in_own_gap_ to the next
 * active report.
 */
#include "shell/program/application_returns.h"

#include <chrono>
#include <utility>

namespace klyuchik::qt {

ApplicationReturns::ApplicationReturns(std::function<std::int64_t()> now_ms)
    : now_ms_(std::move(now_ms)) {
    if (!now_ms_) {
        now_ms_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
}

bool ApplicationReturns::Answers(const Switch& own_switch, const QWindow* focus) {
    if (own_switch.shown)
        return focus == own_switch.window;
    return focus != nullptr && focus != own_switch.window;
}

void ApplicationReturns::Begin(Switch own_switch, const QWindow* focus) {
    // The latest switch says where the focus is to go.
    if (Answers(own_switch, focus))
        waiting_.reset();
    else
        waiting_ = own_switch;
}

void ApplicationReturns::OwnShow(const QWindow* shown, const QWindow* focus) {
    Begin({shown, true, now_ms_()}, focus);
}

void ApplicationReturns::OwnHide(const QWindow* hidden, const QWindow* focus) {
    Begin({hidden, false, now_ms_()}, focus);
}

void ApplicationReturns::FocusWindowChanged(const QWindow* focus) {
    if (waiting_ && Answers(*waiting_, focus))
        waiting_.reset();
}

bool ApplicationReturns::IsReturn(Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) {
        // A switch made at 1000 claims a loss at 5999, but not one at 6000, where the difference
        // is no longer below 5000. It stays waiting, so a second inactive report is judged afresh.
        in_own_gap_ = waiting_ && now_ms_() - waiting_->at_ms < kUnansweredSwitchMs;
        if (!in_own_gap_)
            waiting_.reset();
        return false;
    }
    const bool own_gap_ends = in_own_gap_;
    in_own_gap_ = false;
    // A switch accounts for one gap at most, wherever the focus lands: the player's next
    // departure is their own.
    waiting_.reset();
    return !own_gap_ends;
}

}  // namespace klyuchik::qt
