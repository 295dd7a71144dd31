// The game's settings: outside addresses and advertisement identifiers. Shipped defaults live
// in assets/settings.json; a user file may override any of them. Nothing else configures the game.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace bh {

struct Settings {
    std::string appStoreUrl;                    // the app's own store page (rating)
    std::string makerStoreUrl;                  // the maker's page listing other games
    std::array<std::string, 5> walkthroughUrls; // one video page per level, level 1 first
    std::string adAppId;
    std::string adBannerUnit;
    std::string adInterstitialUnit;
};

// Reads a settings file over `base`: keys present replace base values, absent keys keep them.
// Throws std::runtime_error("FILE: reason") for unreadable files, bad JSON, unknown keys or
// values of the wrong type.
Settings loadSettings(const std::string& path, const Settings& base = {});

} // namespace bh
