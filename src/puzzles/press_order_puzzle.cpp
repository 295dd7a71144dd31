// Press-order puzzles. The pieces stay wired after the completion: while the completion flag
// is set, every further press asks for the result again (the level's flags make that harmless).
#include "puzzles/press_order_puzzle.h"

#include "platform/stage.h"
#include "puzzles/level_link.h"
#include "runtime/feedback.h"

namespace bh {

void PressOrderPuzzle::construct() {
    // Wiring goes through a zero-delay timer, so the presses are attached after this frame script
    // has returned, not inside it.
    addFrameScript(1, [this] { stage().clock().setTimeout(ownerId(), 0, [this] { wire(); }); });
    if (totalFrames() >= 2) addFrameScript(2, [this] { opened(); });
}

std::vector<Clip*> PressOrderPuzzle::all() const {
    return puzzles::pieces(*this, def_.prefix, static_cast<int>(def_.order.size()));
}

void PressOrderPuzzle::wire() {
    for (Clip* piece : all()) {
        // The number is read from the piece's name, so a press does not depend on the piece's
        // place in the list.
        int n = numberAfter(piece->name(), def_.prefix);
        piece->buttonMode = true;
        piece->on(PointerType::Down, "press", [this, n](const PointerEvent&) { press(n); });
    }
}

void PressOrderPuzzle::press(int piece) {
    playEffect(stage(), sfx::kTurn);
    Stage& s = stage();
    Clip* pressed = tryChild(def_.prefix + std::to_string(piece));
    const int last = static_cast<int>(def_.order.size()) - 1;
    // count_ is the index of the next expected piece. Only the first press needs the precondition:
    // with order 2, 3, 1, 4, piece 2 needs the flag, then piece 3 is compared with order[1] alone.
    bool right =
        piece == def_.order[count_] && (count_ > 0 || puzzles::levelFlag(s, def_.precondition));
    if (right && count_ == last) {
        // Back to 0 rather than on to the order's size, so order[count_] stays in range for the
        // presses that follow completion.
        count_ = 0;
        puzzles::setLevelFlag(s, def_.completionFlag);
        if (pressed) pressed->gotoAndStop(2);
    } else if (right) {
        if (pressed) pressed->gotoAndStop(2);
        ++count_;
    } else {
        // The wrong press is not taken as a new first press: with order 2, 3, 1, 4, pressing 2
        // twice ends at 0, and 2 must be pressed once more.
        for (Clip* p : all())
            p->gotoAndStop(1);
        count_ = 0;
    }
    if (def_.completionFlag.empty() || !puzzles::levelFlag(s, def_.completionFlag)) return;
    if (def_.advert) puzzles::askAdvert(s);
    // The result comes after a delay, when this clip may be gone, so the callback holds a copy of
    // the definition and a weak reference instead of `this`.
    PressOrderDef d = def_;
    ClipWeak me = self();
    playEffect(stage(), sfx::kSolved);
    puzzles::afterOnLevel(s, d.resultDelay, [d, me](LevelApi& level) {
        puzzles::setLevelFlag(level, d.resultFlag);
        if (!d.resultView.empty()) {
            level.levelClip().gotoAndStop(d.resultView);
        } else if (ClipPtr p = me.lock(); p && !p->discarded()) {
            p->gotoAndStop(2); // gone with its view: the level shows it opened from the flags
        }
    });
}

std::vector<std::vector<std::string>> PressOrderPuzzle::moves() const {
    std::vector<std::string> taps;
    // Starts at the presses already made: order 1, 3, 2 with count_ 1 gives pieces 3 and 2. A
    // piece that is absent or not yet wired makes the whole way unplayable.
    for (std::size_t k = static_cast<std::size_t>(count_); k < def_.order.size(); ++k) {
        std::string name = def_.prefix + std::to_string(def_.order[k]);
        Clip* piece = tryChild(name);
        if (!piece || !piece->hasListener(PointerType::Down)) return {};
        taps.push_back(name);
    }
    if (taps.empty()) return {};
    return {taps};
}

bool PressOrderPuzzle::plays(const Clip& c) const {
    return puzzles::isPiece(*this, c, def_.prefix, static_cast<int>(def_.order.size()));
}

void PressOrderPuzzle::opened() {
    puzzles::setLevelFlag(stage(), def_.openedFlag);
    if (!def_.openedThing.empty()) puzzles::offerThing(*this, def_.openedThing);
    // When this flag is also the result flag, the pieces show pressed on opening, because the
    // result sets its flag before it moves the puzzle to frame 2.
    if (!def_.openedPressedWhen.empty() && puzzles::levelFlag(stage(), def_.openedPressedWhen))
        for (Clip* p : all())
            p->gotoAndStop(2);
}

} // namespace bh
