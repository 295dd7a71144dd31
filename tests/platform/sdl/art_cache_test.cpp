// With a worker behind it, the art cache makes no more on the main thread than a frame's budget
// allows, and no large art there at all: that waits for the worker. Art that can never be
// drawn (a missing file, art the rasteriser refuses) must come out ready as its placeholder, or
// a picture showing it would wait for ever. Without a worker everything is made at once, as
// headless runs and screenshots need.
#include "platform/sdl/art_cache.h"
#include "platform/sdl/sdl_fixture.h"
#include "support/temp_dir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace bh::test {
namespace {

const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<rect width="40" height="20" fill="#c08040"/><circle cx="10" cy="10" r="6" fill="#204060"/></svg>)";

// An art folder of its own and a cache drawing for a renderer without a display.
struct ArtRig {
    TempDir art{"bh-art"}, cache{"bh-art-cache"};
    SoftwareTarget t;
    std::ostringstream log;
    ArtCache c{t.renderer, art.path().string(), log};
    ArtRig() {
        std::ofstream(art.path() / "small.svg") << kSvg;
        std::ofstream(art.path() / "empty.svg") << "<svg></svg>"; // read, but gives no picture
    }
};

// One frame of asking, the budget spent beforehand or not.
bool askInFrame(ArtCache& c, bool budgetSpent, const std::function<bool()>& ask) {
    c.beginFrame();
    if (budgetSpent) c.spend(ArtCache::kFrameRasterMs);
    const bool ready = ask();
    c.endFrame();
    return ready;
}

TEST(ArtCache, WithAWorkerTheMainThreadMakesOnlySmallArtAndOnlyWithinTheFramesBudget) {
    ArtRig rig;
    ASSERT_NE(rig.t.renderer, nullptr) << SDL_GetError();
    ArtCache& c = rig.c;
    c.useBackground(rig.cache.path().string(), 0);
    struct Case {
        const char* file;
        int w, h;
        bool budgetSpent, readyAtOnce, drawn;
    } cases[] = {
        {"small.svg", 40, 20, false, true, true},     // fits the budget: made here
        {"small.svg", 80, 40, true, false, true},     // the budget is spent: a later frame's
        {"small.svg", 400, 200, false, false, true},  // large: the worker's, however much is left
        {"empty.svg", 400, 200, false, false, false}, // the worker gave up: the placeholder
        {"gone.svg", 400, 200, true, true, false},    // no such file: the placeholder at once
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.file) + " " + std::to_string(k.w) + "x" + std::to_string(k.h));
        const std::size_t before = c.textureBytes();
        const auto ask = [&] { return c.ready(k.file, k.w, k.h); };
        ASSERT_EQ(askInFrame(c, k.budgetSpent, ask), k.readyAtOnce);
        if (!k.readyAtOnce) {
            EXPECT_EQ(c.textureBytes(), before) << "made on the main thread";
        }
        // Each later frame with a fresh budget, until the worker has done its part.
        for (int i = 0; i < 2000 && !askInFrame(c, false, ask); ++i)
            SDL_Delay(2);
        ASSERT_TRUE(askInFrame(c, true, ask)) << "ready, it stays ready";
        const CachedTexture* tex = c.art(k.file, k.w, k.h);
        ASSERT_EQ(tex != nullptr, k.drawn);
        if (tex) {
            EXPECT_EQ(tex->w, k.w);
        }
        EXPECT_FALSE(c.standInShown());
    }
    EXPECT_NE(rig.log.str().find("empty.svg"), std::string::npos) << rig.log.str();
    EXPECT_NE(rig.log.str().find("gone.svg"), std::string::npos) << rig.log.str();

    // Halos are made here too, so they wait for a frame with budget left.
    const Glow g;
    EXPECT_FALSE(askInFrame(c, true, [&] { return c.haloReady("small.svg", 40, 20, g); }));
    EXPECT_TRUE(askInFrame(c, false, [&] { return c.haloReady("small.svg", 40, 20, g); }));
    EXPECT_TRUE(askInFrame(c, true, [&] { return c.haloReady("small.svg", 40, 20, g); }));
    SDL_TLSCleanup(); // the rasteriser's error for empty.svg, kept for this thread by SDL
}

TEST(ArtCache, WithoutAWorkerArtIsReadyAtOnceWhateverTheBudget) {
    ArtRig rig;
    ASSERT_NE(rig.t.renderer, nullptr) << SDL_GetError();
    ArtCache& c = rig.c;
    EXPECT_TRUE(askInFrame(c, true, [&] { return c.ready("small.svg", 400, 200); }));
    EXPECT_TRUE(askInFrame(c, true, [&] { return c.haloReady("small.svg", 40, 20, Glow{}); }));
    const CachedTexture* tex = c.art("small.svg", 400, 200);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->h, 200);
}

} // namespace
} // namespace bh::test
