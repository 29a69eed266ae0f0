#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <functional>

#include "common/random.h"

class QTimer;

namespace klyuchik::qt {

// Tells when a tick of the level clock would find everything as the last tick left it, so that
// it can be skipped. What a tick does follows from the level, the live state of the windows and
// the random draws it makes. The level changes only in handlers, and the windows' state only
// through the program's own calls or the window system; each of them comes with an event. So if
// nothing but the clock's own ticks has reached the program since the last tick began, and that
// tick drew no random number, the tick would assign only the values already there, and would
// change nothing. At rest this saves the whole tick; any input, window-system event, other timer
// or posted call makes the next one run in full. Where the window system changes a window without
// an event (`changes_announced` says false), every tick runs.
class SteadyTickGate final : public QObject, public QAbstractNativeEventFilter {
  public:
    SteadyTickGate(const QTimer& clock, const RandomGenerator& random,
                   std::function<bool()> changes_announced);
    ~SteadyTickGate() override;
    SteadyTickGate(const SteadyTickGate&) = delete;
    SteadyTickGate& operator=(const SteadyTickGate&) = delete;

    // Runs the tick unless it may be skipped.
    template <typename Tick>
    void Run(Tick&& tick) {
        if (!something_happened_ && !last_tick_drew_ && changes_announced_())
            return;
        something_happened_ = false;
        const std::uint64_t draws = random_.Draws();
        tick();
        last_tick_drew_ = random_.Draws() != draws;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  private:
    const QTimer& clock_;
    const RandomGenerator& random_;
    std::function<bool()> changes_announced_;
    // Until the first tick the windows are still being made and shown.
    bool something_happened_ = true;
    bool last_tick_drew_ = false;
};

}  // namespace klyuchik::qt
