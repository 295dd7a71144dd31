// The switch box: switches and a button. Groups of switch-ons, each confirmed by the button,
// open it; only how many switch-ons happen between presses counts, not which switches. The
// level gives the switch count, the groups, its flags, its view and the opened box's pick-up.
#pragma once

#include "runtime/explorable.h"

#include "platform/clip.h"
#include "platform/clock.h"

#include <string>
#include <vector>

namespace bh {

struct SwitchBoxDef {
    int switches = 0;           // switches g1 .. gN; the button is btn
    std::vector<int> groups;    // switch-ons per button press, in order
    std::string completionFlag; // set on the level by the press that confirms the last group
    TimeMs startDelay = 0;      // ms from creation until the switches take presses
    TimeMs resultDelay = 300;   // ms from a press (once completed) until the result
    std::string resultFlag;     // set on the level with the result
    std::string resultView;     // the level's view shown with the result
    // The opened frame 2: the flag it sets on the level and the pick-up clip it offers.
    std::string openedFlag;
    std::string openedThing;
};

class SwitchBox : public Clip, public Explorable {
  public:
    SwitchBox(Stage& stage, SwitchBoxDef def) : Clip(stage), def_(std::move(def)) {}
    void construct() override;
    const SwitchBoxDef& def() const { return def_; }
    int groupStage() const { return stage_; }
    int switchOns() const { return count_; }
    // Groups confirmed and switch-ons since; one way to play: each group left switched on
    // with switches still off, and confirmed.
    std::string hiddenState() const override;
    void restoreHidden(const std::string& s) override;
    std::vector<std::vector<std::string>> moves() const override;
    bool plays(const Clip& c) const override;

  private:
    void wire();
    void flip(Clip& sw);
    void button();
    void highlight(bool on);

    SwitchBoxDef def_;
    int stage_ = 0; // groups confirmed so far
    int count_ = 0; // switch-ons since the last button press
};

} // namespace bh
