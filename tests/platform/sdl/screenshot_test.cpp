// Screenshots are compared byte for byte elsewhere, so they must not vary between runs; and
// what they show must be the stage: placement, mirroring, alpha, hidden objects, text, and a
// visible stand-in for art that cannot be drawn.
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_fixture.h"
#include "platform/sdl/stage_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bh::test {
namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string tempPng(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("bh_" + name + "_" + std::to_string(::getpid()) + ".png"))
        .string();
}

struct Rgba {
    int r, g, b, a;
};

// Reads a PNG back as RGBA32 so tests can look at single pixels.
class Picture {
  public:
    explicit Picture(const std::string& file) {
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            surf_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() { SDL_FreeSurface(surf_); }
    bool ok() const { return surf_ != nullptr; }
    int w() const { return surf_->w; }
    int h() const { return surf_->h; }
    Rgba at(int x, int y) const {
        auto* p = static_cast<const Uint8*>(surf_->pixels) + y * surf_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

  private:
    SDL_Surface* surf_ = nullptr;
};

bool near(Rgba c, int r, int g, int b, int tol = 12) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}

TEST(Screenshot, TheSameStageGivesTheSameBytesEveryTime) {
    std::string a = tempPng("shot_a"), b = tempPng("shot_b");
    {
        RoomFixture f;
        ASSERT_TRUE(saveScreenshot(f.stage, sdlAssetsDir(), a, false));
    }
    {
        RoomFixture f;
        ASSERT_TRUE(saveScreenshot(f.stage, sdlAssetsDir(), b, false));
    }
    std::string ba = readBytes(a), bb = readBytes(b);
    EXPECT_GT(ba.size(), 1000u);
    EXPECT_EQ(ba, bb);
    std::remove(a.c_str());
    std::remove(b.c_str());
}

TEST(Screenshot, ShowsTheStageAsLaidOut) {
    std::string file = tempPng("shot_room");
    RoomFixture f;
    ASSERT_TRUE(saveScreenshot(f.stage, sdlAssetsDir(), file, false));
    Picture p(file);
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.w(), 1280);
    ASSERT_EQ(p.h(), 810);

    // The door's lit doorway at its layout position, over the wall.
    EXPECT_TRUE(near(p.at(640, 500), 0xf0, 0xa0, 0x40));
    EXPECT_FALSE(near(p.at(640, 250), 0xf0, 0xa0, 0x40));
    // The chest is mirrored (scaleX -1, x 400): its latch, drawn on the left of the art,
    // appears on the right, at canvas x 360..400.
    EXPECT_TRUE(near(p.at(390, 670), 0xe0, 0xc0, 0x40));
    EXPECT_FALSE(near(p.at(250, 670), 0xe0, 0xc0, 0x40));
    // The half-transparent copy mixes its latch with the wall behind it.
    Rgba ghost = p.at(910, 670);
    EXPECT_FALSE(near(ghost, 0xe0, 0xc0, 0x40));
    EXPECT_GT(ghost.r, 90);
    // The hidden copy is not drawn: only wall at its place.
    EXPECT_TRUE(near(p.at(1010, 170), 0x36, 0x30, 0x2c, 20));
    // Broken and missing art show magenta frames instead.
    EXPECT_TRUE(near(p.at(60, 60), 255, 0, 255, 0));
    EXPECT_TRUE(near(p.at(60, 250), 255, 0, 255, 0));
    // The title text is drawn in its colour somewhere in the middle of its box.
    int lit = 0;
    for (int x = 440; x < 840; ++x)
        for (int y = 40; y < 100; ++y)
            lit += near(p.at(x, y), 0xff, 0xe0, 0xa0, 30);
    EXPECT_GT(lit, 200);
    std::remove(file.c_str());
}

TEST(Screenshot, HotspotsOutlineEveryObjectThatTakesTaps) {
    std::string file = tempPng("shot_hot");
    RoomFixture f;
    ASSERT_TRUE(saveScreenshot(f.stage, sdlAssetsDir(), file, true));
    Picture p(file);
    ASSERT_TRUE(p.ok());
    // The door (540,300 200x300) has listeners: its outline is drawn; the chest has none.
    EXPECT_TRUE(near(p.at(540, 450), 255, 214, 0, 0));
    EXPECT_TRUE(near(p.at(739, 450), 255, 214, 0, 0));
    EXPECT_FALSE(near(p.at(240, 660), 255, 214, 0, 20));
    std::remove(file.c_str());
}

TEST(Screenshot, MissingOrBrokenArtIsReportedOnceAndDrawsAStandIn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 810, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr);
    std::ostringstream log;
    {
        RoomFixture f;
        StageRenderer drawer(r, sdlAssetsDir(), log);
        for (int i = 0; i < 3; ++i)
            drawer.draw(f.stage, {});
        // Growing the broken art asks for a new raster; it is still not reported again.
        f.room->child("broken")->scaleX = 2;
        drawer.draw(f.stage, {});
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    std::string text = log.str();
    auto count = [&](const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("nowhere/missing.svg"), 1) << text;
    EXPECT_EQ(count("broken.svg"), 1) << text;
    EXPECT_EQ(count("\n"), 2) << text;
}

} // namespace
} // namespace bh::test
