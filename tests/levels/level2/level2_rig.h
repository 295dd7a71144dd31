// Level 2 inside the real game, for its tests: the shared level rig entered on level 2, with
// the ways to the states its tests start from.
#pragma once

#include "levels/level2/level2.h"
#include "support/level_rig.h"

#include <string>

namespace bh::test::level2 {

class Level2 : public LevelRig {
  public:
    explicit Level2(StoreValues store = {}) : LevelRig(2, std::move(store)) {
        run("expect label level bg1");
    }
    bh::level2::Level2& l2() { return static_cast<bh::level2::Level2&>(lv()); }
    // Chooses the item and taps the use hotspot at `spot`, as a player does.
    bool use(int id, const std::string& spot) {
        select(id);
        return run("tap level." + spot);
    }
    bool flag(const std::string& f) { return level().flag(f); }
};

} // namespace bh::test::level2
