// The key lock puz5 and the handle puzzle handpuz: the order, the flag the first press needs,
// the reset on a wrong press, and the results (the handle opening itself, with its item).
#include "puzzle_rig.h"

namespace bh::test {
namespace {

class KeyLockTest : public PuzzleTest {
  protected:
    void SetUp() override {
        show("at_puz5");
        h.run("wait 0");
    }
    void press(int k) { h.run("tap level.lock.k" + std::to_string(k)); }
    std::vector<int> frames() {
        std::vector<int> f;
        for (int k = 1; k <= 4; ++k)
            f.push_back(frameOf("level.lock.k" + std::to_string(k)));
        return f;
    }
};

TEST_F(KeyLockTest, KeysInTheOrderOpenTheLock) {
    level->setFlag("open3");
    for (int k : {2, 3, 1})
        press(k);
    EXPECT_EQ(frames(), (std::vector<int>{2, 2, 2, 1}));
    EXPECT_EQ(shell->adverts, 0);
    press(4);
    EXPECT_EQ(frames(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_TRUE(flag("pan5"));
    EXPECT_EQ(shell->adverts, 1);
    h.run("wait 599");
    EXPECT_FALSE(flag("open21"));
    h.run("wait 1");
    EXPECT_TRUE(flag("open21"));
    EXPECT_EQ(level->currentLabel(), "zoom18");
}

TEST_F(KeyLockTest, TheFirstKeyNeedsTheFlagAndAWrongKeyResetsAll) {
    press(2); // before open3: the keys stay up
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 1, 1}));
    level->setFlag("open3");
    press(2);
    press(3);
    EXPECT_EQ(frames(), (std::vector<int>{1, 2, 2, 1}));
    press(4); // out of turn
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 1, 1}));
    // and the count started over: the order from the beginning works again
    for (int k : {2, 3, 1, 4})
        press(k);
    EXPECT_TRUE(flag("pan5"));
}

TEST_F(KeyLockTest, PressesAfterTheCompletionRepeatTheResult) {
    level->setFlag("open3");
    for (int k : {2, 3, 1, 4})
        press(k);
    press(1); // a wrong press resets the keys, but the lock is open: result again
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(shell->adverts, 2);
    show("bg1"); // leaving does not cancel what the lock asked of the level
    h.run("wait 600");
    EXPECT_TRUE(flag("open21"));
    EXPECT_EQ(level->currentLabel(), "zoom18");
}

class HandleTest : public PuzzleTest {
  protected:
    void SetUp() override {
        show("at_handpuz");
        h.run("wait 0");
    }
    void press(int k) { h.run("tap level.handle.g" + std::to_string(k)); }
};

TEST_F(HandleTest, PartsInTheOrderOpenTheHandleWithItsItem) {
    level->setFlag("open1");
    press(1);
    press(3);
    EXPECT_FALSE(flag("open2"));
    press(2);
    EXPECT_TRUE(flag("open2"));
    EXPECT_EQ(shell->adverts, 0) << "the handle asks for no advertisement";
    EXPECT_EQ(frameOf("level.handle"), 1);
    h.run("wait 600");
    EXPECT_TRUE(flag("open3"));
    EXPECT_TRUE(flag("pan20"));
    EXPECT_EQ(frameOf("level.handle"), 2);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(frameOf("level.handle.g" + std::to_string(k)), 2);
    Clip& thing = h.at("level.handle.thing2");
    EXPECT_TRUE(thing.visible);
    h.run("tap level.handle.thing2");
    EXPECT_EQ(level->log, (std::vector<std::string>{"pick thing2"}));
}

TEST_F(HandleTest, OpenedHandleHidesATakenItem) {
    level->setFlag("open3");
    level->setFlag("th2");
    h.at("level.handle").gotoAndStop(2); // as the view's arrival shows it once opened
    EXPECT_FALSE(h.at("level.handle.thing2").visible);
    EXPECT_EQ(frameOf("level.handle.g2"), 2);
}

TEST_F(HandleTest, OrderNeedsTheFlagForThePartOneOnly) {
    press(1);
    press(3);
    press(2);
    EXPECT_FALSE(flag("open2"));
    EXPECT_EQ(frameOf("level.handle.g1"), 1);
    level->setFlag("open1");
    press(1);
    press(2); // out of turn: all up again
    EXPECT_EQ(frameOf("level.handle.g1"), 1);
    EXPECT_EQ(frameOf("level.handle.g2"), 1);
}

TEST_F(HandleTest, OpeningStillSetsItsFlagWhenTheViewWasLeft) {
    level->setFlag("open1");
    for (int k : {1, 3, 2})
        press(k);
    show("bg1");
    h.run("wait 600");
    EXPECT_TRUE(flag("open3"));
    EXPECT_EQ(level->currentLabel(), "bg1");
}

} // namespace
} // namespace bh::test
