// Text fields need DejaVu Sans; without it the game must still run, saying once what to install.
#include "platform/sdl/sdl_fixture.h"
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace bh::test {
namespace {

TEST(TextCache, RendersAtThePixelSizeAskedForAndKeepsTheTexture) {
    SoftwareTarget t;
    std::ostringstream log;
    TextCache cache(t.renderer, TextCache::defaultFontDirs("/nonexistent"), log);
    // A machine without the font fails here rather than skipping, with the cache's own message as
    // the reason.
    ASSERT_TRUE(cache.hasFont()) << log.str();
    const CachedTexture* small = cache.text("Brimhollow", 20, false, TextAlign::Left);
    ASSERT_NE(small, nullptr);
    const int smallW = small->w, smallH = small->h;
    const CachedTexture* big = cache.text("Brimhollow", 40, true, TextAlign::Left);
    ASSERT_NE(big, nullptr);
    // Doubling the pixel size should double the height, give or take rounding: if smallH is 24,
    // anything from 44 to 52 passes.
    EXPECT_NEAR(big->h, 2 * smallH, 4);
    EXPECT_GT(big->w, 2 * smallW - 10); // bold is wider still
    // Asked for again after another size and weight came between, the text must still give the
    // first texture.
    EXPECT_EQ(cache.text("Brimhollow", 20, false, TextAlign::Left)->tex, small->tex);
    // Empty text gives null too, but the empty log below shows it is not reported as a failure.
    EXPECT_EQ(cache.text("", 20, false, TextAlign::Left), nullptr);
    EXPECT_EQ(log.str(), "");
}

TEST(TextCache, WithoutTheFontTextIsSkippedAndThatIsSaidOnce) {
    SoftwareTarget t;
    std::ostringstream log;
    TextCache cache(t.renderer, {"/nonexistent/fonts"}, log);
    EXPECT_EQ(cache.text("Score", 24, false, TextAlign::Center), nullptr);
    // This request differs in every argument, so a message given once per text would make two
    // lines and fail the count below.
    EXPECT_EQ(cache.text("Time", 24, true, TextAlign::Left), nullptr);
    std::string text = log.str();
    EXPECT_NE(text.find("DejaVu Sans not found"), std::string::npos) << text;
    EXPECT_NE(text.find("fonts-dejavu-core"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

} // namespace
} // namespace bh::test
