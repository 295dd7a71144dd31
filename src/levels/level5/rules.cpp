// Level 5's use rules (`hitobject`) and its two special removals. The crowbar (item 1) has
// three places and leaves with whichever comes last; any gem fits any lock of the chest and
// any rune any socket of the gate, and a lock or socket that already holds one takes no other.
#include "levels/level5/level5.h"
#include "runtime/level_runtime.h"

namespace bh::level5 {

namespace {

constexpr TimeMs kLocksCheckMs = 400; // a gem in a lock -> the test whether all four hold one

UseRule rule(int item, int hotspot, std::vector<Effect> effects) {
    return UseRule{{item}, {hotspot}, std::move(effects), {}};
}

// The crowbar on one of its three places: its part flag first, so the third place finds all
// three set and uses it up.
UseRule crowbar(int hotspot, const char* part, std::vector<Effect> then) {
    std::vector<Effect> e = {setFlags({part}), onlyIf(flagRange("br", 1, 3), consume())};
    e.insert(e.end(), then.begin(), then.end());
    return rule(1, hotspot, std::move(e));
}

// Once all four locks hold a gem the chest opens, seen from before the gate. Two quick
// fillings run two checks: the view changes and the advertisement comes once.
void locksChecked(LevelRuntime& lv, int, int) {
    if (!lv.allSet(flagRange("dr", 1, 4)) || lv.flag("fr6")) return;
    lv.setFlag("fr6");
    lv.showView("zoom19");
    if (ShellApi* s = lv.shell()) s->interAdFun();
}

// Lock k of the chest (hotspot 8 + k) takes any of the four gems, once.
UseRule lock(int k) {
    std::string n = std::to_string(k);
    UseRule r;
    r.items = {4, 7, 11, 14};
    r.hotspots = {8 + k};
    r.when = noneOf({"dr" + n}); // a lock holding a gem takes no other
    r.effects = {consume(), setFlags({"use" + std::to_string(8 + k), "dr" + n}),
                 toFrame("boxes.b" + n, 2), after(kLocksCheckMs, custom(locksChecked))};
    return r;
}

// Socket k of the gate (hotspot 12 + k) takes any of the four runes, once; the fourth rune
// opens the gate.
UseRule socket(int k) {
    int hotspot = 12 + k;
    UseRule r;
    r.items = {16, 17, 18, 19};
    r.hotspots = {hotspot};
    std::string used = "use" + std::to_string(hotspot);
    r.when = noneOf({used}); // a socket holding a rune takes no other
    r.effects = {consume(), setFlags({used}), toFrame("place5", 2 + 5 * (k - 1))};
    if (k == 4) r.effects.push_back(advert());
    return r;
}

} // namespace

void addRules(LevelConfig& c) {
    c.rules = {
        crowbar(1, "br1", {setFlags({"use1"}), toFrame("woodBox", 2), advert()}),
        rule(2, 2, {consume(), setFlags({"use2"}), toFrame("soil", 2)}),
        rule(5, 3, {consume(), setFlags({"use3"}), toFrame("locker", 2), advert()}),
        crowbar(4, "br2", {setFlags({"use4"}), toFrame("panel2.box", 2), advert()}),
        rule(9, 5, {consume(), setFlags({"use5"}), toFrame("stone", 2), advert()}),
        rule(10, 6, {consume(), setFlags({"use6"}), toFrame("place1", 2)}),
        crowbar(7, "br3", {setFlags({"use7"}), toFrame("place2", 2)}),
        rule(13, 8, {consume(), setFlags({"use8"}), toFrame("rock", 2), advert()}),
        lock(1),
        lock(2),
        lock(3),
        lock(4),
        socket(1),
        socket(2),
        socket(3),
        socket(4),
    };
    // freefun1, freefun2: the note and the disc leave once their puzzle is solved.
    c.removals = {{"open7", 3, "fr13"}, {"open22", 12, "fr14"}};
    // Flags that only scene clips and puzzles set, declared so they read false from the start.
    c.flags = {"open1", "open2",  "open3",  "open4",   "open5",  "open6",
               "open7", "open10", "open11", "open12",  "open21", "open22",
               "ph1",   "ph11",   "fr6",    "onevar1", "onevar2"};
    for (const std::string& f : flagRange("br", 1, 3))
        c.flags.push_back(f);
    for (const std::string& f : flagRange("dr", 1, 4))
        c.flags.push_back(f);
    for (const std::string& f : flagRange("use", 1, 16))
        c.flags.push_back(f);
}

} // namespace bh::level5
