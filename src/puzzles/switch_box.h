// The switch box `box` of level 4: ten switches and a button. Groups of five, two and two
// switch-ons, each confirmed by the button, open it; only how many switch-ons happen between
// presses counts, not which switches.
#pragma once

#include "platform/clip.h"
#include "platform/clock.h"

#include <array>

namespace bh {

class SwitchBox : public Clip {
  public:
    static constexpr int kSwitches = 10;
    static constexpr std::array<int, 3> kGroups = {5, 2, 2}; // switch-ons per button press
    static constexpr TimeMs kResultMs = 300;

    explicit SwitchBox(Stage& stage) : Clip(stage) {}
    void construct() override;
    int groupStage() const { return stage_; }
    int switchOns() const { return count_; }

  private:
    void wire();
    void flip(Clip& sw);
    void button();
    void highlight(bool on);

    int stage_ = 0; // groups confirmed so far, 0..2
    int count_ = 0; // switch-ons since the last button press
};

} // namespace bh
