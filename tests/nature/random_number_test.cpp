// The shuffle: every number of the range once, and the draw by rounded index, under which the
// ends of the pool are half as likely as the numbers between them.
#include "nature/random_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace bh {
namespace {

TEST(RandomNumber, FortyOneToSixtyGivesEachNumberOnce) {
    Random r(42);
    std::vector<int> got = randomNumber::generateRandom(r, 41, 60);
    ASSERT_EQ(got.size(), 20u);
    std::vector<int> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> want(20);
    std::iota(want.begin(), want.end(), 41);
    EXPECT_EQ(sorted, want);
    EXPECT_NE(got, want) << "shuffled, not in order";
}

TEST(RandomNumber, EmptyAndSingleRanges) {
    Random r(1);
    EXPECT_TRUE(randomNumber::generateRandom(r, 5, 4).empty());
    EXPECT_EQ(randomNumber::generateRandom(r, 7, 7), std::vector<int>{7});
}

TEST(RandomNumber, FirstDrawFavoursTheMiddleOfThePool) {
    // From {1, 2, 3} the first draw takes index round(r * 2): 1 for r < 1/4, 2 for r in
    // [1/4, 3/4), 3 from there on. A plain r * size would make all three equally likely.
    Random r(2024);
    int counts[4] = {};
    const int runs = 8000;
    for (int i = 0; i < runs; ++i)
        ++counts[randomNumber::generateRandom(r, 1, 3).front()];
    EXPECT_NEAR(counts[1] / double(runs), 0.25, 0.02);
    EXPECT_NEAR(counts[2] / double(runs), 0.50, 0.02);
    EXPECT_NEAR(counts[3] / double(runs), 0.25, 0.02);
}

TEST(RandomNumber, SameSeedSameOrder) {
    Random a(9), b(9);
    EXPECT_EQ(randomNumber::generateRandom(a, 1, 12), randomNumber::generateRandom(b, 1, 12));
}

} // namespace
} // namespace bh
