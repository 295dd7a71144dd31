// Timeline clips: tree, frames and frame scripts, timeline children, bounds and listeners.
// The arrival order is documented at the top of clip.h.
#include "clip.h"

#include "stage.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace bh {

// Keeps a tree of clips in which a parent shares ownership of its children and a child holds only
// a plain pointer back. Jumps, ticks and the first frame all go through arrive, which brings the
// timeline children in line with the frame and then runs its script. Scripts and handlers may call
// back into the same clip, so the code around them holds a reference to it and looks at frame_ and
// discarded_ again afterwards. Discarding is final: it releases what the owner id holds on the
// stage, and from then on the clip changes no frame.
Clip::Clip(Stage& stage) : stage_(&stage), ownerId_(stage.newOwnerId()) {}

// A child may outlive its parent when something else still holds it, so its back pointer is
// cleared here. The stage is told only if discard has not already done so.
Clip::~Clip() {
    for (auto& c : children_)
        c->parent_ = nullptr;
    if (!discarded_) stage_->ownerDiscarded(ownerId_);
}

bool Clip::onStage() const {
    const Clip* c = this;
    while (c->parent_)
        c = c->parent_;
    return c == &stage_->root();
}

// --- tree ---

Clip* Clip::tryChild(std::string_view name) const {
    // With kScansBeforeIndex at 4, the first four lookups after a change scan the list and the
    // fifth builds the index. An empty name takes the scan below, because unnamed children are not
    // indexed.
    if (!name.empty() && children_.size() >= kIndexFrom &&
        (nameIndexOk_ || ++scansSinceChange_ > kScansBeforeIndex)) {
        if (!nameIndexOk_) {
            nameIndex_.clear();
            nameIndexUnique_ = true;
            for (auto& c : children_)
                if (!c->name_.empty() && !nameIndex_.emplace(c->name_, c.get()).second)
                    nameIndexUnique_ = false; // the first of a name wins
            nameIndexOk_ = true;
        }
        auto it = nameIndex_.find(name);
        return it == nameIndex_.end() ? nullptr : it->second;
    }
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// The index keys are views into the children's own names, so a name must be final before its clip
// is added. A second clip of the same name drops the index, because which one comes first depends
// on their places in the list.
void Clip::childAdded(const Clip& c) {
    if (!nameIndexOk_ || !nameIndexUnique_) return childrenChanged();
    if (c.name_.empty()) return;
    if (!nameIndex_.emplace(c.name_, const_cast<Clip*>(&c)).second) childrenChanged();
}

// The clip must still be alive here, because the key being erased is a view into its name.
void Clip::childRemoved(const Clip& c) {
    if (!nameIndexOk_ || !nameIndexUnique_) return childrenChanged();
    if (c.name_.empty()) return;
    auto it = nameIndex_.find(c.name_);
    if (it != nameIndex_.end() && it->second == &c)
        nameIndex_.erase(it);
    else
        childrenChanged();
}

Clip* Clip::child(std::string_view name) const {
    Clip* c = tryChild(name);
    if (!c) {
        stage_->recordMiss((name_.empty() ? className_ : name_) + ": no child \"" +
                           std::string(name) + "\" on frame " + std::to_string(frame_));
    }
    return c;
}

Clip* Clip::firstOfClass(std::string_view cls) const {
    for (auto& c : children_)
        if (c->className_ == cls) return c.get();
    return nullptr;
}

// Takes one step down per dotted part and stops at the first part that is missing. An empty path
// gives this clip itself.
Clip* Clip::tryFind(std::string_view path) const {
    const Clip* cur = this;
    while (!path.empty() && cur) {
        auto dot = path.find('.');
        std::string_view part = path.substr(0, dot);
        if (!part.empty() && part[0] == '@')
            cur = cur->firstOfClass(part.substr(1));
        else
            cur = cur->tryChild(part);
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return const_cast<Clip*>(cur);
}

// The recorded miss names the whole path and the clip the search began at, not the part that
// failed.
Clip* Clip::find(std::string_view path) const {
    Clip* c = tryFind(path);
    if (!c) {
        stage_->recordMiss((name_.empty() ? className_ : name_) + ": nothing at \"" +
                           std::string(path) + "\" on frame " + std::to_string(frame_));
    }
    return c;
}

// Whether a clip or one inside it is playing: the stage's ticks look for playing clips only
// after one starts or such a subtree is attached.
static bool holdsPlaying(const Clip& c) {
    if (c.isPlaying()) return true;
    for (auto& ch : c.children())
        if (holdsPlaying(*ch)) return true;
    return false;
}

void Clip::addChild(ClipPtr c) {
    // The walk starts at this clip itself, so adding a clip to itself is refused as well.
    if (!c) return;
    // Adding an ancestor under its own descendant would make the tree a loop.
    for (const Clip* p = this; p; p = p->parent_)
        if (p == c.get()) return;
    // Moving a child (to another parent, or to the top of its own) keeps it alive: only
    // removeChild discards.
    if (Clip* old = c->parent_) {
        auto it = std::find(old->children_.begin(), old->children_.end(), c);
        if (it != old->children_.end()) old->children_.erase(it);
        old->childRemoved(*c);
    }
    c->parent_ = this;
    // From here on the clip counts as added by code: fromTimeline no longer holds for it, and
    // later timeline children are inserted below it.
    c->timelineIndex_ = -1;
    childAdded(*c);
    // Worked out before the push, because c is empty once it has been moved from.
    const bool plays = holdsPlaying(*c);
    children_.push_back(std::move(c));
    stage_->dirty = true;
    if (plays) stage_->notePlaying(); // a subtree that plays came onto the tree
}

// The pointer is only compared with the children, not followed, so one that is no child of this
// clip changes nothing.
void Clip::removeChild(Clip* c) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [c](const ClipPtr& p) { return p.get() == c; });
    if (it == children_.end()) return;
    ClipPtr keep = *it; // survives until the end of this call even if nothing else holds it
    children_.erase(it);
    childRemoved(*keep);
    keep->timelineIndex_ = -1;
    keep->parent_ = nullptr;
    keep->discard();
    stage_->dirty = true;
}

// Only a whole number of zero or more directly after the prefix counts. "hit12" gives 12, while
// "hit", "hit3a", "hit-3" and a number too large for int all give -1.
int Clip::numberAfter(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    std::string_view digits = name.substr(prefix.size());
    int n = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc{} || p != digits.data() + digits.size() || n < 0) return -1;
    return n;
}

// --- timeline ---

int Clip::totalFrames() const {
    // A clip without a definition has one frame, so every jump on it lands on frame 1.
    return def_ ? def_->frames : 1;
}

std::string Clip::currentLabel() const {
    if (!def_) return {};
    for (auto& [label, f] : def_->labels)
        if (f == frame_) return label;
    return {};
}

int Clip::frameOf(std::string_view label) const {
    if (!def_) return 0;
    auto it = def_->labels.find(std::string(label));
    return it == def_->labels.end() ? 0 : it->second;
}

void Clip::gotoAndStop(int frame) {
    // Cleared before arriving, so that a script on the target frame that calls play() has the last
    // word.
    playing_ = false;
    arrive(frame);
}

// A jump to a label the timeline lacks is a layout fault: recorded, and the clip stays put.
static int labelledFrame(const Clip& c, std::string_view label, Stage& stage) {
    int f = c.frameOf(label);
    if (f == 0)
        stage.recordMiss(c.className() + ": no frame labelled \"" + std::string(label) + "\"");
    return f;
}

void Clip::gotoAndStop(std::string_view label) {
    // Frames count from 1, so 0 can stand for an unknown label; the clip then also keeps its
    // playing state.
    if (int f = labelledFrame(*this, label, *stage_)) gotoAndStop(f);
}

void Clip::play() {
    playing_ = true;
    stage_->notePlaying();
}

void Clip::gotoAndPlay(int frame) {
    // Set before arriving, so that a stop() in the target frame's script holds.
    play();
    arrive(frame);
}

void Clip::gotoAndPlay(std::string_view label) {
    if (int f = labelledFrame(*this, label, *stage_)) gotoAndPlay(f);
}

// Stops the clip even on the last frame, where there is nowhere left to go; unlike tick, it does
// not wrap round to 1.
void Clip::nextFrame() {
    playing_ = false;
    if (frame_ < totalFrames()) arrive(frame_ + 1);
}

void Clip::tick() {
    if (!playing_ || discarded_) return;
    int n = totalFrames();
    // A clip of one frame would otherwise arrive on it again at each tick and run its script every
    // time.
    if (n <= 1) return;
    arrive(frame_ >= n ? 1 : frame_ + 1);
}

// A frame holds one script, so a second one for the same frame replaces the first.
void Clip::addFrameScript(int frame, std::function<void()> script) {
    scripts_[frame] = std::move(script);
}

void Clip::addFrameScript(std::string_view label, std::function<void()> script) {
    int f = frameOf(label);
    if (f == 0) {
        stage_->recordMiss(className_ + ": script for unknown label \"" + std::string(label) +
                           "\"");
        return;
    }
    addFrameScript(f, std::move(script));
}

void Clip::applyDef(const ClassDef* def, const std::string& className) {
    def_ = def;
    className_ = className;
    if (def) {
        buttonMode = def->buttonMode;
        mouseChildren = def->mouseChildren;
    }
}

void Clip::enterFirstFrame() {
    arrive(1);
}

// Jumping to the frame the clip is already on keeps the children in place but runs the script
// again.
void Clip::arrive(int frame) {
    if (discarded_) return; // a clip that has left the view changes nothing
    // Out of range jumps land on the nearest end: on a clip of 10 frames, 0 becomes 1 and 99
    // becomes 10.
    frame = std::clamp(frame, 1, totalFrames());
    // The depth is counted per clip. It stops scripts that keep sending a clip back and forth from
    // using up the call stack.
    if (arrivalDepth_ >= kMaxArrivalDepth) {
        std::cerr << "brimhollow: " << className_ << " " << name_
                  << ": frame jumps nested too deeply; jump to frame " << frame << " dropped\n";
        return;
    }
    ++arrivalDepth_;
    ClipPtr hold = shared_from_this(); // a script may remove us from our parent
    frame_ = frame;
    stage_->dirty = true;
    syncTimelineChildren(frame);
    // Creating the children may have run scripts that moved or discarded this clip; the script of
    // a frame it has already left must not run.
    if (frame_ == frame && !discarded_) {
        auto it = scripts_.find(frame);
        if (it != scripts_.end()) {
            auto script = it->second; // the script may replace itself
            script();
        }
    }
    --arrivalDepth_;
}

void Clip::insertTimelineChild(ClipPtr c, int defIndex) {
    // Keep layout order: before the first child that comes later in the layout or was added
    // by code (code-added children stay on top).
    auto pos = children_.begin();
    // With layout indexes 0, 2 and -1 in the list, a child of index 1 stops at the 2 and goes in
    // between 0 and 2.
    for (; pos != children_.end(); ++pos) {
        const int k = (*pos)->timelineIndex_;
        if (k < 0 || k > defIndex) break;
    }
    // A clip made just now plays only once play() is called, which tells the stage itself.
    c->parent_ = this;
    c->timelineIndex_ = defIndex;
    childAdded(*c);
    children_.insert(pos, std::move(c));
}

void Clip::syncTimelineChildren(int to) {
    if (!def_) return;
    const auto& defs = def_->children;
    // Sized at the first arrival, when nothing is placed yet.
    if (timelinePlaced_.size() != defs.size()) {
        timelineChildren_.resize(defs.size());
        timelinePlaced_.resize(defs.size(), 0);
    }
    // 1. Leave spans.
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (!timelinePlaced_[i] || defs[i].covers(to)) continue;
        ClipPtr c = timelineChildren_[i].lock();
        timelineChildren_[i].reset();
        timelinePlaced_[i] = 0;
        // A child since moved to another parent is left there, but one only raised to the top of
        // this clip still goes when its span ends.
        if (c && c->parent_ == this) removeChild(c.get());
    }
    // 2. Enter spans. What is placed already stays; what is missing because a nested jump cut
    // an earlier arrival short is made now.
    for (int i = 0; i < static_cast<int>(defs.size()); ++i) {
        if (frame_ != to || discarded_) return; // a nested jump took over
        const ChildDef& cd = defs[i];
        if (!cd.covers(to) || timelinePlaced_[i]) continue;
        ClipPtr c = stage_->instantiate(cd.className);
        if (!c) {
            std::cerr << "brimhollow: " << className_ << ": child " << cd.name
                      << " has unknown class " << cd.className << "\n";
            timelinePlaced_[i] = 1; // said once per span
            continue;
        }
        // Written straight to the field, without setName, which works because the clip has no
        // parent yet and so is in no index.
        c->name_ = cd.name;
        c->x = cd.x;
        c->y = cd.y;
        c->scaleX = cd.scaleX;
        c->scaleY = cd.scaleY;
        c->alpha = cd.alpha;
        c->visible = cd.visible;
        if (!cd.text.empty()) c->text = cd.text;
        timelineChildren_[i] = c;
        // Marked before the child enters its first frame: a script there may make this clip jump,
        // and the nested arrival would otherwise create the same child twice. The mark also
        // outlasts a removal by code, so a removed child comes back only after its span has been
        // left and entered again.
        timelinePlaced_[i] = 1;
        insertTimelineChild(c, i);
        c->enterFirstFrame();
    }
}

// The flag is set before the stage and the children are told, so a call that comes back here
// returns at once. The children stay attached to the discarded clip.
void Clip::discard() {
    if (discarded_) return;
    discarded_ = true;
    playing_ = false;
    stage_->ownerDiscarded(ownerId_);
    for (auto& c : children_)
        c->discard();
}

// --- geometry ---

const FrameArt* Clip::currentArt() const {
    // Frames count from 1 and the art list from 0. Frame 0, before the first arrival, and frames
    // past the end of the list have no art.
    if (!def_ || frame_ < 1 || frame_ > static_cast<int>(def_->art.size())) return nullptr;
    const FrameArt& a = def_->art[frame_ - 1];
    return a.svg.empty() ? nullptr : &a;
}

Rect Clip::localBounds() const {
    Rect r = ownRect();
    for (auto& c : children_) {
        if (!c->visible) continue;
        Rect cb = c->localBounds();
        if (cb.empty()) continue;
        Rect t{c->x + cb.x * c->scaleX, c->y + cb.y * c->scaleY, cb.w * c->scaleX,
               cb.h * c->scaleY};
        // A negative scale mirrors the child and gives a negative width. At x 100 with scaleX -1,
        // bounds from 0 to 50 become x 100, width -50, and are turned into x 50, width 50.
        if (t.w < 0) t.x += t.w, t.w = -t.w;
        if (t.h < 0) t.y += t.h, t.h = -t.h;
        r = r.united(t);
    }
    return r;
}

// Each step applies a clip's scale and then its position: 10 inside a clip at x 100 with scaleX 2
// is 120 in its parent.
Point Clip::localToStage(Point p) const {
    for (const Clip* c = this; c; c = c->parent_)
        p = {c->x + p.x * c->scaleX, c->y + p.y * c->scaleY};
    return p;
}

Point Clip::stageToLocal(Point p) const {
    std::vector<const Clip*> chain;
    for (const Clip* c = this; c; c = c->parent_)
        chain.push_back(c);
    // The outermost clip is undone first, the reverse of localToStage: 120 in the parent gives
    // (120 - 100) / 2 = 10. An axis scaled to 0 cannot be undone and gives 0.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Clip* c = *it;
        p = {c->scaleX != 0 ? (p.x - c->x) / c->scaleX : 0,
             c->scaleY != 0 ? (p.y - c->y) / c->scaleY : 0};
    }
    return p;
}

Rect Clip::stageBounds() const {
    Rect b = localBounds();
    if (b.empty()) return b;
    // Clips scale and shift but do not rotate, so two opposite corners are enough. The minimum and
    // the absolute value below put them in order when an ancestor mirrors.
    Point a = localToStage({b.x, b.y});
    Point z = localToStage({b.x + b.w, b.y + b.h});
    return {std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x), std::abs(z.y - a.y)};
}

// Compares the upright rectangles on the stage, not the drawn shapes.
bool Clip::hitTestObject(const Clip& other) const {
    return stageBounds().intersects(other.stageBounds());
}

bool Clip::effectivelyVisible() const {
    for (const Clip* c = this; c; c = c->parent_)
        if (!c->visible) return false;
    return true;
}

// --- listeners ---

void Clip::on(PointerType type, const std::string& key, PointerHandler h) {
    auto& list = listeners_[type];
    for (auto& [k, fn] : list) {
        if (k == key) {
            // The new handler takes over the old one's place in the running order.
            fn = std::move(h);
            return;
        }
    }
    list.emplace_back(key, std::move(h));
}

void Clip::off(PointerType type, const std::string& key) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.first == key; }),
               list.end());
}

bool Clip::hasListener(PointerType type) const {
    auto it = listeners_.find(type);
    // Taking off the last handler leaves an empty list behind, so finding the type is not enough.
    return it != listeners_.end() && !it->second.empty();
}

std::vector<std::pair<PointerType, std::string>> Clip::listenerKeys() const {
    std::vector<std::pair<PointerType, std::string>> out;
    for (const auto& [type, list] : listeners_)
        for (const auto& entry : list)
            out.emplace_back(type, entry.first);
    return out;
}

void Clip::dispatch(const PointerEvent& e) {
    auto it = listeners_.find(e.type);
    if (it == listeners_.end()) return;
    if (it->second.empty()) return;
    stage_->noteHandler();
    // Working from the copy, a handler added during this event waits for the next one, and one
    // taken off still runs this time.
    auto list = it->second; // a handler may rewire us
    ClipPtr hold = shared_from_this();
    for (auto& [k, fn] : list) {
        // An earlier handler may have removed this clip from the view; the remaining ones are then
        // dropped.
        if (discarded_) return;
        fn(e);
    }
}

void Clip::startDrag(bool lockCenter) {
    stage_->setDragged(this, lockCenter);
}

void Clip::stopDrag() {
    // Another clip may have become the dragged one since, and its drag must go on.
    if (stage_->dragged() == this) stage_->setDragged(nullptr, true);
}

} // namespace bh
