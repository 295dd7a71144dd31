// The window with real SDL events: taps at a stretched size land on the right object, the
// advertising stand-in keeps its taps, keys and focus reach the game, and the loop sleeps
// through a still screen. Runs on SDL's dummy video driver everywhere and, when a display is
// there (xvfb-run), on X11 as well.
#include "platform/headless.h"
#include "platform/sdl/sdl_fixture.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/window.h"
#include "support/temp_dir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace bh::test {
namespace {

class WindowTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        const std::string driver = GetParam();
        if (driver == "x11" && !std::getenv("DISPLAY"))
            GTEST_SKIP() << "no DISPLAY; run under xvfb-run for the X11 case";
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        videoUp_ = true;
        f = std::make_unique<RoomFixture>();
        ads = std::make_unique<SdlAds>(f->stage.clock(), f->stage.newOwnerId(), true);
        f->stage.services() = Services{&sound, nullptr, nullptr, ads.get(), &lifecycle, &screen};
        window = std::make_unique<Window>(f->stage, sdlAssetsDir(), ads.get(), log);
    }
    void TearDown() override {
        window.reset();
        ads.reset();
        f.reset();
        // All of SDL, not just video: the desktop bus link made for the screen saver only
        // closes on a full quit.
        if (videoUp_) SDL_Quit();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    void open(int w, int h) {
        WindowConfig cfg;
        cfg.width = w;
        cfg.height = h;
        ASSERT_TRUE(window->open(cfg)) << log.str();
        settle(w, h);
    }
    // A real display answers a resize with an event; wait until the window has the size.
    void settle(int w, int h) {
        for (int i = 0; i < 200; ++i) {
            window->pump();
            int cw = 0, ch = 0;
            SDL_GetWindowSize(window->sdlWindow(), &cw, &ch);
            if (cw == w && ch == h) return;
            SDL_Delay(10);
        }
        FAIL() << "window never reached " << w << "x" << h;
    }
    void push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window->sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // A tap at a canvas point, sent where that point is in the window at its current size.
    void tapCanvas(double cx, double cy) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->sdlWindow(), &w, &h);
        int x = static_cast<int>(cx * w / kCanvasW + 0.5),
            y = static_cast<int>(cy * h / kCanvasH + 0.5);
        push(SDL_MOUSEBUTTONDOWN, x, y);
        push(SDL_MOUSEBUTTONUP, x, y);
        window->pump();
    }
    // A tap at a window point, in window units.
    void tapWindow(double x, double y) {
        push(SDL_MOUSEBUTTONDOWN, int(std::lround(x)), int(std::lround(y)));
        push(SDL_MOUSEBUTTONUP, int(std::lround(x)), int(std::lround(y)));
        window->pump();
    }
    void pushKey(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
        window->pump();
    }
    // Handed straight to the window, not queued: on a shared X server the windows of other
    // tests running at the same time take and give back the focus, and those real events
    // would mix in with these.
    void sendWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        window->handle(e);
    }

    std::ostringstream log;
    HeadlessSound sound;
    HeadlessLifecycle lifecycle;
    Screen screen;
    std::unique_ptr<RoomFixture> f;
    std::unique_ptr<SdlAds> ads;
    std::unique_ptr<Window> window;
    bool videoUp_ = false;
};

TEST_P(WindowTest, TapsAtAStretchedWindowLandOnTheRightObject) {
    open(1600, 900);
    // The door covers canvas x 540..740, y 300..600.
    struct Row {
        double x, y;
        bool door;
    } rows[] = {{545, 305, true}, {735, 595, true}, {530, 450, false}, {640, 290, false}};
    int doors = 0, walls = 0;
    for (const Row& r : rows) {
        tapCanvas(r.x, r.y);
        (r.door ? doors : walls)++;
        EXPECT_EQ(f->doorClicks, doors) << r.x << "," << r.y;
        EXPECT_EQ(f->wallDowns, walls) << r.x << "," << r.y;
    }
    // After a resize to a squeezed shape the same canvas points still land.
    SDL_SetWindowSize(window->sdlWindow(), 700, 1000);
    settle(700, 1000);
    tapCanvas(545, 595);
    EXPECT_EQ(f->doorClicks, doors + 1);
    tapCanvas(535, 595);
    EXPECT_EQ(f->wallDowns, walls + 1);
}

// Keeping the shape leaves bands at the sides of a wide screen and above and below a squarer
// one; a tap just inside the door's corners lands on it, one just outside does not, and a tap
// in a band reaches nothing at all.
TEST_P(WindowTest, KeepingTheShapeTapsLandExactlyOnTheFittedCanvas) {
    screen.setKeepAspect(true);
    struct Size {
        int w, h;
        double ox, oy, s; // where the canvas sits, and its scale
    } sizes[] = {{2400, 1080, (2400 - 1280 * 1080.0 / 810) / 2, 0, 1080.0 / 810},
                 {1024, 768, 0, (768 - 810 * 0.8) / 2, 0.8}};
    for (const Size& z : sizes) {
        SCOPED_TRACE(std::to_string(z.w) + "x" + std::to_string(z.h));
        if (!window->sdlWindow()) {
            open(z.w, z.h);
        } else {
            SDL_SetWindowSize(window->sdlWindow(), z.w, z.h);
            settle(z.w, z.h);
        }
        // The door covers canvas x 540..740, y 300..600; one window unit is under 1.4 canvas
        // units here, so 3 units in or out is always on its side of the edge.
        auto at = [&](double cx, double cy) { tapWindow(z.ox + cx * z.s, z.oy + cy * z.s); };
        const int doors = f->doorClicks, walls = f->wallDowns;
        at(543, 303);
        at(737, 597);
        EXPECT_EQ(f->doorClicks, doors + 2);
        at(536, 450);
        at(640, 604);
        EXPECT_EQ(f->wallDowns, walls + 2);
        EXPECT_EQ(f->doorClicks, doors + 2);
        // The bands: beyond the canvas on the short axis's sides.
        if (z.ox > 0) {
            tapWindow(z.ox / 2, z.h / 2.0);
            tapWindow(z.w - z.ox / 2, z.h / 2.0);
        } else {
            tapWindow(z.w / 2.0, z.oy / 2);
            tapWindow(z.w / 2.0, z.h - z.oy / 2);
        }
        EXPECT_EQ(f->wallDowns, walls + 2);
        EXPECT_EQ(f->doorClicks, doors + 2);
        Point mid = window->toCanvas(z.w / 2.0, z.h / 2.0);
        EXPECT_NEAR(mid.x, 640, 1e-9);
        EXPECT_NEAR(mid.y, 405, 1e-9);
        window->drawFrame(); // the bands are drawn without fault at this size
    }
    // Back to stretching at the same window: the canvas fills it again.
    screen.setKeepAspect(false);
    Point corner = window->toCanvas(1024, 768);
    EXPECT_NEAR(corner.x, kCanvasW, 1e-9);
    EXPECT_NEAR(corner.y, kCanvasH, 1e-9);
    tapCanvas(545, 305);
    EXPECT_GE(f->doorClicks, 5);
}

TEST_P(WindowTest, ThePointerMovedByTheSystemHoversTheObjectUnderIt) {
    open(1600, 900);
    SDL_WarpMouseInWindow(window->sdlWindow(), 800, 500); // canvas (640, 450): the door
    // The display may first report where its pointer started; wait for the warp itself.
    for (int i = 0; i < 100 && std::abs(f->stage.pointer().y - 450) > 1; ++i) {
        SDL_Delay(10);
        window->pump();
    }
    EXPECT_EQ(f->stage.hovered(), &f->door());
    EXPECT_NEAR(f->stage.pointer().x, 640, 1);
    EXPECT_NEAR(f->stage.pointer().y, 450, 1);
    EXPECT_TRUE(window->handCursor()); // the door is in button mode
    SDL_WarpMouseInWindow(window->sdlWindow(), 100, 100);
    for (int i = 0; i < 100 && window->handCursor(); ++i) {
        SDL_Delay(10);
        window->pump();
    }
    EXPECT_FALSE(window->handCursor());
}

TEST_P(WindowTest, ATouchTapCountsOnceThoughSdlAlsoReportsItAsAMouse) {
    open(1600, 900);
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    auto mouseFromTouch = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    // Canvas (640, 450) is the door: 0.5 and 0.5556 of the way across and down.
    finger(SDL_FINGERDOWN, 7, 0.5f, 450.0f / 810);
    mouseFromTouch(SDL_MOUSEBUTTONDOWN, 800, 500);
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f); // a second finger is not followed
    finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    finger(SDL_FINGERUP, 7, 0.5f, 450.0f / 810);
    mouseFromTouch(SDL_MOUSEBUTTONUP, 800, 500);
    window->pump();
    EXPECT_EQ(f->doorDowns, 1);
    EXPECT_EQ(f->doorClicks, 1);
    EXPECT_EQ(f->wallDowns, 0);
}

TEST_P(WindowTest, TheAdvertisingCardAndBannerKeepTheirTapsFromTheGame) {
    open(1280, 810);
    ads->showBanner("banner", 320, 50);
    tapCanvas(640, 785); // on the banner: not the wall behind it
    EXPECT_EQ(f->wallDowns, 0);
    ads->cacheInterstitial("inter");
    f->stage.advance(SdlAds::kReadyMs);
    ASSERT_TRUE(ads->interstitialReady());
    ads->showInterstitial();
    ASSERT_TRUE(ads->showing());
    tapCanvas(640, 450); // closes the card; the door underneath hears nothing
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(f->doorDowns, 0);
    EXPECT_EQ(f->doorClicks, 0);
    tapCanvas(640, 450);
    EXPECT_EQ(f->doorClicks, 1);
}

TEST_P(WindowTest, BackKeyReachesTheGameAndTheCloseButtonLeavesLikeTheDialogsYes) {
    open(1280, 810);
    int backs = 0;
    f->stage.onKey(f->room->ownerId(), [&](KeyEvent& k) {
        if (k.key == Key::Back) ++backs, k.preventDefault();
    });
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_AC_BACK);
    EXPECT_EQ(backs, 2);
    EXPECT_FALSE(lifecycle.exited());
    sound.play("bgSound", 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->pump();
    EXPECT_FALSE(sound.playing());
    EXPECT_TRUE(lifecycle.exited());
}

TEST_P(WindowTest, FocusChangesReachTheGameOnlyWhenTheyChangeSomething) {
    open(1280, 810);
    sendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); // whatever the display did while it opened
    std::vector<AppEvent> seen;
    f->stage.onApp(f->room->ownerId(), [&](AppEvent e) { seen.push_back(e); });
    sendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    sendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    sendWindowEvent(SDL_WINDOWEVENT_RESTORED);
    sendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(seen, (std::vector<AppEvent>{AppEvent::Deactivate, AppEvent::Activate}));
}

TEST_P(WindowTest, F1TogglesTheHotspotOverlayAndAStillScreenIsNotRedrawn) {
    open(1280, 810);
    EXPECT_FALSE(window->hotspots());
    pushKey(SDLK_F1);
    EXPECT_TRUE(window->hotspots());
    auto before = window->frames();
    for (int i = 0; i < 5; ++i)
        window->pump();
    EXPECT_EQ(window->frames(), before);
    pushKey(SDLK_F1);
    EXPECT_FALSE(window->hotspots());
    EXPECT_EQ(window->frames(), before + 1);
}

// The loop in real time: a still screen waits for its one timer; an animation draws frames.
TEST_P(WindowTest, TheLoopSleepsUntilTheNextTimerAndDrawsOnlyWhileSomethingMoves) {
    open(1280, 810);
    f->stage.clock().setTimeout(f->room->ownerId(), 300, [&] { lifecycle.exit(); });
    Uint64 start = SDL_GetTicks64();
    window->run();
    Uint64 took = SDL_GetTicks64() - start;
    EXPECT_GE(took, 290u);
    EXPECT_LT(took, 2000u);
    EXPECT_LE(window->frames(), 4u); // the first picture and the timer's, give or take
    auto still = window->frames();

    TweenDef slide;
    slide.prop = Prop::X;
    slide.to = 900;
    slide.seconds = 0.4;
    slide.ease = Ease::Linear;
    HeadlessLifecycle again; // the first one has exited for good
    f->stage.services().lifecycle = &again;
    slide.done = [&] { again.exit(); };
    f->stage.tweens().start(f->door(), slide);
    window->run();
    EXPECT_DOUBLE_EQ(f->door().x, 900);
    EXPECT_GE(window->frames() - still, 10u); // about 20 at 50 frames a second
}

// With art made in the background, a new picture whose art is not made yet waits for it, the
// frame before it staying on screen, and is drawn once it is there though nothing else changed.
// A window that lost its picture is drawn at once all the same.
TEST_P(WindowTest, ANewPictureWaitsForItsArtUnlessTheWindowLostItsPicture) {
    open(1280, 810);
    TempDir cache("bh-window-art");
    window->useArtCache(cache.path().string());
    const auto shown = window->frames();
    const auto showWall = [&](double scale) { // art of a new size: not made yet
        ClipPtr big = f->stage.instantiate("Wall");
        big->scaleX = big->scaleY = scale;
        big->enterFirstFrame();
        f->room->addChild(big);
        f->stage.dirty = true;
    };
    showWall(0.5);
    window->pump();
    EXPECT_EQ(window->frames(), shown) << "drawn before its art was there";
    for (int i = 0; i < 2000 && window->frames() == shown; ++i) {
        SDL_Delay(2);
        window->pump();
    }
    EXPECT_EQ(window->frames(), shown + 1);

    showWall(0.6);
    sendWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    window->pump();
    EXPECT_EQ(window->frames(), shown + 2);
}

// The H key reaches the game as such; a spot mark keeps the window drawing, pulsing, for its
// time and no longer, with no timer of the game's behind it.
TEST_P(WindowTest, TheHKeyAndASpotMarkThatPulsesForItsTime) {
    open(1280, 810);
    int hints = 0;
    f->stage.onKey(f->room->ownerId(), [&](KeyEvent& k) { hints += k.key == Key::H; });
    pushKey(SDLK_h);
    pushKey(SDLK_g);
    EXPECT_EQ(hints, 1);

    f->stage.markSpot(f->door(), 600);
    EXPECT_EQ(f->stage.clock().pendingOneShots(), 0u);
    f->stage.clock().setTimeout(f->room->ownerId(), 1000, [&] { lifecycle.exit(); });
    const auto before = window->frames();
    window->run();
    EXPECT_EQ(f->stage.spotMark(), nullptr);
    EXPECT_GE(window->frames() - before, 10u); // about 30 in its 600 ms at 50 a second
    EXPECT_LE(window->frames() - before, 45u); // and not on to the timer a second away
}

// A 16384 x 16384 request would hold a canvas of almost 2 GB that no screen could show.
TEST_P(WindowTest, ASizeBeyondTheDisplayIsFittedToItKeepingItsShape) {
    SDL_Rect area;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &area), 0) << SDL_GetError();
    const auto [w, h] = fitToDisplay(16384, 16384);
    EXPECT_EQ(w, std::min(area.w, area.h));
    EXPECT_EQ(h, w);
    const auto [wideW, wideH] = fitToDisplay(area.w * 4, area.h);
    EXPECT_EQ(wideW, area.w);
    EXPECT_EQ(wideH, area.h / 4);
    EXPECT_EQ(fitToDisplay(area.w / 2, area.h / 2), std::make_pair(area.w / 2, area.h / 2));
    open(w, h);
}

TEST(WindowSize, FitsWithinALimitKeepingItsShape) {
    struct Row {
        int w, h, maxW, maxH, wantW, wantH;
    };
    const Row rows[] = {
        {1280, 810, 1600, 1000, 1280, 810},   // fits: unchanged
        {1600, 1000, 1600, 1000, 1600, 1000}, // exactly the limit
        {2560, 1620, 1600, 1000, 1580, 1000}, // too tall and too wide
        {4000, 810, 1600, 1000, 1600, 324},   // too wide only
        {16384, 64, 1024, 768, 1024, 4},      // a thin strip stays at least 1 high
        {16384, 16384, 1024, 768, 768, 768},
        {1280, 810, 0, 0, 1280, 810}, // no usable limit: left alone
    };
    for (const Row& r : rows)
        EXPECT_EQ(fitWithin(r.w, r.h, r.maxW, r.maxH), std::make_pair(r.wantW, r.wantH))
            << r.w << "x" << r.h << " in " << r.maxW << "x" << r.maxH;
}

INSTANTIATE_TEST_SUITE_P(Drivers, WindowTest, ::testing::Values("dummy", "x11"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace bh::test
