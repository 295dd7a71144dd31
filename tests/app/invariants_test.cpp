// The checks after every input: each fault planted in a running level is named, and a level
// played as intended breaks none of them.
#include "app/invariants.h"
#include "runtime/clip_fields.h"
#include "shell/mainclass.h"
#include "support/level_rig.h"

#include <gtest/gtest.h>

#include <functional>

namespace bh::test {
namespace {

// One case of the suite: plant breaks a running level in a single way, and expected is the text
// that the check's message must then contain.
struct Fault {
    std::string name;
    std::function<void(LevelRig&)> plant;
    std::string expected; // a part of the message
};

// The cast is to a reference, so a stage whose main clip is not a Mainclass throws std::bad_cast
// instead of yielding a null pointer.
Mainclass& shell(LevelRig& g) {
    return dynamic_cast<Mainclass&>(*g.h.stage.main());
}

// Writes the slot's fields directly, so a plant can make the bar disagree with the rest of the
// level; an id of 0 leaves the slot holding no item.
void hold(LevelRig& g, int slot, int id) {
    Clip* s = g.lv().slot(slot);
    setIntField(*s, "free", 1);
    setIntField(*s, "objectId", id);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault;
// failures then show the case's name.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

class InvariantFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(InvariantFaults, AreNamed) {
    LevelRig g(3);
    ASSERT_TRUE(g.run("wait 100"));
    Invariants inv(g.h.stage);
    // The level must pass before the plant, or a message found afterwards could come from
    // something other than the planted fault.
    ASSERT_EQ(inv.check(), std::nullopt);
    GetParam().plant(g);
    auto broken = inv.check();
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find(GetParam().expected), std::string::npos) << *broken;
}

// The rig plays level 3, so stopping clock 3 halts the level in play, while starting clock 4 sets
// a foreign one running. For MissingChild the lookup itself is the fault, and its result is not
// needed.
INSTANTIATE_TEST_SUITE_P(
    Invariants, InvariantFaults,
    ::testing::Values(Fault{"ItemInTwoSlots",
                            [](LevelRig& g) {
                                g.give(2);
                                // give has put item 2 in slot 1, so writing it to slot 2 as well
                                // makes the pair the message names.
                                hold(g, 2, 2);
                            },
                            "item 2 is held in two slots, 1 and 2"},
                      Fault{"LostItem",
                            [](LevelRig& g) {
                                g.give(2);
                                hold(g, 1, 0);
                            },
                            "item 2 is lost"},
                      Fault{"UsedUpYetHeld",
                            [](LevelRig& g) {
                                g.give(2);
                                g.lv().consume(2);
                                // Written after consume, so that slot 1 names item 2 once it is
                                // already used up.
                                hold(g, 1, 2);
                            },
                            "item 2 is used up but still held"},
                      Fault{"SelectionNotHeld",
                            [](LevelRig& g) {
                                g.give(2);
                                g.select(2);
                                hold(g, 1, 0);
                                // Emptying slot 1 alone is the LostItem plant; with th2 cleared
                                // too, the message expected is the one about the selection.
                                g.lv().setFlag("th2", false);
                            },
                            "the selection is item 2"},
                      Fault{"StuckBlocker",
                            [](LevelRig& g) { g.at("level.stop_mc").visible = true; },
                            "stop_mc is shown with nothing pending"},
                      Fault{"ClockStopped", [](LevelRig& g) { shell(g).stopLevelClock(3); },
                            "the clock of level 3 is stopped while it is played"},
                      Fault{"SecondClock", [](LevelRig& g) { shell(g).startLevelClock(4); },
                            "the clock of level 4 runs"},
                      Fault{"MissingChild", [](LevelRig& g) { g.level().child("nothing_here"); },
                            "a lookup of a missing child"},
                      Fault{"NoWayOn",
                            [](LevelRig& g) {
                                g.at("root.options").visible = false;
                                g.at("level.back_btn").visible = false;
                                g.at("level.back_btn1").visible = false;
                            },
                            "the level select cannot be reached"}),
    ByName());

TEST(Invariants, HoldThroughALevelPlayedToItsEnd) {
    LevelRig g(4);
    Invariants inv(g.h.stage);
    // Throwing from the hook ends the play at the input that broke a rule, with the rule's
    // message. The lambda holds inv by reference, so inv must outlive the run.
    g.h.driver.afterInput = [&] {
        if (auto b = inv.check()) throw DriverError(*b);
    };
    EXPECT_TRUE(g.run(walkthroughInLevel(4)));
}

} // namespace
} // namespace bh::test
