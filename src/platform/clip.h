// A timeline clip: the one kind of display object the game is built from.
//
// Frame order (the one place it is written down; tests/platform/clip_test.cpp checks it):
//   arriving on frame F from frame G, by playing, by the clip's own jump or a jump from outside:
//   1. timeline children whose span covers G but not F are removed and discarded
//      (their timers, tweens and listeners die with them);
//   2. timeline children whose span covers F but not G are created fresh, in layout order,
//      each attached to this clip first and then arriving on its own frame 1 (so its
//      children and its frame-1 script run before ours); children covering both frames keep
//      their state;
//   3. F's frame script runs, if any. It may send children or this clip elsewhere.
//   A gotoAndStop inside a script runs the target frame at once (nested). If a nested
//   arrival moves this clip off F while step 2 is still creating children, the rest of the
//   outer arrival is dropped, and the nested one creates every child its own frame has that
//   is not there yet. Nesting deeper than kMaxArrivalDepth is refused with a message.
#pragma once

#include "fields.h"
#include "geometry.h"
#include "layout.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bh {

class Stage;
class Clip;
using ClipPtr = std::shared_ptr<Clip>;
using ClipWeak = std::weak_ptr<Clip>;
using OwnerId = std::uint64_t;

struct Glow {
    unsigned color = 0xFFFFFF; // 0xRRGGBB
    double alpha = 1;
    double blurX = 5, blurY = 5;
    double strength = 4;
    int quality = 4;
};

enum class PointerType { Down, Up, Click, Over, Out, Move };

struct PointerEvent {
    PointerType type;
    Clip* target = nullptr;        // the object hit
    Clip* currentTarget = nullptr; // the object whose listener runs (target or an ancestor)
    Point stage;                   // pointer in canvas units
};
using PointerHandler = std::function<void(const PointerEvent&)>;

class Clip : public std::enable_shared_from_this<Clip> {
  public:
    static constexpr int kMaxArrivalDepth = 16;

    explicit Clip(Stage& stage);
    virtual ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // Called once after the layout has been applied and before frame 1 arrives:
    // subclasses attach frame scripts and bind their fields here.
    virtual void construct() {}

    // --- identity and tree ---
    const std::string& name() const { return name_; }
    void setName(std::string n) {
        if (parent_) parent_->childrenChanged();
        name_ = std::move(n);
    }
    const std::string& className() const { return className_; }
    Stage& stage() const { return *stage_; }
    Clip* parent() const { return parent_; }
    OwnerId ownerId() const { return ownerId_; }
    bool discarded() const { return discarded_; }
    bool onStage() const; // attached, through its parents, to the stage root

    const std::vector<ClipPtr>& children() const { return children_; }
    // Direct child by instance name. A miss is recorded on the stage as a lookup failure
    // (so a script asking for a child the layout lacks on that frame shows up in tests).
    Clip* child(std::string_view name) const;
    // The same without recording a miss, for code that tests whether a child is there.
    Clip* tryChild(std::string_view name) const;
    // Dotted path of instance names ("kad.kadd.ka1"); "@cls" stands for the first child of
    // that class. Records a miss like child().
    Clip* find(std::string_view path) const;
    Clip* tryFind(std::string_view path) const;
    Clip* firstOfClass(std::string_view cls) const;
    template <class T> T* as() { return dynamic_cast<T*>(this); }
    // A number a layer above gives its own kind of clip, so that a walk over every clip of a
    // view picks those out without a dynamic_cast per clip; 0 for any other clip.
    int kind() const { return kind_; }

    void addChild(ClipPtr c);  // on top; taken from its old parent, not discarded
    void removeChild(Clip* c); // detaches and discards
    // A child the layout placed on this clip's timeline (not one added at run time).
    bool fromTimeline(const Clip* c) const { return c->parent_ == this && c->timelineIndex_ >= 0; }
    ClipPtr self() { return shared_from_this(); }

    // The number after a fixed prefix in a name: numberAfter("hit3", "hit") == 3, else -1.
    static int numberAfter(std::string_view name, std::string_view prefix);

    // --- timeline ---
    int currentFrame() const { return frame_; }
    int totalFrames() const;
    std::string currentLabel() const;          // label of the current frame, or ""
    int frameOf(std::string_view label) const; // 0 when unknown
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void play();
    void stop() { playing_ = false; }
    void nextFrame();
    bool isPlaying() const { return playing_; }
    void addFrameScript(int frame, std::function<void()> script);
    void addFrameScript(std::string_view label, std::function<void()> script);
    // Advances a playing clip by one frame (called by the stage once per tick).
    void tick();

    // --- display properties (x and y in the parent's coordinates) ---
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double alpha = 1; // 0..1; an object at alpha 0 still takes taps
    bool visible = true;
    std::optional<Glow> glow;
    bool buttonMode = false; // hand cursor
    bool mouseEnabled = true;
    bool mouseChildren = true;
    std::string text; // shown when the class has a text style

    const ClassDef* def() const { return def_; }
    const FrameArt* currentArt() const; // art of the current frame, or nullptr
    // Own hit area: the current frame's art rectangle, else the class bounds. Empty if none.
    Rect ownRect() const {
        if (def_ && frame_ >= 1 && frame_ <= static_cast<int>(def_->art.size())) {
            const FrameArt& a = def_->art[static_cast<std::size_t>(frame_ - 1)];
            if (!a.svg.empty()) return a.rect;
        }
        if (def_ && def_->bounds) return *def_->bounds;
        return {};
    }
    // Own rectangle united with the visible children's, in this clip's coordinates.
    Rect localBounds() const;
    Rect stageBounds() const;
    Point localToStage(Point p) const;
    Point stageToLocal(Point p) const;
    bool hitTestObject(const Clip& other) const;
    bool effectivelyVisible() const; // visible with every ancestor visible

    // --- pointer listeners: keyed, so wiring the same key twice keeps one handler ---
    void on(PointerType type, const std::string& key, PointerHandler h);
    void off(PointerType type, const std::string& key);
    bool hasListener(PointerType type) const;
    std::vector<std::pair<PointerType, std::string>> listenerKeys() const; // by type, as wired
    void dispatch(const PointerEvent& e); // runs this clip's listeners for e.type

    void startDrag(bool lockCenter = true);
    void stopDrag();

    // --- named fields ---
    FieldRegistry& fields() { return fields_; }
    const FieldRegistry& fields() const { return fields_; }
    bool flag(const std::string& n) const { return fields_.flag(n); }
    void setFlag(const std::string& n, bool on = true) { fields_.setFlag(n, on); }

    // Engine use: binds the class definition and creates frame 1 children.
    void applyDef(const ClassDef* def, const std::string& className);
    void enterFirstFrame();
    void discard(); // cancels what this clip and its subtree own; called on removal

  protected:
    void setKind(int k) { kind_ = k; }

  private:
    void arrive(int frame);
    void syncTimelineChildren(int to);
    void insertTimelineChild(ClipPtr c, int defIndex);
    void childrenChanged() { nameIndexOk_ = false, scansSinceChange_ = 0; }
    // A child came or went: an index of unique names follows it, any other is dropped.
    void childAdded(const Clip& c);
    void childRemoved(const Clip& c);

    // Lookups by name on a clip with many children (a level, an inventory of 30 slots) go
    // through an index of the first child of each name, made once the children have stayed
    // the same for a few lookups (an arrival that adds children one by one makes none). While
    // every named child's name is its own, the index is kept up to date as children come and
    // go, so a view change does not make it again. Unnamed children are never in it.
    static constexpr std::size_t kIndexFrom = 12; // children
    static constexpr int kScansBeforeIndex = 4;
    mutable std::unordered_map<std::string_view, Clip*> nameIndex_; // views into names
    mutable bool nameIndexOk_ = false;
    mutable bool nameIndexUnique_ = false; // no two named children share a name
    mutable int scansSinceChange_ = 0;

    Stage* stage_;
    std::string name_;
    std::string className_;
    const ClassDef* def_ = nullptr;
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    // By layout child index: the live instance, and whether that child is placed (an unknown
    // class is placed as nothing, so it is said once per span).
    std::vector<ClipWeak> timelineChildren_;
    std::vector<char> timelinePlaced_;
    int timelineIndex_ = -1; // this clip's layout index in its parent; -1 when added by code
    OwnerId ownerId_;
    int frame_ = 0; // 0 before frame 1 has arrived
    bool playing_ = false;
    bool discarded_ = false;
    int arrivalDepth_ = 0;
    int kind_ = 0;
    std::map<int, std::function<void()>> scripts_;
    std::map<PointerType, std::vector<std::pair<std::string, PointerHandler>>> listeners_;
    FieldRegistry fields_;
};

} // namespace bh
