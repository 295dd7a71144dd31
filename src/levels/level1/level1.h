// Level 1, the ember hall: the one level with a runtime of its own. One clip class `level1`
// whose labelled frames are its views; it holds the six-slot inventory with one fixed icon per
// item, the selection, the single use handler `hitfunction`, the menu panel and the ending.
// Every flag is a named field of the level clip, so scene clips and scripts read them by name.
#pragma once

#include "platform/script_host.h"
#include "platform/stage.h"
#include "runtime/explorable.h"
#include "runtime/level_api.h"
#include "runtime/level_hints.h"
#include "runtime/level_probe.h"
#include "runtime/restorable.h"
#include "shell/shell_api.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace bh::level1 {

constexpr int kItems = 12; // obj1..obj12
constexpr int kSlots = 6;  // ref1..ref6
constexpr int kTeeth = 10; // tooth1..tooth10, all of them item 5
constexpr int kTeethItem = 5;

class Level1 : public Clip,
               public LevelApi,
               public Inspectable,
               public LevelProbe,
               public HintSource,
               public ArrangedLevel,
               public Restorable {
  public:
    explicit Level1(Stage& s) : Clip(s) {}
    void construct() override;

    // --- LevelApi: what scene clips use ---
    Clip& levelClip() override { return *this; }
    void specialRemoval(int) override {}
    void pickUp(Clip& thing) override { addinv(thing); }
    void useSelectedOn(Clip& hotspot) override { hitfunction(hotspot); }
    void wireThing(Clip& thing) override;
    void wireHotspot(Clip& hotspot) override;
    Clip* inputBlocker() override { return nullptr; }
    Clip* itemIcon(int id) override;
    void endStep() override;
    bool completed() const override { return ending_; }
    bool itemTaken(int id) override; // nN, or for the teeth the tooth flags
    std::vector<std::string> backButtonNames() const override { return {"back_btn"}; }
    // What a dump shows: the items in the six slots and the selected item (inventory.cpp).
    void describe(nlohmann::json& out) const override;

    // --- Restorable: the members a snapshot carries (level.cpp) ---
    std::string saveMembers() const override;
    void restoreMembers(const std::string& bytes, bool early) override;

    // --- LevelProbe: what checks from outside read (probe.cpp) ---
    int probeItemCount() const override { return kItems; }
    std::vector<int> slotItems() override;
    int probeSelected() const override { return dumobj_; }
    bool probeTaken(int id) override { return itemTaken(id); }
    int probePickUps() override { return LevelProbe::probePickUps() + std::max(0, gcout_ - 1); }
    bool probeUsedUp(int id) const override { return id >= 1 && id <= kItems && gone_[id]; }
    bool probePlaying() const override { return clockOn_ && !ending_ && !leaving_; }
    Clip* openPanelClose() override;
    std::vector<Clip*> waysOn() override;
    // --- ArrangedLevel: the six slots, whose order follows the order of taking (probe.cpp) ---
    std::vector<const Clip*> arrangementClips() override;

    // --- HintSource: the driver's `hint` (the button and the H key show the same) ---
    bool hintLines(std::string& lines, std::string& why) override {
        return hints_.lines(*this, lines, why);
    }

    // --- views and navigation (level.cpp) ---
    void goBack();
    const std::vector<std::string>& backarray() const { return backarray_; }

    // --- inventory and selection (inventory.cpp) ---
    void addinv(Clip& object); // objectN
    void addfun1(Clip& tooth); // toothN
    void objtake(int id);
    void fixed(bool success);
    int selected() const { return dumobj_; } // `dumobj`'s id, 0 for none
    int slotOf(int id);                      // the slot whose objectId is id, 0 if none
    Clip* slot(int k);                       // refK
    void consume(int id);                    // icon hidden, its slot freed
    bool panelOpen() const { return pc_; }
    // Closing a panel: the steps every panel shares; `tidy` shows what was done inside it.
    void closePanel(int k, bool itemGone, const std::function<void(Clip& icon)>& tidy);
    int gcout() const { return gcout_; }

    // --- use (rules.cpp) ---
    void hitfunction(Clip& hotspot);

    // --- ending and menu (level.cpp) ---
    void openfun(); // the first chest's hand is done: the chest opens
    void bannerIn();
    void disableMenu();
    void wireMenu(); // bound each time the start view shows

    // --- for scene clips and content ---
    ShellApi* shell() { return shellOf(stage()); }
    // A delay owned by the level: it dies with it, and holds the level while it runs.
    void later(TimeMs ms, std::function<void(Level1&)> fn);
    Clip* shown(std::string_view path); // a child by dotted path, only if it is there
    void advert();

  private:
    void bindFields();
    void arrive(const std::string& label);
    void start();
    void hover(Clip& icon, bool over);
    bool placeIcon(int id);   // first free slot, false when none
    bool slotFreeFor(int id); // a slot is free now, or the pick-up's hooks free one
    void wireClose(int k);    // panelK's close button, live from its first opening on

    std::vector<std::string> backarray_;
    int dumobj_ = 0;
    int gcout_ = 0;
    bool pc_ = false;
    bool stagefixed_ = false;
    bool gamestart_ = false;
    bool ending_ = false;
    bool clockOn_ = false; // the start delay has started the level clock
    bool leaving_ = false; // level_btn was pressed: the level select follows
    int openPanel_ = 0;    // k of the open panelk, 0 when none
    std::vector<bool> gone_ = std::vector<bool>(kItems + 1, false); // [id]: used up
    LevelHints hints_;
};

// The parts the level's files hand each other.
void arriveAt(Level1& lv, const std::string& label); // views.cpp: a view's own arrival work
std::string parentOf(const std::string& label);      // views.cpp: where back leads
void registerScenes(Stage& stage);                   // scenes.cpp
void registerPuzzles(Stage& stage);                  // puzzles.cpp
void closePanelOf(Level1& lv, int k);                // items.cpp: panelK's close button
void runPickUpHooks(Level1& lv, int id);             // items.cpp
bool hooksFreeASlot(Level1& lv, int id);             // items.cpp

} // namespace bh::level1
