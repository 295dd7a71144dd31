// The explorer's bookkeeping store: queued snapshots come back byte for byte whether they were
// kept in memory or spilled to the file, and a step's text keeps its number.
#include "app/explore_store.h"

#include <gtest/gtest.h>

namespace bh {
namespace {

TEST(ExploreStore, QueuedSnapshotsComeBackWhereverTheyWereKept) {
    SnapshotQueue q(10); // room for two small ones: the rest spill
    const std::string big(5000, 'x');
    std::string binary("a\0b\0c", 5);
    q.put(1, "first");
    q.put(2, big);
    q.put(3, binary);
    q.put(4, "fourth");
    q.put(5, "gone");
    EXPECT_GT(q.spilledBytes(), 0u);
    q.drop(5);
    EXPECT_EQ(q.take(3), binary); // out of order, from the file
    EXPECT_EQ(q.take(2), big);
    EXPECT_EQ(q.take(1), "first");
    EXPECT_EQ(q.take(4), "fourth");
    EXPECT_EQ(q.take(5), "");
    EXPECT_EQ(q.take(1), ""); // taken once
    q.put(6, "after");        // memory freed by the takes is used again
    EXPECT_EQ(q.take(6), "after");
}

TEST(ExploreStore, ATextKeepsItsNumberAsThePoolGrows) {
    TextPool pool;
    EXPECT_EQ(pool.id(""), 0u);
    const std::uint32_t tap = pool.id("tap level.hit1\n");
    for (int i = 0; i < 1000; ++i)
        pool.id("wait " + std::to_string(i) + "\n"); // short texts too, kept in place
    EXPECT_EQ(pool.id("tap level.hit1\n"), tap);
    EXPECT_EQ(pool.id("wait 7\n"), pool.id(std::string("wait 7\n")));
    EXPECT_EQ(pool[tap], "tap level.hit1\n");
    EXPECT_EQ(pool.size(), 1002u);
}

} // namespace
} // namespace bh
