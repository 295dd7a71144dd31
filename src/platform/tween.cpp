// Tweens on the virtual clock. Each run ends by writing the exact target value.
#include "tween.h"

#include "stage.h"

#include <cmath>
#include <utility>

namespace bh {

// Keeps running tweens in a map by handle and writes their values into clips as the clock moves.
// start() records the property's present value as the origin, and tick() works out each value from
// the time elapsed since the run began, so uneven ticks add no drift. Whatever drops a tween must
// also take it out of the owners_ tally, because cancelOwner() trusts that tally to skip its scan.
double& propRef(Clip& c, Prop p) {
    switch (p) {
    case Prop::X:
        return c.x;
    case Prop::Y:
        return c.y;
    case Prop::Alpha:
        return c.alpha;
    case Prop::ScaleX:
        return c.scaleX;
    case Prop::ScaleY:
        return c.scaleY;
    }
    return c.x;
}

namespace {
double ease(Ease e, double t) {
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::Out:
        // Fast first, slow at the end: t = 0.5 already gives 0.75.
        return 1 - (1 - t) * (1 - t);
    case Ease::InOut:
        // Two parabolas meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}
} // namespace

int Tweens::start(Clip& clip, const TweenDef& def) {
    // Two tweens on one property would overwrite each other every tick. The replaced one goes
    // without its `done`, and the new one starts from wherever the old one left the value.
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        auto c = it->second.clip.lock();
        if (c.get() == &clip && it->second.def.prop == def.prop) {
            owners_.remove(it->second.owner);
            it = tweens_.erase(it);
        } else
            ++it;
    }
    int h = next_++;
    tweens_[h] = Tween{clip.self(), clip.ownerId(), def, propRef(clip, def.prop), clock_.now()};
    owners_.add(clip.ownerId());
    // This tick advances every tween, not just the new one, and `done` may run before the caller
    // has the handle.
    if (def.seconds <= 0) tick(); // lands at once
    return h;
}

void Tweens::stop(int handle) {
    auto it = tweens_.find(handle);
    if (it == tweens_.end()) return;
    owners_.remove(it->second.owner);
    tweens_.erase(it);
}

void Tweens::stopAll(const Clip& clip) {
    cancelOwner(clip.ownerId());
}

void Tweens::stop(const Clip& clip, Prop prop) {
    std::erase_if(tweens_, [&](auto& kv) {
        if (kv.second.owner != clip.ownerId() || kv.second.def.prop != prop) return false;
        owners_.remove(kv.second.owner);
        return true;
    });
}

void Tweens::cancelOwner(OwnerId owner) {
    if (!owners_.holds(owner)) return;
    owners_.forget(owner);
    std::erase_if(tweens_, [owner](auto& kv) { return kv.second.owner == owner; });
}

void Tweens::cancelAll() {
    // A call-when-done may hold the last reference to a clip that cancels through us as it goes.
    auto old = std::move(tweens_);
    tweens_.clear();
    owners_.clear();
}

bool Tweens::ending() const {
    for (auto& [h, t] : tweens_)
        if (!t.def.repeat) return true;
    return false;
}

bool Tweens::endless(const Clip& clip, Prop prop) const {
    for (auto& [h, t] : tweens_)
        if (t.def.repeat && t.owner == clip.ownerId() && t.def.prop == prop) return true;
    return false;
}

bool Tweens::running(const Clip& clip, Prop prop) const {
    for (auto& [h, t] : tweens_)
        if (t.owner == clip.ownerId() && t.def.prop == prop) return true;
    return false;
}

void Tweens::tick() {
    if (tweens_.empty()) return;
    // Clears ticking_ however the outermost tick is left; a nested tick leaves it set.
    struct Walk {
        bool& on;
        bool outer;
        ~Walk() {
            if (outer) on = false;
        }
    } walk{ticking_, !ticking_};
    std::vector<int> own;
    std::vector<int>& handles = walk.outer ? handles_ : own;
    ticking_ = true;
    handles.clear();
    for (auto& [h, t] : tweens_)
        handles.push_back(h);
    for (std::size_t k = 0; k < handles.size(); ++k) {
        const int h = handles[k];
        // Looked up afresh because an earlier `done` may have stopped this tween or finished it in
        // a nested tick.
        auto it = tweens_.find(h);
        if (it == tweens_.end()) continue;
        Tween& tw = it->second;
        ClipPtr c = tw.clip.lock();
        if (!c || c->discarded()) {
            owners_.remove(tw.owner);
            tweens_.erase(it);
            continue;
        }
        double durMs = tw.def.seconds * 1000.0;
        double elapsed = static_cast<double>(clock_.now() - tw.start);
        if (elapsed < 0) continue; // waiting out the pause between repeats
        double a = tw.backwards ? tw.def.to : tw.from;
        double b = tw.backwards ? tw.from : tw.def.to;
        double& v = propRef(*c, tw.def.prop);
        if (durMs <= 0 || elapsed >= durMs) {
            v = b; // exact end value
            c->stage().dirty = true;
            if (tw.def.repeat) {
                // Without yoyo the next run jumps back to the start value when it begins.
                if (tw.def.yoyo) tw.backwards = !tw.backwards;
                // A start in the future makes the pause: at 2000 ms with a 0.5 s delay it is 2500,
                // and elapsed stays negative until then.
                tw.start =
                    clock_.now() + static_cast<TimeMs>(std::llround(tw.def.repeatDelaySec * 1000));
                continue;
            }
            // Copied out first, since erasing destroys tw, and erased before the call so that
            // `done` can start a new tween on the same property.
            auto done = tw.def.done;
            owners_.remove(tw.owner);
            tweens_.erase(it);
            if (done) done();
            continue;
        }
        double t = ease(tw.def.ease, elapsed / durMs);
        // From 100 to 200 with Ease::Out, half the time gives 175.
        v = a + (b - a) * t;
        c->stage().dirty = true;
    }
}

} // namespace bh
