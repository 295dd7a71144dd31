// The fixture level played inside the real shell, standing in for level 3: chosen on the
// level select, started with the shell's clock, completed into a save and the level select.
#include "runtime/fixture_level.h"
#include "shell/shell_fixture.h"

namespace bh::test {
namespace {

HarnessOptions asLevel3(StoreValues store) {
    HarnessOptions o;
    o.storeValues = std::move(store);
    o.extraLayout = fixtureLayout();
    o.registerMore = [](Stage& s) {
        registerFixture(s, fixtureConfig());
        ClassDef def = *s.library().find("fx_level");
        def.name = "level3";
        s.library().add(def);
        registerLevel(s, "level3", fixtureConfig);
    };
    return o;
}

TEST(LevelInShell, CompletingSavesBeforeTheBannerLeavesAndReturnsToTheLevelSelect) {
    Harness h(asLevel3({{"selectCnt", "3"}}));
    ASSERT_TRUE(h.run(kToMenu) && menuToLevel(h, 3));
    h.run(R"(
wait 20
expect label level bg1
expect field level.gamestart true
expect visible root.ophide false
wait 3000
expect field root.timeCount3 3
tap level.hit2
tap level.thing9
tap level.storagedevice.stobj9
expect visible root.ophide true
wait 500
tap level.panel1.close1
expect visible root.ophide false
wait 1000
tap level.back_btn
)");
    h.run(std::string(kOpenTheGate) + R"(
wait 1600
expect visible root.options false
wait 400
expect service store.selectCnt 4
expect service store.flushes 1
wait 2799
expect label root addlevel
wait 1
expect label root levelpage
expect exists level false
)");
    auto score = asWhole(*h.stage.services().query("store.gameScore3"));
    ASSERT_TRUE(score);
    EXPECT_GT(*score, 0);
    // The options button is back on the next visit to the play screen.
    ASSERT_TRUE(chooseLevel(h, 3));
    h.run("expect visible root.options true\nexpect field level.th12 false");
    for (auto& m : h.stage.misses())
        ADD_FAILURE() << "lookup miss: " << m;
}

TEST(LevelInShell, LeavingThroughTheOptionsPanelAndComingBackStartsTheLevelAfresh) {
    Harness h(asLevel3({{"selectCnt", "3"}}));
    ASSERT_TRUE(h.run(kToMenu) && menuToLevel(h, 3));
    h.run(R"(
wait 20
tap level.thing1
tap level.hit2
expect field level.th1 true
tap root.options
wait 520
tap root.optionsPanel.levelSelectBtn
expect label root levelpage
)");
    ASSERT_TRUE(chooseLevel(h, 3));
    h.run(R"(
wait 20
expect label level bg1
expect field level.th1 false
expect visible level.thing1 true
expect field level.storagedevice.pos1.free 0
expect visible level.back_btn false
)");
    for (auto& m : h.stage.misses())
        ADD_FAILURE() << "lookup miss: " << m;
}

} // namespace
} // namespace bh::test
