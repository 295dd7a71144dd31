// Conditions on a level's flags and view.
#include "runtime/condition.h"

#include <algorithm>

namespace bh {

// Empty lists pass both tests, so a default Condition holds on every level. The never test is
// needed because a contradictory pair keeps its first view in `view` and would otherwise hold
// there.
bool Condition::holds(const Clip& level) const {
    if (never) return false;
    auto set = [&level](const std::string& f) { return level.flag(f); };
    if (!std::all_of(allSet.begin(), allSet.end(), set)) return false;
    if (std::any_of(noneSet.begin(), noneSet.end(), set)) return false;
    return view.empty() || level.currentLabel() == view;
}

// A flag listed twice, or in both lists, comes out as often as it is listed.
std::vector<std::string> Condition::flags() const {
    std::vector<std::string> out = allSet;
    out.insert(out.end(), noneSet.begin(), noneSet.end());
    return out;
}

Condition allOf(std::vector<std::string> flags) {
    Condition c;
    c.allSet = std::move(flags);
    return c;
}

Condition noneOf(std::vector<std::string> flags) {
    Condition c;
    c.noneSet = std::move(flags);
    return c;
}

Condition inView(std::string label) {
    Condition c;
    c.view = std::move(label);
    return c;
}

Condition operator&&(Condition a, const Condition& b) {
    a.allSet.insert(a.allSet.end(), b.allSet.begin(), b.allSet.end());
    a.noneSet.insert(a.noneSet.end(), b.noneSet.begin(), b.noneSet.end());
    // inView("a") && inView("b") keeps view "a" and sets never; an empty view on either side gives
    // way to the other.
    if (a.view.empty())
        a.view = b.view;
    else if (!b.view.empty() && b.view != a.view)
        a.never = true;
    a.never = a.never || b.never;
    return a;
}

} // namespace bh
