// The views of level 5 in play: where the hall's eleven hotspots lead, which use hotspots each
// view wires, and what only a view does on arrival (its scene clips restore themselves from
// the flags): the open gate leaves the hall one way on, the chest's locks show their gems, and
// stepping outside ends the level.
#include "levels/level5/level5.h"
#include "runtime/level_runtime.h"

#include <utility>

namespace bh::level5 {

namespace {

constexpr TimeMs kEndDelayMs = 400; // arrival outside -> the completion sequence

// The gate stands open: its doorway is the one way on from the hall.
void arriveHall(LevelRuntime& lv) {
    if (!lv.flag("use16")) return;
    for (int k = 1; k <= 11; ++k)
        if (Clip* h = lv.shownPart("hit" + std::to_string(k))) {
            h->off(PointerType::Down, "hitfun");
            h->visible = false;
        }
}

void arriveLocks(LevelRuntime& lv) {
    for (int k = 1; k <= 4; ++k)
        if (lv.flag("dr" + std::to_string(k))) lv.setFrame("boxes.b" + std::to_string(k), 2);
}

void arriveOutside(LevelRuntime& lv) {
    lv.showPart("back_btn", false);
    if (ShellApi* s = lv.shell())
        if (Clip* o = s->optionsButton()) o->visible = false;
    lv.later(kEndDelayMs, [](LevelRuntime& l) { l.endStep(); });
}

ViewDef uses(std::vector<std::string> hotspots) {
    ViewDef v;
    v.useHotspots = std::move(hotspots);
    return v;
}

ViewDef arriving(std::function<void(LevelRuntime&)> arrive) {
    ViewDef v;
    v.arrive = std::move(arrive);
    return v;
}

} // namespace

void addViews(LevelConfig& c) {
    c.tables["bg1array"] = {"",      "zoom18", "zoom1",  "zoom2",  "zoom3",  "zoom5",
                            "zoom6", "zoom9",  "zoom11", "zoom13", "zoom15", "zoom19"};
    auto& v = c.views;

    ViewDef hall;
    hall.parent = "";
    hall.hotspots = numberRange(1, 11);
    hall.pictures = {{"thing1", 1}};
    hall.arrive = arriveHall;
    v["bg1"] = hall;

    v["zoom1"] = uses({"woodBox.hitstobj1"});
    v["zoom2"] = uses({"soil.hitstobj2"});
    v["zoom5"] = uses({"locker.hitstobj3"});
    v["zoom6"] = uses({"stone.hitstobj5"});
    v["zoom9"] = uses({"place1.hitstobj6"});
    v["zoom11"] = uses({"place2.hitstobj7"});
    v["zoom15"] = uses({"rock.hitstobj8"});

    ViewDef passage; // behind the moved rock
    passage.things = {"thing14"};
    v["zoom16"] = passage;

    ViewDef locks =
        uses({"boxes.hitstobj9", "boxes.hitstobj10", "boxes.hitstobj11", "boxes.hitstobj12"});
    locks.arrive = arriveLocks;
    v["zoom17"] = locks;

    ViewDef niche;
    niche.things = {"thing1"};
    v["zoom18"] = niche;

    v["zoom21"] = arriving(arriveOutside);
}

} // namespace bh::level5
