// What a running level may ask of the application shell: its clock, the full-screen
// advertisement, the save and score steps, screen changes and the two option-button clips.
// Levels find the shell as the stage's main clip; tests may stand in a small shell of their own.
// Any shell is also what scripts see the game through: the running level is their root "level".
#pragma once

#include "platform/clip.h"
#include "platform/script_host.h"
#include "platform/stage.h"

#include <string>

namespace bh {

class ShellApi : public ScriptHost {
  public:
    // The level clock of level k (1..5): a 1000 ms interval adding a second to timeCountK,
    // its handle kept in tIdK. Starting a clock first cancels the one held in that handle.
    virtual void startLevelClock(int k) = 0;
    virtual void stopLevelClock(int k) = 0;
    virtual void scoreFunc(int k) = 0; // stops the clock and computes gameScoreK
    virtual void incFunc() = 0;        // the save step after a completion (levels 1..4)
    virtual void interAdFun() = 0;     // full-screen advertisement: show a ready one or cache
    virtual void showScreen(const std::string& label) = 0; // "levelpage", "escapepage", "playPage"
    virtual Clip* optionsButton() = 0;      // `options`, hidden by a level's end clip
    virtual Clip* optionsBlocker() = 0;     // `ophide`, shown while an examination panel is open
    virtual Clip* runningLevel() const = 0; // `bgClip`
    virtual int chosenLevel() const = 0;    // `lev`
    // The sound switch of the options panel, for a level that has one of its own (level 1's
    // menu panel): the same flags and the same frames.
    virtual void switchSound() {}
    virtual bool soundOff() const { return false; }
    // The walkthrough page of level k from the settings (http(s) only, through the browser).
    virtual void openWalkthrough(int /*k*/) {}
    // What the level's clock has counted (timeCountK) and its score (gameScoreK), for the plate
    // under the level-complete banner. A stand-in shell may leave them at 0.
    virtual int levelSeconds(int /*k*/) const { return 0; }
    virtual int levelScore(int /*k*/) const { return 0; }

    // --- ScriptHost (shell_api.cpp) ---
    std::vector<std::string> scriptRoots() const override { return {"level"}; }
    Clip* scriptRoot(std::string_view name) override;
    // The running level, when it gives hints.
    HintSource* hintSource() override;
    // The running level's class, view and set flags, and what the level adds of its own
    // (its inventory and selection); with no level running, the same members left empty.
    void describe(nlohmann::json& out) const override;
};

// The shell of the stage, or null when the main clip is not one.
inline ShellApi* shellOf(Stage& stage) {
    return stage.main() ? dynamic_cast<ShellApi*>(stage.main()) : nullptr;
}

} // namespace bh
