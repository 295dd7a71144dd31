// Dial puzzles: each press turns one dial on, the last picture wrapping to the first, and every
// turn tests the whole combination together with the level's precondition flag.
#include "puzzles/dial_puzzle.h"

#include "platform/stage.h"
#include "puzzles/level_link.h"
#include "runtime/feedback.h"

namespace bh {

namespace {
const std::string kTurn = "turn";
}

void DialPuzzle::construct() {
    // Created afresh with its view: the dials start at their placed frames and wait a moment
    // before they take presses, so the tap that opened the view cannot turn one.
    addFrameScript(
        1, [this] { stage().clock().setTimeout(ownerId(), def_.startDelay, [this] { wire(); }); });
}

void DialPuzzle::wire() {
    if (solved_) return;
    for (Clip* dial : puzzles::pieces(*this, "g", static_cast<int>(def_.target.size()))) {
        dial->buttonMode = true;
        dial->on(PointerType::Down, kTurn, [this, dial](const PointerEvent&) { turn(*dial); });
    }
}

void DialPuzzle::turn(Clip& dial) {
    if (solved_) return;
    playEffect(stage(), sfx::kTurn);
    int f = dial.currentFrame();
    dial.gotoAndStop(f < def_.frames ? f + 1 : 1);
    if (combinationRight() && puzzles::levelFlag(stage(), def_.precondition)) solve();
}

bool DialPuzzle::plays(const Clip& c) const {
    return puzzles::isPiece(*this, c, "g", static_cast<int>(def_.target.size()));
}

std::vector<std::vector<std::string>> DialPuzzle::moves() const {
    if (solved_) return {};
    std::vector<std::string> taps;
    for (std::size_t k = 0; k < def_.target.size(); ++k) {
        std::string name = "g" + std::to_string(k + 1);
        Clip* dial = tryChild(name);
        if (!dial || !dial->hasListener(PointerType::Down)) return {};
        int turns = (def_.target[k] - dial->currentFrame() + def_.frames) % def_.frames;
        for (int t = 0; t < turns; ++t)
            taps.push_back(name);
    }
    if (taps.empty()) return {};
    return {taps};
}

bool DialPuzzle::combinationRight() const {
    for (std::size_t k = 0; k < def_.target.size(); ++k) {
        Clip* dial = tryChild("g" + std::to_string(k + 1));
        if (!dial || dial->currentFrame() != def_.target[k]) return false;
    }
    return true;
}

void DialPuzzle::solve() {
    solved_ = true;
    for (Clip* dial : puzzles::pieces(*this, "g", static_cast<int>(def_.target.size()))) {
        dial->buttonMode = false;
        dial->off(PointerType::Down, kTurn);
    }
    if (def_.advert) puzzles::askAdvert(stage());
    DialPuzzleDef d = def_;
    playEffect(stage(), sfx::kSolved);
    puzzles::afterOnLevel(stage(), d.resultDelay, [d](LevelApi& level) {
        puzzles::setLevelFlag(level, d.resultFlag);
        if (d.freefun > 0) level.specialRemoval(d.freefun);
        if (!d.resultView.empty()) level.levelClip().gotoAndStop(d.resultView);
    });
}

} // namespace bh
