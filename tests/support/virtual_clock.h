#pragma once

#include <cstdint>
#include <vector>

namespace klyuchik::testing {

class MemoryTimer;

// Virtual time for the in-memory timers. Advancing it runs every tick that falls due, in time
// order, one at a time; nothing sleeps.
class VirtualClock {
  public:
    std::int64_t Now() const { return now_; }

    // Moves time on by `milliseconds`, running the ticks due meanwhile. May be called from inside
    // a tick (a modal box's nested loop): the ticks go on there too.
    void Advance(std::int64_t milliseconds);

  private:
    friend class MemoryTimer;
    void Register(MemoryTimer* timer) { timers_.push_back(timer); }
    void Unregister(MemoryTimer* timer);
    MemoryTimer* NextDue(std::int64_t until) const;

    std::int64_t now_ = 0;
    std::vector<MemoryTimer*> timers_;
};

}  // namespace klyuchik::testing
