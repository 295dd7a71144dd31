// The thirty views of level 3: where each hotspot leads, each view's parent and what each
// arrival restores from the flags. A clip that two restoring steps would move goes straight to
// the later frame, so a restored view never replays the steps in between.
#include "levels/level3/level3.h"
#include "runtime/level_runtime.h"

namespace bh::level3 {

namespace {

// The eight coins of the coin box: part flag, slot clip and the slot's picture of that coin.
struct CoinPart {
    const char* flag;
    const char* slot;
    int frame;
};
constexpr CoinPart kCoinParts[] = {{"br1", "coinbox.g1", 6}, {"br2", "coinbox.g2", 2},
                                   {"br3", "coinbox.g3", 3}, {"br4", "coinbox.g4", 7},
                                   {"br5", "coinbox.g5", 5}, {"br6", "coinbox.g6", 9},
                                   {"br7", "coinbox.g7", 8}, {"br8", "coinbox.g8", 4}};

bool boxFull(const LevelRuntime& lv) {
    return lv.allSet(flagRange("br", 1, 8));
}

void restoreCoinSlots(LevelRuntime& lv) {
    for (const CoinPart& p : kCoinParts)
        if (lv.flag(p.flag)) lv.setFrame(p.slot, p.frame);
}

// The box in the hall and its close-up: full once the eighth coin is in, open once the swap
// puzzle is solved.
void restoreCoinbox(LevelRuntime& lv) {
    restoreCoinSlots(lv);
    int frame = lv.flag("open30") ? 3 : boxFull(lv) ? 2 : 1;
    if (frame > 1) lv.setFrame("coinbox", frame);
}

// The dial box opens from its solved dials (frame 2), and frame 3 sets open3 again, so a
// player who left while it was opening finds it finishing on the next visit.
void restoreDialBox(LevelRuntime& lv) {
    if (lv.flag("open3"))
        lv.setFrame("boxx", 3);
    else if (lv.flag("open2"))
        lv.setFrame("boxx", 2);
}

void restorePlace1(LevelRuntime& lv) {
    if (lv.flag("pan12"))
        lv.setFrame("place1", 7);
    else if (lv.flag("pan11"))
        lv.setFrame("place1", 3);
    else if (lv.flag("pan10"))
        lv.setFrame("place1", 2);
}

// Use hotspots take taps only in the views that wire them (the copies elsewhere let taps
// through to the hotspots beneath).
void acceptUse(LevelRuntime& lv, std::string_view path) {
    if (Clip* h = lv.shownPart(path)) h->mouseEnabled = true;
}

void arriveHall(LevelRuntime& lv) {
    restoreCoinbox(lv);
    if (lv.flag("use5")) lv.setFrame("puzclue", 2);
    restoreDialBox(lv);
    if (lv.flag("open21")) {
        lv.setFrame("door", 2);
        lv.showPart("hit13", false); // the open door itself leads on now
    }
}

void arriveInnerChamber(LevelRuntime& lv) {
    if (lv.flag("open10")) lv.setFrame("nopuz", 2);
    if (lv.flag("use6")) lv.setFrame("boxx", 4);
    if (lv.flag("open12")) lv.setFrame("star", 2);
    restorePlace1(lv);
    if (lv.flag("open17"))
        lv.setFrame("place2", 5);
    else if (lv.flag("open15"))
        lv.setFrame("place2", 4);                       // plays its own steps: open20, then open17
    if (lv.flag("open20")) lv.showPart("hit15", false); // the gear's place has done its work
    if (lv.flag("use8")) lv.setFrame("axle", 2);        // and the gear sits on it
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
    c.bg1array = {"",       "zoom2",  "zoom3",  "zoom4",  "zoom5",  "zoom8",  "zoom11",
                  "zoom12", "zoom13", "zoom14", "zoom15", "zoom16", "zoom29", "zoom18",
                  "zoom21", "zoom22", "zoom23", "zoom26", "zoom27", "zoom20"};
    auto& v = c.views;

    ViewDef hall;
    hall.parent = "";
    hall.hotspots = numberRange(1, 13);
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13})
        hall.pictures.push_back("thing" + std::to_string(id));
    hall.arrive = arriveHall;
    v["bg1"] = hall;

    ViewDef chamber;
    chamber.hotspots = numberRange(14, 19);
    chamber.pictures = {"thing17"};
    chamber.arrive = arriveInnerChamber;
    v["zoom1"] = chamber;

    v["zoom2"] = things({"thing1"});
    v["zoom3"] = things({"thing2"});
    v["zoom4"] = things({"thing3"});

    ViewDef shelf; // two compartments, each a close-up of its own
    shelf.buttons = {{"zs1", "zoom6"}, {"zs2", "zoom7"}};
    shelf.pictures = {"thing4", "thing5", "thing6", "thing7"};
    v["zoom5"] = shelf;
    v["zoom6"] = things({"thing4", "thing5", "thing6"});
    v["zoom7"] = things({"thing7"});

    ViewDef mantel; // its left and right ends, each a close-up of its own
    mantel.buttons = {{"zs3", "zoom9"}, {"zs4", "zoom10"}};
    mantel.pictures = {"thing8", "thing9"};
    v["zoom8"] = mantel;
    ViewDef mantelLeft = things({"thing8"});
    mantelLeft.pictures = {"thing9"};
    v["zoom9"] = mantelLeft;
    v["zoom10"] = things({"thing9"});

    v["zoom11"] = things({"thing10"});
    v["zoom12"] = things({"thing11"});

    ViewDef coinbox;
    coinbox.useHotspots = {"coinbox.hitstobj4"};
    coinbox.arrive = [](LevelRuntime& lv) {
        acceptUse(lv, "coinbox.hitstobj4");
        restoreCoinbox(lv);
    };
    v["zoom13"] = coinbox;

    v["zoom14"] = things({"thing13"});

    ViewDef lantern;
    lantern.useHotspots = {"puzclue.hitstobj5"};
    lantern.arrive = [](LevelRuntime& lv) {
        acceptUse(lv, "puzclue.hitstobj5");
        if (lv.flag("use5")) lv.setFrame("puzclue", 2);
    };
    v["zoom15"] = lantern;

    ViewDef dialBox;
    dialBox.arrive = restoreDialBox;
    v["zoom16"] = dialBox;
    v["zoom17"] = ViewDef{}; // the three dials of puzzle2

    ViewDef door;
    door.arrive = [](LevelRuntime& lv) {
        if (lv.flag("open21")) lv.setFrame("door", 2);
    };
    v["zoom18"] = door;
    v["zoom19"] = ViewDef{}; // the key lock

    v["zoom20"] = inner(things({"thing17"}));

    ViewDef crank;
    crank.useHotspots = {"place1.hitstobj7"};
    crank.arrive = [](LevelRuntime& lv) {
        acceptUse(lv, "place1.hitstobj7");
        restorePlace1(lv);
    };
    v["zoom21"] = inner(crank);

    ViewDef axle;
    axle.useHotspots = {"place3.hitstobj8"};
    axle.arrive = [](LevelRuntime& lv) {
        acceptUse(lv, "place3.hitstobj8");
        if (lv.flag("open17"))
            lv.setFrame("place3", 5);
        else if (lv.flag("use8"))
            lv.setFrame("place3", 3);
    };
    v["zoom22"] = inner(axle);

    ViewDef chest;
    chest.arrive = [](LevelRuntime& lv) {
        if (lv.flag("open10")) lv.setFrame("nopuz", 2);
    };
    v["zoom23"] = inner(chest);
    v["zoom24"] = inner(ViewDef{}); // the four dials
    v["zoom25"] = inner(things({"thing23"}));

    ViewDef itemBox;
    itemBox.useHotspots = {"boxx.hitstobj6"};
    itemBox.arrive = [](LevelRuntime& lv) {
        acceptUse(lv, "boxx.hitstobj6");
        if (lv.flag("use6")) lv.setFrame("boxx", 4);
    };
    v["zoom26"] = inner(itemBox);

    ViewDef star;
    star.arrive = [](LevelRuntime& lv) {
        if (lv.flag("open12")) lv.setFrame("star", 2);
    };
    v["zoom27"] = inner(star);
    v["zoom28"] = inner(ViewDef{}); // the three moon dials

    ViewDef seal; // the floor seal below the coin box: the way out
    seal.useHotspots = {"place4.hitstobj9"};
    seal.arrive = [](LevelRuntime& lv) {
        acceptUse(lv, "place4.hitstobj9");
        restoreCoinSlots(lv);
        // seen from here the full box already shows its open lid
        if (boxFull(lv)) lv.setFrame("coinbox", 3);
        if (lv.flag("use9")) lv.setFrame("place4", 2);
    };
    v["zoom29"] = seal;
}

} // namespace bh::level3
