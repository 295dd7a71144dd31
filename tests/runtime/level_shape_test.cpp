// What a level written as configuration, toolkit scene clips and an items table gets from the
// runtime: overviews with their own hotspot tables, copies of a scene clip that restore
// themselves, a socket that refuses a second piece, and an ending that starts on arrival.
#include "runtime/fixture_level.h"

#include <algorithm>

namespace bh::test {
namespace {

TEST(LevelShape, EachOverviewLeadsThroughItsOwnTableAndIsAHome) {
    FixtureRun f;
    f.run(R"(
tap level.zs2
expect label level bg2
expect visible level.back_btn false
tap level.hit1
expect label level zoom4
tap level.back_btn
expect label level bg1
tap level.zs2
tap level.hit2
expect label level zoom5
tap level.back_btn
expect label level bg2
)");
    EXPECT_TRUE(f.level->backarray().empty());
}

TEST(LevelShape, TheBoxsCopyOnTheOtherOverviewShowsWhatWasPutIn) {
    FixtureRun f;
    f.level->setFlag("br3");
    f.run("tap level.zs2\nexpect frame level.box 1\nexpect frame level.box.g3 2\n"
          "expect frame level.box.g4 1");
    for (const std::string& part : boxParts())
        f.level->setFlag(part);
    f.run("tap level.zs3\ntap level.zs2\nexpect frame level.box 2\nexpect frame level.box.g8 2");
}

TEST(LevelShape, AFilledSocketRefusesTheSecondGemAndKeepsIt) {
    FixtureRun f;
    f.run(R"(
tap level.zs2
tap level.thing14
tap level.thing15
tap level.storagedevice.stobj14
tap level.socket.hitstobj6
expect frame level.socket 2
expect field level.use6 true
tap level.storagedevice.stobj15
tap level.socket.hitstobj6
expect field level.dummy 0
expect field level.storagedevice.pos1.objectId 15
expect visible level.storagedevice.stobj15 true
)");
    // Leaving and coming back finds the socket still filled.
    f.run("tap level.zs3\ntap level.zs2\nexpect frame level.socket 2");
}

TEST(LevelShape, ArrivingAtTheWayOutWithTheSocketFilledEndsTheLevel) {
    FixtureRun f;
    f.run("tap level.zs2\ntap level.hit2\nwait 1000\nexpect visible level.stop_mc false");
    f.run("tap level.back_btn");
    f.level->setFlag("use6");
    f.run(R"(
tap level.hit2
expect visible level.stop_mc true
expect visible level.back_btn false
expect visible root.options false
wait 399
)");
    auto called = [&f](const char* what) {
        return std::find(f.shell->calls.begin(), f.shell->calls.end(), what) !=
               f.shell->calls.end();
    };
    EXPECT_FALSE(called("score3"));
    f.run("wait 1");
    EXPECT_TRUE(called("score3"));
}

} // namespace
} // namespace bh::test
