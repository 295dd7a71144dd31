// The press-order puzzles (a key lock, a handle): pieces must be pressed in one order; the first
// press needs a level flag, a wrong press resets all. The level gives the order and the flags.
#pragma once

#include "runtime/explorable.h"

#include "platform/clip.h"
#include "platform/clock.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace bh {

struct PressOrderDef {
    std::string prefix = "k";   // pieces are prefix1 .. prefixN
    std::vector<int> order;     // piece numbers in the order they must be pressed; one each
    std::string precondition;   // level flag the first press needs
    std::string completionFlag; // set on the level by the last right press
    bool advert = true;         // full-screen advertisement after each press once completed
    TimeMs resultDelay = 600;   // ms from a press (once completed) until the result
    std::string resultFlag;     // set on the level with the result
    std::string resultView;     // the level's view shown with the result; empty: the puzzle
                                // itself goes to its opened frame 2 instead
    // The opened frame 2, if the puzzle has one: the flag it sets on the level, the pick-up clip it
    // offers and the level flag that shows every piece pressed.
    std::string openedFlag;
    std::string openedThing;
    std::string openedPressedWhen;
};

class PressOrderPuzzle : public Clip, public Explorable {
  public:
    PressOrderPuzzle(Stage& stage, PressOrderDef def) : Clip(stage), def_(std::move(def)) {}
    void construct() override;
    int progress() const { return count_; }
    // The right presses so far; one way to play: the rest of the order.
    std::string hiddenState() const override { return std::to_string(count_); }
    void restoreHidden(const std::string& s) override { count_ = std::atoi(s.c_str()); }
    std::vector<std::vector<std::string>> moves() const override;
    bool plays(const Clip& c) const override;

  private:
    void wire();
    void press(int piece);
    void opened();
    std::vector<Clip*> all() const;

    PressOrderDef def_;
    int count_ = 0; // right presses so far, 0..order size - 1
};

} // namespace bh
