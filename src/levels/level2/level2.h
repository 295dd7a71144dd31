// The parts of level 2 that its files hand each other: the level class (the shared runtime with
// level 2's own variant steps, variant.cpp), and each file's share of the one LevelConfig
// (views, items and panels, use rules) or of the clip classes it registers.
#pragma once

#include "platform/stage.h"
#include "runtime/level_config.h"
#include "runtime/level_runtime.h"

#include <array>
#include <string>
#include <vector>

namespace bh::level2 {

// Level 2 on the shared runtime: three overviews joined by next and previous buttons with
// histories of their own, icons that glow in the bar and dim when chosen, a selection object
// per choice, and pages of five that never dim their arrows.
class Level2 : public LevelRuntime {
  public:
    Level2(Stage& stage, LevelConfig config) : LevelRuntime(stage, std::move(config)) {}
    void construct() override;

    void showBackButtonsFor(const std::string& label) override;
    void startGame() override;
    void nextOverview();
    void prevOverview();
    const std::vector<std::string>& nextbg() const { return nextbg_; }
    const std::vector<std::string>& prevbg() const { return prevbg_; }

    void pickUp(Clip& thing) override;
    void selectItem(int id) override;
    void endSelection() override;
    void nextPage() override;
    void prevPage() override;
    int num() const { return num_; } // the last pressed icon's item
    std::vector<std::string> recordFields() const override {
        std::vector<std::string> r = LevelRuntime::recordFields();
        // panelvarK only records that panel K was opened once (nothing reads it), so two states
        // that differ in it play on alike.
        r.insert(r.end(), {"num", "scount2", "scount3", "panelvar1", "panelvar2", "panelvar3",
                           "panelvar4", "panelvar5"});
        return r;
    }

    // Hides an item's icon, empties its slot and closes the gap (no `fix`): taking item 17 does
    // it to item 16, `tlr` to item 32, closing a panel to its emptied container.
    void discard(int id) { releaseItem(id, false); }
    void showUseHotspot(const std::string& path, bool on); // a level or panel hotspot

    // The histories and the selection object go with a snapshot too.
    std::string saveMembers() const override;
    void restoreMembers(const std::string& bytes, bool early) override;

  protected:
    void arriveHome() override;
    void arriveView(const std::string& label) override;
    void clearHighlights() override;

  private:
    void wireHistoryButtons();
    void goBackStep();
    void placeSlots(int from, int to, int shift);
    Clip* makeLibraryObject(int id);

    std::vector<std::string> nextbg_, prevbg_; // the next and previous histories
    std::array<bool, 6> panelOpened_{};        // panelvar1..5: panel K has been opened
    int num_ = 0;
    int scount2_ = 0, scount3_ = 0; // the last page turn's offsets
    Clip* dummy_ = nullptr;         // the selection object of the item chosen, or none
};

// The icon glows: every icon in the bar, and the one chosen.
inline const Glow kNormalGlow{0xFFFF00, 1, 3, 3, 3, 3};
inline const Glow kSelectedGlow{0xBB0C4F, 1, 3, 3, 3, 3};

void addViews(LevelConfig& config); // views.cpp: tables, parents, pictures, arrival work
void addItems(LevelConfig& config); // items.cpp: panels, their closing steps, pick-up effects
void addRules(LevelConfig& config); // rules.cpp: the use rules in written order
void registerScenes(Stage& stage);  // scenes.cpp: the scene clips and pictures
void registerPuzzles(Stage& stage); // puzzles.cpp: the click puzzles and the window buttons

// The small operations the scene clips call.
void hitdis(LevelRuntime& lv);  // hides panel 3's use hotspots 22 and 23
void hitdis1(LevelRuntime& lv); // hides use hotspot 8
void hitdis3(LevelRuntime& lv); // hides use hotspots 25, 26 and 27
void tlr(LevelRuntime& lv);     // discards item 32 once, on the way to the opened wall
void bonecla(LevelRuntime& lv); // the bone in panel 4 has been revealed

} // namespace bh::level2
