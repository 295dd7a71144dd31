// The actions a player can take in a running level and playing one to rest, headless: the taps
// a finger reaches, each mechanism's own moves and drags, the clock run until the level comes
// to rest, and a snapshot put back until it holds. The explorer searches a level with these and
// the hint search looks a few actions ahead of a player with them, so both play the game alike.
#pragma once

#include "platform/clip.h"
#include "platform/stage.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bh {

struct Step {
    std::string path;        // the control
    Point at;                // where it is tapped; resolved when played if `mechanism` is set
    ClipWeak mechanism;      // a mechanism's move: `path` is its piece, found when the step comes
    std::vector<Point> drag; // a drag instead, in the mechanism's coordinates
    std::vector<std::size_t> mechanismAt; // its child indexes from the level, to find it again
};

struct Action {
    std::vector<Step> steps;
};

struct Outcome {
    bool left = false;     // the level is gone without completing (a way out of it)
    bool goal = false;     // the level completed
    bool selected = false; // an item is selected afterwards
    long long selectedId = 0;
    TimeMs ms = 0; // game time until rest
    int taps = 0;
    std::string commands; // script lines
    std::string faults;   // one per line
};

// The running level (the scripts' root "level"), or null.
Clip* runningLevelClip(Stage& s);
// The selected item, 0 for none.
long long selectedItem(Stage& s);
// How many times the running level's rules have asked which item is selected so far; -1 when
// the level does not count (LevelProbe::probeSelectionAsks).
long selectionAsks(Stage& s);
// The level's lasting flags and the items it holds (as a set): what a use of an item changes.
std::string progressMark(Stage& s);
// The script paths of the level's inventory bar and its arrows (ArrangedLevel).
std::vector<std::string> arrangementPaths(Stage& s);

// The path is one of the roots or lies under one.
bool underAny(const std::string& path, const std::vector<std::string>& roots);
// The level's own ways out that are not its back buttons (a menu's level select and main menu):
// they leave the level and never lead on towards its exit.
std::vector<std::string> waysOutOfLevel(Stage& s);

// Every action a player has now: the taps (settings controls and the hint button left out),
// then each shown mechanism's moves and drags.
std::vector<Action> actionsAt(Stage& s);

// Runs the clock until nothing of the game is pending but interval timers (the level clock),
// or the level has completed. False when it never comes to rest within the limit.
bool settle(Stage& s, TimeMs limit, TimeMs& spent);

// Plays the action's steps, each to rest; what it led to, as script lines and faults.
Outcome play(Stage& s, const Action& a, TimeMs quietLimit);

// Puts a snapshot back onto the running level, lets the delays that starts run out and puts it
// back once more over what they changed, a few times at most. False, with the reason, when it
// cannot be put back or never holds.
bool restoreSettled(Stage& s, Clip& level, const std::string& snap, TimeMs quiet, std::string& why);

} // namespace bh
