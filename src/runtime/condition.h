// One condition type for everything a level tests against its flags and its view: a use rule
// matches only while its condition holds (so a filled socket refuses a second piece), an effect
// runs only while its condition holds, and a scene clip finds the frame it belongs on.
#pragma once

#include "platform/clip.h"

#include <string>
#include <vector>

namespace bh {

struct Condition {
    std::vector<std::string> allSet;  // every one of these flags is set
    std::vector<std::string> noneSet; // none of these flags is set
    std::string view;                 // the level shows this view; "" = any view
    bool never = false;               // two different views asked for at once

    bool empty() const { return allSet.empty() && noneSet.empty() && view.empty() && !never; }
    // Tested on the level clip: its flags and the label of the view it shows.
    bool holds(const Clip& level) const;
    // Every flag the condition names, so a level can create them unset from the start.
    std::vector<std::string> flags() const;
};

Condition allOf(std::vector<std::string> flags);
Condition noneOf(std::vector<std::string> flags);
Condition inView(std::string label);
// Both must hold (the lists are joined; two different views never hold together).
Condition operator&&(Condition a, const Condition& b);

} // namespace bh
