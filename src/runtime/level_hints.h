// A level's hint button (`hint_btn`) and the H key. Asked, it finds where the level stands in the
// table its class ships (assets/hints/<class>.json, read on first use) and marks the one spot the
// shortest way to the exit goes through next: the control to tap, or the inventory slot of an
// item to select first (once it is selected, the spot it is used on). The mark pulses for two
// seconds over the picture (Stage::markSpot), so asking changes nothing of the level: not its
// state, not its clocks, not its score. Where the table knows nothing of the moment, a search
// the composition supplies (hint_search.h) looks a few actions ahead, on a copy of the game,
// for a state the table knows or one that has done more, and the first action of that way is
// shown as a table's hint would be. Failing that, it marks the way back (a panel's close, a back
// button), or failing that pulses the button itself.
// Every level kind holds one: the shared runtime's levels and a level with a class of its own.
#pragma once

#include "platform/clip.h"
#include "runtime/hint_search.h"
#include "runtime/hint_table.h"

#include <memory>
#include <string>
#include <vector>

namespace bh {

class Explorable;

class LevelHints {
  public:
    static constexpr TimeMs kMarkMs = 2000;
    static constexpr const char* kButton = "hint_btn";

    // Wires the level's hint button and, once, the H key (they die with the level).
    void wire(Clip& level);
    // What the button does: the mark laid on the next spot.
    void show(Clip& level);
    // The next action as script lines (the driver's `hint`); false, with the reason, when the
    // table knows no way on from here.
    bool lines(Clip& level, std::string& out, std::string& why);

  private:
    struct Pick {
        Clip* mark = nullptr; // the spot to mark
        std::string lines;    // empty when no hint was found
        std::string why;
    };
    Pick pick(Clip& level);
    Pick shown(Clip& level, const HintAction& a, bool exact, int selected,
               const StateKey& progress);
    Pick mechanismMove(Clip& level, Explorable& m, const std::vector<std::string>& tableLines);
    const HintTable* table(Clip& level);

    std::unique_ptr<HintTable> table_;
    std::unique_ptr<HintSearch> search_; // made the first time the table falls short
    bool read_ = false;
    bool keyWired_ = false;
    // The last select-and-use hinted and where it was asked: once its item is selected there,
    // the state is one the table never holds (a selection is half an action), and this finishes it.
    HintAction pending_;
    StateKey pendingAt_;
};

} // namespace bh
