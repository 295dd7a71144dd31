// Sound effects, the "no" shake and the pick-up flight, on the stage's tweens and sound service.
#include "runtime/feedback.h"

#include "platform/stage.h"
#include "shell/motion.h"

namespace bh {

void playEffect(Stage& stage, const char* name) {
    if (Sound* s = stage.services().sound) s->effect(name);
}

namespace {

// One swing of the shake, then the next; the last lands on the clip's own x.
void swing(ClipWeak weak, double home, int k) {
    static constexpr double kSwing[] = {1.0, -1.0, 0.6, -0.35, 0.0}; // of kShakeUnits
    static constexpr int kSwings = sizeof(kSwing) / sizeof(kSwing[0]);
    ClipPtr c = weak.lock();
    if (!c || c->discarded() || k >= kSwings) return;
    const double seconds = kShakeSec / kSwings;
    c->stage().tweens().start(*c,
                              tweenTo(Prop::X, home + kSwing[k] * kShakeUnits, seconds, Ease::InOut,
                                      [weak, home, k] { swing(weak, home, k + 1); }));
}

} // namespace

bool moving(const Clip& clip) {
    Tweens& t = clip.stage().tweens();
    return t.running(clip, Prop::X) || t.running(clip, Prop::Y);
}

void shake(Clip& clip) {
    if (moving(clip)) return;
    swing(clip.self(), clip.x, 0);
}

void fly(Clip& clip, Point from, Point dest, std::function<void()> landed) {
    settle(clip);
    clip.x = from.x;
    clip.y = from.y;
    Tweens& t = clip.stage().tweens();
    t.start(clip, tweenTo(Prop::X, dest.x, kFlySec, Ease::InOut));
    t.start(clip, tweenTo(Prop::Y, dest.y, kFlySec, Ease::InOut, std::move(landed)));
}

ClipPtr stillCopy(Clip& of, Clip& into, const std::string& name) {
    ClipPtr c = of.stage().instantiate(of.className());
    if (!c) return nullptr;
    c->setName(name);
    c->mouseEnabled = c->mouseChildren = false;
    into.addChild(c);
    c->enterFirstFrame();
    c->gotoAndStop(of.currentFrame());
    return c;
}

void settle(Clip& clip) {
    Tweens& t = clip.stage().tweens();
    t.stop(clip, Prop::X);
    t.stop(clip, Prop::Y);
}

} // namespace bh
