// The swap puzzle: tiles that exchange their pictures in fixed pairs. Each pair exchanged once
// (its flag on the level), with the precondition set, solves it; the level gives the tiles'
// start pictures, the pairs, their flags and what solving does.
#pragma once

#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "runtime/explorable.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bh {

struct SwapPuzzleDef {
    std::vector<int> startFrames;           // the picture of each tile g1, g2, ...; one per tile
    std::vector<std::pair<int, int>> pairs; // tiles that exchange their pictures
    std::vector<std::string> pairFlags;     // the level flag of each pair, in pair order
    std::string precondition;               // level flag without which the pairs do not solve
    bool advert = true;                     // full-screen advertisement at the moment of solving
    TimeMs startDelay = 0;                  // ms from creation until the tiles take presses
    TimeMs resultDelay = 300;               // ms from solving until the result
    std::string resultFlag;                 // set on the level with the result
    int freefun = 0;                        // special removal run with the result, 0 for none
    std::string resultChild;                // a level child sent to resultChildFrame, if shown
    int resultChildFrame = 1;
};

class SwapPuzzle : public Clip, public Explorable {
  public:
    SwapPuzzle(Stage& stage, SwapPuzzleDef def) : Clip(stage), def_(std::move(def)) {}
    void construct() override;
    const SwapPuzzleDef& def() const { return def_; }
    // A first press waiting for its pair; the ways to play: each pair exchanged.
    std::string hiddenState() const override;
    void restoreHidden(const std::string& s) override;
    std::vector<std::vector<std::string>> moves() const override;
    bool plays(const Clip& c) const override;

  private:
    int tiles() const { return static_cast<int>(def_.startFrames.size()); }
    void start();
    void press(int tile);
    void solve();

    SwapPuzzleDef def_;
    int first_ = 0;             // tile of the first press of a pair, 0 when none
    std::map<int, Point> home_; // each tile's place, so a slide always ends where it belongs
    int firstFrame_ = 0;        // the picture it showed then
    bool solved_ = false;
};

} // namespace bh
