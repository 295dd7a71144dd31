// The swap puzzle puz1 of level 3 (the coin inside coinbox): eight tiles, four allowed pairs
// that exchange their pictures. Each pair exchanged once, with the clue examined, opens the box.
#pragma once

#include "platform/clip.h"
#include "platform/clock.h"

#include <array>
#include <utility>

namespace bh {

class SwapPuzzle : public Clip {
  public:
    static constexpr int kTiles = 8;
    static constexpr std::array<int, kTiles> kStartFrames = {1, 5, 2, 6, 4, 8, 7, 3};
    // Tile pairs, in the order of their level flags pan1 .. pan4.
    static constexpr std::array<std::pair<int, int>, 4> kPairs = {{{1, 6}, {6, 3}, {5, 2}, {4, 7}}};
    static constexpr TimeMs kResultMs = 400;

    explicit SwapPuzzle(Stage& stage) : Clip(stage) {}
    void construct() override;

  private:
    void start();
    void press(int tile);
    void solve();

    int first_ = 0;      // tile of the first press of a pair, 0 when none
    int firstFrame_ = 0; // the picture it showed then
    bool solved_ = false;
};

} // namespace bh
