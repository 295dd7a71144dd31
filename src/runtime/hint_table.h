// The hints a level ships (assets/hints/levelN.json), made from the explorer's shortest ways to
// the exit: for each state it met (by its folded key: the bar's order and page aside) the next
// action, and for each progress key (the view and the flags) the action most of those states share,
// for the moments between states and the states it never met. The file is written sorted, one entry
// a line, so the same search always writes the same bytes and a test can tell a table out of step
// with the game.
//
//   {"level": "level3",
//    "actions": [
//     ["level.hit1", "", "tap level.hit1\nwait 400\n"],      spot, then, script lines
//     ...],
//    "states": {
//     "<folded key, 32 hex digits>": 0,                        index into "actions"
//     ...},
//    "progress": {
//     "<progress key>": 0,
//     ...}}
#pragma once

#include "runtime/state_key.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace bh {

struct HintAction {
    std::string spot;  // script path of the control tapped first
    std::string then;  // after an item's selection: the spot it is used on, else ""
    std::string lines; // the whole action as script lines
    bool operator==(const HintAction&) const = default;
    bool operator<(const HintAction& o) const {
        return std::tie(spot, then, lines) < std::tie(o.spot, o.then, o.lines);
    }
};

// One state's hint as the explorer finds it.
struct HintEntry {
    StateKey key, progress;
    HintAction action;
};

struct HintTable {
    std::string level;
    std::vector<HintAction> actions;     // distinct, sorted
    std::map<std::string, int> states;   // folded state key (hex) -> index into actions
    std::map<std::string, int> progress; // progress key (hex) -> index into actions
    const HintAction* byState(const StateKey& k) const { return at(states, k); }
    const HintAction* byProgress(const StateKey& k) const { return at(progress, k); }

  private:
    const HintAction* at(const std::map<std::string, int>& m, const StateKey& k) const;
};

// The table of a level's hints. A progress key shared by states with different hints takes
// the one most of them have (the first in order when tied).
HintTable makeHintTable(const std::string& level, const std::vector<HintEntry>& entries);
std::string writeHintTable(const HintTable& t);
// Throws std::runtime_error with the reason on anything but a well-formed table.
HintTable readHintTable(const std::string& text);

} // namespace bh
