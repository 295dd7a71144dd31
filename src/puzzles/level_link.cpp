// The puzzle side of the level and shell interfaces.
#include "puzzles/level_link.h"

namespace bh::puzzles {

bool levelFlag(Stage& stage, const std::string& name) {
    LevelApi* level = levelOf(stage);
    if (!level) return false;
    // Even an empty name needs a running level, because the null test above comes first.
    return name.empty() || level->levelClip().flag(name);
}

void setLevelFlag(Stage& stage, const std::string& name) {
    if (LevelApi* level = levelOf(stage)) setLevelFlag(*level, name);
}

void setLevelFlag(LevelApi& level, const std::string& name) {
    if (!name.empty()) level.levelClip().setFlag(name);
}

void askAdvert(Stage& stage) {
    if (ShellApi* shell = shellOf(stage)) shell->interAdFun();
}

void afterOnLevel(Stage& stage, TimeMs ms, std::function<void(LevelApi&)> fn) {
    LevelApi* level = levelOf(stage);
    if (!level) return;
    Clip& clip = level->levelClip();
    // The callback holds a weak handle, so a waiting result does not keep the level's clip alive.
    ClipWeak handle = clip.self();
    stage.clock().setTimeout(clip.ownerId(), ms, [&stage, handle, fn = std::move(fn)] {
        ClipPtr c = handle.lock();
        LevelApi* now = levelOf(stage);
        // The result is dropped if the clip has died or been discarded, or if another level has
        // taken its place; fn therefore only sees the level it was scheduled on.
        if (!c || c->discarded() || !now || &now->levelClip() != c.get()) return;
        fn(*now);
    });
}

Clip* shownLevelChild(LevelApi& level, const std::string& name) {
    Clip* c = level.levelClip().tryChild(name);
    return c && c->visible ? c : nullptr;
}

void offerThing(Clip& holder, const std::string& thingName) {
    Clip* thing = holder.child(thingName);
    LevelApi* level = levelOf(holder.stage());
    if (thing && level) level->offerPickUp(*thing);
}

std::vector<Clip*> pieces(const Clip& puzzle, const std::string& prefix, int count) {
    std::vector<Clip*> out;
    // Missing pieces are skipped, so the result can be shorter than count and an index need not
    // match a piece's number: without g2, g3 sits at index 1.
    for (int k = 1; k <= count; ++k)
        if (Clip* c = puzzle.child(prefix + std::to_string(k))) out.push_back(c);
    return out;
}

bool isPiece(const Clip& puzzle, const Clip& c, const std::string& prefix, int count) {
    if (c.parent() != &puzzle || c.name().rfind(prefix, 0) != 0) return false;
    const std::string digits = c.name().substr(prefix.size());
    // At most nine digits keeps stoi within int range. A leading zero is refused because pieces()
    // builds "g1", never "g01".
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0')
        return false;
    const int n = std::stoi(digits);
    return n >= 1 && n <= count;
}

} // namespace bh::puzzles
