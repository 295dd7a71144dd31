// The scene-clip toolkit (see scene_clip.h).
#include "runtime/scene_clip.h"
#include "runtime/feedback.h"

namespace bh {

// Cancelling comes first: a delay queued on frame 1 would still pass the frame check in later()
// after the rewind, and cancelling afterwards could drop one that frame 1's script has just
// queued.
void SceneClip::rewindToStart() {
    cancelPending();
    gotoAndStop(1);
}

// Order is priority: with rules for frame 3 on "opened" and frame 2 on "unlocked", both flags set
// give 3, so the furthest state goes first.
int SceneClip::restoreFrame(LevelApi& level) {
    for (const RestoreRule& r : restoreRules_)
        if (r.when.holds(level.levelClip())) return r.frame;
    return 0;
}

// Skipping the frame it is already on avoids running that frame's script a second time.
void SceneClip::restore(LevelApi& level) {
    int f = restoreFrame(level);
    if (f > 0 && f != currentFrame()) gotoAndStop(f);
}

bool SceneClip::flagSet(const std::string& f) {
    LevelApi* l = level();
    return l && l->levelClip().flag(f);
}

void SceneClip::raise(const std::string& f) {
    if (LevelApi* l = level()) l->levelClip().setFlag(f);
}

void SceneClip::blocker(bool on) {
    if (LevelApi* l = level())
        if (Clip* b = l->inputBlocker()) b->visible = on;
}

void SceneClip::later(TimeMs ms, std::function<void()> fn) {
    cancelPending();
    int from = currentFrame();
    pending_ = stage().clock().setTimeout(ownerId(), ms, [this, from, fn] {
        // Cleared before fn runs, since fn may call later() itself and the new delay's id must
        // survive.
        pending_ = 0;
        // Queued on frame 2 with the clip on frame 5 by now, fn is dropped.
        if (currentFrame() == from) fn();
    });
}

void SceneClip::step() {
    int next = currentFrame() + 1;
    later(kStepMs, [this, next] { gotoAndStop(next); });
}

// The child's own mouseEnabled is set because a scene clip or picture used as a button starts with
// it off.
void SceneClip::button(const char* name, std::function<void()> fn) {
    Clip* b = child(name);
    if (!b) return;
    b->buttonMode = true;
    b->mouseEnabled = true;
    b->on(PointerType::Down, "scene", [this, fn](const PointerEvent&) {
        playEffect(stage(), sfx::kTap);
        fn();
    });
}

void SceneClip::toFrameOn(const char* name, int frame) {
    button(name, [this, frame] { gotoAndStop(frame); });
}

void SceneClip::toViewOn(const char* name, std::string label) {
    button(name, [this, label] {
        if (LevelApi* l = level()) l->showView(label);
    });
}

// Shares the single delay with step(): whichever is called last replaces the other.
void SceneClip::toViewAfterStep(std::string label) {
    later(kStepMs, [this, label] {
        if (LevelApi* l = level()) l->showView(label);
    });
}

void SceneClip::offer(const char* thing) {
    Clip* t = child(thing);
    LevelApi* l = level();
    if (t && l) l->offerPickUp(*t);
}

// The item number is read from the clip's name after "thing", so the name must match the item.
// This only hides; it does not show the clip again.
void SceneClip::hideIfTaken(const char* thing) {
    Clip* t = child(thing);
    LevelApi* l = level();
    if (t && l && l->itemTaken(numberAfter(thing, "thing"))) t->visible = false;
}

void SceneClip::useHotspot(const char* name) {
    Clip* h = child(name);
    LevelApi* l = level();
    if (!h || !l) return;
    l->wireHotspot(*h);
    h->mouseEnabled = true;
}

void SceneClip::iconFrame(int item, int frame) {
    if (LevelApi* l = level())
        if (Clip* icon = l->itemIcon(item)) icon->gotoAndStop(frame);
}

// Frames go to g1, g2 and so on: {3, 1} puts g1 on 3 and g2 on 1. A missing dial still uses up its
// number, so the others do not shift.
void SceneClip::showDials(const char* copy, std::initializer_list<int> frames) {
    Clip* p = child(copy);
    if (!p) return;
    int k = 1;
    for (int f : frames)
        if (Clip* d = p->child("g" + std::to_string(k++))) d->gotoAndStop(f);
    letTapsThrough(*p);
}

void SceneClip::cancelPending() {
    if (pending_) stage().clock().clear(pending_);
    pending_ = 0;
}

// The icon is set by frame 2's script rather than by the tap, so any arrival on that frame sets it
// too.
void TurnedClue::construct() {
    addFrameScript(1, [this] { toFrameOn(button_.c_str(), 2); });
    addFrameScript(2, [this] { iconFrame(item_, 2); });
}

void registerTurnedClue(Stage& stage, const std::string& className, std::string button, int item) {
    stage.registerClass(className, [button, item](Stage& s) {
        return std::make_shared<TurnedClue>(s, button, item);
    });
}

void Picture::construct() {
    addFrameScript(1, [this] { letTapsThrough(*this); });
}

// Also switches off buttons wired earlier inside the clip; children added later are not covered.
void letTapsThrough(Clip& clip) {
    clip.mouseEnabled = false;
    for (auto& c : clip.children())
        letTapsThrough(*c);
}

void rewind(Clip& clip) {
    if (SceneClip* s = SceneClip::of(clip))
        s->rewindToStart();
    else
        clip.gotoAndStop(1);
}

namespace {
// One list serves the whole walk: each clip's children are added at its end, walked and
// dropped again, so an arrival does not allocate a list per clip that holds others. A
// restored clip's frame script may change what its parent holds: the list keeps the clips it
// names alive until they are walked, and one taken off the stage meanwhile (discarded, or
// moved elsewhere) is passed over.
void restoreWithin(Clip& root, LevelApi& level, std::vector<ClipPtr>& held) {
    if (root.children().empty()) return; // most of a view's clips are leaves
    const std::size_t from = held.size();
    for (auto& c : root.children())
        held.push_back(c);
    // Fixed before the walk: with three children this level owns 0 to 2, and a child's own
    // children go in from 3 and are dropped before the next is read.
    const std::size_t to = held.size();
    for (std::size_t k = from; k < to; ++k) {
        Clip* c = held[k].get();
        if (c->discarded() || !c->onStage()) continue;
        if (SceneClip* s = SceneClip::of(*c)) s->restore(level);
        // Comes after restore(), which may change frame and with it the children to walk.
        restoreWithin(*c, level, held);
    }
    held.resize(from);
}
} // namespace

// The root itself is not restored, only what is inside it. The 256 saves reallocations and is no
// limit.
void restoreSceneClips(Clip& root, LevelApi& level) {
    std::vector<ClipPtr> held;
    held.reserve(256);
    restoreWithin(root, level, held);
}

} // namespace bh
