// What the display list offers a player at this moment: the controls a tap would reach (shown,
// listening, and on top at the point tapped). The random player picks its taps from these; any
// tool that plays the game from outside (an explorer, a checker) can use the same list.
#pragma once

#include "platform/clip.h"
#include "platform/geometry.h"

#include <optional>
#include <vector>

namespace bh {

class Stage;

struct Offer {
    Clip* control = nullptr; // listens to presses or clicks
    Point at;                // a canvas point whose tap reaches it
};

// True when `hit` is `c` or lies inside it.
bool within(const Clip* hit, const Clip& c);

// A point on the canvas whose tap reaches `c` (its centre, else one of four inner points), or
// nothing when it is hidden, off the canvas or covered there.
std::optional<Point> tapPoint(const Stage& stage, const Clip& c);

// Every control a tap would reach now, in display-list order.
std::vector<Offer> tappableControls(Stage& stage);

} // namespace bh
