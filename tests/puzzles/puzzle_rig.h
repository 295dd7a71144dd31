// The headless game with a stand-in shell and a small stand-in level that holds each puzzle on
// a view of its own, plus the result views the puzzles lead to. The level records what the
// puzzles asked of it, so tests check flags, special removals, views and adverts together.
#pragma once

#include "defs.h"
#include "runtime/level_api.h"
#include "support/fake_shell.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bh::test {

inline const char* kPuzzleRigLayout = R"({"classes": {
  "pzt_level": {"frames": 20,
    "labels": {"bg1": 1, "zoom3": 2, "zoom5": 3, "zoom12": 4, "zoom13": 5, "zoom16": 6,
               "zoom18": 7, "zoom23": 8, "zoom27": 9, "at_puz2": 10, "at_puz3": 11,
               "at_puz4": 12, "at_symbol": 13, "at_puzzle1": 14, "at_puz5": 15,
               "at_handpuz": 16, "at_box": 17, "at_puz1": 18, "at_match": 19, "at_round": 20},
    "children": [
      {"name": "puzzle2", "class": "puz2", "x": 300, "y": 200, "frames": 10},
      {"name": "puz", "class": "puz3", "x": 300, "y": 200, "frames": 11},
      {"name": "puz", "class": "puz4", "x": 300, "y": 200, "frames": 12},
      {"name": "puz", "class": "symbol", "x": 400, "y": 100, "frames": 13},
      {"name": "puz", "class": "puzzle1", "x": 300, "y": 200, "frames": 14},
      {"name": "lock", "class": "puz5", "x": 300, "y": 200, "frames": 15},
      {"name": "handle", "class": "handpuz", "x": 400, "y": 150, "frames": 16},
      {"name": "puz", "class": "box", "x": 300, "y": 100, "frames": 17},
      {"name": "coinbox", "class": "pzt_coinbox", "x": 300, "y": 150, "frames": 18},
      {"name": "stone", "class": "pzt_stone", "x": 300, "y": 60, "frames": 19},
      {"name": "maze", "class": "round", "x": 130, "y": 60, "scale": 15, "frames": 20}
    ]},
  "pzt_coinbox": {"frames": 3, "bounds": [0, 0, 600, 340],
    "children": [{"name": "coin", "class": "puz1", "x": 20, "y": 20}]},
  "pzt_stone": {"frames": 3, "bounds": [0, 0, 600, 540],
    "children": [{"name": "puz", "class": "puzzlematch", "x": 20, "y": 20, "frames": 2}]}
}})";

// The stand-in level: its own clip is the level clip; special removals and pick-ups are logged.
class PztLevel : public Clip, public LevelApi {
  public:
    explicit PztLevel(Stage& s) : Clip(s) {}
    Clip& levelClip() override { return *this; }
    void specialRemoval(int n) override { log.push_back("freefun" + std::to_string(n)); }
    void pickUp(Clip& thing) override { log.push_back("pick " + thing.name()); }
    void useSelectedOn(Clip& hotspot) override { log.push_back("use " + hotspot.name()); }
    void wireThing(Clip& thing) override {
        thing.buttonMode = true;
        thing.on(PointerType::Down, "addstoragefunction",
                 [this, &thing](const PointerEvent&) { pickUp(thing); });
    }
    void wireHotspot(Clip& hotspot) override { hotspot.buttonMode = true; }
    Clip* inputBlocker() override { return nullptr; }
    Clip* itemIcon(int) override { return nullptr; }
    void endStep() override { log.push_back("end"); }

    std::vector<std::string> log;
};

class PuzzleTest : public ::testing::Test {
  protected:
    PuzzleTest()
        : h({.storeValues = {},
             .seed = 7,
             .extraLayout = kPuzzleRigLayout,
             .registerMore =
                 [](Stage& s) {
                     FakeShell::install(s);
                     s.registerType<PztLevel>("pzt_level");
                     defs::registerMechanismFixtures(s);
                 },
             .boot = false}) {
        bootMain(h.stage, "TestShell");
        shell = dynamic_cast<FakeShell*>(h.stage.main());
        level = dynamic_cast<PztLevel*>(shell->startLevel("pzt_level"));
    }
    void TearDown() override {
        for (const auto& m : h.stage.misses())
            ADD_FAILURE() << "lookup miss: " << m;
    }

    // Shows a view of the stand-in level (a puzzle's own view is "at_" + its class).
    void show(const std::string& label) { level->gotoAndStop(label); }
    bool flag(const std::string& f) const { return level->flag(f); }
    int frameOf(const std::string& path) { return h.at(path).currentFrame(); }
    // Canvas point of a point given in a clip's own coordinates.
    Point onStage(const std::string& path, Point local) { return h.at(path).localToStage(local); }

    Harness h;
    FakeShell* shell = nullptr;
    PztLevel* level = nullptr;
};

} // namespace bh::test
