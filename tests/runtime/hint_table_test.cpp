// The hint table's format: made sorted from the explorer's entries whatever their order, a
// progress key taking the hint most of its states share, written and read back unchanged, and
// every malformed table refused with its reason.
#include "runtime/hint_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace bh::test {
namespace {

// Makes an action with a single spot: its second text, read back as "then", stays empty, and the
// lines tap the spot and wait 400 ms.
HintAction tap(const std::string& spot) {
    return {spot, "", "tap " + spot + "\nwait 400\n"};
}

TEST(HintTable, MadeSortedAndReadBackUnchanged) {
    // Three states share p1, two hinting hit2 and one the lamp pair, so p1 has a clear majority.
    // The two states of p2 hint hit1 and hit9 once each, which makes the tie.
    const StateKey s1{1, 2}, s2{3, 4}, s3{5, 6}, p1{7, 8}, p2{9, 10};
    std::vector<HintEntry> entries{
        {s1, p1, tap("level.hit2")},
        {s2,
         p1,
         {"level.storagedevice.stobj4", "level.lamp.hitstobj2",
          "tap level.storagedevice.stobj4\ntap level.lamp.hitstobj2\nwait 400\n"}},
        {s3, p1, tap("level.hit2")},
        {StateKey{11, 12}, p2, tap("level.hit1")},
        {StateKey{13, 14}, p2, tap("level.hit9")},
    };
    HintTable t = makeHintTable("level3", entries);
    // Five entries give four actions because s1 and s3 carry equal ones, which are stored once.
    ASSERT_EQ(t.actions.size(), 4u);
    EXPECT_TRUE(std::is_sorted(t.actions.begin(), t.actions.end()));
    EXPECT_EQ(t.byState(s2)->then, "level.lamp.hitstobj2");
    EXPECT_EQ(t.byProgress(p1)->spot, "level.hit2") << "two of its three states";
    EXPECT_EQ(t.byProgress(p2)->spot, "level.hit1") << "a tie: the first in order";
    EXPECT_EQ(t.byState(StateKey{99, 99}), nullptr);

    // Reversed, hit9 comes before hit1 among the entries of p2. Equal text below therefore shows
    // that the tie is settled by the sorted order of the actions, not by which entry came first.
    std::reverse(entries.begin(), entries.end());
    const std::string text = writeHintTable(t);
    EXPECT_EQ(writeHintTable(makeHintTable("level3", entries)), text) << "the same bytes";
    HintTable back = readHintTable(text);
    EXPECT_EQ(back.actions, t.actions);
    EXPECT_EQ(back.states, t.states);
    EXPECT_EQ(back.progress, t.progress);
    EXPECT_EQ(writeHintTable(back), text);
}

TEST(HintTable, MalformedTablesAreRefused) {
    // A fragment without its braces, so that each case can add its own broken part. It holds one
    // action, so 0 is the one valid index: 1 is past the end, -1 is below it, and "0" is a text
    // rather than a number.
    const std::string ok = R"("level": "level3", "actions": [["a", "", "tap a\n"]])";
    struct Case {
        std::string text, reason;
    } cases[] = {
        {"{", "not a JSON object"},
        {"[]", "not a JSON object"},
        {R"({"actions": [], "states": {}, "progress": {}})", "no \"level\""},
        {R"({"level": "level3", "states": {}, "progress": {}})", "no \"actions\""},
        {"{" + ok + R"(, "progress": {}})", "no \"states\""},
        {R"({"level": "l", "actions": [["a", ""]], "states": {}, "progress": {}})", "three texts"},
        {"{" + ok + R"(, "states": {"k": 1}, "progress": {}})", "names no action"},
        {"{" + ok + R"(, "states": {"k": -1}, "progress": {}})", "names no action"},
        {"{" + ok + R"(, "states": {}, "progress": {"k": "0"}})", "names no action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            readHintTable(c.text);
            // Reached when the table was read without a throw; the failure is recorded and the
            // loop goes on to the next case.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace bh::test
