// The virtual clock: one-shot delays, interval timers and per-tick listeners in milliseconds.
// We run everything from here, on the one thread, so a scripted run gives the same result
// every time. Nothing in the game reads wall time; backends only say how far to advance.
#pragma once

#include "owner_tally.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace bh {

using TimeMs = std::int64_t;

class Clock {
  public:
    static constexpr TimeMs kTickMs = 20; // 50 frames a second

    TimeMs now() const { return now_; }
    // Time until the next tick (1..kTickMs): where in the frame the clock stands. A tween ends
    // on a tick, so two runs of the same taps end their tweens alike only from the same phase.
    TimeMs untilNextTick() const { return nextTick_ - now_; }

    // Handles are positive and never reused within a run; 0 means "none".
    int setTimeout(OwnerId owner, TimeMs delay, std::function<void()> fn);
    int setInterval(OwnerId owner, TimeMs period, std::function<void()> fn);
    void clear(int handle); // clearTimeout and clearInterval alike; unknown handles are ignored
    bool active(int handle) const;
    // Called once per tick, after timers due at that time, in creation order.
    int onTick(OwnerId owner, std::function<void()> fn);
    void cancelOwner(OwnerId owner);
    void cancelAll(); // every timer and tick listener, as the stage goes away

    // Advances time by ms: fires timers in due order, then creation order, and runs a tick
    // every kTickMs. `tick` is the stage's frame work (tweens, playing clips).
    void advance(TimeMs ms, const std::function<void()>& tick);
    // Time until the next timer is due, or -1 when none is pending.
    TimeMs untilNextTimer() const;
    // The same for one-shot delays only (interval timers never run out), or -1.
    TimeMs untilNextTimeout() const;
    std::size_t pendingTimers() const { return timers_.size(); }
    std::size_t pendingOneShots() const; // one-shot delays still to fire (intervals left out)
    // Per-tick listeners need ticks even when nothing animates (the window keeps waking).
    std::size_t tickListeners() const { return tickFns_.size(); }

  private:
    struct Timer {
        OwnerId owner;
        TimeMs due;
        TimeMs period; // 0 for one-shot
        std::uint64_t seq;
        std::function<void()> fn;
    };
    struct TickFn {
        OwnerId owner;
        std::function<void()> fn;
    };
    int add(OwnerId owner, TimeMs delay, TimeMs period, std::function<void()> fn);
    bool fireNextDue(TimeMs upTo);

    TimeMs now_ = 0;
    TimeMs nextTick_ = kTickMs;
    int nextHandle_ = 1;
    std::uint64_t seq_ = 0;
    std::map<int, Timer> timers_;
    std::map<int, TickFn> tickFns_;
    OwnerTally owners_; // of timers and tick listeners alike
};

} // namespace bh
