// The main timeline: the app's screens as labelled frames, and everything that outlives one
// level (progress, level clocks, options panel, music, links, adverts). Created once at start-up
// and kept until the app exits; levels reach it through ShellApi.
#pragma once

#include "platform/settings.h"
#include "shell/shell_api.h"

#include <array>
#include <cstdint>
#include <string>

namespace bh {

class Mainclass : public Clip, public ShellApi {
  public:
    static constexpr int kLevels = 5;     // levels that exist
    static constexpr int kKeyLevels = 7;  // levels the store's key format has room for
    static constexpr int kClockMs = 1000; // one clock step a second
    // In the progress store: 1 while the picture keeps its shape on any screen, else 0.
    static constexpr const char* kKeepAspectKey = "keepAspect";

    explicit Mainclass(Stage& s) : Clip(s) {}
    void construct() override;

    // --- ShellApi ---
    void startLevelClock(int k) override;
    void stopLevelClock(int k) override;
    void scoreFunc(int k) override;
    void incFunc() override;
    void interAdFun() override;
    void showScreen(const std::string& label) override { gotoAndStop(label); }
    Clip* optionsButton() override { return tryChild("options"); }
    Clip* optionsBlocker() override { return tryChild("ophide"); }
    Clip* runningLevel() const override;
    int chosenLevel() const override { return lev; }
    bool optionsOpen() const { return panelOpen_; }    // the options panel is slid in (or sliding)
    void describe(nlohmann::json& out) const override; // adds the clocks and scores
    void switchSound() override { muteFunc(); }
    bool soundOff() const override { return soundVar; }
    void openWalkthrough(int k) override;
    int levelSeconds(int k) const override { return k >= 1 && k <= kLevels ? timeCount[k] : 0; }
    int levelScore(int k) const override { return k >= 1 && k <= kLevels ? gameScore[k] : 0; }

    // The reload after the score screen's "again": stored first results back into memory.
    void final_refresh();
    // Sums the clocks and scores of levels 1..5 into overallTime and overallScore.
    void totalScrCalculation();

    // --- state; every field is also readable by name ---
    int lev = 3;                                 // level chosen last, 1..5
    int selectCnt = 5;                           // unlocked levels: buttons 1..selectCnt react
    std::array<int, kKeyLevels + 1> gameScore{}; // [1..7], score of each level
    std::array<int, kKeyLevels + 1> timeCount{}; // [1..7], seconds counted for each level
    std::array<int, kLevels + 1> tId{};          // [1..5], running clock interval, 0 = none
    bool selvar = false; // page memory on: the level select opens on the last chosen page
    bool hfj1 = false, hfj2 = false, hfj3 = false; // the page it points to, one at a time
    bool soundVar = false;      // sound switched off (decides the switch's frame)
    bool pauseSoundVar = false; // sound switched off (read when the menu shows)
    int overallScore = 0;       // worked out on the score screen
    int overallTime = 0;        // seconds, worked out on the score screen

  private:
    const Settings& settings() const;
    void bindFields();

    // screens and flow (mainclass.cpp)
    void onMenu();
    void onPlayScreen();
    void createLevel();
    void onEscape();
    void onScore();
    void onBackKey(KeyEvent& e);
    void hideDialog();
    void startMusic();
    void hideStopPanel();
    void playEffect(const char* name); // a short sound effect, unless the sound is off

    // progress store (progress.cpp)
    void loadProgress();
    void saveResult(const std::string& key, int& inMemory);

    // level select (level_select.cpp)
    void onLevelSelect();
    void placeStrip(int page);
    void nextfunction();
    void prevlevelfun();
    void levelSelected(int level);
    void showPageDots(int page); // dot1..dot3 under the strip: which page is in view
    void markFinishedDoors();    // a mark and the best score on each finished level's door

    // options panel and links (options_panel.cpp)
    void optionsFunc();
    void closeOptionsPanel();
    void menuFunc();
    void optionsLevSel();
    void muteFunc();
    void walkFun();
    void aspectFunc(); // the screen row: stretch the picture or keep its shape
    void showAspect(); // the row's frame: 1 stretched, 2 shape kept
    void rateFun();
    void decorefun();
    void openLink(const std::string& url);

    // adverts (adverts.cpp)
    void showBanner();

    ClipPtr bgClip_;         // the level of the current play screen visit, if any
    int appListener_ = 0;    // activation listener while attached, else 0
    int dialogFade_ = 0;     // the close dialog's fade tween while it runs, else 0
    bool panelOpen_ = false; // the options panel is slid in
    // While the panel is open: its close starts the level clock again. Set when the clock ran
    // as it opened, or when a level starting under the open panel asked for its clock.
    bool clockResumes_ = false;
};

} // namespace bh
