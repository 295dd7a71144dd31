// The dial puzzles: one class, configured by the level for each puzzle by how many dials it
// has, how many pictures each dial turns through, the combination, the level flag it needs and
// what solving it does to the level.
#pragma once

#include "platform/clip.h"
#include "platform/clock.h"
#include "runtime/explorable.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace bh {

struct DialPuzzleDef {
    int frames = 3;           // pictures per dial, frames 1..frames
    std::vector<int> target;  // the frame each dial g1, g2, ... must show; one per dial
    std::string precondition; // level flag without which a right combination does nothing
    std::string resultFlag;   // set on the level with the result
    int freefun = 0;          // special removal run with the result, 0 for none
    std::string resultView;   // the level's view shown with the result
    bool advert = true;       // full-screen advertisement at the moment of solving
    TimeMs startDelay = 100;  // ms from creation until the dials take presses
    TimeMs resultDelay = 300; // ms from solving until the result
};

class DialPuzzle : public Clip, public Explorable {
  public:
    DialPuzzle(Stage& stage, DialPuzzleDef def) : Clip(stage), def_(std::move(def)) {}
    void construct() override;
    const DialPuzzleDef& def() const { return def_; }
    // Locked once solved; one way to play: every dial turned on to its picture of the combination.
    std::string hiddenState() const override { return solved_ ? "solved" : ""; }
    void restoreHidden(const std::string& s) override { solved_ = s == "solved"; }
    std::vector<std::vector<std::string>> moves() const override;
    bool plays(const Clip& c) const override;

  private:
    void wire();
    void turn(Clip& dial);
    bool combinationRight() const;
    void solve();

    DialPuzzleDef def_;
    bool solved_ = false; // dials locked
};

} // namespace bh
