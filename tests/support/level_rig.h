// Any level inside the real game, for its tests: entered through the level select as a player
// does (paging the strip to the level's button), with quick ways to the states a test starts
// from, the level's walkthrough script, and the checks every level's tests make: every control
// a player can reach is a fingertip wide, and no lookup of a missing child happened.
#pragma once

#include "runtime/level_runtime.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace bh::test {

// The short side of the smallest control a fingertip hits reliably, in canvas units: about
// 7 mm on a six-inch phone.
constexpr double kFingertip = 65;

using StoreValues = std::vector<std::pair<std::string, std::string>>;

// tests/scripts/levelN_walkthrough.bhs, and the part of it after the way in (from the line
// "# --- 1." on).
std::string walkthrough(int level);
std::string walkthroughInLevel(int level);

// Names parameterised cases by their `name` field.
struct ByName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return info.param.name;
    }
};

HarnessOptions withStore(StoreValues store);

// The controls a player can reach under `root`: shown, listening for a press or a click, and
// what a tap on their centre actually lands on.
void reachableControls(Stage& stage, Clip& root, std::vector<Clip*>& out);
// Fails for each reachable control under `root` narrower than a fingertip (65 units, about 7 mm on
// a six-inch phone); returns how many were checked.
int expectFingertipWide(Stage& stage, Clip& root, const std::string& where,
                        double least = kFingertip);
// Fails for every lookup of a missing child recorded so far.
void expectNoMisses(Stage& stage);

class LevelRig {
  public:
    // Starts the game and enters level `number` from the level select.
    explicit LevelRig(int number, StoreValues store = {});

    Harness h;
    const int number;

    Clip& level() { return h.at("level"); }
    // The level as the shared runtime (levels 2 to 5); fails the test for level 1.
    LevelRuntime& lv();
    bool run(const std::string& script) { return h.run(script); }
    Clip& at(const std::string& path) { return h.at(path); }
    int adverts();

    // As if picked up in its view: its flag set and its icon in the first empty slot.
    void give(int id);
    void set(std::initializer_list<const char*> flags);
    // Turns the bar to the item's page with its arrows, as a player must, and taps its icon.
    void select(int id);
    void show(const std::string& view); // straight to a view, then its start
    void expectNoMisses() { test::expectNoMisses(h.stage); }
    // The short side the sweeps of this level ask of its controls.
    double fingertip = kFingertip;
    int expectFingertipWide(const std::string& where) {
        return test::expectFingertipWide(h.stage, level(), where, fingertip);
    }

    // The fingertip check over every view of the level (but `skip`) at each state of play (the
    // flags of each state are added to the last), then over every panel's contents frame by
    // frame, with the input blocker out of the way. Returns how many controls were checked.
    int expectEveryControlFingertipWide(const std::vector<std::vector<const char*>>& states,
                                        const std::vector<std::string>& skip = {});

  private:
    void enter();
};

} // namespace bh::test
