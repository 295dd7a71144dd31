// Level 4's use rules (`hitobject`) and its two special removals. The lamp is not used up by
// the tablet; the chisel only by the second of its two gold pieces; the door takes its three
// gold parts in any order and opens on the third.
#include "levels/level4/level4.h"
#include "runtime/level_runtime.h"

namespace bh::level4 {

namespace {

UseRule rule(std::vector<int> items, int hotspot, std::vector<Effect> effects) {
    return UseRule{std::move(items), {hotspot}, std::move(effects), {}};
}

// The lamp goes on its stand: its icon is hidden, but it stays in its slot.
Effect hideLamp() {
    return custom([](LevelRuntime& lv, int, int) {
        if (Clip* icon = lv.itemIcon(1)) icon->visible = false;
    });
}

// One gold part into its slot of the door: it shows at once, and the third opens the door.
Effect placePart() {
    return custom([](LevelRuntime& lv, int item, int) {
        std::string k = std::to_string(item - 10);
        lv.setFlag("dr" + k);
        if (Clip* g = lv.part("door.g" + k)) g->alpha = 1;
    });
}

} // namespace

void addRules(LevelConfig& c) {
    std::vector<std::string> chisel = {"br1", "br2"};
    std::vector<std::string> door = flagRange("dr", 1, 3);
    c.rules = {
        rule({1}, 1, {hideLamp(), setFlags({"use1"}), toFrame("place1", 2), advert()}),
        rule({2}, 2, {consume(), setFlags({"use2"}), toFrame("locker", 2), advert()}),
        rule({7}, 3,
             {setFlags({"br1"}), onlyIf(chisel, consume()), setFlags({"use3"}),

              // once only: sent back to its seal, the plate's ring would lead into the
              // hollow again, whose egg is gone, with no back button
              onlyIf(noneOf({"open20"}), toFrame("gold", 2)), advert()}),
        rule({7}, 4,
             {setFlags({"br2"}), onlyIf(chisel, consume()), setFlags({"use4"}),
              toFrame("panel5.gold", 2)}),
        rule({9}, 5, {consume(), setFlags({"use5"}), toFrame("place3", 2), advert()}),
        rule({11, 12, 13}, 6,
             {consume(), setFlags({"use6"}), placePart(), onlyIf(door, toFrame("door", 2)),
              onlyIf(door, advert())}),
    };
    // freefun1: the scroll leaves once the nine dials are solved; freefun2: the carved tablet
    // once the hollow behind the rock is reached.
    c.removals = {{"open5", 3, "fr13"}, {"open22", 5, "fr14"}};
    c.flags = {"open1",   "open2",  "open3",  "open4",  "open5",  "open6",  "open7",
               "open8",   "open10", "open20", "open21", "open22", "open26", "open30",
               "pan1",    "pan2",   "pan3",   "pan6",   "pan10",  "pan20",  "onevar1",
               "onevar2", "dr1",    "dr2",    "dr3",    "br1",    "br2"};
}

} // namespace bh::level4
