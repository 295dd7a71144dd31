// The window's services: the advertising stand-in's timing and its off switch, and music that
// is found by name, loops for the whole run and stops.
#include "platform/sdl/sdl_services.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>

namespace bh::test {
namespace {

TEST(SdlAds, ACachedInterstitialIsReadyOneSecondLaterAndShowsOnce) {
    Clock clock;
    SdlAds ads(clock, 1, true);
    EXPECT_FALSE(ads.interstitialReady());
    ads.cacheInterstitial("inter");
    clock.advance(SdlAds::kReadyMs - 1, {});
    EXPECT_FALSE(ads.interstitialReady());
    clock.advance(1, {});
    ASSERT_TRUE(ads.interstitialReady());
    ads.showInterstitial();
    EXPECT_TRUE(ads.showing());
    EXPECT_FALSE(ads.interstitialReady()); // used up: the next request caches again
    ads.close();
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(ads.requests(), 4);
    EXPECT_EQ(ads.shown(), 1);
}

TEST(SdlAds, TheBannerSitsAtTheBottomCentre) {
    Clock clock;
    SdlAds ads(clock, 1, true);
    EXPECT_TRUE(ads.bannerRect().empty());
    ads.showBanner("banner", 320, 50);
    Rect r = ads.bannerRect();
    EXPECT_DOUBLE_EQ(r.x, 480);
    EXPECT_DOUBLE_EQ(r.y, 760);
    EXPECT_DOUBLE_EQ(r.w, 320);
    EXPECT_DOUBLE_EQ(r.h, 50);
}

TEST(SdlAds, TurnedOffItShowsNothingAndIsNeverReadyButCountsRequests) {
    Clock clock;
    SdlAds ads(clock, 1, false);
    ads.showBanner("banner", 320, 50);
    EXPECT_TRUE(ads.bannerRect().empty());
    for (int i = 0; i < 3; ++i) {
        if (ads.interstitialReady())
            ads.showInterstitial();
        else
            ads.cacheInterstitial("inter");
        clock.advance(5000, {});
    }
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(ads.requests(), 3);
    EXPECT_EQ(ads.caches(), 3);
    EXPECT_EQ(ads.shown(), 0);
}

// Always SDL's dummy audio driver: it mixes like a real device, so playing can be checked
// without speakers, and the tests do not hang on a machine's sound set-up.
class SdlSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

TEST_F(SdlSoundTest, MusicIsFoundByNameLoopsAndStops) {
    std::ostringstream log;
    SdlSound sound(std::string(BH_ASSETS_DIR) + "/sound", log);
    ASSERT_TRUE(sound.hasDevice()) << log.str();
    EXPECT_NE(sound.fileFor("bgSound"), "");
    EXPECT_EQ(sound.fileFor("../sound/bgSound"), "");
    sound.play("bgSound", INT_MAX);
    EXPECT_TRUE(Mix_PlayingMusic());
    sound.play("bgSound", INT_MAX); // a second start replaces the first
    EXPECT_TRUE(Mix_PlayingMusic());
    sound.stopAll();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(log.str(), "");
}

TEST_F(SdlSoundTest, AMissingSoundIsSaidOnceAndPlayGoesOn) {
    std::ostringstream log;
    SdlSound sound(std::string(BH_ASSETS_DIR) + "/sound", log);
    sound.play("noSuchSound", 1);
    sound.play("noSuchSound", 1);
    EXPECT_TRUE(sound.playing()); // the record says what the game asked for
    std::string text = log.str();
    EXPECT_NE(text.find("noSuchSound"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

} // namespace
} // namespace bh::test
