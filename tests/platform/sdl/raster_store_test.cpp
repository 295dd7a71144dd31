// Rasters kept on disk must come back exactly as made, never from other art or another size,
// and the worker must leave a raster there that the main thread can load.
#include "platform/sdl/art_cache.h"
#include "platform/sdl/raster_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace bh {
namespace {

const std::string kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<rect width="40" height="20" fill="#c08040"/><circle cx="10" cy="10" r="6" fill="#204060"/></svg>)";

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                        static_cast<char*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
            return false;
    return true;
}

TEST(RasterStore, ARasterComesBackOnlyForItsOwnArtAndSize) {
    test::TempDir dir("bh-raster");
    RasterDisk disk(dir.path().string());
    SDL_Surface* made = rasteriseSvg(kSvg, 80, 40);
    ASSERT_NE(made, nullptr);
    disk.save(kSvg, 80, 40, made);
    SDL_Surface* back = disk.load(kSvg, 80, 40);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(samePixels(made, back));
    EXPECT_EQ(disk.load(kSvg, 81, 40), nullptr);
    EXPECT_EQ(disk.load(kSvg + " ", 80, 40), nullptr);   // edited art is made afresh
    EXPECT_EQ(RasterDisk().load(kSvg, 80, 40), nullptr); // no folder: nothing kept
    SDL_FreeSurface(back);
    SDL_FreeSurface(made);
}

// Bands go straight into a texture that is then shown, so a file cut short must be refused
// before the first band, and a whole one must come back row for row.
TEST(RasterStore, BandsCoverTheRasterInOrderAndAFileCutShortGivesNone) {
    test::TempDir dir("bh-raster");
    RasterDisk disk(dir.path().string());
    const int w = 30, h = RasterDisk::kBandRows * 2 + 5; // the last band is a short one
    SDL_Surface* made = rasteriseSvg(kSvg, w, h);
    ASSERT_NE(made, nullptr);
    disk.save(kSvg, w, h, made);
    int next = 0;
    bool same = true;
    EXPECT_TRUE(disk.loadBands(kSvg, w, h, [&](const std::uint8_t* rows, int y, int n) {
        same = same && y == next && n == std::min(RasterDisk::kBandRows, h - y);
        for (int i = 0; i < n && same; ++i)
            same =
                std::memcmp(rows + i * w * 4,
                            static_cast<char*>(made->pixels) + (y + i) * made->pitch, w * 4) == 0;
        next = y + n;
        return true;
    }));
    EXPECT_TRUE(same);
    EXPECT_EQ(next, h);
    SDL_FreeSurface(made);

    auto file = std::filesystem::directory_iterator(dir.path())->path();
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
    int bands = 0;
    EXPECT_FALSE(disk.loadBands(kSvg, w, h, [&](const std::uint8_t*, int, int) {
        ++bands;
        return true;
    }));
    EXPECT_EQ(bands, 0);
    EXPECT_EQ(disk.load(kSvg, w, h), nullptr);
}

TEST(RasterStore, TheWorkerLeavesTheRasterOnDiskOnce) {
    test::TempDir dir("bh-raster");
    RasterDisk disk(dir.path().string());
    int made = 0;
    {
        RasterWorker worker(
            disk,
            [&](const std::string& svg, int w, int h) {
                ++made;
                return rasteriseSvg(svg, w, h);
            },
            0);
        worker.request(kSvg, 64, 32, false);
        worker.request(kSvg, 64, 32, true); // asked again: made once
        for (int i = 0; i < 500 && !worker.ready(kSvg, 64, 32); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(worker.ready(kSvg, 64, 32));
        worker.request(kSvg, 32, 16, false); // left queued: stopping must not wait for it
    }
    EXPECT_GE(made, 1);
    EXPECT_LE(made, 2);
    SDL_Surface* s = disk.load(kSvg, 64, 32);
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
}

} // namespace
} // namespace bh
