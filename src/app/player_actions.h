// What a player can do at this moment, found from the display list alone: every shown control
// that takes presses or clicks and that a tap on some point of it reaches through normal hit
// testing. The explorer and the random player both choose from this list, and the hints point
// at its entries, so every tool plays the game the way a finger does.
#pragma once

#include "platform/stage.h"

#include <optional>
#include <string>
#include <vector>

namespace bh {

struct PlayerTap {
    Clip* control = nullptr; // valid until the display list changes
    std::string path;        // as a script names it: "level.hit3", "root.options"
    Point at;                // a point whose tap reaches the control
};

// The script path of a clip: from the running level ("level...") when it lies inside it, else
// from the main timeline ("root..."); "" for a clip on neither.
std::string scriptPath(Stage& stage, const Clip& c);

// A point of the control whose tap reaches it (it or a child of it is the topmost hit): its
// centre when that works, else the first point of a grid over it. None when it is covered.
std::optional<Point> tapPoint(Stage& stage, Clip& control);

// Every control a tap reaches now, in display-list order. The clips of `mechanisms` offer their
// own moves: they and the pieces they play (Explorable::plays) are left out, and so is all of
// a clip in the list that is no Explorable.
std::vector<PlayerTap> playerTaps(Stage& stage, const std::vector<const Clip*>& mechanisms = {});

// A tap as a script line: "tap level.hit3" when a tap on the path's centre reaches that control,
// else "tap X Y" with the path in a comment.
std::string tapCommand(Stage& stage, const PlayerTap& t);

} // namespace bh
