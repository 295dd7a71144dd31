// A snapshot of the fixture level put back onto the running level (or onto another game of it)
// is that state again: the same key, and the same taps from there lead where they led from a
// fresh start. Each case plays its taps, goes back to the start and plays them once more.
#include "runtime/fixture_level.h"
#include "runtime/snapshot.h"
#include "runtime/state_key.h"
#include "support/put_back.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace bh::test {
namespace {

StateKey keyOf(FixtureRun& r) {
    return stateKey(r.h.stage, *r.level);
}

void putBack(FixtureRun& r, const std::string& snap) {
    test::putBack(r.h.stage, *r.level, snap);
}

struct Case {
    const char* what;
    const char* taps;
};

const Case kCases[] = {
    {"a pick-up and a close-up", "tap level.thing1\nwait 400\ntap level.hit1\nwait 100\n"},
    {"an examination panel opened from its item",
     "tap level.hit2\nwait 50\ntap level.thing9\nwait 400\ntap level.storagedevice.stobj9\n"
     "wait 800\n"},
    {"two gems taken and one set in the socket",
     "tap level.zs2\nwait 50\ntap level.thing14\nwait 400\ntap level.thing15\nwait 400\n"
     "tap level.storagedevice.stobj14\ntap level.socket.hitstobj6\nwait 800\n"},
    {"an item selected and held on the way to another view",
     "tap level.thing1\nwait 400\ntap level.storagedevice.stobj1\ntap level.hit1\nwait 100\n"},
};

TEST(Snapshot, PutBackIsTheSameStateAndLeadsTheSameWay) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FixtureRun run;
        StateKey start = keyOf(run);
        std::string first = snapshotLevel(run.h.stage, *run.level);
        ASSERT_TRUE(run.run(c.taps));
        StateKey after = keyOf(run);
        ASSERT_FALSE(after == start);
        std::string there = snapshotLevel(run.h.stage, *run.level);

        putBack(run, first);
        EXPECT_EQ(keyOf(run).hex(), start.hex()) << describeState(run.h.stage, *run.level);
        ASSERT_TRUE(run.run(c.taps));
        EXPECT_EQ(keyOf(run).hex(), after.hex()) << describeState(run.h.stage, *run.level);

        // Onto another game of the level, from its start.
        FixtureRun other;
        putBack(other, there);
        EXPECT_EQ(keyOf(other).hex(), after.hex()) << describeState(other.h.stage, *other.level);
    }
}

// A use hotspot that only the first frame of its scene clip holds is wired by its view's
// arrival. Put back onto a game where that clip has moved on, the state from before must take
// the item again there. Here the socket's hotspot is made such a one: filled, it has none.
TEST(Snapshot, AUseHotspotOfAClipsFirstFrameIsLiveWhenPutBackOntoTheClipMovedOn) {
    nlohmann::json layout = nlohmann::json::parse(fixtureLayout());
    layout["classes"]["fx_socket"]["children"][0]["frames"] = 1;
    FixtureRun run(fixtureConfig(), layout.dump());
    ASSERT_TRUE(run.run("tap level.zs2\nwait 50\ntap level.thing14\nwait 400\n"
                        "tap level.thing15\nwait 400\n"));
    std::string empty = snapshotLevel(run.h.stage, *run.level);
    ASSERT_TRUE(
        run.run("tap level.storagedevice.stobj14\ntap level.socket.hitstobj6\nwait 800\n"
                "expect frame level.socket 2\nexpect exists level.socket.hitstobj6 false\n"));
    putBack(run, empty);
    EXPECT_TRUE(run.run("expect field level.use6 false\ntap level.storagedevice.stobj15\n"
                        "tap level.socket.hitstobj6\nwait 800\nexpect field level.use6 true\n"
                        "expect frame level.socket 2\n"));
}

// A handler wired since the snapshot (a button a flag raised later wires) goes with the put
// back: the state had none there, and a player's game in that state would not react.
TEST(Snapshot, AHandlerWiredSinceIsGoneWhenPutBack) {
    FixtureRun run;
    std::string before = snapshotLevel(run.h.stage, *run.level);
    Clip* spot = run.level->child("hit5");
    ASSERT_NE(spot, nullptr);
    int pressed = 0;
    spot->on(PointerType::Click, "late", [&](const PointerEvent&) { ++pressed; });
    ASSERT_TRUE(run.run("tap level.hit5"));
    ASSERT_EQ(pressed, 1);
    putBack(run, before);
    EXPECT_FALSE(spot->hasListener(PointerType::Click));
    EXPECT_TRUE(spot->hasListener(PointerType::Down)); // its own stays
    ASSERT_TRUE(run.run("tap level.hit5"));
    EXPECT_EQ(pressed, 1);
}

TEST(Snapshot, ADamagedSnapshotIsRefusedWithAReason) {
    FixtureRun run;
    std::string snap = snapshotLevel(run.h.stage, *run.level);
    for (std::size_t cut : {std::size_t{0}, std::size_t{5}, snap.size() / 2}) {
        RestoreResult r = restoreLevel(run.h.stage, *run.level, snap.substr(0, cut));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.why.empty());
    }
}

} // namespace
} // namespace bh::test
