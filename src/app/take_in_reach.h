// Things in reach taken at once, for the explorer's whole search: from where a game stands,
// every thing a player could walk to and pick up without doing anything else is picked up, and
// the game walked back to the view it stood in. A level with twenty things lying about has a
// million states that differ only in which of them were taken so far; a search that takes what
// is in reach after each step that changed something meets each of the others' ways on only
// once. It rests on how things are built: a thing on offer stays on offer until it is taken and
// having it changes nothing but the bar, so a state with fewer things taken reaches the one
// with more (by taking them) and plays on like it. Dead ends it finds are real either way.
#pragma once

#include "app/level_actions.h"
#include "runtime/state_key.h"

#include <functional>
#include <string>
#include <vector>

namespace bh {

// What the search needs of the game it plays: the stage (it may be made anew), going back to a
// moment of this gathering (its snapshot, key, and the script lines from where the gathering
// began, to replay when the snapshot cannot be put back) and word of each action played.
struct GatherGame {
    std::function<Stage&()> stage;
    std::function<bool(const std::string& snap, const StateKey& key, const std::string& lines)>
        putBack;
    std::function<void(const Outcome&)> played;
};

// What a step is told apart by: the lasting flags and the items held (sorted), the pick-ups
// made, the view and the item in hand.
struct Standing {
    std::vector<std::string> flags;
    std::vector<int> items;
    int pickUps = 0;
    int view = 0;
    int selected = 0;
    std::string panel; // the open panel's name, empty when none
};
Standing standingNow(Stage& s);

struct Gathered {
    std::string commands; // the lines played; empty when nothing was taken (the game as it was)
    TimeMs ms = 0;
    int taps = 0;
    int taken = 0;
    std::string faults;  // met on the way, one per line
    bool astray = false; // the game could not be brought back to a moment of the gathering
};

// Takes what is in reach from a moment at rest with nothing selected and no panel open (from
// any other moment it takes nothing). A pick-up is a plain tap that keeps the view, leaves
// nothing selected and no panel open, takes a thing (the level's count of pick-ups goes up) and
// only adds to the flags and the items held; a walk is one that changes the view and neither.
Gathered takeInReach(const GatherGame& game, TimeMs quietLimit);
// The same, and openings made too: a plain tap that keeps the view, leaves nothing selected and
// no panel open, and only adds to the flags (a lid raised, a trunk opened), so that what it
// shows is taken in the same go. It rests on the same: an opening on offer stays on offer until
// it is made, and having made it takes nothing from what the level offers.
Gathered takeAndOpenInReach(const GatherGame& game, TimeMs quietLimit);
// A step from `before` (nothing in hand) that led to `o` (where the game stands) was an opening
// as takeAndOpenInReach makes them.
bool opens(const Standing& before, Stage& s, const Outcome& o);

// Fills what can be filled where the game stands (sockets, a row of holes, a casket's locks in
// its panel): from a moment at rest with nothing selected, each item held is taken in hand (the
// bar's pages turned to it) and tried on each tap off the bar, and a use that uses it up there,
// keeps the view and the panel and only adds to the flags is made; again until none is left. The
// game is left where the last fill left it; `taken` counts the fills, `commands` their lines. It
// rests on what gathering rests on: a use on offer stays on offer until it is made, and making it
// early takes nothing from the others (a player who fills in another order, or leaves a socket
// empty and walks away, reaches the same fills later).
Gathered fillInView(const GatherGame& game, TimeMs quietLimit);
// Fills the panels the bar opens, as a search that opens panels fills one it opened: from a
// moment at rest with nothing selected and no panel open, the bar's pages are turned to each
// item whose tap opens a panel and changes nothing else, the panel is filled there as
// fillInView fills, and closed again by a tap that changes nothing else; again until no panel
// takes a fill. The game is left where the last panel closed; `taken` counts the panels filled.
Gathered fillPanels(const GatherGame& game, TimeMs quietLimit);
// A use of `item` from `before` (nothing in hand) that led to `o` (where the game stands) is a
// fill as fillInView makes them.
bool fills(const Standing& before, int item, Stage& s, const Outcome& o);

// Ends the selection the way a player can without changing anything else, so that a moment
// with an item in hand can be gathered from too: breadth first over the walks with the item in
// hand to the nearest tap after which nothing is selected, no panel is open and the flags, the
// items held and the pick-ups are as they were (the item tried on a spot that does not take it).
// `commands` holds the lines played, the game left where the item was put down; empty when no
// such tap is in reach (the game as it was).
Gathered putDown(const GatherGame& game, TimeMs quietLimit);

} // namespace bh
