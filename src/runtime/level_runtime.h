// The one level runtime that levels 3, 4 and 5 run on: views and the back history, the
// inventory with its pages and examination panels, item use and the completion sequence.
// A level is this clip plus a LevelConfig; a level's variant is a subclass that overrides the
// steps it replaces (registerLevel<T>).
//
// What a level's layout class must hold (assets/layout/levelN.json; the furniture classes
// "rt_..." come from assets/layout/runtime.json, the inventory class from the level's items
// table, see item_table.h):
//
//   frames and labels: one labelled frame per view. Every label gets an arrival script; the
//   config's ViewDef for it says what that script wires.
//
//   children, in this order (later ones are drawn on top and take taps first):
//   1. per-view children, each with "frames": its view's frame: the view's picture,
//      navigation hotspots hitN, pick-up clips thingN, use hotspots hitstobjN, view buttons
//      and scene clips (which wire their own thingN / hitstobjN to the level);
//   2. children on every frame (no "frames"), so their state outlives view changes:
//      the back buttons the config names (rt_back);
//      `panel_stop_mc` (rt_panel_stop), hidden: a veil over the views and back buttons while a
//        panel is open (the inventory above it stays usable);
//      the inventory (InventoryDef's names): `storagedevice` holding "bar", the slots
//        `pos1`..`posN` and the icons `stobj1`..`stobjN`; the first page's slots are where the
//        bar shows them, the others wait out of view;
//      the arrows `prev_inv` (rt_prev) and `next_inv` (rt_next), then over them their blockers
//        `phit` and `nhit` (rt_arrow_block) at the same places;
//      the panels (PanelDef::clip, panelK), placed hidden where LevelConfig::panelOut says, each
//        with its close button (closeK, rt_close) and its content clips;
//      `stop_mc` (rt_stop) over everything the player can tap, placed shown so that nothing is
//        tapped before the start hides it;
//      `levelCompleted` (rt_level_complete), placed where LevelConfig::bannerOut says.
//
// The layout of tests/runtime/fixture_level.json is a small complete example.
//
// A level fills a LevelConfig and registers it (src/levels/levelN/level.cpp):
//   registerLevel(stage, "levelN", makeConfig);
// A view's wiring and what only that view does on arrival is a ViewDef (views.cpp):
//   c.views["zoom4"] = {.useHotspots = {"lamp.hitstobj2"}};
// A use rule is a row of effects (rules.cpp):
//   {{6}, {2}, {consume(), setFlags({"use2"}), toFrame("lamp", 2), advert()}}
#pragma once

#include "platform/clip.h"
#include "platform/script_host.h"
#include "platform/stage.h"
#include "runtime/explorable.h"
#include "runtime/level_api.h"
#include "runtime/level_config.h"
#include "runtime/level_hints.h"
#include "runtime/level_probe.h"
#include "runtime/restorable.h"
#include "shell/shell_api.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class LevelRuntime : public Clip,
                     public LevelApi,
                     public Inspectable,
                     public LevelProbe,
                     public HintSource,
                     public ArrangedLevel,
                     public Restorable {
  public:
    LevelRuntime(Stage& stage, LevelConfig config);
    void construct() override;
    const LevelConfig& config() const { return config_; }

    // --- LevelApi: what scene clips and puzzles use ---
    Clip& levelClip() override { return *this; }
    void specialRemoval(int n) override;
    void pickUp(Clip& thing) override;
    void useSelectedOn(Clip& hotspot) override;
    void wireThing(Clip& thing) override;
    void wireHotspot(Clip& hotspot) override;
    Clip* inputBlocker() override { return child("stop_mc"); }
    Clip* itemIcon(int id) override;
    void endStep() override;
    bool completed() const override { return ending_; }
    std::vector<std::string> backButtonNames() const override;
    void describe(nlohmann::json& out) const override; // inventory and selection (describe.cpp)

    // --- Restorable: the members a snapshot carries (level_members.cpp) ---
    std::string saveMembers() const override;
    void restoreMembers(const std::string& bytes, bool early) override;

    // --- LevelProbe: what checks from outside read (probe.cpp) ---
    int probeItemCount() const override { return config_.itemCount; }
    std::vector<int> slotItems() override;
    int probeSelected() const override { return selected_; }
    long probeSelectionAsks() const override { return selectionAsks_; }
    bool probeTaken(int id) override { return itemTaken(id); }
    bool probeUsedUp(int id) const override;
    bool probePlaying() const override { return gamestart_ && !ending_; }
    Clip* openPanelClose() override;
    std::vector<Clip*> waysOn() override;

    // --- HintSource: the driver's `hint` (the button and the H key show the same) ---
    bool hintLines(std::string& lines, std::string& why) override {
        return hints_.lines(*this, lines, why);
    }
    // --- ArrangedLevel: the bar, its arrows and the page in view (probe.cpp); `fix` only
    // records whether the last use took its item, and `inVarK` whether the slot after page K
    // was taken when the bar was last turned or refreshed (nothing reads them back); the
    // closed panels rest out of sight ---
    std::vector<const Clip*> arrangementClips() override;
    std::vector<std::string> recordFields() const override;
    std::vector<const Clip*> restingClips() override;

    // --- views and navigation ---
    virtual void startGame();
    virtual void showBackButtonsFor(const std::string& label); // `currentbg`
    virtual void goBack();                                     // `backfun`: the top of the history
    virtual void followHotspot(Clip& hotspot); // `hitfun`: hitN through the view's table
    const std::vector<std::string>& backarray() const { return backarray_; }

    // --- inventory ---
    int firstFreeSlot() const; // `getfreespace`: lowest empty slot, 0 when all are taken
    // `addstorage`: puts item `id`'s icon into the first empty slot; false when none is empty.
    bool storeItem(Clip& icon, int id);
    void placeIcon(Clip& icon);      // `placeobj`: to the place of the slot in its refid
    virtual void closeGaps();        // `move_inv`: each item moves up into an empty slot before it
    void recordNextSlots();          // `checkout`: inVarK, the first slot after page K - 1 is taken
    virtual void nextPage();         // `movenext_inv`
    virtual void prevPage();         // `moveprev_inv`
    virtual void selectItem(int id); // `selectfun`
    virtual void endSelection();     // `stobjfixed`: a use ends the selection, used up or not
    void consume(int id);            // icon hidden, slot emptied, `fix` set, gap closed
    void releaseItem(int id, bool setFix); // the same, `fix` only if asked (panels, pick-ups)
    // `dummy`'s id, 0 when nothing is selected: the rules ask through this, and are counted.
    int selected() const {
        ++selectionAsks_;
        return selected_;
    }
    int page() const { return scount1_; }
    bool holds(int id) const { return slotOf(id) != 0; }
    // holds() for every item at once, by id (index 0 unused): one pass over the slots.
    std::vector<bool> heldItems() const;
    std::vector<int> itemSlots() const; // by item id: the slot holding it, 0 when not held
    int slotOf(int id) const;           // the slot holding item id, 0 when not held
    Clip* slot(int k);                  // `posK`
    bool nextEnabled() const { return nextOn_; }
    bool prevEnabled() const { return prevOn_; }

    // Items that landed in a slot on a page not in view and have not been shown since; the page
    // arrow towards them carries a pulsing "+1" (pickup_flight.cpp).
    const std::vector<int>& unseenItems() const { return unseen_; }

    // --- examination panels ---
    int openPanelNumber() const { return openPanel_; } // K of the open panelK, 0 when none
    virtual void closePanel(int k);

    // --- completion ---
    void bannerIn();   // `tweeningFunc`: the clock stops, the banner slides in
    void bannerOut();  // `finalTweeingFn33`
    void leaveLevel(); // `finish2ndLevel`: the level select or the escape screen

    // --- for level content (arrival scripts, hooks, custom effects) ---
    ShellApi* shell() { return shellOf(stage()); }
    Clip* part(std::string_view path);      // a child by dotted path; a miss is recorded
    Clip* shownPart(std::string_view path); // the same, silent, and only if it is shown
    void setFrame(std::string_view path, int frame);
    void showPart(std::string_view path, bool on);
    bool allSet(const std::vector<std::string>& flags) const;
    bool holds(const Condition& c) const { return c.holds(*this); }
    void showView(const std::string& label) override { gotoAndStop(label); }
    // A one-shot delay owned by the level: it dies with the level, and the level is kept alive
    // while it runs (it may end the visit). Returns the clock handle.
    int later(TimeMs ms, std::function<void(LevelRuntime&)> fn);
    // A press handler that reaches this level safely from a clip anywhere.
    PointerHandler handler(std::function<void(LevelRuntime&, Clip& target)> fn);

  protected:
    virtual void arriveHome();
    virtual void arriveView(const std::string& label);
    void wireView(const ViewDef& v);
    const ViewDef& viewDef(const std::string& label) const;
    void setupInventory();
    const std::vector<std::string>& tableOf(const std::string& label) const;
    virtual void clearHighlights();
    void refreshNextArrow(); // the arrow rule from the slots as they are now
    void setArrow(bool next, bool on, double offAlpha);
    bool slotTaken(int k);
    const std::string& slotName(int k) const; // `posK`, made once: lookups run in every tap
    virtual void openPanel(const PanelDef& p);
    void wireClose(const PanelDef& p); // the panel's close button closes it
    void dropGhosts();                 // the dimmed icon an open panel leaves in its item's slot
    void applyRule(const UseRule& r, int item, int hotspot);
    void applyEffect(const Effect& e, int item, int hotspot, bool late);
    void showOptionsBlocker(bool on);
    void slide(Clip& c, Point to, double seconds); // x and y together, easing out
    void hideChild(const char* name);
    void linkInventory();
    // The picked icon flies from where its pick-up clip was (stage point) to its slot, or to the
    // page arrow when the slot is on another page; it lands placed as ever (pickup_flight.cpp).
    void flyIn(Clip& icon, Point fromStage);
    void refreshNews(); // the "+1" on each page arrow, from unseen_ and the page in view
    void restartNews(); // the "+1" pulses again where it shows (a snapshot put back)
    // Corner marks and a twinkle on each spot of the view that still leads to something new:
    // a view not yet seen, or an item still to take there or beyond it (spot_marks.cpp).
    void markSpots(const std::string& label);
    // `path` holds the views already on the way here (a handful): they lead nowhere new.
    bool leadsToNews(const std::string& label, std::vector<std::string_view>& path);
    void noteOffer(Clip& thing); // a pick-up offered in the view shown, outside the panels

    LevelConfig config_;
    std::vector<std::string> backarray_;
    std::vector<Point> slotHome_; // `xpos`/`ypos`: index 1..slotCount, recorded at the start
    std::vector<bool> gone_;      // index 1..itemCount: used up, never placed again
    bool gamestart_ = false;
    bool fix_ = false;
    bool panelvar1_ = false;
    std::vector<bool> inVar_;        // `inVar1..`: per page with a next arrow, its next slot taken
    int scount1_ = 0;                // page in view, 0..5
    int selected_ = 0;               // selected item id, 0 = none; the rules read it by selected()
    mutable long selectionAsks_ = 0; // selected() so far (a count for searches, not state)
    int openPanel_ = 0;              // K of the open panelK
    bool nextOn_ = false, prevOn_ = false;
    bool linked_ = false;
    bool ending_ = false;
    std::vector<int> unseen_;
    mutable std::vector<std::string> slotNames_;   // index 1..slotCount
    std::set<std::string> seen_;                   // views shown so far in this visit
    std::map<std::string, std::set<int>> offered_; // items offered in each view so far
    LevelHints hints_;
};

// Registers a level class whose objects run on the runtime with the config `make` returns; T is
// LevelRuntime or a level's variant of it.
template <class T = LevelRuntime>
void registerLevel(Stage& stage, const std::string& className, std::function<LevelConfig()> make) {
    stage.registerClass(className, [make](Stage& s) { return std::make_shared<T>(s, make()); });
}

} // namespace bh
