// Level 3's use rules (`hitobject`) and its three special removals. Every rule uses up the
// item first, then sets its flags and frames; the advertisement comes last where there is one.
#include "levels/level3/level3.h"
#include "runtime/level_runtime.h"

namespace bh::level3 {

namespace {

UseRule rule(int item, int hotspot, std::vector<Effect> effects) {
    return UseRule{{item}, {hotspot}, std::move(effects), {}};
}

// One coin into the coin box: its part flag, its slot shows it, and the coin that fills the
// box closes it (frame 2) with one advertisement.
UseRule coin(int item, int part, int frame) {
    std::string n = std::to_string(part);
    std::vector<std::string> all = flagRange("br", 1, 8);
    return rule(item, 4,
                {consume(), setFlags({"use4", "br" + n}), toFrame("coinbox.g" + n, frame),
                 onlyIf(all, toFrame("coinbox", 2)), onlyIf(all, advert())});
}

} // namespace

void addRules(LevelConfig& c) {
    c.rules = {
        rule(12, 1, {consume(), setFlags({"use1"}), toFrame("panel2.cloth", 2), advert()}),
        rule(14, 2, {consume(), setFlags({"use2"}), toFrame("panel3.stick", 2)}),
        rule(13, 3, {consume(), setFlags({"use3"}), toFrame("panel4.stick", 2), advert()}),
        coin(2, 1, 6),
        coin(3, 2, 2),
        coin(4, 3, 3),
        coin(5, 4, 7),
        coin(6, 5, 5),
        coin(8, 6, 9),
        coin(10, 7, 8),
        coin(11, 8, 4),
        rule(16, 5, {consume(), setFlags({"use5"}), toFrame("puzclue", 2), advert()}),
        rule(18, 6, {consume(), setFlags({"use6"}), toFrame("boxx", 2), advert()}),
        rule(17, 7, {consume(), setFlags({"use7"}), toFrame("place1", 2)}),
        rule(22, 8, {consume(), setFlags({"use8"}), toFrame("place3", 2)}),
        rule(21, 9, {consume(), setFlags({"use9"}), toFrame("place4", 2), advert()}),
    };
    // freefun1..3: the medallion, the viewer and the letter leave once their puzzle is solved.
    c.removals = {{"open12", 19, "fr13"}, {"open10", 23, "fr14"}, {"open30", 1, "fr15"}};
    // Flags that only scene clips and puzzles set, declared so they read false from the start.
    c.flags = {"open1",  "open2",  "open3",  "open10", "open11", "open12", "open15",
               "open16", "open17", "open20", "open21", "open25", "open30", "pan1",
               "pan2",   "pan3",   "pan4",   "pan5",   "pan10",  "pan11",  "pan12"};
}

} // namespace bh::level3
