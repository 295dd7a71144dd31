// The shipped game with no window, entered into one level the way a player enters it: from the
// menu through the level select. Its services only record what they are asked (no sound, no
// browser, a store in memory, the advertisement stand-in off), so whatever is played on it
// reaches no player: the explorer searches levels on these, and the hint search plays ahead
// on one.
#pragma once

#include "app/app.h"
#include "app/explorer.h"
#include "platform/file_store.h"
#include "platform/headless.h"
#include "platform/stage.h"

#include <string>

namespace bh {

class ShippedGame : public GameSession {
  public:
    ShippedGame(const Options& o, const std::string& assetsDir, const Settings& settings);
    // From the menu into level `level` (1..5), turning the level select's strip until its
    // button is in view. False (said on stderr) when a step of the way fails.
    bool enter(int level);
    // Plays script lines on it, kept as part of the way in. False (said on stderr) on an error.
    bool run(const std::string& lines);

    Stage& stage() override { return stage_; }
    std::string entryScript() const override { return entry_; }

  private:
    Stage stage_;
    HeadlessSound sound_;
    HeadlessBrowser browser_;
    HeadlessAds ads_;
    HeadlessLifecycle lifecycle_;
    MemoryStore store_;
    bool ok_ = false;
    std::string entry_;
};

} // namespace bh
