// Using the selected item on a use hotspot: the level's rules as data, applied in written
// order, and the special removals freefun1..freefunN that puzzles call once solved.
#include "runtime/level_runtime.h"

#include "platform/stage.h"
#include "runtime/feedback.h"
#include "runtime/scene_clip.h"

#include <algorithm>

namespace bh {

namespace {
bool has(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// What a player sees of a use hotspot: the scene clip it lies on (a chest, a lock), since the
// hotspot itself is a clear area.
Clip& lookOf(Clip& hotspot) {
    Clip* p = hotspot.parent();
    return p && SceneClip::of(*p) ? *p : hotspot;
}
} // namespace

void LevelRuntime::useSelectedOn(Clip& hotspot) {
    if (selected() == 0) {
        // Nothing in hand: the spot is locked or wants something. Only the answer changes.
        refuse(lookOf(hotspot));
        return;
    }
    fix_ = false;
    int spot = numberAfter(hotspot.name(), "hitstobj");
    int item = selected();
    // Matching is decided before any effect runs: an effect that changes the view must not
    // change which rules apply to this tap.
    std::vector<const UseRule*> matching;
    for (const UseRule& r : config_.rules)
        if (has(r.items, item) && has(r.hotspots, spot) && holds(r.when)) matching.push_back(&r);
    // A wrong item is refused by its own icon, which stays in the bar; the selection ends as ever.
    if (matching.empty()) {
        if (Clip* icon = itemIcon(item)) refuse(*icon);
    } else {
        playEffect(stage(), sfx::kOpen);
    }
    for (const UseRule* r : matching)
        applyRule(*r, item, spot);
    endSelection();
}

void LevelRuntime::applyRule(const UseRule& r, int item, int hotspot) {
    for (const Effect& e : r.effects) {
        if (e.afterMs > 0) {
            Effect copy = e;
            later(e.afterMs, [copy, item, hotspot](LevelRuntime& lv) {
                lv.applyEffect(copy, item, hotspot, true);
            });
        } else {
            applyEffect(e, item, hotspot, false);
        }
    }
}

void LevelRuntime::applyEffect(const Effect& e, int item, int hotspot, bool late) {
    if (!holds(e.when)) return;
    switch (e.kind) {
    case Effect::Kind::Consume:
        consume(item);
        break;
    case Effect::Kind::SetFlags:
        for (const std::string& f : e.flags)
            setFlag(f);
        break;
    case Effect::Kind::ClipFrame: {
        // A late effect finds its clip again and leaves it alone if its view has gone;
        // the next arrival restores it from the flags.
        Clip* c = late ? shownPart(e.path) : part(e.path);
        if (c) c->gotoAndStop(e.frame);
        break;
    }
    case Effect::Kind::Advert:
        if (ShellApi* s = shell()) s->interAdFun();
        break;
    case Effect::Kind::View:
        gotoAndStop(e.path);
        break;
    case Effect::Kind::Custom:
        if (e.fn) e.fn(*this, item, hotspot);
        break;
    }
}

void LevelRuntime::specialRemoval(int n) {
    if (n < 1 || n > static_cast<int>(config_.removals.size())) return;
    const SpecialRemoval& r = config_.removals[n - 1];
    if (!flag(r.trigger) || flag(r.guard)) return;
    setFlag(r.guard);
    consume(r.item);
}

} // namespace bh
