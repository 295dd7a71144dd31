// Level 5's views: every control a player can reach is a fingertip wide, in every view and
// panel at the states of play; the hall's hotspots lead where they should; the hall offers
// only the gate's doorway once the gate stands open.
#include "levels/level5/level5_rig.h"

namespace bh::test::level5 {
namespace {

TEST(Level5Views, EveryControlAPlayerCanReachIsAFingertipWide) {
    Level5 g;
    int checked = g.expectEveryControlFingertipWide(
        {{},
         {"open1", "use3", "use5", "use6", "use7", "open3", "open10", "open21"},
         {"open2", "open4", "open5", "open7", "open11", "ph11", "open22", "use13"},
         {"open12", "dr1", "dr2", "dr3", "dr4", "use14", "use15", "use16"}},
        {"zoom21"}); // outside, the level ends
    EXPECT_GT(checked, 150);
    g.expectNoMisses();
}

TEST(Level5Views, EachHallHotspotLeadsToItsView) {
    const std::vector<const char*> to = {"zoom18", "zoom1",  "zoom2",  "zoom3",  "zoom5", "zoom6",
                                         "zoom9",  "zoom11", "zoom13", "zoom15", "zoom19"};
    Level5 g;
    for (std::size_t k = 0; k < to.size(); ++k) {
        Clip& hit = g.at("level.hit" + std::to_string(k + 1));
        g.lv().followHotspot(hit);
        EXPECT_EQ(g.lv().currentLabel(), to[k]) << "hit" << k + 1;
        g.run("tap level.back_btn\nexpect label level bg1");
    }
    g.expectNoMisses();
}

TEST(Level5Views, OnceTheGateIsOpenOnlyItsDoorwayLeadsOnFromTheHall) {
    Level5 g;
    g.set({"open21", "use13", "use14", "use15", "use16"});
    g.show("bg1");
    for (int k = 1; k <= 11; ++k)
        EXPECT_FALSE(g.at("level.hit" + std::to_string(k)).visible) << "hit" << k;
    EXPECT_TRUE(g.run("wait 20\n"
                      "expect visible level.rock.rb false\n"
                      "expect frame level.place5 21\n"
                      "tap level.place5.sf\n"
                      "expect label level zoom21"));
    g.expectNoMisses();
}

} // namespace
} // namespace bh::test::level5
