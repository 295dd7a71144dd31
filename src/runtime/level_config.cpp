// The small builders that let a level write its use rules as a readable table of effects.
#include "runtime/level_config.h"

namespace bh {

// Each basic builder sets the kind and just the fields that LevelRuntime::applyEffect reads for
// it, leaving the rest at their defaults. onlyIf and after take a finished effect by value and
// return it changed, so they can be nested in either order.
Effect consume() {
    Effect e;
    e.kind = Effect::Kind::Consume;
    return e;
}

Effect setFlags(std::vector<std::string> flags) {
    Effect e;
    e.kind = Effect::Kind::SetFlags;
    e.flags = std::move(flags);
    return e;
}

Effect toFrame(std::string path, int frame) {
    Effect e;
    e.kind = Effect::Kind::ClipFrame;
    e.path = std::move(path);
    e.frame = frame;
    return e;
}

Effect advert() {
    Effect e;
    e.kind = Effect::Kind::Advert;
    return e;
}

Effect toView(std::string label) {
    Effect e;
    e.kind = Effect::Kind::View;
    e.path = std::move(label);
    return e;
}

Effect custom(std::function<void(LevelRuntime&, int item, int hotspot)> fn) {
    Effect e;
    e.kind = Effect::Kind::Custom;
    e.fn = std::move(fn);
    return e;
}

Effect onlyIf(Condition when, Effect e) {
    // Joined to the condition already there, so nested onlyIf calls must all hold.
    e.when = e.when && when;
    return e;
}

Effect onlyIf(std::vector<std::string> allSet, Effect e) {
    return onlyIf(allOf(std::move(allSet)), std::move(e));
}

Effect after(TimeMs ms, Effect e) {
    // Replaces an earlier delay instead of adding to it: after(100, after(400, e)) waits 100 ms.
    e.afterMs = ms;
    return e;
}

std::vector<std::string> flagRange(const std::string& family, int first, int last) {
    std::vector<std::string> out;
    // Both ends are included, and first > last gives an empty list.
    for (int k = first; k <= last; ++k)
        out.push_back(family + std::to_string(k));
    return out;
}

std::vector<int> numberRange(int first, int last) {
    std::vector<int> out;
    for (int k = first; k <= last; ++k)
        out.push_back(k);
    return out;
}

} // namespace bh
