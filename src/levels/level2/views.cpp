// Level 2's views: the three overviews and their hotspot tables, every close-up's parent, its
// pick-ups, item pictures and use hotspots, and the arrivals that do more than restore.
// Scene clips restore themselves from the flags (scenes.cpp).
#include "levels/level2/level2.h"

namespace bh::level2 {

namespace {

// The item number is given beside each path because the clip name cannot supply it: bgthing371
// stands for item 37 and bgtyu for item 35.
std::vector<ItemPicture> pictures(std::initializer_list<std::pair<const char*, int>> list) {
    std::vector<ItemPicture> out;
    for (auto& [path, item] : list)
        out.push_back({path, item});
    return out;
}

// Builds pick-up names that end in the item id, so {23, 28, 37} gives thing23, thing28 and
// thing37. Level2::pickUp reads the id back out of the clip's name, so the digits must be the
// item's own number.
std::vector<std::string> things(std::initializer_list<int> items) {
    std::vector<std::string> out;
    for (int n : items)
        out.push_back("thing" + std::to_string(n));
    return out;
}

// Both ends are included: (4, 9) gives the six names hitstobj4 to hitstobj9. A first above last
// gives an empty list.
std::vector<std::string> useHotspots(int first, int last) {
    std::vector<std::string> out;
    for (int k = first; k <= last; ++k)
        out.push_back("hitstobj" + std::to_string(k));
    return out;
}

// Takes the same inclusive range as useHotspots, so a view can hide the whole set it declared by
// passing the same two numbers.
void hideAll(LevelRuntime& lv, int first, int last) {
    for (int k = first; k <= last; ++k)
        lv.showPart("hitstobj" + std::to_string(k), false);
}

// The window wall: once the five windows stand open it cannot be stayed in.
void arriveWindowWall(LevelRuntime& lv) {
    // The three buttons are wired only while winop is unset, because once it is set this arrival
    // always ends in another view.
    if (!lv.flag("winop")) {
        static const std::pair<const char*, const char*> doors[] = {
            {"zoohit6", "ainzoomd6"}, {"zoohit7", "ainzoomd7"}, {"zoohit8", "ainzoomd8"}};
        for (auto& [name, to] : doors) {
            Clip* h = lv.part(name);
            if (!h) continue;
            h->buttonMode = true;
            h->mouseEnabled = true;
            // The handler runs after this loop has ended, so it captures its own copy of the
            // destination.
            std::string label = to;
            h->on(PointerType::Down, "zoohitfun",
                  lv.handler([label](LevelRuntime& l, Clip&) { l.showView(label); }));
        }
    }
    // This check sits between the wiring and the second test of winop, so the arrival that finds
    // the last of the five flags set moves on to zoomwindowopen at once. With only four set, the
    // player stays here and the buttons just wired are used.
    if (lv.allSet({"open16", "open21", "open22", "open23", "open24"})) lv.setFlag("winop");
    if (lv.flag("winop")) {
        lv.setFlag("winop1");
        tlr(lv);
        lv.showView("zoomwindowopen");
    }
}

} // namespace

void addViews(LevelConfig& c) {
    c.homeView = "bg1";
    // The blank entry at 0 lets a hotspot number serve as the index, so hotspot 6 of bg3 leads to
    // zoom20. The order therefore matters: sorting bg3array by number would put zoom19 there. The
    // tables hold 6, 7 and 8 named entries, one for each hotspot of their overview.
    c.tables = {
        {"bg1array", {"", "zoom1", "zoom4", "zoom5", "zoom13", "zoom14", "zoom22"}},
        {"bg2array", {"", "zoom2", "zoom3", "zoom9", "zoom11", "zoom15", "zoom16", "zoom18"}},
        {"bg3array",
         {"", "zoom6", "zoom7", "zoom8", "zoom10", "zoom12", "zoom20", "zoom21", "zoom19"}},
    };
    // The empty list sets no limit and the second names the exceptions. Level2::isOverview holds
    // the same three labels for the same button, so a new overview has to be added in both places.
    c.backButtons = {{"back_btn", {}, {"bg1", "bg2", "bg3"}}};
    auto& v = c.views;

    // These six items are picked up in zoom13 (23, 28, 37) and zoom14 (7, 20, 35). Here even
    // thing20 and thing23 are only pictures, as they are listed under pictures and not under
    // things.
    v["bg1"] = {.parent = "",
                .hotspots = {1, 2, 3, 4, 5, 6},
                .pictures = pictures({{"bgthing7", 7},
                                      {"thing20", 20},
                                      {"thing23", 23},
                                      {"bgthing28", 28},
                                      {"bgthing35", 35},
                                      {"bgthing37", 37}})};
    // The nine pictures match the pick-ups of zoom9, zoom15, zoom16 and zoom18, so an item moved
    // into or out of those views needs its entry here changed too.
    v["bg2"] = {.parent = "",
                .hotspots = {1, 2, 3, 4, 5, 6, 7},
                .table = "bg2array",
                .pictures = pictures({{"bgthing1", 1},
                                      {"bgthing8", 8},
                                      {"bgthing12", 12},
                                      {"thing19", 19},
                                      {"thing22", 22},
                                      {"bgthing29", 29},
                                      {"bgthing33", 33},
                                      {"bgthing38", 38},
                                      {"bgthing39", 39}})};
    // The twelve pictures match the pick-ups of zoom7, zoom19, zoom20 and zoom21.
    v["bg3"] = {.parent = "",
                .hotspots = {1, 2, 3, 4, 5, 6, 7, 8},
                .table = "bg3array",
                .pictures = pictures({{"bgthing2", 2},
                                      {"bgthing5", 5},
                                      {"bgthing9", 9},
                                      {"bgthing10", 10},
                                      {"bgthing11", 11},
                                      {"bgthing15", 15},
                                      {"thing21", 21},
                                      {"thing24", 24},
                                      {"bgthing27", 27},
                                      {"bgthing34", 34},
                                      {"bgthing36", 36},
                                      {"bgthing40", 40}})};

    // "bg1"'s close-ups
    v["zoom1"] = {.pictures = pictures({{"thing23", 23}, {"bgthing371", 37}}),
                  .useHotspots = {"hitstobj2"}};
    // Reaching this view is enough to set pvar4; no tap is needed.
    v["ainzoom1"] = {.parent = "zoom1", .arrive = [](LevelRuntime& lv) { lv.setFlag("pvar4"); }};
    v["zoom4"] = {.pictures = pictures({{"bg1thing7", 7}, {"thing20", 20}, {"bg1thing35", 35}}),
                  .useHotspots = {"hitstobj3"}};
    v["ainzoom4"] = {
        .parent = "zoom4", .things = {"po.thing6"}, .pictures = pictures({{"bgtyu", 35}})};
    // Flag and hotspot numbers do not run in step: use3 hides hitstobj5, while use8 hides
    // hitstobj8. With only use3 set, one hotspot is hidden here; once use3 to use8 are all set,
    // all six go.
    v["zoom5"] = {.useHotspots = useHotspots(4, 9), .arrive = [](LevelRuntime& lv) {
                      if (lv.flag("use3")) lv.showPart("hitstobj5", false);
                      if (lv.flag("use8")) lv.showPart("hitstobj8", false);
                      if (lv.allSet(flagRange("use", 3, 8))) hideAll(lv, 4, 9);
                  }};
    v["zoom13"] = {.things = things({23, 28, 37})};
    v["zoom14"] = {.things = things({7, 20, 35})};
    v["zoom22"] = {.arrive = arriveWindowWall};
    v["ainzoomd6"] = {.parent = "zoom22"};
    // open20 depends on open16 already being set on arrival; setting open16 during the visit has
    // no effect here until the view is entered again.
    v["ainzoomd7"] = {.parent = "zoom22", .arrive = [](LevelRuntime& lv) {
                          if (lv.flag("open16")) lv.setFlag("open20");
                      }};
    v["ainzoomd8"] = {.parent = "zoom22"};
    // arriveWindowWall leads here. Naming zoom22 as the parent would bring the player straight
    // back, since with winop set that view's arrival shows this one.
    v["zoomwindowopen"] = {.useHotspots = useHotspots(25, 27)};
    v["fdt"] = {.parent = "zoomwindowopen", .useHotspots = useHotspots(28, 31)};
    v["fdm"] = {.parent = "zoomwindowopen"};
    v["fdb"] = {.parent = "zoomwindowopen", .useHotspots = useHotspots(32, 35)};
    // The delayed step is handed the level as its own argument instead of capturing lv, so it
    // keeps no reference from this call.
    v["esca"] = {.arrive = [](LevelRuntime& lv) {
        // fffun: the end clip starts once the arrival is over.
        lv.later(0, [](LevelRuntime& l) { l.setFrame("finaldo.fgt", 2); });
    }};

    // "bg2"'s close-ups
    v["zoom2"] = {.parent = "bg2",
                  .pictures = pictures({{"thing19", 19}, {"thing38", 38}}),
                  .buttons = {{"zoohit2", "binzoom2"}},
                  .arrive = [](LevelRuntime& lv) {
                      // With open1 set, the button that leads on to binzoom2 is taken away.
                      if (lv.flag("open1")) lv.showPart("zoohit2", false);
                  }};
    v["binzoom2"] = {.parent = "zoom2"};
    v["zoom3"] = {.parent = "bg2", .useHotspots = useHotspots(10, 12)};
    v["zoom9"] = {.parent = "bg2", .things = things({19, 38}), .useHotspots = {"hitstobj24"}};
    v["zoomert"] = {.parent = "zoom9", .things = {"thy.thing31"}};
    v["zoom11"] = {.parent = "bg2", .useHotspots = useHotspots(16, 21)};
    v["zoom15"] = {.parent = "bg2", .things = things({1, 8, 39})};
    v["zoom16"] = {.parent = "bg2", .things = things({22})};
    v["zoom18"] = {.parent = "bg2", .things = things({12, 29, 33})};

    // "bg3"'s close-ups
    v["zoom6"] = {.parent = "bg3",
                  .pictures = pictures({{"bgthing155", 15}}),
                  .useHotspots = {"hitstobj14", "hitstobj15"},
                  .arrive = [](LevelRuntime& lv) {
                      // The numbers are one apart here: use13 hides hitstobj14 and use14 hides
                      // hitstobj15. Each is tested alone, so one hotspot can be gone while the
                      // other stays.
                      if (lv.flag("use13")) lv.showPart("hitstobj14", false);
                      if (lv.flag("use14")) lv.showPart("hitstobj15", false);
                  }};
    v["zoom7"] = {.parent = "bg3", .things = things({9, 10, 15})};
    v["zoom8"] = {.parent = "bg3", .useHotspots = {"hitstobj13"}};
    v["cinzoom8"] = {.parent = "zoom8"};
    v["zoom10"] = {.parent = "bg3"};
    v["zoom12"] = {.parent = "bg3"};
    v["zoom19"] = {.parent = "bg3", .things = things({2, 27, 40, 36})};
    v["zoom20"] = {.parent = "bg3", .things = things({5, 11, 21, 24})};
    v["zoom21"] = {.parent = "bg3", .things = things({34})};
}

} // namespace bh::level2
