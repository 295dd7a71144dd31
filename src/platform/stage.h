// The stage: the root of the display list and the one place that owns the engine's moving
// parts (clock, tweens, random source, class library, services) and turns backend input
// (pointer, keys, activation) into events on clips. Backends feed it; the game never sees them.
#pragma once

#include "clip.h"
#include "clock.h"
#include "layout.h"
#include "random.h"
#include "services.h"
#include "tween.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bh {

class ScriptHost;

// Back is the device's back key (Escape on a desktop); H asks for a hint.
enum class Key { Back, H, Other };

struct KeyEvent {
    Key key = Key::Other;
    bool defaultPrevented = false;
    void preventDefault() { defaultPrevented = true; }
};

enum class AppEvent { Activate, Deactivate };

class Stage {
  public:
    static constexpr double kWidth = 1280, kHeight = 810;
    using Factory = std::function<ClipPtr(Stage&)>;

    Stage();
    ~Stage();

    Clock& clock() { return clock_; }
    Tweens& tweens() { return tweens_; }
    Random& random() { return random_; }
    LayoutLibrary& library() { return library_; }
    Services& services() { return services_; }

    // Classes with behaviour register a factory; classes known only from the layout get a
    // plain Clip. create() applies the layout, runs construct(), attaches the clip to
    // `parent` (if given) and then arrives on frame 1. Returns null for an unknown class.
    void registerClass(const std::string& name, Factory f);
    bool knows(const std::string& name) const;
    ClipPtr create(const std::string& className, Clip* parent = nullptr);
    // The first half of create(): made, laid out and constructed, not yet on any frame.
    ClipPtr instantiate(const std::string& className);
    template <class T> void registerType(const std::string& name) {
        registerClass(name, [](Stage& s) { return std::make_shared<T>(s); });
    }

    // The stage root: an invisible container at (0,0) holding the main timeline.
    Clip& root() { return *root_; }
    // The main timeline (first child of the root), once set.
    Clip* main() const { return main_; }
    // The main timeline as a script host, or null (found once, when it is set).
    ScriptHost* scriptHost() const { return scriptHost_; }
    void setMain(ClipPtr c);

    OwnerId newOwnerId() { return ++lastOwner_; }
    void ownerDiscarded(OwnerId id); // cancels that owner's timers, tweens and listeners

    // One tick of frame work: tweens, then playing clips, then tick listeners.
    void advance(TimeMs ms);
    bool animating() const; // tweens running or clips playing: the window must keep drawing
    // A clip started playing or a subtree holding one was attached: the next tick looks for
    // playing clips.
    // Ticks skip that walk over the whole tree while nothing can be playing.
    void notePlaying() { mayPlay_ = true; }
    // A listener is about to run: what is on the stage may change.
    void noteHandler() { ++handlersRun_; }
    // Time alone may still change something: a one-shot delay is pending, a per-tick listener
    // runs, a tween that ends is running or a clip is playing. Intervals and endless tweens do
    // not count.
    bool settling() const;

    // --- input, one pointer at a time, in canvas units ---
    Clip* hitTest(Point p) const; // topmost visible, mouse-enabled object under p
    void pointerDown(Point p);
    void pointerUp(Point p);
    void pointerMove(Point p);
    Point pointer() const { return pointer_; }
    Clip* hovered() const;
    // What the pointer is over, put back without the overs and outs a move would run (a
    // snapshot of a running game put back: the next move's out goes where it went then).
    void setHovered(Clip* c) { hovered_ = c ? c->self() : ClipWeak{}; }
    void key(Key k);
    void app(AppEvent e);

    // Listeners that belong to an owner (a screen, a level) and die with it.
    int onStagePointer(OwnerId owner, PointerType type, std::function<void(Point)> fn);
    int onKey(OwnerId owner, std::function<void(KeyEvent&)> fn);
    int onApp(OwnerId owner, std::function<void(AppEvent)> fn);
    void removeListener(int handle);

    void setDragged(Clip* c, bool lockCenter);
    Clip* dragged() const;

    // Lookups of children (or labels) that were not there, each as "clip: what (frame)";
    // scripts check the count with `expect misses N`.
    void recordMiss(const std::string& what) { misses_.push_back(what); }
    const std::vector<std::string>& misses() const { return misses_; }
    void clearMisses() { misses_.clear(); }

    // A mark laid over one clip for a while (a hint pointing at a spot): the backends draw it
    // over the picture, pulsing, until it runs out or its clip goes or hides. Nothing else sees
    // it: not hit testing, not the clock's timers, not the display list, so laying one changes
    // nothing a game or a search of it could tell. A new mark replaces the one before.
    void markSpot(Clip& c, TimeMs ms);
    void clearSpotMark() { mark_ = {}; }
    // The clip of the live mark, or null; `phase` gets how far through it is, 0 to 1.
    Clip* spotMark(double* phase = nullptr) const;

    // Set whenever input or time may have changed what is shown; backends clear it on redraw.
    bool dirty = true;
    const struct Settings* settings = nullptr;
    std::string assetsDir; // where the game's files were loaded from ("" when from none)

  private:
    void dispatchBubbling(Clip* target, PointerType type, Point p);
    // The pointer moves to p (overs, outs, moves, a drag); returns what is under it then.
    Clip* moveAndHit(Point p);
    void collectPlaying(Clip& c, std::vector<ClipWeak>& out);

    Clock clock_;
    Tweens tweens_;
    Random random_;
    LayoutLibrary library_;
    Services services_;
    std::unordered_map<std::string, Factory> factories_; // looked up for every clip made
    OwnerId lastOwner_ = 0;
    ClipPtr root_;
    Clip* main_ = nullptr;
    ScriptHost* scriptHost_ = nullptr;
    bool mayPlay_ = true;
    std::uint64_t handlersRun_ = 0; // listeners run so far, of clips and of the stage
    Point pointer_;
    ClipWeak downTarget_;
    ClipWeak hovered_;
    ClipWeak dragged_;
    bool dragLock_ = true;
    Point dragOffset_;
    struct Listener {
        OwnerId owner;
        PointerType type;
        std::function<void(Point)> pointer;
        std::function<void(KeyEvent&)> key;
        std::function<void(AppEvent)> app;
    };
    void notify(const std::function<bool(const Listener&)>& pick,
                const std::function<void(const Listener&)>& run);
    int nextListener_ = 1;
    std::map<int, Listener> listeners_;
    std::vector<std::string> misses_;
    struct SpotMark {
        ClipWeak clip;
        TimeMs from = 0, until = 0;
    } mark_;
};

// The registered main timeline class is created as the stage's main clip.
ClipPtr bootMain(Stage& stage, const std::string& mainClass);

} // namespace bh
