// The memory match puzzlematch of level 5 (inside the stone): twelve cards in six pairs, shown
// for a moment, then face down. All six pairs must be found in a row; a miss turns every card
// face down again, with the faces kept on the same cards.
#pragma once

#include "platform/clip.h"
#include "platform/clock.h"

namespace bh {

class MemoryMatch : public Clip {
  public:
    static constexpr int kCards = 12, kFaces = 6, kBack = 7; // card frames: faces 1..6, back 7
    static constexpr TimeMs kDealMs = 500, kPeekMs = 300, kMissMs = 100, kResultMs = 300;

    explicit MemoryMatch(Stage& stage) : Clip(stage) {}
    void construct() override;
    int pairsInARow() const { return count_; }

  private:
    Clip* card(int n) const; // s1 .. s12 inside the child puz
    void deal();
    void wireCard(Clip& c);
    void turn(Clip& c);
    void allFaceDown();

    Clip* firstCard_ = nullptr; // first card of the pair being turned, or null
    int count_ = 0;             // pairs found in a row, 0..6
};

} // namespace bh
