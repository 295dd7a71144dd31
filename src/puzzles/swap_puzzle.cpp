// The swap puzzle. The pair flags live on the level, so pairs exchanged on earlier visits or in
// another copy of the puzzle still count; the pictures the tiles end up with do not matter.
#include "puzzles/swap_puzzle.h"

#include "platform/stage.h"
#include "puzzles/level_link.h"

#include "runtime/feedback.h"
#include "shell/motion.h"
#include <algorithm>
#include <cstdlib>

namespace bh {

namespace {
const Glow kPicked{0xF2D890, 1, 9, 9, 6, 3}; // a warm brass outline
const std::string kSwap = "swap";
constexpr double kSlideSec = 0.22; // two pictures changing places

// The tile shows its new picture at once (the puzzle counts it at once); only the picture's
// way there is seen, from the other tile's place to its own.
void slideIn(Clip& tile, Point from, Point home) {
    Tweens& t = tile.stage().tweens();
    t.stop(tile, Prop::X);
    t.stop(tile, Prop::Y);
    tile.x = from.x;
    tile.y = from.y;
    t.start(tile, tweenTo(Prop::X, home.x, kSlideSec, Ease::InOut));
    t.start(tile, tweenTo(Prop::Y, home.y, kSlideSec, Ease::InOut));
}
} // namespace

void SwapPuzzle::construct() {
    addFrameScript(
        1, [this] { stage().clock().setTimeout(ownerId(), def_.startDelay, [this] { start(); }); });
}

void SwapPuzzle::start() {
    for (Clip* t : puzzles::pieces(*this, "g", tiles())) {
        int n = numberAfter(t->name(), "g");
        home_[n] = {t->x, t->y};
        t->gotoAndStop(def_.startFrames[static_cast<std::size_t>(n - 1)]);
        // A tile that belongs to no pair never reacts.
        bool paired = std::any_of(def_.pairs.begin(), def_.pairs.end(),
                                  [n](auto pq) { return pq.first == n || pq.second == n; });
        if (!paired) continue;
        t->buttonMode = true;
        t->on(PointerType::Down, kSwap, [this, n](const PointerEvent&) { press(n); });
    }
}

void SwapPuzzle::press(int tile) {
    if (solved_) return;
    Clip* t = tryChild("g" + std::to_string(tile));
    if (!t) return;
    playEffect(stage(), sfx::kTurn);
    if (first_ == 0) {
        first_ = tile;
        firstFrame_ = t->currentFrame();
        t->glow = kPicked; // the first tile shows it is waiting for its partner
        return;
    }
    int a = first_, aFrame = firstFrame_;
    first_ = 0;
    if (Clip* picked = tryChild("g" + std::to_string(a))) picked->glow.reset();
    Stage& s = stage();
    for (std::size_t k = 0; k < def_.pairs.size(); ++k) {
        auto [p, q] = def_.pairs[k];
        if (!((a == p && tile == q) || (a == q && tile == p))) continue;
        int bFrame = t->currentFrame();
        if (Clip* other = tryChild("g" + std::to_string(a))) {
            other->gotoAndStop(bFrame);
            if (home_.count(a) && home_.count(tile)) slideIn(*other, home_[tile], home_[a]);
        }
        t->gotoAndStop(aFrame);
        if (home_.count(a) && home_.count(tile)) slideIn(*t, home_[a], home_[tile]);
        if (k < def_.pairFlags.size()) puzzles::setLevelFlag(s, def_.pairFlags[k]);
    }
    for (const std::string& f : def_.pairFlags)
        if (!puzzles::levelFlag(s, f)) return;
    if (!puzzles::levelFlag(s, def_.precondition)) return;
    solve();
}

std::string SwapPuzzle::hiddenState() const {
    return solved_ ? "solved" : std::to_string(first_) + "/" + std::to_string(firstFrame_);
}

void SwapPuzzle::restoreHidden(const std::string& s) {
    solved_ = s == "solved";
    auto slash = s.find('/');
    first_ = solved_ ? 0 : std::atoi(s.c_str());
    firstFrame_ = solved_ || slash == std::string::npos ? 0 : std::atoi(s.c_str() + slash + 1);
}

bool SwapPuzzle::plays(const Clip& c) const {
    return puzzles::isPiece(*this, c, "g", tiles());
}

std::vector<std::vector<std::string>> SwapPuzzle::moves() const {
    if (solved_) return {};
    std::vector<std::vector<std::string>> out;
    for (auto [p, q] : def_.pairs) {
        std::string a = "g" + std::to_string(p), b = "g" + std::to_string(q);
        Clip* ta = tryChild(a);
        Clip* tb = tryChild(b);
        if (!ta || !tb || !ta->hasListener(PointerType::Down)) continue;
        if (first_ != 0)
            out.push_back({b}); // completes whatever was pressed first
        else
            out.push_back({a, b});
    }
    return out;
}

void SwapPuzzle::solve() {
    // Solved once: the tiles stop reacting, so later presses cannot ask for the advertisement
    // and the result again.
    solved_ = true;
    for (Clip* t : puzzles::pieces(*this, "g", tiles())) {
        t->buttonMode = false;
        t->off(PointerType::Down, kSwap);
    }
    if (def_.advert) puzzles::askAdvert(stage());
    SwapPuzzleDef d = def_;
    playEffect(stage(), sfx::kSolved);
    puzzles::afterOnLevel(stage(), d.resultDelay, [d](LevelApi& level) {
        puzzles::setLevelFlag(level, d.resultFlag);
        if (d.freefun > 0) level.specialRemoval(d.freefun);
        if (d.resultChild.empty()) return;
        if (Clip* c = puzzles::shownLevelChild(level, d.resultChild))
            c->gotoAndStop(d.resultChildFrame);
    });
}

} // namespace bh
