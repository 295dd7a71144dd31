// A small level on the shared runtime for its tests, written as a level is: configuration, scene
// clips on the shared toolkit and a layout with an items table. Two overviews with their own
// hotspot tables, five close-ups, fifteen items, an eight-part box with a copy that restores
// itself, one item for two hotspots, a socket that refuses a second gem, two panels (one a
// container), a special removal, an end clip and an ending on arrival. Its layout is
// fixture_level.json; the stand-in shell records what it was asked.
#pragma once

#include "runtime/level_runtime.h"
#include "runtime/scene_clip.h"
#include "support/fake_shell.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace bh::test {

inline std::vector<std::string> boxParts() {
    return flagRange("br", 1, 8);
}

// The chest inside panel1 (item 9's panel): its lid opens it, and then item 10 lies inside.
class FxChest : public SceneClip {
  public:
    using SceneClip::SceneClip;
    void construct() override {
        addFrameScript(1, [this] { toFrameOn("lid", 2); });
        addFrameScript(2, [this] { offer("thing10"); });
    }
};

// The eight-part box of "zoom2" and its copy on the second overview: each part shows once
// put in, and the box is full (frame 2) once all eight are.
class FxBox : public SceneClip {
  public:
    explicit FxBox(Stage& s) : SceneClip(s) { restoreTo({{2, allOf(boxParts())}}); }
    void restore(LevelApi& level) override {
        for (int k = 1; k <= 8; ++k)
            if (level.levelClip().flag("br" + std::to_string(k)))
                if (Clip* part = child("g" + std::to_string(k))) part->gotoAndStop(2);
        SceneClip::restore(level);
    }
};

// The socket of the second overview: filled (frame 2) once a gem is in.
class FxSocket : public SceneClip {
  public:
    explicit FxSocket(Stage& s) : SceneClip(s) { restoreTo({{2, allOf({"use6"})}}); }
};

// A lever standing in for a solved puzzle: sets open5 and calls the special removal.
class FxLever : public Clip {
  public:
    using Clip::Clip;
    void construct() override {
        addFrameScript(1, [this] {
            on(PointerType::Down, "pull", [this](const PointerEvent&) {
                LevelApi* lvl = levelFrom(*this);
                if (!lvl) return;
                lvl->levelClip().setFlag("open5");
                lvl->specialRemoval(1);
            });
        });
    }
};

// The end clip: four 400 ms steps with input blocked and the back button hidden; the last
// step hides the options button and 400 ms later runs the level's end step.
class FxGate : public SceneClip {
  public:
    explicit FxGate(Stage& s) : SceneClip(s) { mouseEnabled = true; }
    void construct() override {
        addFrameScript(2, [this] {
            if (LevelApi* lvl = level()) lvl->holdForEnding();
            step();
        });
        for (int f = 3; f <= 5; ++f)
            addFrameScript(f, [this] { step(); });
        addFrameScript(6, [this] {
            if (LevelApi* lvl = level()) lvl->beginEnding();
        });
    }
};

// From "bg1": fetches item 12 from "zoom3" and uses it on the gate in "zoom4", whose steps
// then run (1600 ms) to the level's end clip.
inline const char* kOpenTheGate = R"(
tap level.hit1
tap level.hit4
tap level.thing12
tap level.back_btn
tap level.back_btn1
wait 20
tap level.hit3
tap level.storagedevice.stobj12
tap level.gate.hitstobj4
)";

inline LevelConfig fixtureConfig() {
    LevelConfig c;
    c.number = 3;
    c.itemCount = 15;
    c.tables["bg1array"] = {"", "zoom1", "zoom2", "zoom4", "zoom3"}; // hit5 on bg1 has none
    c.tables["bg2array"] = {"", "zoom4", "zoom5"};
    c.backButtons = {{"back_btn", {}, {"bg1", "zoom1", "bg2"}}, {"back_btn1", {"zoom1"}, {}}};
    c.views["bg1"] = ViewDef{.parent = "",
                             .hotspots = {1, 2, 3, 5},
                             .things = {"thing1", "thing2", "thing3", "thing4", "thing5", "thing6"},
                             .useHotspots = {"hitstobj5"},
                             .buttons = {{"zs2", "bg2"}}};
    // The second overview, with its own hotspot table: the box's copy, two gems and a socket
    // that takes one of them and refuses the other once filled.
    c.views["bg2"] = ViewDef{.parent = "",
                             .hotspots = {1, 2},
                             .table = "bg2array",
                             .things = {"thing14", "thing15"},
                             .useHotspots = {"socket.hitstobj6"},
                             .buttons = {{"zs3", "bg1"}}};
    // The way out: arriving with the socket filled ends the level.
    c.views["zoom5"] = ViewDef{.parent = "bg2", .arrive = [](LevelRuntime& lv) {
                                   if (lv.flag("use6")) lv.beginEnding();
                               }};
    c.views["zoom1"] = ViewDef{
        .hotspots = {4}, .things = {"thing7", "thing8", "thing13"}, .buttons = {{"zs1", "zoom2"}}};
    c.views["zoom2"] = ViewDef{.things = {"thing9", "thing11"}, .useHotspots = {"box.hitstobj1"}};
    c.views["zoom3"] = ViewDef{.parent = "zoom1",
                               .things = {"thing12"},
                               .useHotspots = {"hitstobj2", "hitstobj3"},
                               .arrive = [](LevelRuntime& lv) {
                                   if (lv.flag("br9")) lv.setFrame("lampa", 2);
                                   if (lv.flag("br10")) lv.setFrame("lampb", 2);
                               }};
    c.views["zoom4"] = ViewDef{.useHotspots = {"gate.hitstobj4"}};
    c.panels = {
        {.item = 9, .number = 1, .empties = {"th10"}, .guard = "fr1"},
        {.item = 11, .number = 2, .empties = {"th12"}, .guard = "fr2", .openFlag = "open11"}};
    c.removals = {{"open5", 11, "fr13"}};
    c.flags = {"open5"}; // the lever's
    // Items 1..8 fill the box; the one that finds all eight parts in opens it.
    for (int k = 1; k <= 8; ++k) {
        std::string n = std::to_string(k);
        c.rules.push_back({{k},
                           {1},
                           {consume(), setFlags({"use1", "br" + n}), toFrame("box.g" + n, 2),
                            onlyIf(boxParts(), toFrame("box", 2)), onlyIf(boxParts(), advert())}});
    }
    c.rules.push_back({{13}, {5}, {consume(), setFlags({"use5"}), toView("zoom3")}});
    // Item 10 belongs to two hotspots and is used up by the second of them.
    c.rules.push_back({{10},
                       {2},
                       {setFlags({"br9"}), onlyIf({"br9", "br10"}, consume()), setFlags({"use2"}),
                        toFrame("lampa", 2), advert()}});
    c.rules.push_back({{10},
                       {3},
                       {setFlags({"br10"}), onlyIf({"br9", "br10"}, consume()), setFlags({"use3"}),
                        toFrame("lampb", 2)}});
    c.rules.push_back({{12}, {4}, {consume(), setFlags({"use4"}), toFrame("gate", 2)}});
    c.rules.push_back(
        {{14, 15}, {6}, {consume(), setFlags({"use6"}), toFrame("socket", 2)}, noneOf({"use6"})});
    return c;
}

inline std::string fixtureLayout() {
    std::ifstream in(std::string(BH_TEST_DIR) + "/runtime/fixture_level.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void registerFixture(Stage& s, const LevelConfig& config) {
    s.registerType<FxChest>("fx_chest");
    s.registerType<FxLever>("fx_lever");
    s.registerType<FxGate>("fx_gate");
    s.registerType<FxBox>("fx_box");
    s.registerType<FxSocket>("fx_socket");
    registerLevel(s, "fx_level", [config] { return config; });
}

// The fixture level started in the stand-in shell, 20 ms in (after its start).
struct FixtureRun {
    explicit FixtureRun(LevelConfig config = fixtureConfig(), std::string layout = fixtureLayout())
        : h({.extraLayout = std::move(layout),
             .registerMore =
                 [config](Stage& s) {
                     FakeShell::install(s);
                     registerFixture(s, config);
                 },
             .boot = false}) {
        bootMain(h.stage, "TestShell");
        shell = dynamic_cast<FakeShell*>(h.stage.main());
        level = dynamic_cast<LevelRuntime*>(shell->startLevel("fx_level"));
        h.run("wait 20");
    }
    ~FixtureRun() {
        for (auto& m : h.stage.misses())
            ADD_FAILURE() << "lookup miss: " << m;
    }
    bool run(const std::string& script) { return h.run(script); }
    // Picks up items by tapping their clips (each id given must lie in the view shown).
    void take(std::initializer_list<int> ids) {
        for (int id : ids)
            h.driver.tap("level.thing" + std::to_string(id));
    }
    int slotItem(int k) {
        return static_cast<int>(std::get<std::int64_t>(
            h.field("level.storagedevice.pos" + std::to_string(k) + ".objectId")));
    }
    Harness h;
    FakeShell* shell = nullptr;
    LevelRuntime* level = nullptr;
};

} // namespace bh::test
