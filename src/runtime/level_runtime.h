// The one level runtime that levels 3, 4 and 5 run on: views and the back history, the
// inventory with its pages and examination panels, item use and the completion sequence.
// A level is this clip plus a LevelConfig; level 2's variant extends it through the virtuals.
//
// The layout a level's JSON class must have (assets/layout/levelN.json, "rt_" art classes
// from assets/layout/runtime.json):
//
//   frames and labels: "bg1" is frame 1, "zoomK" is frame K + 1. Every label gets an
//   arrival script; the config's ViewDef for it says what that script wires.
//
//   children, in this order (later ones are drawn on top and take taps first):
//   1. per-view children, each with "frames": its view's frame: the view's picture,
//      navigation hotspots hitN, pick-up clips thingN, use hotspots hitstobjN, view buttons
//      and scene clips (which wire their own thingN / hitstobjN to the level);
//   2. children on every frame (no "frames"), so their state outlives view changes; the
//      places given are those the shared art is drawn for (the shell's options button sits
//      in the top right corner, its advertisement banner at the bottom centre):
//      `back_btn` (and `back_btn1` in level 3): rt_back at (64, 746);
//      `panel_stop_mc`: rt_panel_stop at (0, 0), hidden: a veil over the views and back
//        buttons while a panel is open (the inventory above it stays usable);
//      `storagedevice` at (1216, 236): a class of the level's own holding, in order, "bar"
//        (rt_bar), the slots `pos1`..`pos30` (rt_slot) and the icons `stobj1`..`stobjN` (the
//        level's item pictures, drawn for an 80x80 rect centred on 0,0). Slots 1..5 are the
//        places of the bar, at (0, 0), (0, 104) .. (0, 416); slots 6..30 wait out of view at
//        (400, 104 * ((K - 1) % 5)), the icons at (300, 0). Slots before the page in view are
//        parked at (0.45, -428.6), above the canvas;
//      `prev_inv` (rt_prev) at (1216, 160) and `next_inv` (rt_next) at (1216, 750), then over
//        them their blockers `phit` and `nhit` (rt_arrow_block) at the same places;
//      `panel1`..`panelK`: the level's panel classes, each "frame" (rt_panel_frame), its
//        content clips and its close button `closeK` (rt_close at (300, -220)); placed hidden
//        at (594.15, 1406.3); open, a panel stands at (557, 309);
//      `stop_mc`: rt_stop at (0, 0) over everything the player can tap, placed shown so that
//        nothing is tapped before the start hides it;
//      `levelCompleted`: rt_level_complete at (563, -326).
//
// The layout of tests/runtime/fixture_level.json is a small complete example.
//
// A level fills a LevelConfig and registers it (src/levels/levelN/level.cpp):
//   registerLevel(stage, "level3", level3Config);
// A view's wiring and arrival work is a ViewDef (views.cpp):
//   c.views["zoom15"] = {.useHotspots = {"puzclue.hitstobj5"}, .arrive = [](LevelRuntime& lv) {
//       if (lv.flag("use5")) lv.setFrame("puzclue", 2); }};
// A use rule is a row of effects (rules.cpp):
//   {{16}, {5}, {consume(), setFlags({"use5"}), toFrame("puzclue", 2), advert()}}
#pragma once

#include "platform/clip.h"
#include "platform/script_host.h"
#include "runtime/level_api.h"
#include "runtime/level_config.h"
#include "shell/shell_api.h"

#include <string>
#include <vector>

namespace bh {

class LevelRuntime : public Clip, public LevelApi, public Inspectable {
  public:
    LevelRuntime(Stage& stage, LevelConfig config);
    void construct() override;
    const LevelConfig& config() const { return config_; }

    // --- LevelApi: what scene clips and puzzles use ---
    Clip& levelClip() override { return *this; }
    void freefun(int n) override;
    void addstoragefunction(Clip& thing) override;
    void hitobject(Clip& hotspot) override;
    void wireThing(Clip& thing) override;
    void wireHotspot(Clip& hotspot) override;
    Clip* inputBlocker() override { return child("stop_mc"); }
    Clip* itemIcon(int id) override;
    void endStep() override;
    void describe(nlohmann::json& out) const override; // inventory and selection (describe.cpp)

    // --- views and navigation ---
    virtual void startGame();
    virtual void currentbg(const std::string& label);
    virtual void backfun();
    virtual void hitfun(Clip& hotspot);
    const std::vector<std::string>& backarray() const { return backarray_; }

    // --- inventory ---
    int getfreespace() const; // lowest empty slot, 0 when all are taken
    // Puts item `id`'s icon into the first empty slot; false when none is empty.
    bool addstorage(Clip& icon, int id);
    void placeobj(Clip& icon); // to the current position of the slot in its refid
    virtual void move_inv();
    void checkout();
    virtual void movenext_inv();
    virtual void moveprev_inv();
    virtual void selectfun(int id);
    virtual void stobjfixed(bool fix);
    void consume(int id);                      // icon hidden, slot emptied, `fix` set, gap closed
    void releaseItem(int id, bool setFix);     // the same, `fix` only if asked (panels, pick-ups)
    int selected() const { return selected_; } // `dummy`'s id, 0 when nothing is selected
    int page() const { return scount1_; }
    bool holds(int id) const { return slotOf(id) != 0; }
    int slotOf(int id) const; // the slot holding item id, 0 when not held
    Clip* slot(int k);        // `posK`
    bool nextEnabled() const { return nextOn_; }
    bool prevEnabled() const { return prevOn_; }

    // --- examination panels ---
    int openPanelNumber() const { return openPanel_; } // K of the open panelK, 0 when none
    virtual void closePanel(int k);

    // --- completion ---
    void tweeningFunc();
    void finalTweeingFn33();
    void finish2ndLevel();

    // --- for level content (arrival scripts, hooks, custom effects) ---
    ShellApi* shell() { return shellOf(stage()); }
    Clip* part(std::string_view path);      // a child by dotted path; a miss is recorded
    Clip* shownPart(std::string_view path); // the same, silent, and only if it is shown
    void setFrame(std::string_view path, int frame);
    void showPart(std::string_view path, bool on);
    bool allSet(const std::vector<std::string>& flags) const;
    void showView(const std::string& label) { gotoAndStop(label); }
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
    virtual void clearHighlights();
    void refreshNextArrow(); // the arrow rule from the slots as they are now
    void setArrow(bool next, bool on, double offAlpha);
    bool slotTaken(int k);
    virtual void openPanel(const PanelDef& p);
    void applyRule(const UseRule& r, int item, int hotspot);
    void applyEffect(const Effect& e, int item, int hotspot, bool late);
    void showOptionsBlocker(bool on);
    void slide(Clip& c, Point to, double seconds); // x and y together, easing out
    void hideChild(const char* name);
    void linkInventory();

    LevelConfig config_;
    std::vector<std::string> backarray_;
    std::vector<Point> slotHome_; // `xpos`/`ypos`: index 1..slotCount, recorded at the start
    std::vector<bool> gone_;      // index 1..itemCount: used up, never placed again
    bool gamestart_ = false;
    bool fix_ = false;
    bool panelvar1_ = false;
    bool inVar_[3] = {false, false, false}; // `inVar1..3`: last recorded slots 6, 11, 16
    int scount1_ = 0;                       // page in view, 0..5
    int selected_ = 0;                      // selected item id, 0 = none
    int openPanel_ = 0;                     // K of the open panelK
    bool nextOn_ = false, prevOn_ = false;
    bool linked_ = false;
    bool ending_ = false;
};

// Registers a level class whose objects run on the runtime with the config `make` returns.
void registerLevel(Stage& stage, const std::string& className, std::function<LevelConfig()> make);

} // namespace bh
