// The swap puzzle. The pair flags live on the level, so pairs exchanged on earlier visits or in
// another copy of the box still count; the pictures the tiles end up with do not matter.
#include "puzzles/swap_puzzle.h"

#include "platform/stage.h"
#include "puzzles/level_link.h"

namespace bh {

void SwapPuzzle::construct() {
    addFrameScript(1, [this] { stage().clock().setTimeout(ownerId(), 0, [this] { start(); }); });
}

void SwapPuzzle::start() {
    auto tiles = puzzles::pieces(*this, "g", kTiles);
    for (Clip* t : tiles) {
        int n = numberAfter(t->name(), "g");
        t->gotoAndStop(kStartFrames[n - 1]);
        if (n == kTiles) continue; // the last tile belongs to no pair and never reacts
        t->buttonMode = true;
        t->on(PointerType::Down, "swap", [this, n](const PointerEvent&) { press(n); });
    }
}

void SwapPuzzle::press(int tile) {
    if (solved_) return;
    Clip* t = tryChild("g" + std::to_string(tile));
    if (!t) return;
    if (first_ == 0) {
        first_ = tile;
        firstFrame_ = t->currentFrame();
        return;
    }
    int a = first_, aFrame = firstFrame_;
    first_ = 0;
    for (std::size_t k = 0; k < kPairs.size(); ++k) {
        auto [p, q] = kPairs[k];
        if (!((a == p && tile == q) || (a == q && tile == p))) continue;
        int bFrame = t->currentFrame();
        if (Clip* other = tryChild("g" + std::to_string(a))) other->gotoAndStop(bFrame);
        t->gotoAndStop(aFrame);
        puzzles::setLevelFlag(stage(), "pan" + std::to_string(k + 1));
    }
    Stage& s = stage();
    for (const char* f : {"pan1", "pan2", "pan3", "pan4", "open25"})
        if (!puzzles::levelFlag(s, f)) return;
    solve();
}

void SwapPuzzle::solve() {
    // Solved once: the tiles stop reacting, so later presses cannot ask for the advertisement
    // and the opening of the box again.
    solved_ = true;
    for (Clip* t : puzzles::pieces(*this, "g", kTiles)) {
        t->buttonMode = false;
        t->off(PointerType::Down, "swap");
    }
    puzzles::askAdvert(stage());
    puzzles::afterOnLevel(stage(), kResultMs, [](LevelApi& level) {
        level.levelClip().setFlag("open30");
        level.freefun(3);
        if (Clip* box = puzzles::shownLevelChild(level, "coinbox")) box->gotoAndStop(3);
    });
}

} // namespace bh
