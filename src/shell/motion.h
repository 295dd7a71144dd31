// The shell's slides, fades and pulses as tween definitions, written once so each screen states
// only what moves, where to and how fast.
#pragma once

#include "platform/tween.h"

#include <functional>
#include <utility>

namespace bh {

inline TweenDef tweenTo(Prop prop, double to, double seconds, Ease ease = Ease::Out,
                        std::function<void()> done = {}) {
    TweenDef d;
    d.prop = prop;
    d.to = to;
    d.seconds = seconds;
    d.ease = ease;
    d.done = std::move(done);
    return d;
}

// To `to` and back, forever, pausing `pauseSec` between runs.
inline TweenDef pulse(Prop prop, double to, double seconds, double pauseSec) {
    TweenDef d = tweenTo(prop, to, seconds, Ease::InOut);
    d.repeat = true;
    d.yoyo = true;
    d.repeatDelaySec = pauseSec;
    return d;
}

} // namespace bh
