// Textures kept between frames stay under their memory budget: once over it, what went unused
// longest goes first, and nothing drawn in the current frame is ever freed under it. A scale
// animation, which rasterises its art at a new size every frame, must not pile textures up.
#include "platform/sdl/art_cache.h"
#include "platform/sdl/sdl_fixture.h"
#include "platform/sdl/texture_lru.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bh::test {
namespace {

CachedTexture square(SDL_Renderer* r, int side) {
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
    return {t, side, side};
}

constexpr std::size_t kTile = 10 * 10 * 4; // one 10x10 texture

TEST(TextureCache, OverBudgetTheLongestUnusedGoFirstButNothingDrawnThisFrame) {
    SoftwareTarget t;
    ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
    TextureLru lru(2 * kTile);
    struct Frame {
        std::vector<std::string> drawn; // looked up, put when absent
        std::set<std::string> kept;     // after the frame ends
    } frames[] = {
        {{"a", "b"}, {"a", "b"}},           // at the budget: nothing goes
        {{"a", "c"}, {"a", "c"}},           // b went unused longest
        {{"d", "e"}, {"d", "e"}},           // both older ones go
        {{"f", "g", "h"}, {"f", "g", "h"}}, // over, but all of it is drawn now
        {{"g", "h"}, {"g", "h"}},           // back under the budget
        {{}, {"g", "h"}},                   // a still frame keeps what fits
    };
    int n = 0;
    for (auto& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(++n));
        for (auto& key : f.drawn)
            if (!lru.find(key)) lru.put(key, square(t.renderer, 10));
        lru.endFrame();
        std::set<std::string> kept;
        for (const char* key : {"a", "b", "c", "d", "e", "f", "g", "h"})
            if (lru.contains(key)) kept.insert(key);
        EXPECT_EQ(kept, f.kept);
        EXPECT_EQ(lru.bytes(), kTile * f.kept.size());
    }
    // A key drawn again at another size frees the old texture's bytes.
    lru.put("h", square(t.renderer, 20));
    EXPECT_EQ(lru.bytes(), kTile + 20 * 20 * 4);
    lru.clear();
    EXPECT_EQ(lru.bytes(), 0u);
    EXPECT_EQ(lru.size(), 0u);
}

TEST(TextureCache, AScaleAnimationStaysUnderTheArtBudgetAndKeepsTheStillArt) {
    SoftwareTarget t;
    ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
    std::ostringstream log;
    const std::size_t budget = 3 * 64 * 64 * 4;
    ArtCache cache(t.renderer, sdlAssetsDir() + "/art", log, budget);
    SDL_Texture* wall = nullptr;
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const CachedTexture* still = cache.art("wall.svg", 64, 64);
        ASSERT_NE(still, nullptr);
        if (!wall) wall = still->tex;
        EXPECT_EQ(still->tex, wall) << "still art is never rasterised again";
        ASSERT_NE(cache.art("chest.svg", 40 + k, 30 + k), nullptr); // growing every frame
        cache.endFrame();
        EXPECT_LE(cache.textureBytes(), budget);
    }
    // The chest at its last size is still there: drawing it again costs nothing new.
    std::size_t before = cache.textureBytes();
    cache.art("chest.svg", 79, 69);
    EXPECT_EQ(cache.textureBytes(), before);
    EXPECT_EQ(log.str(), "");
}

// Without a budget of its own the cache keeps what a couple of screens of the output hold,
// however small the output: art of earlier frames goes once the pictures kept pass that.
TEST(TextureCache, TheDefaultBudgetFollowsTheOutputSize) {
    SoftwareTarget t;
    ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
    std::ostringstream log;
    ArtCache cache(t.renderer, sdlAssetsDir() + "/art", log);
    const int outW = 64, outH = 48;
    const std::size_t budget = std::size_t(ArtCache::kScreensKept) * outW * outH * 4;
    cache.fitBudget(outW, outH);
    for (int k = 0; k < 6; ++k) { // each frame a full-output picture at a new size
        ASSERT_NE(cache.art("wall.svg", outW - k, outH - k), nullptr);
        cache.endFrame();
        EXPECT_LE(cache.textureBytes(), budget) << "frame " << k;
    }
    EXPECT_GT(cache.textureBytes(), std::size_t(outW) * outH * 4 / 2) << "recent art is kept";
    EXPECT_EQ(log.str(), "");
}

} // namespace
} // namespace bh::test
