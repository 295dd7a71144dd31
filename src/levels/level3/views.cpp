// The thirty views of level 3: where each hotspot leads, each view's parent and what only that
// view does on arrival. The scene clips restore themselves from the flags (scenes.cpp).
#include "levels/level3/level3.h"
#include "runtime/level_runtime.h"

namespace bh::level3 {

namespace {

// Use hotspots take taps only in the views that wire them (the copies elsewhere let taps
// through to the hotspots beneath).
void acceptUse(LevelRuntime& lv, std::string_view path) {
    if (Clip* h = lv.shownPart(path)) h->mouseEnabled = true;
}

void arriveHall(LevelRuntime& lv) {
    if (lv.flag("open21")) lv.showPart("hit13", false); // the open door itself leads on now
}

void arriveInnerChamber(LevelRuntime& lv) {
    if (lv.flag("open20")) lv.showPart("hit15", false); // the gear's place has done its work
    if (lv.flag("use8")) lv.setFrame("axle", 2);        // and the gear sits on it
}

// A view whose only arrival work is letting its use hotspot take taps.
ViewDef usedAt(std::string hotspot) {
    ViewDef v;
    v.useHotspots = {hotspot};
    v.arrive = [hotspot](LevelRuntime& lv) { acceptUse(lv, hotspot); };
    return v;
}

std::vector<ItemPicture> pictures(std::initializer_list<int> items) {
    std::vector<ItemPicture> out;
    for (int id : items)
        out.push_back({"thing" + std::to_string(id), id});
    return out;
}

ViewDef inner(ViewDef v) {
    v.parent = "zoom1";
    return v;
}

ViewDef things(std::vector<std::string> names) {
    ViewDef v;
    v.things = std::move(names);
    return v;
}

} // namespace

void addViews(LevelConfig& c) {
    c.tables["bg1array"] = {"",       "zoom2",  "zoom3",  "zoom4",  "zoom5",  "zoom8",  "zoom11",
                            "zoom12", "zoom13", "zoom14", "zoom15", "zoom16", "zoom29", "zoom18",
                            "zoom21", "zoom22", "zoom23", "zoom26", "zoom27", "zoom20"};
    auto& v = c.views;

    ViewDef hall;
    hall.parent = "";
    hall.hotspots = numberRange(1, 13);
    hall.pictures = pictures({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13});
    hall.arrive = arriveHall;
    v["bg1"] = hall;

    ViewDef chamber;
    chamber.hotspots = numberRange(14, 19);
    chamber.pictures = pictures({17});
    chamber.arrive = arriveInnerChamber;
    v["zoom1"] = chamber;

    v["zoom2"] = things({"thing1"});
    v["zoom3"] = things({"thing2"});
    v["zoom4"] = things({"thing3"});

    ViewDef shelf; // two compartments, each a close-up of its own
    shelf.buttons = {{"zs1", "zoom6"}, {"zs2", "zoom7"}};
    shelf.pictures = pictures({4, 5, 6, 7});
    v["zoom5"] = shelf;
    v["zoom6"] = things({"thing4", "thing5", "thing6"});
    v["zoom7"] = things({"thing7"});

    ViewDef mantel; // its left and right ends, each a close-up of its own
    mantel.buttons = {{"zs3", "zoom9"}, {"zs4", "zoom10"}};
    mantel.pictures = pictures({8, 9});
    v["zoom8"] = mantel;
    ViewDef mantelLeft = things({"thing8"});
    mantelLeft.pictures = pictures({9});
    v["zoom9"] = mantelLeft;
    v["zoom10"] = things({"thing9"});

    v["zoom11"] = things({"thing10"});
    v["zoom12"] = things({"thing11"});

    v["zoom13"] = usedAt("coinbox.hitstobj4");

    v["zoom14"] = things({"thing13"});

    v["zoom15"] = usedAt("puzclue.hitstobj5");
    v["zoom16"] = ViewDef{}; // the dial box
    v["zoom17"] = ViewDef{}; // the three dials of puzzle2
    v["zoom18"] = ViewDef{}; // the door
    v["zoom19"] = ViewDef{}; // the key lock

    v["zoom20"] = inner(things({"thing17"}));

    v["zoom21"] = inner(usedAt("place1.hitstobj7"));
    v["zoom22"] = inner(usedAt("place3.hitstobj8"));
    v["zoom23"] = inner(ViewDef{}); // the chest with four dials
    v["zoom24"] = inner(ViewDef{}); // the four dials
    v["zoom25"] = inner(things({"thing23"}));

    v["zoom26"] = inner(usedAt("boxx.hitstobj6"));
    v["zoom27"] = inner(ViewDef{}); // the star plaque
    v["zoom28"] = inner(ViewDef{}); // the three moon dials

    v["zoom29"] = usedAt("place4.hitstobj9"); // the floor seal below the coin box: the way out
}

} // namespace bh::level3
