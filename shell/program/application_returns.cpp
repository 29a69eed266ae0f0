#include "shell/program/application_returns.h"

#include <chrono>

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

void ApplicationReturns::OwnSwitch() {
    own_switch_at_ = now_ms_();
}

bool ApplicationReturns::WithinOwnGap() const {
    return own_switch_at_ && now_ms_() - *own_switch_at_ < kOwnGapMs;
}

bool ApplicationReturns::IsReturn(Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) {
        left_by_own_switch_ = WithinOwnGap();
        return false;
    }
    const bool own_gap_ends = left_by_own_switch_ && WithinOwnGap();
    left_by_own_switch_ = false;
    // A switch accounts for one gap at most: the player's next departure is their own.
    own_switch_at_.reset();
    return !own_gap_ends;
}

}  // namespace klyuchik::qt
