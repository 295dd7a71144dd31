// Tweens of a clip's x, y, alpha, scaleX and scaleY over seconds, driven by the virtual clock.
// A tween always ends exactly on its target value: slides are compared exactly elsewhere.
#pragma once

#include "clip.h"
#include "clock.h"

#include <functional>
#include <map>
#include <vector>

namespace bh {

enum class Prop { X, Y, Alpha, ScaleX, ScaleY };
enum class Ease { Linear, Out, InOut };

struct TweenDef {
    Prop prop = Prop::X;
    double to = 0;
    double seconds = 1;
    Ease ease = Ease::Out;
    bool repeat = false;        // repeat forever
    bool yoyo = false;          // with repeat: every other run goes back to the start value
    double repeatDelaySec = 0;  // pause between repeats
    std::function<void()> done; // after the (last) run; never called for repeat forever
};

class Tweens {
  public:
    explicit Tweens(Clock& clock) : clock_(clock) {}
    // Starts a tween on clip; a running tween of the same clip and property is replaced.
    // The tween belongs to the clip: it stops when the clip is discarded.
    int start(Clip& clip, const TweenDef& def);
    void stop(int handle);
    void stopAll(const Clip& clip);
    void stop(const Clip& clip, Prop prop); // that property's tween, if one runs (no `done`)
    void cancelOwner(OwnerId owner);
    void cancelAll(); // as the stage goes away
    bool running() const { return !tweens_.empty(); }
    // A tween that will end by itself is running (repeat-forever ones never do).
    bool ending() const;
    bool running(const Clip& clip, Prop prop) const;
    // A repeat-forever tween (a pulse, a twinkle) moves that property of the clip: its value at
    // a given moment says where the animation stands, not what the player has done.
    bool endless(const Clip& clip, Prop prop) const;
    void tick(); // advance every tween to the clock's time

  private:
    struct Tween {
        ClipWeak clip;
        OwnerId owner;
        TweenDef def;
        double from;
        TimeMs start; // start time of the current run
        bool backwards = false;
    };
    Clock& clock_;
    int next_ = 1;
    std::map<int, Tween> tweens_;
    OwnerTally owners_;
    // The handles one tick walks, kept from tick to tick; a tick inside a tick (a tween that
    // lands at once, started when another ends) walks a list of its own.
    std::vector<int> handles_;
    bool ticking_ = false;
};

double& propRef(Clip& c, Prop p);

} // namespace bh
