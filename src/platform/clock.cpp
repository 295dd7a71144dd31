// Virtual clock: timers fire in due order, then creation order; ticks every kTickMs.
#include "clock.h"

#include <limits>
#include <utility>

namespace bh {

// Moves time only when advance is called, stepping from one due timer or tick to the next so that
// a callback sees now_ at the moment it was due. Timers and tick listeners sit in separate tables
// but take handles from one counter, so clear and active accept either kind. Each entry added or
// taken out must also be reported to owners_, because cancelOwner relies on it to skip the search
// for an owner with no entries.
int Clock::add(OwnerId owner, TimeMs delay, TimeMs period, std::function<void()> fn) {
    int h = nextHandle_++;
    timers_[h] = Timer{owner, now_ + std::max<TimeMs>(0, delay), period, seq_++, std::move(fn)};
    owners_.add(owner);
    return h;
}

int Clock::setTimeout(OwnerId owner, TimeMs delay, std::function<void()> fn) {
    return add(owner, delay, 0, std::move(fn));
}

int Clock::setInterval(OwnerId owner, TimeMs period, std::function<void()> fn) {
    // An interval of 0 would spin in one advance; treat it as one tick.
    if (period <= 0) period = kTickMs;
    return add(owner, period, period, std::move(fn));
}

void Clock::clear(int handle) {
    if (auto it = timers_.find(handle); it != timers_.end()) {
        owners_.remove(it->second.owner);
        timers_.erase(it);
    }
    if (auto it = tickFns_.find(handle); it != tickFns_.end()) {
        owners_.remove(it->second.owner);
        tickFns_.erase(it);
    }
}

std::size_t Clock::pendingOneShots() const {
    std::size_t n = 0;
    for (auto& [h, t] : timers_)
        if (t.period == 0) ++n;
    return n;
}

bool Clock::active(int handle) const {
    return timers_.count(handle) || tickFns_.count(handle);
}

int Clock::onTick(OwnerId owner, std::function<void()> fn) {
    int h = nextHandle_++;
    tickFns_[h] = TickFn{owner, std::move(fn)};
    owners_.add(owner);
    return h;
}

void Clock::cancelOwner(OwnerId owner) {
    if (!owners_.holds(owner)) return;
    owners_.forget(owner);
    std::erase_if(timers_, [owner](auto& kv) { return kv.second.owner == owner; });
    std::erase_if(tickFns_, [owner](auto& kv) { return kv.second.owner == owner; });
}

void Clock::cancelAll() {
    // A timer may hold the last reference to a clip, whose destructor cancels its own timers
    // here: empty the tables first, then let the old entries go.
    auto timers = std::move(timers_);
    auto ticks = std::move(tickFns_);
    // A moved-from table is not promised to be empty, hence the explicit clear. The time and the
    // handle counter carry on, so an old handle does not come to mean a new timer.
    timers_.clear();
    tickFns_.clear();
    owners_.clear();
}

bool Clock::fireNextDue(TimeMs upTo) {
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due > upTo) continue;
        // An interval keeps its first sequence number, so on a tie it still goes before a timeout
        // created later.
        if (best == timers_.end() || it->second.due < best->second.due ||
            (it->second.due == best->second.due && it->second.seq < best->second.seq))
            best = it;
    }
    if (best == timers_.end()) return false;
    now_ = std::max(now_, best->second.due);
    // Copied, and the entry rescheduled or erased before the call, because the callback may clear
    // its own timer or add others.
    std::function<void()> fn = best->second.fn;
    if (best->second.period > 0) {
        // Counted from the due time, not from now: a period of 100 first due at 100 is next due at
        // 200.
        best->second.due += best->second.period;
    } else {
        owners_.remove(best->second.owner);
        timers_.erase(best);
    }
    fn();
    return true;
}

void Clock::advance(TimeMs ms, const std::function<void()>& tick) {
    TimeMs target = now_ + std::max<TimeMs>(0, ms);
    std::vector<int> handles; // reused by every tick of this advance
    for (;;) {
        // Searched afresh each round, since callbacks add and clear timers; a new one that falls
        // due by the target still fires in this advance.
        TimeMs nextTimer = std::numeric_limits<TimeMs>::max();
        for (auto& [h, t] : timers_)
            nextTimer = std::min(nextTimer, t.due);
        TimeMs next = std::min(nextTimer, nextTick_);
        if (next > target) break;
        // A timer due at the same moment as a tick fires before it.
        if (nextTimer <= nextTick_) {
            fireNextDue(nextTimer);
            continue;
        }
        now_ = nextTick_;
        nextTick_ += kTickMs;
        if (tick) tick();
        // Tick listeners in creation order; one may cancel another.
        if (tickFns_.empty()) continue;
        // The handles are collected first, so a listener added during this tick waits for the next
        // one.
        handles.clear();
        for (auto& [h, f] : tickFns_)
            handles.push_back(h);
        for (int h : handles) {
            auto it = tickFns_.find(h);
            if (it == tickFns_.end()) continue;
            auto fn = it->second.fn;
            fn();
        }
    }
    now_ = target;
}

// Counts intervals but not ticks; -1 means no timer at all, and 0 one that is already due.
TimeMs Clock::untilNextTimer() const {
    if (timers_.empty()) return -1;
    TimeMs best = std::numeric_limits<TimeMs>::max();
    for (auto& [h, t] : timers_)
        best = std::min(best, t.due);
    return std::max<TimeMs>(0, best - now_);
}

// Looks at one-shots only: at 500, with an interval due at 550 and a timeout at 620, this gives
// 120 and untilNextTimer 50.
TimeMs Clock::untilNextTimeout() const {
    TimeMs best = -1;
    for (auto& [h, t] : timers_)
        if (t.period == 0 && (best < 0 || t.due < best)) best = t.due;
    return best < 0 ? -1 : std::max<TimeMs>(0, best - now_);
}

} // namespace bh
