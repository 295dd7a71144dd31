// What makes one level of the shared runtime different from another: its numbers, views,
// hotspots, panels, special removals and use rules, as one definition struct with defaults.
// Each runtime level fills one of these (src/levels/levelN/) instead of copying the runtime.
#pragma once

#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "runtime/condition.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bh {

class LevelRuntime;

// One effect of a use rule. Rules list effects in the order they happen; the helpers below
// build them (consume(), setFlags({...}), toFrame(path, n), advert(), toView(label), custom(),
// onlyIf(condition, effect), after(ms, effect)).
struct Effect {
    enum class Kind { Consume, SetFlags, ClipFrame, Advert, View, Custom };
    Kind kind = Kind::Custom;
    std::vector<std::string> flags; // SetFlags: the flags to set
    std::string path;               // ClipFrame: dotted child path from the level; View: label
    int frame = 1;                  // ClipFrame: the frame to show
    // Custom: anything the five kinds do not cover; gets the item used and the hotspot number.
    std::function<void(LevelRuntime&, int item, int hotspot)> fn;
    // The effect runs only if this holds when its turn comes ("when all of br1..br8 are set,
    // the box to frame 2"; "only while the socket is still empty"). Empty: always.
    Condition when;
    // 0: at once. Otherwise a delay owned by the level; the condition is tested when it fires,
    // and a ClipFrame then skips a clip that is no longer shown.
    TimeMs afterMs = 0;
};

Effect consume(); // the consume step on the item used (icon hidden, slot emptied, fix set)
Effect setFlags(std::vector<std::string> flags);
Effect toFrame(std::string path, int frame);
Effect advert(); // the shell's full-screen advertisement (interAdFun)
Effect toView(std::string label);
Effect custom(std::function<void(LevelRuntime&, int item, int hotspot)> fn);
Effect onlyIf(Condition when, Effect e);
Effect onlyIf(std::vector<std::string> allSet, Effect e); // every one of these flags is set
Effect after(TimeMs ms, Effect e);

// "br", 1, 8 -> br1 .. br8.
std::vector<std::string> flagRange(const std::string& family, int first, int last);
// 1, 13 -> 1 .. 13 (hotspot and item number lists).
std::vector<int> numberRange(int first, int last);

// A row of `hitobject`: any of `items` used on any of `hotspots`, while `when` holds, applies
// `effects`. A rule may name a view (inView) or refuse a socket already filled (noneOf).
struct UseRule {
    std::vector<int> items;    // item ids accepted (usually one)
    std::vector<int> hotspots; // use hotspot numbers, the N of hitstobjN (usually one)
    std::vector<Effect> effects;
    Condition when; // tested before any effect of the tap runs; empty: always
};

// An item's picture in a view, hidden once the item is taken.
struct ItemPicture {
    std::string path; // from the level
    int item = 0;
};

// One view besides what the level's layout gives it. Every list is wired or applied on every
// arrival, before `arrive` restores the view's scene clips from the flags.
// Its scene clips restore themselves from the flags (see scene_clip.h) before `arrive` runs.
struct ViewDef {
    std::string parent = "bg1";           // pushed on the back history on arrival ("" = none)
    std::vector<int> hotspots;            // navigation hotspots hitN, led through `table`
    std::string table = "bg1array";       // the hotspot table of this view (LevelConfig::tables)
    std::vector<std::string> things;      // pick-up clips thingN (paths), hidden once taken
    std::vector<ItemPicture> pictures;    // pictures of items, hidden once taken
    std::vector<std::string> useHotspots; // hitstobjN paths wired to hitobject
    std::vector<std::pair<std::string, std::string>> buttons; // path -> view label, on press
    std::function<void(LevelRuntime&)> arrive; // what only this view does on arrival (views.cpp)
};

// A back button and the views it shows on: shown on `shownOn` if that list is given, else
// everywhere except `hiddenOn`.
struct BackButton {
    std::string name;
    std::vector<std::string> shownOn;
    std::vector<std::string> hiddenOn;
};

// An examination panel: selecting `item` opens the level's child `clip` (panelK, K = `number`)
// with its close button `close` (closeK). Closing it removes the item once every flag of
// `empties` is set.
struct PanelDef {
    int item = 0;
    int number = 0;
    std::vector<std::string> empties; // the container is empty when all are set (thN flags)
    std::string guard;                // one-shot guard of that removal ("fr1")
    std::string openFlag;             // set each time the panel opens; "" = none
    std::string clip;                 // "" = "panelK"
    std::string close;                // inside the panel; "" = "closeK"
    std::string clipName() const { return clip.empty() ? "panel" + std::to_string(number) : clip; }
    std::string closeName() const {
        return close.empty() ? "close" + std::to_string(number) : close;
    }
};

// freefunN: consumes `item` once `trigger` is set, guarded by `guard`.
struct SpecialRemoval {
    std::string trigger;
    int item = 0;
    std::string guard;
};

// The inventory bar: its children's names and its pages. The bar shows `pageSize` slots; the
// next arrow turns up to `lastPage` pages, and on pages 0 .. pagesWithNext - 1 it is enabled
// while the first slot after the page in view holds an item.
struct InventoryDef {
    std::string device = "storagedevice";               // holds the slots and icons
    std::string slotPrefix = "pos";                     // pos1 .. posN
    std::string iconPrefix = "stobj";                   // stobj1 .. stobjN, one per item
    std::string next = "next_inv", prev = "prev_inv";   // the arrows
    std::string nextBlock = "nhit", prevBlock = "phit"; // their blockers, over them while off
    int slotCount = 30;
    int pageSize = 5;
    int lastPage = 5;
    int pagesWithNext = 3;
    int nextSlotLimit = 15; // slots the next arrow lays out
    int prevSlotLimit = 21; // highest slot the prev arrow lays back
    bool dimsArrows = true; // false: the arrows stay enabled whatever the bar holds (level 2)
};

struct LevelConfig {
    int number = 0;    // 1..5: the shell's clock tIdN and scoreFuncN
    int itemCount = 0; // icons and pick-up flags th1..thN
    InventoryDef inventory;
    // Hotspot tables by name: a view's hitN leads to table[N] of the view's table; index 0 unused.
    std::map<std::string, std::vector<std::string>> tables{{"bg1array", {""}}};
    std::string homeView = "bg1";         // the overview: no back history, starts the level
    std::map<std::string, ViewDef> views; // by label; a view not listed: parent "bg1", no wiring
    std::vector<BackButton> backButtons{{"back_btn", {}, {"bg1"}}};
    std::vector<PanelDef> panels;
    std::vector<SpecialRemoval> removals;  // freefun1, freefun2, ... in that order
    std::vector<UseRule> rules;            // in written order
    std::vector<std::string> flags;        // further flags, created false so they read at once
    bool savesProgress = true;             // incFunc after the score (the last level: false)
    std::string exitScreen = "levelpage";  // where the completion leads (or "escapepage")
    PointerType useOn = PointerType::Down; // use hotspots react on press, or on a click

    // Level content hooks.
    std::function<void(LevelRuntime&, int item)> onPickUp;      // after thN is set, before placing
    std::function<void(LevelRuntime&, int panel)> onPanelClose; // before the container test
    std::function<void(LevelRuntime&)> afterBack;               // after every back press

    // Timing and geometry (canvas units; the inventory's own coordinates for the parking place).
    TimeMs startDelayMs = 10;       // arrival at the overview -> startGame
    Point parking{0.45, -428.6};    // slots before the page in view
    Point panelIn{557, 309};        // an open panel
    Point panelOut{594.15, 1406.3}; // a closed panel
    double panelInSec = 0.5, panelOutSec = 1;
    Point bannerIn{563, 331};               // levelCompleted in view
    Point bannerOut{563, -326};             // and gone again
    double bannerSec = 1;                   // each slide
    TimeMs bannerStayMs = 1800;             // from the slide-in starting to the slide-out
    TimeMs bannerLeaveMs = 1000;            // from the slide-out starting to the screen change
    double arrowOffAlpha = 0.5;             // a disabled arrow
    double arrowStartAlpha = 0.58;          // at the start, and the next arrow on pages 2 and 3
    Glow iconGlow{0xFFFFFF, 1, 5, 5, 4, 4}; // `glow`: the selected icon
    Glow slotGlow{0xFFFFFF, 1, 7, 7, 5, 5}; // `glow1`: its slot
};

} // namespace bh
